/*
 * Lays out spike strips and thorn rows, makes hanging spikes drop, and passes contacts on as
 * damage. Strip halves find their strip through the parent object, while a falling spike's tip is
 * given its spike by reference. A falling spike goes from watching to falling once: its watch area
 * sets m_fall, IDrop releases the body after the delay, and the tip, which ignores contacts until
 * m_fall is set, ends in Shatter. Components with a hit record create it in OnStart and rewrite
 * its damage before each hit.
 */
#include "game/level/hazards/spikes.h"

#include "engine/physics/physics.h"
#include "engine/scene/layers.h"
#include "engine/scene/world.h"
#include "engine/tween/tween.h"
#include "game/core/events/game_controller.h"
#include "game/core/state/constants.h"
#include "game/core/state/hero_hit_points.h"
#include "game/level/hazards/hazard_support.h"
#include "game/player/combat/deal_damage.h"
#include "game/player/combat/monster.h"

namespace game {

namespace {

/// Hearts that a touch of an older instant-kill strip takes: all of them.
constexpr int kInstantKillHearts = 10;
/// How far the hanging spike shivers before it drops, in world units.
constexpr float kShiverStrength = 0.06f;
constexpr int kShiverVibrato = 30;

}  // namespace

// ---- Strips ----

void ObjectFlaxBase::ResizeWidth() {
  // With m_width 5 each half is 2.5 wide and centred at -1.25 or 1.25, so together they cover -2.5
  // to 2.5 and meet in the middle. Heights are kept, but both halves take the left one's y.
  if (!m_left || !m_right) return;
  const float half = m_width / 2;
  m_left->SetSize({half, m_left->size().y});
  m_right->SetSize({half, m_right->size().y});
  const float y = m_left->transform().localPosition().y;
  m_left->transform().SetLocalPosition(glm::vec2(-m_width / 4, y));
  m_right->transform().SetLocalPosition(glm::vec2(m_width / 4, y));
  if (m_item) m_item->size = {m_width, m_item->drawSize().y};
}

void ObjectFlaxBase::UpdateForce() {
  for (const auto& half : {m_left, m_right}) {
    if (!half) continue;
    if (auto* effector = half->object().GetComponent<engine::AreaEffector>()) {
      effector->forceMagnitude = static_cast<float>(m_forceMagnitude);
    }
  }
}

void ObjectFlaxChild::OnCreate() {
  // The half must be a direct child of the strip; without a strip on the parent, m_flax stays null
  // and contacts do nothing.
  if (engine::Object* parent = object().parent()) m_flax = parent->GetComponent<ObjectFlax>();
}

void ObjectFlaxChild::OnTriggerEnter(engine::Collider& other) {
  if (!m_flax) return;
  if (hazard::IsHero(other)) {
    GameController::UpdateHealth(m_flax->InstantKill() ? -kInstantKillHearts : -1);
    return;
  }
  hazard::HitWeakPoint(other);
}

void STObjectFlaxChild::OnStart() {
  m_areaEffector = GetComponent<engine::AreaEffector>();
  if (engine::Object* parent = object().parent()) m_flax = parent->GetComponent<STObjectFlax>();
  if (m_flax) m_damageDealerInfor = hazard::NewHit(m_flax->m_playerDamage, transform());
  Listen(STGameController::updatePlayerImmunityEvent, &STObjectFlaxChild::OnPlayerImmunity);
}

void STObjectFlaxChild::OnTriggerEnter(engine::Collider& other) {
  if (!m_damageDealerInfor || !m_flax) return;
  if (hazard::IsHero(other)) {
    m_damageDealerInfor->damage = m_flax->m_playerDamage;
    STGameController::HitPlayer(m_damageDealerInfor);
    return;
  }
  if (!other.object().GetComponent<STObjectMonster>()) return;
  m_damageDealerInfor->damage = m_flax->m_monsterDamage;
  hazard::HitMonster(other, m_damageDealerInfor);
}

void STObjectFlaxChild::OnPlayerImmunity(bool active, bool /*fromHit*/) {
  if (!m_areaEffector) return;
  const int player = engine::Layers::Find("player");
  // The mask is held by reference, so the assignment changes the effector itself. Only the
  // player's layer is taken out or put back; the other layers stay as they were.
  engine::LayerMask& mask = m_areaEffector->colliderMask;
  mask = active ? mask.Without(player) : mask.With(player);
}

// ---- Falling spikes ----

void ObjectFlaxFallBase::OnStart() {
  m_fall = false;
  if (!m_bodyBox) return;
  // The ray follows the spike's own down direction, so a tilted spike watches along its tilt.
  const glm::vec2 down = -transform().TransformDirection({0, 1});
  const engine::RaycastHit hit = engine::Physics::Raycast(glm::vec2(transform().position()), down,
                                                          engine::Physics::kInfinity, m_layerGround);
  // Without ground below, the watch area keeps the size and offset it was set up with.
  if (!hit) return;
  const float height = glm::distance(glm::vec2(transform().position()), hit.point);
  m_bodyBox->SetSize({m_bodyBox->size().x, height});
  // The box hangs from the spike: ground 6 units away gives height 6 and offset -3, which covers 0
  // down to -6.
  m_bodyBox->SetOffset({0, -height / 2});
}

void ObjectFlaxFallBase::OnTriggerEnter(engine::Collider& other) {
  if (m_fall || !hazard::IsHero(other)) return;
  if (m_bodyBox) m_bodyBox->SetEnabled(false);
  // IsFall is true from here on, through the delay too, so the tip reacts to contacts before the
  // body is released. The flag also keeps a second entry from starting another IDrop.
  m_fall = true;
  StartRoutine(IDrop());
}

engine::Routine ObjectFlaxFallBase::IDrop() {
  // The shiver lasts exactly as long as the delay; with no delay there is nothing to show.
  if (m_shake && m_timeDelay > 0) {
    Tweens().ShakePosition(m_shake, m_timeDelay, kShiverStrength, kShiverVibrato, 20, false);
  }
  co_await engine::Seconds(m_timeDelay);
  hazard::PlayAt(m_audio, object());
  if (m_bodyRigid) m_bodyRigid->bodyType = engine::BodyType::Dynamic;
}

void ObjectFlaxFallTip::Shatter(engine::Object& spike) {
  hazard::PlayAt(m_audio, object());
  if (m_effectDead) {
    // The effect goes under the spike's parent, not the spike, because the spike is destroyed just
    // below and would take its children along.
    engine::Object* parent = spike.parent();
    engine::Object& effect =
        world().Instantiate(*m_effectDead, transform().position(), parent ? &parent->transform() : nullptr);
    effect.SetActive(true);
  }
  world().Destroy(spike);
}

void ObjectFlaxFallChild::OnTriggerEnter(engine::Collider& other) {
  // Once falling, the tip shatters on the first contact of whatever kind; m_stop keeps further
  // contacts from hurting or shattering again.
  if (m_stop || !m_flax || !m_flax->IsFall()) return;
  m_stop = true;
  if (hazard::IsHero(other)) {
    GameController::UpdateHealth(-1);
  } else {
    hazard::HitWeakPoint(other);
  }
  Shatter(m_flax->object());
}

void STObjectFlaxFallChild::OnStart() {
  if (m_flax) m_damageDealerInfor = hazard::NewHit(m_flax->m_playerDamage, transform());
}

void STObjectFlaxFallChild::OnTriggerEnter(engine::Collider& other) {
  if (m_stop || !m_damageDealerInfor || !m_flax || !m_flax->IsFall()) return;
  // m_stop is set inside each branch rather than up front, since a contact that matches none must
  // leave the tip ready for the next one.
  engine::Object& what = other.object();
  if (hazard::IsHero(other)) {
    m_stop = true;
    m_damageDealerInfor->damage = m_flax->m_playerDamage;
    STGameController::HitPlayer(m_damageDealerInfor);
  } else if (what.CompareTag(GameTag::GROUND) || what.CompareTag(GameTag::ONE_WAY) ||
             what.CompareTag(GameTag::ELEVATOR)) {
    m_stop = true;
  } else if (what.GetComponent<STObjectMonster>()) {
    m_stop = true;
    m_damageDealerInfor->damage = m_flax->m_monsterDamage;
    hazard::HitMonster(other, m_damageDealerInfor);
  } else {
    return;  // a coin, a zone: it falls on
  }
  Shatter(m_flax->object());
}

// ---- Thorns ----

void ObjectThorn::OnStart() {
  for (const auto& thorn : thorns) {
    if (!thorn) continue;
    if (auto* dealer = thorn->GetComponentInChildren<STObjectDealDamage>(true))
      dealer->UpdateDamage(m_damage);
  }
}

void ObjectThorn::RemoveAllThorn() {
  // The references go first so that none is left to a destroyed thorn. The loop below counts the
  // children anew each time, so it relies on immediate destruction to come to an end.
  thorns.clear();
  while (object().children().size() > 1) world().DestroyImmediate(*object().children().back());
}

void ObjectThorn::SpawnThorn() {
  // The old row goes even when there is no thorn to copy, so a missing m_thorn leaves the row
  // empty.
  RemoveAllThorn();
  if (!m_thorn) return;
  for (int i = 0; i < m_amount; ++i) {
    engine::Object& thorn = world().Instantiate(*m_thorn, &transform());
    // An amount of 3 puts thorns at x 0, 1 and 2.
    thorn.transform().SetLocalPosition(glm::vec3(static_cast<float>(i), 0, 0));
    thorn.SetActive(true);
    thorns.push_back(&thorn);
  }
}

void ObjectThornChild::Dead() {
  STObjectInteractive::Dead();
  if (m_collider) m_collider->SetEnabled(false);
}

void ObjectThornChild::OnDeadFinish() {
  STObjectInteractive::OnDeadFinish();
  if (spine) spine->SetAnimation(0, ANIM_BROKEN, true);
}

}  // namespace game

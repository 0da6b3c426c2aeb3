/*
 * Carries a hit from OnHit to its results: sound, loss of hit points, bar redraw, number,
 * reaction, knockback and blood. UpdateHealthProgress is the junction, since it draws the bar,
 * calls Dead once when the hit points are gone, and starts the white bar's trail. Dead can
 * therefore run in the middle of OnHit, and the steps after it check isDead where that matters.
 * Hit and death animations report back through their completion events, and timed steps run as
 * coroutines whose handles let a newer hit replace them.
 */
#include "game/player/combat/interactive.h"

#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/effects.h"
#include "engine/scene/time.h"
#include "engine/scene/world.h"
#include "engine/skeleton/skeleton_animation.h"
#include "game/core/audio/sound_manager.h"
#include "game/core/config/config_loader.h"
#include "game/core/config/game_config.h"
#include "game/core/events/game_controller.h"
#include "game/player/combat/hurt_flash_effect.h"
#include "game/player/hero/player_stats.h"
#include "game/player/weapons/weapon.h"

namespace game {

namespace {
constexpr const char* kWhiteBar = "hp-progress-white";
/// Damage-number parts: the left text shows a sign on critical hits, children 1 and 2 punch.
constexpr const char* kLeftText = "text-left";
constexpr const char* kCriticalSign = "<sprite=0>";
constexpr float kPunchDelay = 0.1f;
constexpr float kPunchSeconds = 0.2f;
constexpr float kPunchScale = 6;

/// A sliced bar's width; a sprite of width 0 would draw at its own size, so an empty bar draws nothing.
void SetBarWidth(engine::SpriteRenderer& bar, float width) {
  bar.SetEnabled(width > 0);
  if (width > 0) bar.size = glm::vec2(width, bar.drawSize().y);
}

// A switched-off bar keeps its last size, so its width has to be read as 0 here.
float BarWidth(const engine::SpriteRenderer& bar) { return bar.enabled() ? bar.drawSize().x : 0; }
}  // namespace

void STObjectInteractive::OnCreate() {
  myRigidbody = GetComponent<engine::Rigidbody>();
  // Also a hero later in the level's tree, not yet switched on while this object is being created.
  player = world().FindComponent<STPlayerStats>(true);
  // Must come before the first redraw below: with m_currentHP still 0, UpdateHealthProgress would
  // call Dead during creation.
  m_currentHP = maxHP;
  if (healthProgress) {
    if (engine::Object* group = BarGroup()) {
      if (engine::Transform* white = group->transform().Find(kWhiteBar)) {
        m_healthBlack = white->object().GetComponent<engine::SpriteRenderer>();
      }
    }
    UpdateHealthProgress();
  }
  if (const GameConfigObject* config = ConfigLoader::Config(); config && !config->m_damageText.empty()) {
    m_damageText = config->m_damageText.front();
  }
}

engine::Transform& STObjectInteractive::CenterTransform() const { return center ? *center : transform(); }

engine::Object* STObjectInteractive::BarGroup() const {
  if (!healthProgress) return nullptr;
  engine::Object* parent = healthProgress->object().parent();
  return parent ? parent : &healthProgress->object();
}

void STObjectInteractive::OnHit(const std::shared_ptr<DamageDealerInfo>& attackerInfor) {
  // isDead also covers the time while the death animation plays, so later blows make no sound and
  // start no reaction.
  if (isDead() || !attackerInfor) return;
  // Kept before the damage is applied, so that code run by Dead already finds the killing blow in
  // AttackerCache.
  m_attackerCache = attackerInfor;
  const DamageDealerInfo& hit = *attackerInfor;
  if (!audiosHit.empty()) {
    const auto& clip = audiosHit[engine::Random::Range(0, static_cast<int>(audiosHit.size()))];
    SoundManager::PlaySound3D(clip, kHitSoundDistance, false, glm::vec2(transform().position()));
  }
  if (canBeKilled) {
    m_currentHP -= static_cast<float>(hit.damage);
    if (healthProgress) {
      ShowBarForAWhile();
      UpdateHealthProgress();
    }
  }
  ShowDamageNumber(hit);
  // The redraw above may just have started the death animation on track 0; a hit reaction now
  // would replace it.
  if (bodyState != State::Attacking && !isDead()) PlayHitReaction();
  Knockback(hit);
  // Depends on the hit's damage alone, so an object with canBeKilled false still bleeds.
  if (hit.damage > 0) InitEffectBlood();
}

void STObjectInteractive::ShowDamageNumber(const DamageDealerInfo& hit) {
  if (!ShowsDamageNumbers() || !m_damageText || !hit.attacker) return;
  // A weapon somewhere under the attacker, switched on or not, is what qualifies a hit for a
  // number.
  if (!hit.attacker->object().GetComponentInChildren<Weapon>(true)) return;
  engine::Object* parent = object().parent();
  engine::Object& number =
      world().Instantiate(*m_damageText, transform().position() + glm::vec3(0, kDamageNumberHeight, 0),
                          parent ? &parent->transform() : nullptr);
  if (auto* popup = number.GetComponent<engine::DamageNumber>()) popup->Show(hit.damage, hit.critical);
  if (!hit.critical) return;
  // Child 0 is left out, and the childCount bound lets a template with fewer children work.
  for (int i = 1; i <= 2 && i < number.transform().childCount(); ++i) {
    Tweens()
        .PunchScale(number.transform().GetChild(i), glm::vec3(kPunchScale), kPunchSeconds, 10, 1)
        .SetDelay(kPunchDelay);
  }
  if (engine::Transform* left = number.transform().Find(kLeftText)) {
    if (auto* text = left->object().GetComponent<engine::TextRenderer>()) text->text = kCriticalSign;
  }
}

void STObjectInteractive::PlayHitReaction() {
  if (hitAnimation.empty() || !spine) {
    // A new hit restarts the pause: hits at 0 and 0.6 seconds resume once, at 1.6.
    StopRoutine(m_hurtTimer);
    m_hurtTimer = StartRoutine(IHurt());
    return;
  }
  if (engine::TrackEntry* entry = spine->SetAnimation(0, hitAnimation, false)) {
    Listen(entry->complete, [this](engine::TrackEntry&) { ResumeAfterHit(); });
  }
}

engine::Routine STObjectInteractive::IHurt() {
  co_await engine::Seconds(kHurtSeconds);
  ResumeAfterHit();
}

void STObjectInteractive::ResumeAfterHit() {
  // A death or an attack begun meanwhile owns the skeleton now; resuming would loop "idle" over it.
  if (isDead() || bodyState == State::Attacking) return;
  OnResumeAfterHit();
}

void STObjectInteractive::OnResumeAfterHit() {
  if (spine) spine->SetAnimation(0, ANIM_IDLE, true);
}

void STObjectInteractive::Knockback(const DamageDealerInfo& hit) {
  // A gone attacker (a bullet that exploded as it struck) pushes nothing.
  if (!myRigidbody || !hit.attacker || &hit.attacker->object() == &object()) return;
  const glm::vec3 from = hit.attacker->position();
  const glm::vec3 at = CenterTransform().position();
  const bool fromLeft = from.x < at.x;
  // An attacker on the left gives -45 degrees and the direction (0.71, 0.71), right and up. Equal
  // x counts as the right side and pushes left.
  float degrees = fromLeft ? -45.0f : 45.0f;
  // For an attacker on the left and above, -135 degrees gives (0.71, -0.71), right and down.
  if (!onlyKnockbackUp && from.y > at.y) degrees = fromLeft ? -135.0f : 135.0f;
  const float radians = glm::radians(degrees);
  const glm::vec2 direction(-std::sin(radians), std::cos(radians));  // the up vector turned by `degrees`
  if (myRigidbody->isDynamic() && knockbackStrength > 0 && canBeKnockback) {
    myRigidbody->AddForce(direction * knockbackStrength, engine::ForceMode::Impulse);
  }
}

void STObjectInteractive::ShowBarForAWhile() {
  // Without this, the timer of an earlier hit would hide the bar too soon after the latest one.
  StopRoutine(m_hpTimer);
  m_hpTimer = StartRoutine(IHideBar());
}

engine::Routine STObjectInteractive::IHideBar() {
  if (engine::Object* group = BarGroup()) group->SetActive(true);
  co_await engine::Seconds(kBarShowSeconds);
  // The group is looked up again, because the bar may have gone during the wait.
  if (engine::Object* group = BarGroup()) group->SetActive(false);
}

void STObjectInteractive::UpdateHealthProgress() {
  if (!healthProgress) return;
  // Read before the bar is redrawn, as the white bar's trail starts from this width.
  const float oldWidth = BarWidth(*healthProgress);
  if (m_currentHP < 0) m_currentHP = 0;
  // At 25 of 100 hit points the width is 0.78125 / 4, about 0.195. A maxHP of 0 gives an empty bar
  // instead of a division by zero.
  const float width = maxHP > 0 ? m_currentHP * MAX_WIDTH_PROGRESS / maxHP : 0;
  SetBarWidth(*healthProgress, width);
  // Once: a redraw of an empty bar must not report the death or drop the items again.
  if (m_currentHP <= 0 && !m_deathStarted) {
    // Set before the call, so a redraw made from inside Dead does not enter it again.
    m_deathStarted = true;
    Dead();
  }
  // Ends the trail of an earlier hit, or two tweens would set the white bar's width in turn.
  m_hpTweener->Kill();
  m_hpTweener = Tweens()
                    .Float([oldWidth] { return oldWidth; },
                           [this](float w) {
                             if (m_healthBlack) SetBarWidth(*m_healthBlack, w);
                           },
                           width, kWhiteBarSeconds)
                    .SetDelay(kWhiteBarDelay)
                    .OnComplete([this] {
                      // After a death the bar goes as soon as the trail ends, about 0.5 seconds
                      // after the hit, instead of waiting out the 1.5 seconds of m_hpTimer.
                      if (!isDead()) return;
                      StopRoutine(m_hpTimer);
                      if (engine::Object* group = BarGroup()) group->SetActive(false);
                    });
  // At full hit points, as in the redraw at creation, there is no flash. Fade ignores its argument
  // and uses the effect's own fadeTime.
  if (spine && m_currentHP != maxHP) {
    if (auto* flash = spine->GetComponent<HurtFlashEffect>()) flash->Fade(0);
  }
}

void STObjectInteractive::Dead() {
  if (!deadKeyTrigger.empty() && FiresDeadKeyAtDeath()) {
    GameController::DoTrigger(deadKeyTrigger, true, &object());
  }
  if (deadAnimation.empty() || !spine) return;
  if (engine::TrackEntry* entry = spine->SetAnimation(0, deadAnimation, false)) {
    // OnDeadFinish hangs on this event alone here; without a death animation or skeleton, Dead has
    // already returned and does not call it.
    Listen(entry->complete, [this](engine::TrackEntry&) { OnDeadFinish(); });
  }
}

void STObjectInteractive::OnDeadFinish() { InitEffectDead(); }

void STObjectInteractive::InitEffectBlood() {
  if (!effectBlood) return;
  engine::Object* parent = object().parent();
  // Made under the object's parent, so the blood neither moves with the object nor ends with it.
  engine::Object& blood = world().Instantiate(*effectBlood, CenterTransform().position(),
                                              parent ? &parent->transform() : nullptr);
  world().Destroy(blood, kBloodSeconds);
}

void STObjectInteractive::InitEffectDead() {
  if (!effDead) return;
  engine::Object* parent = object().parent();
  engine::Object& effect = world().Instantiate(*effDead, parent ? &parent->transform() : nullptr);
  // Placed after creation, in world space, so the parent's own position does not shift the effect
  // away from the centre.
  effect.transform().SetPosition(CenterTransform().position());
  effect.transform().SetLocalScale(glm::vec3(1));
}

}  // namespace game

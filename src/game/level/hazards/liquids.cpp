/*
 * Catches bodies that enter a trigger and runs their sinking, drowning or death as routines spread
 * over frames. The enter handlers record the hero in a CaughtHero and start the routines; the exit
 * handlers stop them and undo what was done to his mass and input. The m_killing flag of the two
 * lavas and the collider count of the water keep a hero with several colliders from being caught
 * twice at once. The per-frame loops run while m_player.transform is set, so Release also ends
 * them.
 */
#include "game/level/hazards/liquids.h"

#include <any>
#include <cmath>

#include "engine/base/log.h"
#include "engine/scene/world.h"
#include "engine/skeleton/skeleton_animation.h"
#include "game/core/events/game_controller.h"
#include "game/core/state/constants.h"
#include "game/core/state/hero_hit_points.h"
#include "game/core/state/main_model.h"
#include "game/level/hazards/hazard_support.h"
#include "game/player/combat/monster.h"

namespace game {

using hazard::IsHero;
using hazard::MovingBody;

// ---- The caught hero ----

void CaughtHero::Catch(engine::Collider& collider, engine::Rigidbody& heroBody) {
  // The mass is read from the body as it is now, so this must run before AddMass changes it, or
  // Release would restore a grown mass.
  transform = &collider.object().transform();
  body = &heroBody;
  mass = heroBody.mass;
}

void CaughtHero::Release() {
  // The mass goes back before the references are cleared, since afterwards the body can no longer
  // be reached. The collider count is left alone, because the trigger handlers keep it.
  if (body) body->mass = mass;
  transform = nullptr;
  body = nullptr;
}

void CaughtHero::AddMass(float kilograms) const {
  if (body) body->mass += kilograms;
}

void CaughtHero::SetGravity(float scale) const {
  if (body) body->gravityScale = scale;
}

namespace {

// Without a gameInfo this is 0, which takes no hearts in the lava and ends the drowning loop in
// the water.
int ThreeHeartHealth() { return MainModel::gameInfo ? MainModel::gameInfo->health : 0; }

}  // namespace

// ---- Lava of the older family ----

void ObjectLava::OnTriggerEnter(engine::Collider& other) {
  engine::Rigidbody* body = MovingBody(other);
  if (!body) return;
  hazard::PlayAt(m_audioSank, other.object());
  if (IsHero(other)) {
    ++m_player.colliders;
    // His further colliders are counted but start nothing while the first catch is still running.
    if (!m_killing) {
      m_killing = true;
      m_player.Catch(other, *body);
      m_deadRoutine = StartRoutine(IPlayerDead());
      body->gravityScale = kCaughtGravity;
      body->SetVelocity({0, -kSinkSpeed});
    }
  }
  hazard::SinkIfBox(other.object());
}

engine::Routine ObjectLava::IPlayerDead() {
  StopRoutine(m_sankRoutine);
  m_sankRoutine = StartRoutine(IPlayerSank());
  GameController::ActiveInput(false);
  co_await engine::Seconds(m_delayKillTime);
  m_player.SetGravity(kLeftGravity);
  GameController::UpdateHealth(-ThreeHeartHealth());
  // While this flag was set, OnTriggerExit only counted him out. Clearing it lets a later exit
  // release him; if he has already left, no exit will come, so the count is checked below.
  m_killing = false;
  StopRoutine(m_sankRoutine);
  // He may have got out while it held him: he then gets his controls and mass back now.
  if (m_player.colliders <= 0 && m_player.transform) LetGo();
}

engine::Routine ObjectLava::IPlayerSank() {
  co_await engine::Seconds(kSinkDelay);
  while (m_player.transform) {
    // With a kill delay of 2 seconds and growth starting after 0.5, at 60 frames a second he gains
    // about 90 times 0.5, or 45, before the hearts go.
    m_player.AddMass(kMassPerFrame);
    co_await engine::NextFrame();
  }
}

void ObjectLava::OnTriggerExit(engine::Collider& other) {
  if (!MovingBody(other)) return;
  const bool hero = IsHero(other);
  if (hero && m_player.colliders > 0) --m_player.colliders;
  if (!hero || m_killing) {
    hazard::PlayAt(m_audioSank, other.object());
    return;
  }
  if (m_player.transform) LetGo();
}

void ObjectLava::LetGo() {
  StopRoutine(m_deadRoutine);
  StopRoutine(m_sankRoutine);
  // Release clears the body reference, so a copy is kept to set the gravity afterwards.
  const CaughtHero hero = m_player;
  m_player.Release();
  GameController::ActiveInput(true);
  hero.SetGravity(kLeftGravity);
}

// ---- Lava of the newer family ----

std::shared_ptr<DamageDealerInfo> STObjectLava::InitNewDamageDealerInfor(int damage) {
  return hazard::NewHit(damage, transform());
}

void STObjectLava::OnTriggerEnter(engine::Collider& other) {
  engine::Rigidbody* body = MovingBody(other);
  if (!body) return;
  hazard::PlayAt(m_audioSank, other.object());
  if (IsHero(other)) {
    // The offset test lets only an upper collider catch him: one at 0.2 is ignored, one at 0.5 or
    // more counts. A hero without hit points is not caught again.
    if (m_killing || other.offset().y < kBodyOffsetY || STGameModel::m_hp <= 0) return;
    m_killing = true;
    m_player.Catch(other, *body);
    body->gravityScale = kCaughtGravity;
    body->SetVelocity({0, -m_velDownY});
    m_deadRoutine = StartRoutine(m_immediatelyDead ? IPlayerDead() : IPlayerDeadSlowly());
    return;
  }
  if (other.object().CompareTag(GameTag::OBJECT_BOX)) {
    hazard::SinkIfBox(other.object());
    return;
  }
  auto* monster = other.object().GetComponent<STObjectMonster>();
  if (!monster) return;
  const engine::Ref<STObjectMonster> ref = monster;
  // A monster may enter with several colliders or come back while sinking; the list gives it one
  // death routine only. It is emptied in OnStart.
  for (const auto& taken : m_killedMonster) {
    if (taken == ref) return;
  }
  m_killedMonster.push_back(ref);
  StartRoutine(IMonsterDead(ref));
}

void STObjectLava::StartSinking() {
  StopRoutine(m_sankRoutine);
  StopRoutine(m_onDraginRoutine);
  if (m_isDragingByHand) m_onDraginRoutine = StartRoutine(IPlayerDragDown());
  m_sankRoutine = StartRoutine(IPlayerSank());
  GameController::ActiveInput(false);
}

void STObjectLava::EndKilling() {
  // With the flag down, a revived hero can be caught anew, and Catch then reads the mass restored
  // below.
  m_killing = false;
  StopRoutine(m_sankRoutine);
  StopRoutine(m_onDraginRoutine);
  // He revives as he was: the weight that sank him stays in the lava.
  if (m_player.body) m_player.body->mass = m_player.mass;
}

engine::Routine STObjectLava::IPlayerDead() {
  StartSinking();
  co_await engine::Seconds(m_delayKillTime);
  m_player.SetGravity(hazard::kHeroGravity);
  STGameController::UpdatePlayerImmunity(false, false);
  // Hit points plus the armor rounded up always exceed the armor: the hit kills.
  const int lethal = STGameModel::m_hp + static_cast<int>(std::ceil(STGameModel::m_armor));
  STGameController::HitPlayer(InitNewDamageDealerInfor(lethal));
  EndKilling();
}

engine::Routine STObjectLava::IPlayerDeadSlowly() {
  StartSinking();
  // The drain stops at one hit point, so the last one is taken by HitPlayer and not by
  // UpdatePlayerHp. From 100 hit points that is 99 frames.
  while (STGameModel::m_hp > 1 && m_killing) {
    STGameController::UpdatePlayerHp(-1);
    co_await engine::NextFrame();
  }
  STGameController::UpdatePlayerImmunity(false, false);
  STGameController::HitPlayer(InitNewDamageDealerInfor(STGameModel::m_hp));
  m_player.SetGravity(hazard::kHeroGravity);
  EndKilling();
}

engine::Routine STObjectLava::IPlayerSank() {
  // This waits the full kill delay, so on the immediate path EndKilling stops it at about the time
  // it would begin; the growing mass and repeated hits belong to a slow drain that outlasts the
  // delay.
  co_await engine::Seconds(m_delayKillTime);
  while (m_player.transform) {
    if (STGameModel::m_hp > 0) STGameController::HitPlayer(InitNewDamageDealerInfor(STGameModel::m_hp));
    m_player.AddMass(kMassPerFrame);
    co_await engine::NextFrame();
  }
}

engine::Routine STObjectLava::IPlayerDragDown() {
  if (m_numOfDrag <= 0) co_return;
  // A delay of 2 seconds and 4 jerks give one every 0.5 seconds. The count sets only the spacing:
  // the jerks go on while he is held. The check above keeps it from dividing by zero.
  const float interval = m_delayKillTime / static_cast<float>(m_numOfDrag);
  while (m_player.transform) {
    co_await engine::Seconds(interval);
    if (!m_player.body) co_return;
    glm::vec2 v = m_player.body->velocity();
    v.y -= m_velocityDownYPerDrag;
    m_player.body->SetVelocity(v);
    co_await engine::EndOfFrame();
    // Release may have run during either wait, so the body is checked after both.
    if (!m_player.body) co_return;
    // The jerk lasts until the end of the frame: with the defaults his speed goes from -1 to -6
    // and back to -1.
    m_player.body->SetVelocity({0, -m_velDownY});
  }
}

engine::Routine STObjectLava::IMonsterDead(engine::Ref<STObjectMonster> monster) {
  monster->startBehaviour = false;
  engine::Ref<engine::SkeletonAnimation> skeleton =
      monster->object().GetComponentInChildren<engine::SkeletonAnimation>();
  if (skeleton) skeleton->timeScale = 0;
  if (auto* body = monster->GetComponent<engine::Rigidbody>()) {
    body->gravityScale = kCaughtGravity;
    body->SetVelocity({0, -1});
    StartRoutine(IMonsterSank(body));
  }
  co_await engine::Seconds(kMonsterDeathDelay);
  // The monster may be destroyed during a wait, so the reference is tested again after each one.
  if (!monster) co_return;
  monster->knockbackStrength = 0;
  if (skeleton) skeleton->timeScale = 1;
  co_await engine::NextFrame();
  if (!monster) co_return;
  // The cast drops the fraction, so one is added to stay above the hit points left: 12.7 gives 13.
  const int lethal = static_cast<int>(monster->currentHP()) + 1;
  monster->object().SendMessage("OnHit", std::any(InitNewDamageDealerInfor(lethal)), false);
}

engine::Routine STObjectLava::IMonsterSank(engine::Ref<engine::Rigidbody> body) {
  // No handle is kept for this routine; it ends when the body is gone.
  while (body) {
    body->mass += kMonsterMassPerFrame;
    co_await engine::NextFrame();
  }
}

void STObjectLava::StopHeroSequences() {
  StopRoutine(m_deadRoutine);
  StopRoutine(m_sankRoutine);
  StopRoutine(m_onDraginRoutine);
}

void STObjectLava::OnTriggerExit(engine::Collider& other) {
  if (!MovingBody(other)) return;
  if (IsHero(other) && m_killing) {
    // Feet leaving the lava do not free him; an upper collider has to come out while he still has
    // hit points.
    if (other.offset().y < kBodyOffsetY || STGameModel::m_hp <= 0) return;
    m_killing = false;
    StopHeroSequences();
    const CaughtHero hero = m_player;
    m_player.Release();
    GameController::ActiveInput(true);
    hero.SetGravity(hazard::kHeroGravity);
    engine::LogError("SURVIVE NOW!");  // error level: what watches the log hears every escape
    return;
  }
  hazard::PlayAt(m_audioSank, other.object());
}

// ---- Water ----

void ObjectWater::AdjustComponentSizes() {
  const float w = m_size.x;
  const float h = m_size.y;
  if (m_boxCollider) {
    m_boxCollider->SetSize({w, h});
    m_boxCollider->SetOffset({0, -0.125f * h});
  }
  // The surface lies half a unit under the top of the trigger. For a height of 2 the trigger is
  // centred at -0.25 with its top at 0.75, so the surface is at 0.25.
  if (m_buoyancyEffector) m_buoyancyEffector->surfaceLevel = -0.125f * h + (0.5f * h - 0.5f);
  if (m_renderer) m_renderer->SetLocalScale({w, h + 0.5f, 1});
}

void ObjectWater::PlaySplash(glm::vec3 position) {
  if (!m_splash) return;
  engine::Object& splash = world().Instantiate(*m_splash, position, &transform());
  splash.SetActive(true);
  world().Destroy(splash, kSplashSeconds);
}

void ObjectWater::OnTriggerEnter(engine::Collider& other) {
  engine::Rigidbody* body = MovingBody(other);
  if (!body) return;
  hazard::PlayAt(m_soundFall, other.object());
  if (IsHero(other)) {
    // Each of his colliders comes in on its own: the first one takes his true mass and starts the drowning.
    if (m_player.colliders++ == 0) {
      m_player.Catch(other, *body);
      StopRoutine(m_drownRoutine);
      m_drownRoutine = StartRoutine(IDrown());
    }
    return;
  }
  hazard::SinkIfBox(other.object());
}

engine::Routine ObjectWater::IDrown() {
  StopRoutine(m_bubbleRoutine);
  m_bubbleRoutine = StartRoutine(IBubble());
  while (ThreeHeartHealth() > 0) {
    // The wait comes first, so he keeps his controls for one second and loses nothing if he leaves
    // within it. Three hearts go after 1, 2 and 3 seconds.
    co_await engine::Seconds(kDrownSeconds);
    GameController::ActiveInput(false);
    GameController::UpdateHealth(-1);
  }
  ShowBubble(false);
}

engine::Routine ObjectWater::IBubble() {
  co_await engine::Seconds(kBubbleDelay);
  ShowBubble(true);
  while (m_player.transform) {
    if (m_bubble) m_bubble->transform().SetPosition(m_player.transform->position());
    m_player.AddMass(kMassPerFrame);
    co_await engine::NextFrame();
  }
  ShowBubble(false);
}

void ObjectWater::ShowBubble(bool show) const {
  if (m_bubble) m_bubble->SetActive(show);
}

void ObjectWater::OnTriggerExit(engine::Collider& other) {
  if (!MovingBody(other)) return;
  if (!IsHero(other)) {
    hazard::PlayAt(m_soundFall, other.object());
    return;
  }
  // He is out when his last collider leaves.
  if (m_player.colliders > 0 && --m_player.colliders > 0) return;
  StopRoutine(m_drownRoutine);
  StopRoutine(m_bubbleRoutine);
  ShowBubble(false);
  m_player.Release();
  GameController::ActiveInput(true);
}

}  // namespace game

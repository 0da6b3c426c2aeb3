/*
 * Turns input events and object messages into the motion of one rigidbody. Running is indirect:
 * the move handlers and the dash store a base speed, and OnFixedUpdate adds the wall-jump push,
 * applies the multiplier and writes the velocity, except while m_ignoreVelocity, Lock or a holding
 * weapon stops it. Jumps, bounces and knockbacks write the velocity themselves, with routines
 * timing the windows around them. Ground and wall flags are refreshed once a physics step, so
 * handlers running in between see the last step's contacts. OnStart builds the state machine;
 * until then the physics step, jumps and dashes do nothing.
 */
#include "game/player/hero/player_controller.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/event.h"
#include "engine/scene/time.h"
#include "engine/scene/world.h"
#include "engine/storage/key_value_store.h"
#include "game/core/config/config_loader.h"
#include "game/core/config/game_config.h"
#include "game/core/events/game_controller.h"
#include "game/core/events/main_controller.h"
#include "game/core/state/hero_hit_points.h"
#include "game/core/state/main_model.h"
#include "game/core/util/approximately.h"
#include "game/player/hero/player_stats.h"
#include "game/player/input/input_controller.h"
#include "game/player/weapons/weapon.h"

namespace game {

namespace {
float Sign(MoveDirection d) { return static_cast<float>(static_cast<int>(d)); }
/// The side a wall was last held toward: right only when right was held, else left.
float WallSide(MoveDirection d) { return d == MoveDirection::Right ? 1.0f : -1.0f; }
}  // namespace

STPlayerStats& STPlayerController::stats() const { return *m_stats; }

// Reads as Other until the machine is built, so locked(), dashing() and the like can be asked
// before OnStart.
STPlayerState STPlayerController::state() const {
  return m_stats && m_stats->fsm.built() ? m_stats->fsm.state() : STPlayerState::Other;
}

float STPlayerController::facing() const { return transform().localScale().x >= 0 ? 1.0f : -1.0f; }
bool STPlayerController::grounded() const { return m_stats && m_stats->isGround(); }
bool STPlayerController::onWall() const { return m_stats && m_stats->isWall(); }

void STPlayerController::OnCreate() {
  world().simulateEveryFrame = true;
  engine::Physics::SetQueriesStartInColliders(false);
  m_stats = GetComponent<STPlayerStats>();
  m_activeDash = engine::KeyValueStore::Game().GetInt("first-boss-killed", 0) != 0;
  Listen(InputController::leftAction, &STPlayerController::OnMoveLeft);
  Listen(InputController::rightAction, &STPlayerController::OnMoveRight);
  Listen(InputController::releaseMove, &STPlayerController::OnMoveStop);
  Listen(InputController::jumpAction, &STPlayerController::OnJump);
  Listen(InputController::dashAction, &STPlayerController::OnDash);
  Listen(InputController::fightAction, &STPlayerController::OnFight);
  Listen(InputController::fightExitAction, &STPlayerController::OnFightExit);
  Listen(STGameController::hitPlayerEvent, &STPlayerController::OnHurt);
  Listen(STGameController::updatePlayerImmunityEvent, &STPlayerController::OnImmunity);
  Listen(MainController::equipWeaponEvent, &STPlayerController::OnEquipWeapon);
  Listen(GameController::loadSavePointEvent, &STPlayerController::OnRevive);
  Listen(GameController::finishEvent, &STPlayerController::OnFinish);
  Listen(GameController::teleportEvent, &STPlayerController::OnTeleport);
  Listen(GameController::maskTeleClosedEvent, &STPlayerController::OnMaskTeleClosed);
  Listen(GameController::activeInputEvent, &STPlayerController::OnActiveInput);
  // Taken before the first turn. Each turn multiplies this stored scale by +1 or -1 instead of the
  // current one, so turns never add up.
  m_baseScale = transform().localScale();
  STGameController::UpdatePlayerHp(STGameModel::m_maxHpByUpgrade);
}

void STPlayerController::OnStart() {
  BuildStateMachine();
  const GameConfigObject* config = ConfigLoader::Config();
  const WeaponConfig* row =
      config ? config->GetWeapon(std::string_view(MainModel::CurrentWeapon())) : nullptr;
  if (row) MainController::EquipWeapon(row->weaponName);
}

void STPlayerController::OnDestroy() { world().simulateEveryFrame = false; }

// The permits decide what may interrupt what: Fight has no way into Dash, Hurt gives way only to
// Other or Lock, and Lock leaves only to Other.
void STPlayerController::BuildStateMachine() {
  using S = STPlayerState;
  auto& fsm = m_stats->fsm;
  fsm.Configure(S::Other)
      .OnEnter([this] { m_canRepeatFight = true; })
      .Permit({S::Fight, S::Hurt, S::Dash, S::Lock});
  fsm.Configure(S::Fight)
      .OnEnter([this] { EnterFight(); })
      .OnExit([this] { ExitFight(); })
      .Permit({S::Other, S::Hurt, S::Lock});
  fsm.Configure(S::Hurt)
      .OnEnter([this] { EnterHurt(); })
      .OnExit([this] { ExitHurt(); })
      .Permit({S::Other, S::Lock});
  fsm.Configure(S::Dash)
      .OnEnter([this] { EnterDash(); })
      .OnExit([this] { ExitDash(); })
      .Permit({S::Other, S::Hurt, S::Lock});
  fsm.Configure(S::Lock)
      .OnEnter([this] {
        // OnFixedUpdate writes no velocity while locked, so the sideways speed has to be cleared
        // here or the hero would slide on. The vertical speed is kept, so a hero locked in the air
        // still falls.
        m_baseVelocX = 0;
        m_physicBody->SetVelocity({0, m_physicBody->velocity().y});
      })
      .Permit({S::Other});
  fsm.Build(S::Other, life());
}

// ---- Each physics step ----

void STPlayerController::OnFixedUpdate() {
  if (!m_stats->fsm.built()) return;
  const float now = engine::Time::time();
  engine::Rigidbody& body = *m_physicBody;
  // Both contacts are copied before the probes below overwrite them; the velocity part works with
  // the previous step's contacts, and the later parts compare old with new.
  const bool wasOnWall = onWall();
  const bool wasGrounded = grounded();
  float vy = body.velocity().y;

  // 1. Velocity.
  const bool weaponHolds = m_stats->weapon && !m_stats->weapon->canMove();
  if (!m_ignoreVelocity && !locked() && !weaponHolds) {
    // A hero rising off a wall (a wall jump) is no longer held to it.
    const bool held = wasOnWall && vy <= 0;
    const float vx = held ? 0.0f : (m_baseVelocX + m_extendVelocityX) * m_velocityXMultiplier;
    if (!wasGrounded && wasOnWall && vy < 0) {
      // With m_wallStick 3, a fall of -6 just after contact becomes about -2; two seconds later
      // the divisor has shrunk to its floor of 1 and the speed passes unchanged. The division is
      // applied again each step to the speed the body then has.
      vy = std::min(vy / std::max(m_wallStick - (now - m_firstTimeWall), 1.0f), 0.0f);
    }
    body.SetVelocity({vx, vy});
    m_stats->SetSpeedY(vy);
  }

  // 2. Ground.
  m_groundHits[0] = nullptr;
  const auto hits = m_botBox->Overlap(m_groundLayer);
  if (!hits.empty()) m_groundHits[0] = hits.front();
  const bool isGround = !hits.empty();
  // Stored before the wall probe, because ProbeWall refuses a wall while the hero is grounded.
  m_stats->SetIsGround(isGround);

  // 3. Wall.
  const bool isWall = ProbeWall(vy, wasOnWall);
  m_stats->SetIsWall(isWall);

  // 4. Refills.
  if (isGround || isWall) {
    // Rewritten on each step in contact, so despite the names these times hold the last moment of
    // contact, from which OnJump counts its grace.
    if (isGround) m_firstTimeLeaveGround = now;
    if (isWall) m_firstTimeLeaveWall = now;
    m_airJumpCounter = M_MAX_AIR_JUMP;
    m_airDashCounter = M_MAX_AIR_DASH;
    if (isWall) {
      // Set only on the step that gains the wall; refreshing it later would keep the slide
      // slowdown from wearing off.
      if (!wasOnWall) m_firstTimeWall = now;
      if (m_moveInput != MoveDirection::None) m_lastWallDirection = m_moveInput;
    }
  }

  // 5. Leaving a wall toward the held direction turns the hero.
  if (wasOnWall && m_moveInput != MoveDirection::None) UpdateMove(true);

  // 6. The camera follows the ground's height.
  if (isGround) GameController::UpdateTargetYCamera(body.position().y);
}

bool STPlayerController::ProbeWall(float vy, bool wasOnWall) const {
  if (!m_activeWall || vy > 0 || grounded() || fighting() || hurting() || dashing()) return false;
  float direction;
  // A new cling needs a held direction. Once clinging, the hero stays on after letting go, probing
  // toward the side remembered in m_lastWallDirection.
  if (m_moveInput != MoveDirection::None) {
    direction = Sign(m_moveInput);
  } else if (wasOnWall) {
    direction = WallSide(m_lastWallDirection);
  } else {
    return false;
  }
  const glm::vec2 body = m_physicBody->position();
  const glm::vec2 center{body.x + M_FACE_BOX_OFFSET.x * direction, body.y + M_FACE_BOX_OFFSET.y};
  const engine::RaycastHit hit =
      engine::Physics::BoxCast(center, M_FACE_BOX, 0, {direction, 0}, 0.1f, m_wallLayer);
  // The cast reaches 0.1 ahead of the box, so a hit alone could be a wall still a small gap away;
  // the body must touch it as well.
  return hit && m_physicBody->IsTouching(*hit.collider);
}

// ---- Running ----

void STPlayerController::UpdateMove(bool isFlip) {
  if (hurting()) return;
  m_baseVelocX = m_moveSpeed * Sign(m_moveDirection);
  m_stats->SetSpeedX(std::fabs(Sign(m_moveDirection)));
  if (isFlip) UpdateFaceDirection();
}

void STPlayerController::UpdateFaceDirection() {
  // On a wall the facing belongs to OnSlideStart, which turns the hero away from it.
  if (onWall() || m_moveDirection == MoveDirection::None || m_lockChangeFaceDirection) return;
  transform().SetLocalScale({m_baseScale.x * Sign(m_moveDirection), m_baseScale.y, m_baseScale.z});
}

void STPlayerController::OnMove(MoveDirection direction) {
  // Recorded before any refusal, so a direction pressed during a dash or a bounce is still known
  // to the code that ends it.
  m_moveInput = direction;
  if (!m_stats->fsm.built() || locked() || dashing() || m_ignoreVelocity || m_moveDirection == direction)
    return;
  if (m_stats->weapon && !m_stats->weapon->canMove()) return;
  // Reversing in mid-run changes the speed at once but not the facing, which waits for a later
  // turn such as OnFlip. From standstill the hero turns immediately.
  const bool turnNow = !m_stats->isMove || m_moveDirection == MoveDirection::None;
  m_moveDirection = direction;
  UpdateMove(turnNow);
  m_stats->Flip();
}

void STPlayerController::OnMoveStop() {
  m_moveInput = MoveDirection::None;
  // During a dash only the input is cleared; ExitDash then finds no held direction and zeroes the
  // run speed itself.
  if (locked() || dashing() || m_moveDirection == MoveDirection::None) return;
  m_moveDirection = MoveDirection::None;
  m_stats->SetSpeedX(0);
  m_baseVelocX = 0;
}

void STPlayerController::OnFlip() {
  if (dashing() || hurting() || m_moveDirection == MoveDirection::None) return;
  UpdateFaceDirection();
}

void STPlayerController::OnSlideStart() {
  // A wall on the right gives a factor of -1, so the hero faces left, with the back to the wall.
  transform().SetLocalScale({m_baseScale.x * -WallSide(m_lastWallDirection), m_baseScale.y, m_baseScale.z});
}

// ---- Jumps ----

void STPlayerController::OnJump() {
  if (!m_stats->fsm.built() || hurting()) return;
  engine::Rigidbody& body = *m_physicBody;
  const glm::vec2 velocity = body.velocity();
  if (m_timerBounce) {
    StopRoutine(m_timerBounce);
    // A stopped IBounce never reaches the line that clears the flag, and a flag left set would
    // refuse this very jump further down.
    m_ignoreVelocity = false;
  }
  const float now = engine::Time::time();
  const bool falling = velocity.y < -0.1f;
  // Grace needs a real fall, so a hero still rising from a jump gets none. With 0.05 seconds,
  // ground last touched at 10.00 still supports a jump at 10.04; at 10.06 the press costs the air
  // jump.
  const bool groundGrace = falling && now - m_firstTimeLeaveGround <= m_lastTimeJumpFromGround;
  const bool wallGrace = falling && now - m_firstTimeLeaveWall <= m_lastTimeJumpFromWall;
  bool support;
  // The ground flag can be a step old, so the collider found under the feet must still be touched;
  // if it is not, only a wall can give support.
  if (grounded() && (!m_groundHits[0] || body.IsTouching(*m_groundHits[0]))) {
    support = true;
  } else {
    support = onWall();
  }
  if (locked() || m_ignoreVelocity) return;
  const bool supported = support || groundGrace || wallGrace;
  // Supported jumps are limited by the short lock, unsupported ones by the air-jump counter.
  if (supported ? m_groundJumped : m_airJumpCounter < 1) return;

  if (dashing()) {
    // The dash must end first, since IDash sets the vertical speed back to zero each step and
    // would swallow the jump.
    m_stats->fsm.Change(STPlayerState::Other);
  } else if (fighting() && m_stats->weapon && m_stats->weapon->straining) {
    m_stats->weapon->CancelStrainIfNeeded();
    m_stats->fsm.Change(STPlayerState::Other);
  }

  // Spends the grace, so one fall cannot give a second supported jump.
  if (!support && groundGrace) m_firstTimeLeaveGround = 0;
  if (!support && wallGrace) m_firstTimeLeaveWall = 0;
  if (supported) {
    m_groundJumped = true;
    StopRoutine(m_timerGroundJumped);
    m_timerGroundJumped = StartRoutine(IGroundJumped());
  } else {
    --m_airJumpCounter;
  }
  const int index = supported ? 0 : 1;
  m_stats->Jump(index);

  if (onWall() && !grounded()) {
    if (!m_timerClimb) m_timerClimb = StartRoutine(IClimb());
  } else {
    StopRoutine(m_timerClimb);
    // Stopping IClimb skips its own reset, so the leftover sideways push is cleared here.
    m_extendVelocityX = 0;
  }
  // Replaces the vertical speed instead of adding to it, so a jump out of a fast fall rises as
  // quickly as one from standing.
  body.SetVelocity({velocity.x, m_jumpSpeed});
  object().SendMessage(M_EVENT_JUMP_VIEW, std::any(index));
  UpdateFaceDirection();
}

engine::Routine STPlayerController::IGroundJumped() {
  co_await engine::Seconds(kGroundJumpLock);
  m_groundJumped = false;
}

engine::Routine STPlayerController::IClimb() {
  const float direction = WallSide(m_lastWallDirection);
  MoveDirection startInput = m_moveInput;
  bool held = startInput != MoveDirection::None;
  // Pushes away from the wall: off a right-hand wall the push starts at -20 with a direction held
  // and at -10 without, by the default strengths.
  m_extendVelocityX = -direction * (held ? m_wallBackStrength : m_wallBreakStrength);
  float rate = held ? m_wallBackSpeed : 1.0f;
  bool leftWall = false, rose = false;
  while (true) {
    if (held && m_moveInput == MoveDirection::None) {
      // The direction let go with the jump (a frame late, as fingers do): the jump goes on as one made
      // with no direction held, rather than stopping dead beside the wall.
      held = false;
      startInput = MoveDirection::None;
      rate = 1;
      m_extendVelocityX = -direction * std::min(std::fabs(m_extendVelocityX), m_wallBreakStrength);
    }
    if (grounded() || fighting() || dashing() || hurting() || m_moveInput != startInput) break;
    const float vy = m_physicBody->velocity().y;
    if (!onWall()) leftWall = true;
    if (vy > 0) rose = true;
    // Ends on meeting a wall again or at the top of the jump. The two flags are needed because the
    // wall flag is still set at the start, and OnJump sets the rising speed only after starting
    // this routine.
    if ((leftWall && onWall()) || (rose && vy <= 0)) break;
    // Speed times step is the height gained, so the push fades with height: from -20 at rate 2, a
    // rise of 3 units leaves -14.
    m_extendVelocityX += rate * engine::Time::fixedDeltaTime() * vy * direction;
    co_await engine::NextFixedStep();
  }
  m_extendVelocityX = 0;
  // Returns a hero whose direction was held to plain running, including the facing that could not
  // change on the wall.
  if (held) UpdateMove(true);
}

void STPlayerController::OnBounce(glm::vec2 velocity) {
  m_airJumpCounter = M_MAX_AIR_JUMP;
  m_stats->Jump(0);
  m_physicBody->SetVelocity(velocity);
  StopRoutine(m_timerBounce);
  m_timerBounce = StartRoutine(IBounce());
}

engine::Routine STPlayerController::IBounce() {
  m_ignoreVelocity = true;
  co_await engine::NextFixedStep();
  // The simulation moves the body once a frame, after the physics steps: look once it has left the ground.
  co_await engine::NextFrame();
  // With no direction held the spring's own arc is left alone. OnMove records input even while
  // velocity is ignored, which is how a press ends this wait.
  while (m_moveInput == MoveDirection::None && !locked() && !hurting() && !dashing() && !fighting() &&
         !grounded()) {
    co_await engine::NextFrame();
  }
  m_ignoreVelocity = false;
}

// ---- Knockback windows ----

void STPlayerController::IgnoreVelocity(float time) {
  // An older window left running would clear the flag in the middle of the new one: of two 0.25
  // second windows begun at 0 and 0.2, the first would end both at 0.25.
  StopRoutine(m_timerIgnoreVelocity);
  if (Approximately(time, 0)) {
    // A window of no length ends the one that ran, rather than leaving its flag set for good.
    m_ignoreVelocity = false;
    return;
  }
  m_timerIgnoreVelocity = StartRoutine(IIgnoreVelocity(time));
}

engine::Routine STPlayerController::IIgnoreVelocity(float time) {
  m_ignoreVelocity = true;
  co_await engine::Seconds(time);
  m_ignoreVelocity = false;
}

void STPlayerController::Knockback(glm::vec2 sourcePosition, float knockbackStrength, float time) {
  const glm::vec2 hero = transform().position();
  const float x = sourcePosition.x < hero.x ? 1.0f : -1.0f;
  // The direction is normalised, so the strength is the total speed: 20 gives about 17.9 sideways
  // and 8.9 up. A source at exactly the hero's x pushes left.
  m_physicBody->SetVelocity(glm::normalize(glm::vec2(x, 0.5f)) * knockbackStrength);
  IgnoreVelocity(time);
}

void STPlayerController::WallKnockback() {
  const glm::vec2 hero = transform().position();
  // Names a point one unit ahead as the source, so the push goes backwards whichever way the hero
  // faces.
  Knockback({hero.x + facing(), hero.y}, m_wallKnockbackStrength, m_wallKnockbackTime);
}

// ---- Dash ----

void STPlayerController::OnDash() {
  if (!m_stats->fsm.built() || locked() || !m_activeDash || m_ignoreVelocity) return;
  // On the ground the cooldown decides, in the air only the counter, so an air dash is possible
  // while the cooldown still runs.
  if (grounded() ? !m_canDash : m_airDashCounter <= 0) return;
  m_stats->fsm.Change(STPlayerState::Dash);
}

void STPlayerController::EnterDash() {
  if (!grounded()) --m_airDashCounter;
  m_stats->Dash();
  StopRoutine(m_timerDash);
  m_timerDash = StartRoutine(IDash());
}

engine::Routine STPlayerController::IDash() {
  m_canDash = false;
  const float start = engine::Time::time();
  // The direction comes from the facing, not from the held input; OnFixedUpdate turns this speed
  // into motion.
  m_baseVelocX = facing() * m_dashSpeed;
  engine::Rigidbody& body = *m_physicBody;
  body.SetVelocity({body.velocity().x, 0});
  const float startY = body.position().y;
  while (engine::Time::time() - start < m_dashTimeDuration) {
    if (!dashing()) co_return;
    m_physicBody->SetVelocity({m_physicBody->velocity().x, 0});
    const glm::vec2 p = m_physicBody->position();
    // Gravity may still pull the body down between steps, so it is lifted back to the starting
    // height; rising above it is allowed.
    if (p.y < startY) m_physicBody->SetPosition({p.x, startY});
    co_await engine::NextFixedStep();
  }
  m_airJumpCounter = M_MAX_AIR_JUMP;
  // Cleared before the state change, because ExitDash stops m_timerDash and would otherwise stop
  // the routine that is running it.
  m_timerDash = {};
  m_stats->fsm.Change(STPlayerState::Other);
}

void STPlayerController::ExitDash() {
  StopRoutine(m_timerDash);
  m_stats->SetIsDash(false);
  if (m_moveInput != MoveDirection::None) {
    // OnMove refuses to act during a dash, so a direction pressed or changed meanwhile takes
    // effect here.
    m_moveDirection = m_moveInput;
    UpdateMove(true);
  } else {
    m_baseVelocX = 0;
    m_stats->SetSpeedX(0);
  }
  StopRoutine(m_timerDashIdle);
  m_timerDashIdle = StartRoutine(IDashCooldown());
}

engine::Routine STPlayerController::IDashCooldown() {
  co_await engine::Seconds(m_dashTimeIdle);
  m_canDash = true;
}

void STPlayerController::RenewDash() {
  m_canDash = true;
  m_airDashCounter = M_MAX_AIR_DASH;
  StopRoutine(m_timerDash);
  // Already in Dash, so the entry is called directly to restart the full duration without running
  // ExitDash; in the air this spends the dash just refilled.
  if (dashing()) EnterDash();
}

void STPlayerController::OnActivateDash(bool active) { m_activeDash = active; }

// ---- Teleports and input ----

void STPlayerController::OnTeleport(glm::vec3) {
  m_physicBody->freezePositionX = true;
  m_physicBody->freezePositionY = true;
  m_physicBody->freezeRotation = true;
}

void STPlayerController::OnMaskTeleClosed(glm::vec3 destination) {
  // Moved while still frozen, then both axes are released; rotation stays frozen.
  transform().SetPosition(destination);
  m_physicBody->freezePositionX = false;
  m_physicBody->freezePositionY = false;
}

void STPlayerController::OnActiveInput(bool active) {
  // Switching input off counts as letting go, or a direction held at that moment would keep the
  // hero running.
  if (!active) OnMoveStop();
}

}  // namespace game

/*
 * Links the hero's weapon, skeleton, animator and controller. An attack runs in a circle: the
 * weapon's event starts the animation, the animation's own events open and close the hit and
 * message the controller, and its completion moves the state machine out of Fight. Hurt ends in a
 * similar way, when the animator leaves its hurt state. Delays and time effects are routines; most
 * keep a handle so that a restart replaces the running one. Slow motion and hit stop share the
 * global time scale, and m_timeEffect records that it may need restoring.
 */
#include "game/player/hero/player_view.h"

#include "engine/scene/time.h"
#include "engine/scene/world.h"
#include "game/core/audio/sound_manager.h"
#include "game/core/config/config_loader.h"
#include "game/core/config/game_config.h"
#include "game/core/events/game_controller.h"
#include "game/core/events/main_controller.h"
#include "game/core/state/constants.h"
#include "game/core/state/hero_hit_points.h"
#include "game/core/state/main_model.h"
#include "game/core/util/game_extension.h"
#include "game/player/hero/player_stats.h"
#include "game/player/weapons/weapon.h"

namespace game {

namespace {
constexpr int kOverlayTrack = 10;  ///< The charge-full overlay.
}

void STPlayerView::OnCreate() {
  m_stats = GetComponent<STPlayerStats>();
  Listen(STGameController::updatePlayerHpEvent, &STPlayerView::OnUpdateHp);
  Listen(STGameController::hitPlayerEvent, &STPlayerView::OnHit);
  Listen(GameController::changeSkinEvent, &STPlayerView::OnChangeSkin);
  Listen(GameController::activeMagnetEvent, &STPlayerView::OnActiveMagnet);
  Listen(GameController::buffHeartEvent, &STPlayerView::OnBuffHeart);
  Listen(GameController::loadSavePointEvent, &STPlayerView::OnRevive);
  Listen(MainController::equipWeaponEvent, &STPlayerView::OnEquipWeapon);
}

void STPlayerView::OnStart() {
  // The skeleton is dressed before any of its signals are listened to.
  SetSkin(MainModel::CurrentSkin(), MainModel::CurrentWeapon());
  engine::AnimationState& state = m_spine->state();
  Listen(state.event,
         [this](engine::TrackEntry&, const engine::SkeletonEvent& e) { OnAnimationEvent(e.name); });
  Listen(state.complete, [this](engine::TrackEntry& entry) { OnAnimationComplete(entry.name()); });
  // World 0, level 0 starts without the appearance, so ReadyPlay is not called from here in that
  // level. With no game info the appearance does run.
  const bool firstLevel =
      MainModel::gameInfo && MainModel::gameInfo->world == 0 && MainModel::gameInfo->level == 0;
  if (!firstLevel) m_timerAppear = StartRoutine(IAppear());
}

void STPlayerView::OnDestroy() {
  // The time scale is global: a slow motion cut off by the hero's destruction would otherwise go
  // on without him.
  EndTimeEffects();
  // Looping sounds end with the hero.
  if (m_soundSlide) world().Destroy(*m_soundSlide);
  if (m_soundCloud) world().Destroy(*m_soundCloud);
}

void STPlayerView::SetSkin(const std::string& skin, const std::string& weaponSkin) {
  // Before the save block is read nothing is chosen: the default skin, and no weapon.
  const std::string body = skin.empty() ? std::string(GameConstant::DEFAULT_SKIN) : skin;
  if (weaponSkin.empty()) {
    GameExtension::SetSkin(*m_spine, body);
  } else {
    GameExtension::SetMixSkin(*m_spine, body, weaponSkin);
  }
}

// ---- The appearance ----

engine::Routine STPlayerView::IAppear() {
  // At normal time scale the cloud shows at 1 s, the hero at 1 + 1.05 + 0.15 = 2.2 s, the controls
  // come at 3 s and the cloud goes at 5 s.
  m_appearing = true;
  m_spine->object().SetActive(false);
  co_await engine::Seconds(1);
  if (m_fxAppear) m_fxAppear->SetActive(true);
  m_soundCloud = SoundManager::PlaySound(m_clipCloud);
  co_await engine::Seconds(1.05f);
  if (m_soundCloud) world().Destroy(*m_soundCloud);
  SoundManager::PlaySound(m_clipAppear);
  co_await engine::Seconds(0.15f);
  m_spine->object().SetActive(true);
  if (m_spine->HasAnimation("appear")) {
    m_spine->SetAnimation(0, "appear", false);
    // Queued behind "appear", so the idle loop takes over when that animation ends.
    m_spine->AddAnimation(0, "idle", true);
  }
  co_await engine::Seconds(0.8f);
  // Cleared before the hub call, so that a listener asking appearing() gets false.
  m_appearing = false;
  GameController::ReadyPlay();
  co_await engine::Seconds(2);
  if (m_fxAppear) m_fxAppear->SetActive(false);
}

// ---- Hub events ----

void STPlayerView::OnUpdateHp(int oldHp, int newHp) {
  // Equal values count as healing: 3 to 2 shows nothing, while 2 to 3 and 3 to 3 both show the
  // effect.
  if (newHp < oldHp || !m_fxHeal) return;
  engine::Object& heal = world().Instantiate(*m_fxHeal, &transform());
  heal.transform().SetLocalPosition(glm::vec3(0));
  heal.SetActive(true);
}

// Kept for the sparks of the hit stop and of death. It holds the latest hit and is not cleared
// after use.
void STPlayerView::OnHit(std::shared_ptr<DamageDealerInfo> hit) { m_hitCache = std::move(hit); }

void STPlayerView::OnChangeSkin(std::string skin) {
  Spawn(m_fxExplosion, transform().position(), kEffectLifetime);
  SetSkin(skin, MainModel::currentWeapon);
}

void STPlayerView::OnActiveMagnet() {
  if (m_magnet) m_magnet->SetActive(true);
}

void STPlayerView::OnBuffHeart(glm::vec2 savePoint) {
  // The hero stays invisible at the save point until OnRevive starts IReappear, which shows him
  // after 0.15 s.
  SetAlpha(0);
  transform().SetPosition(glm::vec3(savePoint, 0));
}

void STPlayerView::OnRevive(std::optional<glm::vec2>) {
  SetAlpha(0);
  StopRoutine(m_timerReappear);
  m_timerReappear = StartRoutine(IReappear());
}

engine::Routine STPlayerView::IReappear() {
  co_await engine::Seconds(0.15f);
  SetAlpha(1);
}

void STPlayerView::SetAlpha(float alpha) {
  // The colour is read, changed and written back so that its red, green and blue stay as they are.
  engine::Color c = m_spine->color;
  c.a = alpha;
  m_spine->color = c;
}

// ---- The weapon ----

void STPlayerView::OnEquipWeapon(std::string weaponSkin) {
  const GameConfigObject* config = ConfigLoader::Config();
  const WeaponConfig* row = config ? config->GetWeaponBySkinName(weaponSkin) : nullptr;
  // The row must carry a weapon with exactly the requested skin; otherwise the hero keeps his
  // present weapon and look.
  if (!row || !row->weapon || row->weapon->skin != weaponSkin) return;
  SetSkin(MainModel::CurrentSkin(), weaponSkin);
  engine::Object& copy = world().Instantiate(row->weapon->object(), &transform());
  copy.transform().SetLocalPosition(glm::vec3(0));
  copy.transform().SetLocalRotation(0);
  copy.SetActive(true);
  // The old weapon's object is destroyed here, so the listeners below are attached to the new
  // weapon's events.
  m_stats->UpdateWeapon(copy);
  Weapon* weapon = copy.GetComponent<Weapon>();
  if (!weapon) return;
  Listen(weapon->strainEvent, &STPlayerView::OnStrain);
  Listen(weapon->fightEvent, &STPlayerView::OnFight);
  Listen(weapon->strainFullEvent, &STPlayerView::OnStrainFull);
}

void STPlayerView::OnStrain() {
  const Weapon& weapon = *m_stats->weapon;
  // The charge loops on track 0 until OnFight replaces it there.
  if (!weapon.strainAnimation.empty()) m_spine->SetAnimation(0, weapon.strainAnimation, true);
}

void STPlayerView::OnFight() {
  engine::TrackEntry* entry = m_spine->SetAnimation(0, m_stats->weapon->fightAnimation(), false);
  // The charge-full overlay has a track of its own, so the attack on track 0 does not remove it.
  ClearTrack(kOverlayTrack);
  if (!entry) return;
  // The listener sits on this one entry, so the end of a charge loop or of the overlay is not
  // taken for the end of the attack.
  Listen(entry->complete, [this](engine::TrackEntry&) {
    // Only an attack ends the fight: a hero who died or finished meanwhile stays locked.
    if (m_stats->fsm.Is(STPlayerState::Fight)) m_stats->fsm.Change(STPlayerState::Other);
  });
}

void STPlayerView::OnStrainFull() {
  const Weapon& weapon = *m_stats->weapon;
  // Played once over the charge, which keeps looping on track 0.
  if (!weapon.strainFullAnimation.empty())
    m_spine->SetAnimation(kOverlayTrack, weapon.strainFullAnimation, false);
}

// Mixing to an empty animation over 0.1 s fades the track out instead of cutting it off.
void STPlayerView::ClearTrack(int track) { m_spine->state().SetEmptyAnimation(track, 0.1f); }

// ---- Skeleton signals ----

void STPlayerView::OnAnimationEvent(std::string_view name) {
  Weapon* weapon = m_stats->weapon.get();
  if (name == "attack") {
    if (weapon) weapon->StartHit();
    object().SendMessage("OnWeaponHit");
  } else if (name == "repeat") {
    // The hit must end before the message goes out: OnWeaponRepeat may start a queued attack at
    // once, and an EndHit after that would fall into the new attack.
    if (weapon) weapon->EndHit();
    if (m_activeSoundFight) {
      const GameConfigObject* config = ConfigLoader::Config();
      const SkinConfig* skin = config ? config->GetSkin(MainModel::CurrentSkin()) : nullptr;
      if (skin && !skin->fightVoices.empty()) {
        SoundManager::PlaySound(
            skin->fightVoices[engine::Random::Range(0, static_cast<int>(skin->fightVoices.size()))]);
      }
    }
    object().SendMessage("OnWeaponRepeat");
  } else if (name == "fx_attack") {
    // A second event during the slow motion restarts it, so its full time counts from the latest
    // one.
    StopRoutine(m_timerFightSlowMotion);
    m_timerFightSlowMotion = StartRoutine(ISlowMotionFight());
  } else if (name == "idle_freeze") {
    StopRoutine(m_timerHitStop);
    m_timerHitStop = StartRoutine(IHitStop());
  } else if (name == "shake") {
    GameController::ShakeCamera();
  } else if (name == "extra_attack") {
    // Weapons with another skin ignore this event even if their animation sends it.
    if (weapon && weapon->skin == "w12") weapon->ExtraAttack();
  }
}

void STPlayerView::OnAnimationComplete(std::string_view name) {
  // The restart waits for the death animation to finish; DeadView, which runs when the animator
  // enters "Dead", does not restart anything itself.
  if (name == "dead") {
    GameController::RestartLevel();
  } else if (name == "win") {
    GameController::CompleteLevel();
  }
}

// ---- Animator states ----

void STPlayerView::OnStateEnter(std::string state) {
  if (state == "Hurt-1") {
    GameController::ShakeCamera();
    // The controller answers with the knockback, so the push begins with the hurt animation and
    // not at the moment of the hit.
    object().SendMessage("OnHitStart");
  } else if (state == "Dash") {
    SoundManager::PlaySound(m_clipDash);
    // A dash in the air gets the sound and the afterimage but not this effect.
    if (m_fxDash && m_animator->GetBool("IsGround")) m_fxDash->SetActive(true);
    StopRoutine(m_timerDash);
    m_timerDash = StartRoutine(IGhost());
  } else if (state == "Run") {
    m_stats->isMove = true;
  } else if (state == "Slide") {
    // A loop still held is destroyed first: once the reference is overwritten, nothing here could
    // end it.
    if (m_soundSlide) world().Destroy(*m_soundSlide);
    m_soundSlide = SoundManager::PlaySound(m_clipSlide, true);
    object().SendMessage("OnSlideStart");
  } else if (state == "Dead") {
    SoundManager::PlaySound(m_clipDead);
    DeadView();
  } else if (state == "Finish") {
    SoundManager::PlaySound(m_clipFinish);
  } else if (state == "Land") {
    SoundManager::PlaySound(m_clipLand);
  }
}

void STPlayerView::OnStateExit(std::string state) {
  if (state == "Fight") {
    // Covers an attack cut short before its "repeat" event, whose hit would otherwise stay open.
    if (m_stats->weapon) m_stats->weapon->EndHit();
    ClearTrack(kOverlayTrack);
  } else if (state == "Hurt-1") {
    // The check matters for a hero who died while hurt: he is in Lock by now and must not be moved
    // to Other.
    if (m_stats->fsm.Is(STPlayerState::Hurt)) m_stats->fsm.Change(STPlayerState::Other);
  } else if (state == "Dash") {
    // Stopping the routine means that a dash shorter than the 0.1 s delay in IGhost leaves no
    // afterimage.
    StopRoutine(m_timerDash);
    if (m_ghost) m_ghost->SetEmitting(false);
    if (m_fxDash) m_fxDash->SetActive(false);
  } else if (state == "Run-Flip") {
    object().SendMessage("OnFlip");
  } else if (state == "Run") {
    m_stats->isMove = false;
  } else if (state == "Slide") {
    if (m_soundSlide) world().Destroy(*m_soundSlide);
  }
}

engine::Routine STPlayerView::IGhost() {
  co_await engine::Seconds(0.1f);
  if (m_ghost) m_ghost->SetEmitting(true);
}

void STPlayerView::DeadView() {
  // Routines stop first, so none can write the time scale after it is restored. Stopping them
  // midway can leave the hero hidden by IAppear or transparent before IReappear, so the lines
  // below make him visible again.
  StopAllRoutines();
  EndTimeEffects();
  m_appearing = false;
  m_spine->object().SetActive(true);
  m_spine->color = engine::Color{1, 1, 1, 1};
  if (m_fxDash) m_fxDash->SetActive(false);
  if (m_ghost) m_ghost->SetEmitting(false);
  SparkToAttacker();
}

// ---- Jumps and strikes ----

void STPlayerView::OnJumpView(int index) {
  std::string animation;
  // 0 is a ground or wall jump, 1 an air jump; other values have neither sound nor dust.
  if (index == 0) {
    SoundManager::PlaySound(m_clipJumpGround);
    animation = "jump";
  } else if (index == 1) {
    SoundManager::PlaySound(m_clipJumpAir);
    animation = "jump_double";
  } else {
    return;
  }
  if (!m_fxJump) return;
  engine::Transform* parent = m_stats->parent.get();
  // The dust starts where the template is now but hangs under the hero's parent, so it stays
  // behind when he rises.
  engine::Object& dust = world().Instantiate(*m_fxJump, m_fxJump->transform().position(), parent);
  dust.SetActive(true);
  StartRoutine(IJumpDust(&dust, animation));
}

engine::Routine STPlayerView::IJumpDust(engine::Ref<engine::Object> dust, std::string animation) {
  co_await engine::EndOfFrame();
  // A frame has passed since the dust was made, and it may have been destroyed meanwhile.
  if (!dust) co_return;
  auto* skeleton = dust->GetComponentInChildren<engine::SkeletonAnimation>();
  engine::TrackEntry* entry = skeleton ? skeleton->SetAnimation(0, animation, false) : nullptr;
  // Without an animation no completion would come to remove the dust, so it goes now.
  if (!entry) {
    world().Destroy(*dust);
    co_return;
  }
  // The dust goes with its animation, even when the hero is gone by then.
  entry->complete.Add(
      [dust](engine::TrackEntry&) {
        // The listener is tied to the dust's life, not to the view's. It therefore captures no
        // view and asks for the current world.
        if (dust) engine::World::Current().Destroy(*dust);
      },
      dust.life());
}

void STPlayerView::OnBeatCritical() { Spawn(m_fxCriticalNew, m_hitPosition->position()); }
void STPlayerView::OnBeatNormal() { Spawn(m_fxCritical, m_hitPosition->position()); }

void STPlayerView::OnBeatWall(glm::vec3 point) {
  SoundManager::PlaySound(m_clipFightWall);
  const glm::vec2 at = point == glm::vec3(0) ? glm::vec2(m_hitPosition->position()) : glm::vec2(point);
  Spawn(m_fxHitWall, at);
}

void STPlayerView::Spawn(const engine::Ref<engine::Object>& effect, glm::vec2 at, float lifetime) {
  // An effect that is not assigned is skipped silently, so callers need no check of their own.
  if (!effect) return;
  engine::Object& copy = world().Instantiate(*effect, glm::vec3(at, 0), m_stats->parent.get());
  copy.SetActive(true);
  world().Destroy(copy, lifetime);
}

void STPlayerView::SparkToAttacker() {
  // An attacker that is gone counts as none.
  if (!m_hitCache || !m_hitCache->attacker) return;
  // An attacker at (4, 2) and a hero at (2, 0) give a spark at (3, 1).
  const glm::vec2 mid =
      (glm::vec2(m_hitCache->attacker->position()) + glm::vec2(transform().position())) * 0.5f;
  Spawn(m_fxHit, mid);
}

// ---- Time effects ----

void STPlayerView::SetTimeScale(float scale) {
  // The pause panel holds time at 0: an effect never writes behind it.
  if (!MainModel::paused) engine::Time::SetTimeScale(scale);
}

void STPlayerView::EndTimeEffects() {
  // With no effect pending the time scale is left alone, as it may have been set elsewhere.
  if (!m_timeEffect) return;
  m_timeEffect = false;
  SetTimeScale(1);
}

engine::Routine STPlayerView::ISlowMotionFight() {
  m_timeEffect = true;
  SetTimeScale(kSlowMotionFightScale);
  // Real seconds are needed here: at scale 0.05, a wait of 0.2 s in scaled time would last 4 s.
  co_await engine::RealSeconds(m_slowMotionFightTime);
  // A hit stop that runs now restores time itself.
  if (engine::Time::timeScale() != 0) {
    SetTimeScale(1);
    m_timeEffect = false;
  }
}

void STPlayerView::OnDashContinue() {
  StopRoutine(m_timerDashSlowMotion);
  m_timerDashSlowMotion = StartRoutine(ISlowMotionDash());
}

engine::Routine STPlayerView::ISlowMotionDash() {
  // A time of 0 skips the slow motion and goes straight on to the vibration.
  if (m_slowMotionDashTime != 0) {
    m_timeEffect = true;
    SetTimeScale(kSlowMotionDashScale);
    co_await engine::RealSeconds(m_slowMotionDashTime);
    SetTimeScale(1);
    m_timeEffect = false;
  }
  // The orb's vibration comes once the slow motion is over.
  if (m_dashShakeForce != glm::vec2(0)) GameController::VibrateCustom(glm::vec3(m_dashShakeForce, 0), 0.4f);
}

engine::Routine STPlayerView::IHitStop() {
  SoundManager::PlaySound(m_clipHitEffect, false, false, true);
  SparkToAttacker();
  // The sound and the spark are started a frame before time stands still.
  co_await engine::EndOfFrame();
  m_timeEffect = true;
  SetTimeScale(0);
  // At scale 0 a wait in scaled time would never end. If an attack slow motion started 0.1 s
  // earlier, it wakes after its 0.2 s, finds the scale at 0 and leaves the restoring to this
  // routine.
  co_await engine::RealSeconds(M_HIT_TIME_FREEZE);
  SetTimeScale(1);
  m_timeEffect = false;
  SoundManager::PlaySound(m_clipHitVoice);
}

}  // namespace game

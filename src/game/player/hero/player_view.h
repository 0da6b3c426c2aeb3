#pragma once
// What the hero looks like and sounds like: dresses the skeleton in the worn skin mixed with the weapon's,
// makes the equipped weapon from its template, plays the weapon's attack and charge animations, turns the
// skeleton's events into weapon hits and controller messages, answers the animator's state changes with
// sounds, effects and messages, runs the appearance at the level's start, the hit stop and the slow motions,
// and reports the end of the death and the win to the level-run hub.
//
// Messages it takes by name: "OnStateEnter" and "OnStateExit" (std::string state), "OnJumpView" (int
// index), "OnDashContinue", "OnBeatCritical", "OnBeatNormal", "OnBeatWall" (glm::vec3 contact point; zero
// stands for the hit position).

#include <glm/glm.hpp>
#include <memory>
#include <optional>
#include <string>

#include "engine/animator/animator.h"
#include "engine/assets/asset.h"
#include "engine/audio/audio.h"
#include "engine/scene/object.h"
#include "engine/scene/reflect.h"
#include "engine/skeleton/skeleton_animation.h"
#include "game/core/state/run_records.h"

namespace game {

class STPlayerStats;
class Weapon;

class STPlayerView : public engine::Component {
 public:
  /// Real seconds of the hit stop.
  static constexpr float M_HIT_TIME_FREEZE = 1.0f / 3;
  /// Time scales of the time effects.
  static constexpr float kSlowMotionFightScale = 0.05f;
  static constexpr float kSlowMotionDashScale = 0.2f;
  /// Seconds that strike effects and sparks live.
  static constexpr float kEffectLifetime = 3;

  float m_slowMotionFightTime = 0.2f;            ///< Real seconds of the attack slow motion.
  float m_slowMotionDashTime = 0.5f;             ///< Real seconds of the dash slow motion; 0: none.
  glm::vec2 m_dashShakeForce{0, 0};              ///< The dash orb's vibration; zero: none.
  bool m_activeSoundFight = false;               ///< A voice of the skin at each attack's repeat point.
  engine::Ref<engine::Transform> m_hitPosition;  ///< Where strike effects appear.
  engine::Ref<engine::SkeletonAnimation> m_spine;
  engine::Ref<engine::Object> m_fxJump;  ///< Template: jump dust with "jump" and "jump_double".
  engine::Ref<engine::Object> m_fxHit;   ///< Template: the spark between the hero and an attacker.
  engine::Ref<engine::Object> m_fxHitWall;
  engine::Ref<engine::Object> m_fxCritical;     ///< Template: a normal strike.
  engine::Ref<engine::Object> m_fxCriticalNew;  ///< Template: a critical strike.
  engine::Ref<engine::Object> m_fxAppear;       ///< Child: the appearance cloud.
  engine::Asset<engine::AudioClip> m_clipAppear, m_clipCloud;
  engine::Ref<engine::Object> m_fxHeal;       ///< Template.
  engine::Ref<engine::Object> m_fxDash;       ///< Child: the ground dash effect.
  engine::Ref<engine::Object> m_fxExplosion;  ///< Template: the skin-change burst.
  engine::Ref<engine::Afterimage> m_ghost;
  engine::Ref<engine::Object> m_magnet;  ///< Child: the coin magnet.
  engine::Ref<engine::Animator> m_animator;
  engine::Asset<engine::AudioClip> m_clipJumpGround, m_clipJumpAir, m_clipFightWall, m_clipSlide, m_clipDash,
      m_clipDead, m_clipFinish, m_clipHitEffect, m_clipHitVoice;
  std::vector<engine::Asset<engine::AudioClip>> m_clipFootSteps;
  engine::Asset<engine::AudioClip> m_clipLand;  ///< The animator's "Land" state: feet touching down.
  FIELDS(m_slowMotionFightTime, m_slowMotionDashTime, m_dashShakeForce, m_activeSoundFight, m_hitPosition,
         m_spine, m_fxJump, m_fxHit, m_fxHitWall, m_fxCritical, m_fxCriticalNew, m_fxAppear, m_clipAppear,
         m_clipCloud, m_fxHeal, m_fxDash, m_fxExplosion, m_ghost, m_magnet, m_animator, m_clipJumpGround,
         m_clipJumpAir, m_clipFightWall, m_clipSlide, m_clipDash, m_clipDead, m_clipFinish, m_clipHitEffect,
         m_clipHitVoice, m_clipFootSteps, m_clipLand)
  METHODS(OnStateEnter, OnStateExit, OnJumpView, OnDashContinue, OnBeatCritical, OnBeatNormal, OnBeatWall)

  void OnStateEnter(std::string state);
  void OnStateExit(std::string state);
  void OnJumpView(int index);
  void OnDashContinue();
  void OnBeatCritical();
  void OnBeatNormal();
  void OnBeatWall(glm::vec3 point);

  /// The appearance runs until the hero is given the controls.
  bool appearing() const { return m_appearing; }

 protected:
  void OnCreate() override;
  void OnStart() override;
  void OnDestroy() override;

 private:
  void OnUpdateHp(int oldHp, int newHp);
  void OnHit(std::shared_ptr<DamageDealerInfo> hit);
  void OnChangeSkin(std::string skin);
  void OnActiveMagnet();
  void OnBuffHeart(glm::vec2 savePoint);
  void OnRevive(std::optional<glm::vec2> position);
  void OnEquipWeapon(std::string weaponSkin);
  void OnStrain();
  void OnFight();
  void OnStrainFull();
  void OnAnimationEvent(std::string_view name);
  void OnAnimationComplete(std::string_view name);
  void DeadView();
  /// An instance of an effect template under the hero's parent, destroyed after its lifetime.
  void Spawn(const engine::Ref<engine::Object>& effect, glm::vec2 at, float lifetime = kEffectLifetime);
  /// The spark halfway between the hero and the last attacker, when there is one.
  void SparkToAttacker();
  void SetSkin(const std::string& skin, const std::string& weaponSkin);
  void ClearTrack(int track);
  void SetAlpha(float alpha);
  /// Writes the time scale unless the pause panel holds time.
  static void SetTimeScale(float scale);
  /// Time back to 1 when an effect of this view may have left it slowed or stopped.
  void EndTimeEffects();

  engine::Routine IAppear();
  engine::Routine ISlowMotionFight();
  engine::Routine IHitStop();
  engine::Routine ISlowMotionDash();
  engine::Routine IGhost();
  engine::Routine IReappear();
  engine::Routine IJumpDust(engine::Ref<engine::Object> dust, std::string animation);

  engine::Ref<STPlayerStats> m_stats;
  std::shared_ptr<DamageDealerInfo> m_hitCache;
  engine::RoutineHandle m_timerDash, m_timerDashSlowMotion, m_timerFightSlowMotion, m_timerHitStop,
      m_timerAppear, m_timerReappear;
  engine::Ref<engine::Object> m_soundSlide;
  engine::Ref<engine::Object> m_soundCloud;
  engine::Ref<Weapon> m_subscribedWeapon;
  bool m_appearing = false;
  bool m_timeEffect = false;  ///< A time effect has written the time scale since time was last restored.
};

}  // namespace game

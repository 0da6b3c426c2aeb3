#pragma once
// The base of every damageable object: monsters, bosses, breakable boxes and doors, levers, bullets that can
// be struck back. It owns the hit points, the two-layer hit-point bar, the reaction to the message "OnHit"
// (sound, damage, damage number, hit animation, knockback, blood) and the death (trigger key, death
// animation, death effect).
//
// Hits arrive only as "OnHit" with a std::shared_ptr<DamageDealerInfo>. The attacker of a hit may already be
// gone (a bullet that exploded as it struck): the hit then has no attacker, so it pushes nothing and names
// nobody, but its damage stands.
//
// The base kills an object only through its bar: an object without `healthProgress` loses hit points but
// never reaches Dead here.

#include <memory>
#include <string>
#include <vector>

#include "engine/assets/asset.h"
#include "engine/audio/clip.h"
#include "engine/render/renderers.h"
#include "engine/scene/object.h"
#include "engine/scene/reflect.h"
#include "engine/skeleton/skeleton_animation.h"
#include "engine/tween/tween.h"
#include "game/core/state/run_records.h"

namespace engine {
class Rigidbody;
}  // namespace engine

namespace game {

class STPlayerStats;

class STObjectInteractive : public engine::Component {
 public:
  /// While `Attacking`, a hit plays no hit reaction.
  enum class State { Normal = 0, Attacking = 1 };

  /// Every damageable skeleton has it: looped after a hit reaction and while paused.
  static constexpr const char* ANIM_IDLE = "idle";
  /// The full width of the hit-point bar, in world units.
  static constexpr float MAX_WIDTH_PROGRESS = 0.78125f;
  /// Seconds the bar stays shown after a hit.
  static constexpr float kBarShowSeconds = 1.5f;
  /// Seconds of the pause that stands in for a missing hit animation.
  static constexpr float kHurtSeconds = 1;
  /// Seconds before the white bar follows, and how long it takes.
  static constexpr float kWhiteBarDelay = 0.3f;
  static constexpr float kWhiteBarSeconds = 0.2f;
  /// Hearing distance of the hit sounds.
  static constexpr float kHitSoundDistance = 10;
  /// Seconds a blood effect lasts.
  static constexpr float kBloodSeconds = 1;
  /// How far above the object a damage number appears, in world units.
  static constexpr float kDamageNumberHeight = 2;

  std::string deadKeyTrigger;     ///< Fired at death ("" for none).
  float maxHP = 100;              ///< Monsters and bosses raise it when created.
  float knockbackStrength = 500;  ///< The knockback's impulse: tune it against the body's mass.
  bool hitStopAttack = false;
  bool canBeKilled = true;  ///< False: hits take no hit points.
  bool canBeKnockback = true;
  bool onlyKnockbackUp = true;  ///< False: an attacker above the object pushes it down and away.
  glm::vec2 knockbackDirectionOffset{0, 0};
  /// Where blood and death effects appear and from which the knockback side is measured.
  engine::Ref<engine::Transform> center;
  engine::Ref<engine::Object> effectBlood;  ///< A template shown on each hit that takes hit points.
  engine::Ref<engine::Object> effDead;      ///< A template shown at death; it needs a lifetime of its own.
  /// The coloured bar (sliced, its pivot at its left end); its parent is the bar group, whose child
  /// "hp-progress-white" is the trailing white bar.
  engine::Ref<engine::SpriteRenderer> healthProgress;
  std::vector<engine::Asset<engine::AudioClip>> audiosHit;  ///< One plays at random on each hit.
  engine::Ref<engine::SkeletonAnimation> spine;
  std::string hitAnimation;   ///< Once on a hit; "" for a pause of kHurtSeconds instead.
  std::string deadAnimation;  ///< Once at death; "" for none (the class then finishes its death itself).
  FIELDS(deadKeyTrigger, maxHP, knockbackStrength, hitStopAttack, canBeKilled, canBeKnockback,
         onlyKnockbackUp, knockbackDirectionOffset, center, effectBlood, effDead, healthProgress, audiosHit,
         spine, hitAnimation, deadAnimation)
  METHODS(OnHit)

  State bodyState = State::Normal;
  /// The hero of the scene, found once when created; unset when none existed then.
  engine::Ref<STPlayerStats> player;

  float currentHP() const { return m_currentHP; }
  bool isDead() const { return m_currentHP <= 0; }
  /// The last hit taken, or null.
  const std::shared_ptr<DamageDealerInfo>& AttackerCache() const { return m_attackerCache; }

  /// The hit rules; reached through the message "OnHit".
  virtual void OnHit(const std::shared_ptr<DamageDealerInfo>& attackerInfor);
  /// The death: the trigger key and the death animation, whose completion calls OnDeadFinish.
  virtual void Dead();
  /// The death effect.
  virtual void OnDeadFinish();
  /// After a hit reaction: loops "idle". Not called while dead or attacking.
  virtual void OnResumeAfterHit();

  /// Redraws the bar from the hit points, and calls Dead when they are gone.
  void UpdateHealthProgress();
  /// Whether monster bodies break it on contact (STObjectBoxHitter): the cracking boxes.
  virtual bool BreaksOnBodyContact() const { return false; }
  void InitEffectBlood();
  void InitEffectDead();

 protected:
  void OnCreate() override;

  /// Damage numbers show for the hero's hits on monsters and bosses only.
  virtual bool ShowsDamageNumbers() const { return false; }
  /// Bosses fire their key after their point award instead.
  virtual bool FiresDeadKeyAtDeath() const { return true; }
  /// Where effects appear: `center`, or the object itself without one.
  engine::Transform& CenterTransform() const;

  engine::Ref<engine::Rigidbody> myRigidbody;
  float m_currentHP = 0;
  engine::Ref<engine::SpriteRenderer> m_healthBlack;  ///< The white bar.
  engine::Ref<engine::Tween> m_hpTweener;             ///< The white bar's; it ends with the object.
  engine::RoutineHandle m_hpTimer;
  engine::RoutineHandle m_hurtTimer;
  std::shared_ptr<DamageDealerInfo> m_attackerCache;
  engine::Ref<engine::Object> m_damageText;  ///< The damage-number template.
  bool m_deathStarted = false;

 private:
  void ShowDamageNumber(const DamageDealerInfo& hit);
  void PlayHitReaction();
  void Knockback(const DamageDealerInfo& hit);
  /// Shows the bar group now and hides it kBarShowSeconds later.
  void ShowBarForAWhile();
  /// The pending reaction of a hit ends: resumes unless the object died or began an attack meanwhile.
  void ResumeAfterHit();
  engine::Routine IHideBar();
  engine::Routine IHurt();
  engine::Object* BarGroup() const;
};

}  // namespace game

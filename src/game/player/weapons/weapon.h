#pragma once
// The base of the hero's weapons: a component on each weapon's template, listed by the main configuration.
// When a weapon is equipped the hero's view makes a copy of its template under the hero, and the hero's stats
// call Init on it. The base holds what every weapon shares: the damage of an attack (raised by the "Damage"
// upgrade, plus the worn skin's bonus) and its critical roll, three ways of attacking chosen by the data (one
// attack, a combo of steps, a charge that grows while the fight button is held), the hover at the start of an
// airborne attack, the hit window between the skeleton's "attack" and "repeat", and the melee hit routine.

#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/assets/asset.h"
#include "engine/audio/audio.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/scene/event.h"
#include "engine/scene/object.h"
#include "engine/scene/reflect.h"
#include "game/core/state/run_records.h"

namespace game {

class STPlayerStats;

/// One charge level.
struct WeaponSkill {
  std::string animtaionFightGround;  ///< Attack animations of this level, on the ground and in the air.
  std::string animtaionFightAir;
  float strainTime = 0;  ///< Seconds this level must be held to reach the next one.
  int damage = 0;
  FIELDS(animtaionFightGround, animtaionFightAir, strainTime, damage)
};

/// One combo step.
struct WeaponCombo {
  std::string animtaionFightGround;
  std::string animtaionFightAir;
  int damage = 0;
  engine::Ref<engine::Collider> attackArea;  ///< What this step strikes.
  FIELDS(animtaionFightGround, animtaionFightAir, damage, attackArea)
};

class Weapon : public engine::Component {
 public:
  // Names of the messages a weapon sends.
  static constexpr const char* EVENT_HIT = "OnHit";
  static constexpr const char* EVENT_BEAT_WALL = "OnBeatWall";
  static constexpr const char* EVENT_WALL_KNOCKBACK = "WallKnockback";
  static constexpr const char* EVENT_BEAT_CRITICAL = "OnBeatCritical";
  static constexpr const char* EVENT_BEAT_NORMAL = "OnBeatNormal";

  /// The weapon skin id ("w7"): the hero skeleton's weapon slot, and the key the configuration finds it by.
  std::string skin;
  /// Attack animations of a weapon with neither combo nor charge, on the ground and in the air.
  std::string animationFightGroundDefault;
  std::string animationFightAirDefault;
  int baseDamage = 20;  ///< Damage of a single attack.
  /// What the weapon adds to the hero's maximum hit points and armor.
  int baseHp = 0;
  int baseArmor = 0;
  float criticalTimeFreeze = 1.0f / 3;  ///< Real seconds that time stops after a critical hit on a monster.
  float freezeTime = 0;                 ///< Seconds of hover at the start of an attack; 0: none.
  bool isComboFoward = false;           ///< Combo steps after the first push the hero forward.
  float moveFowardSpeed = 20;           ///< Horizontal speed that push adds.
  float ignoreVelocityDuration = 0.1f;  ///< Seconds the hero ignores movement input after the push.
  std::vector<engine::Asset<engine::AudioClip>> m_clipFight;  ///< Attack sounds.
  engine::Ref<engine::Collider> enemyAttackArea;              ///< Strikes enemies (combos use their steps').
  engine::Ref<engine::Collider> wallAttackArea;               ///< Finds a struck wall; keep it off the floor.
  engine::ContactFilter enemyContactFilter;
  engine::ContactFilter wallContactFilter;
  std::vector<WeaponSkill> weaponSkills;          ///< Charge levels, in order.
  std::vector<WeaponCombo> weaponCombos;          ///< Combo steps, in order.
  bool hasStrain = false;                         ///< Charges while the fight button is held.
  float strainFreezeTime = 0;                     ///< Seconds of hover at the start of a charge; 0: none.
  std::string strainAnimation;                    ///< Loops while charging; "" for none.
  std::string strainFullAnimation;                ///< Plays once when the charge is full; "" for none.
  engine::Asset<engine::AudioClip> m_strainClip;  ///< Plays when the charge reaches its last level.
  FIELDS(skin, animationFightGroundDefault, animationFightAirDefault, baseDamage, baseHp, baseArmor,
         criticalTimeFreeze, freezeTime, isComboFoward, moveFowardSpeed, ignoreVelocityDuration, m_clipFight,
         enemyAttackArea, wallAttackArea, enemyContactFilter, wallContactFilter, weaponSkills, weaponCombos,
         hasStrain, strainFreezeTime, strainAnimation, strainFullAnimation, m_strainClip)

  // ---- Run-time state ----

  engine::Ref<STPlayerStats> player;  ///< The hero's stats, set by Init.
  /// Charge started, charge full, attack released: the hero's view plays the animations.
  engine::Event<> strainEvent, strainFullEvent, fightEvent;
  bool canFreezeFight = false;  ///< One hover is allowed: re-armed on landing, on a wall, when a charge ends.
  bool canHit = false;          ///< The current swing's hit window is open.
  int strainIndex = 0;          ///< Current charge level.
  bool stopMoveAtBegin = false;  ///< The hero may not move.
  int skinDamage = 0;            ///< Damage bonus of the worn skin.
  bool straining = false;        ///< A charge is running.
  int comboIndex = -1;           ///< Current combo step; -1 while no combo runs.
  engine::RoutineHandle m_timerStrain;

  // ---- Derived values ----

  bool hasCombo() const { return weaponCombos.size() > 1; }
  bool canMove() const { return !stopMoveAtBegin && !straining; }
  /// The damage of the charge level, else of the combo step, else the base damage.
  int m_damage() const;
  /// The animation of the charge level, else of the combo step, else the defaults; by ground or air.
  std::string fightAnimation() const;
  bool m_needFreeze() const;
  bool m_isStrainFull() const;
  /// A new record and a new critical roll: one for each attack.
  std::shared_ptr<DamageDealerInfo> attackData() const;

  // ---- Operations (in the order of a fight) ----

  virtual void UpdateUpgradeDamage();
  /// Takes the hero's stats from the given object, resets the counters, scales the damages once.
  virtual void Init(engine::Object& playerObject);
  /// The skeleton's "attack": opens the hit window and plays a sound. Families add their attack.
  virtual void StartHit();
  /// The next combo step, then the attack.
  virtual void ComboUpdate();
  /// The next charge level.
  virtual void StrainUpdate();
  virtual void ExtraAttack() {}
  virtual void ResetDefault() { strainIndex = 0; }
  virtual void ResetCombo() { comboIndex = -1; }
  /// The hover at the start of an airborne attack.
  virtual void Freeze();

  /// Releases the attack: the view plays it; hovers when armed; ends a charge.
  void Fight();
  /// Starts charging.
  void Strain();
  /// Closes the hit window: the swing's hit routine ends at its next step.
  void EndHit() { canHit = false; }
  void CancelStrainIfNeeded();
  void UnFreeze() { canFreezeFight = true; }
  /// Adds facing x speed to the hero body's horizontal velocity.
  void LeanFowardAttack(float facing, float speed);

 protected:
  /// How one melee swing strikes: the area, the record (null: rolled at the start), who hears the beat and
  /// wall messages (null: the record's attacker), and whether "OnBeatWall" carries the contact point.
  struct MeleeHit {
    engine::Ref<engine::Collider> area;
    std::shared_ptr<DamageDealerInfo> record;
    engine::Ref<engine::Object> reportTo;
    bool sendContactPoint = false;
  };
  /// The melee hit routine: each frame until the window closes, strikes every newly overlapping damageable
  /// collider once, reports the first hit to the hero, stops time after a critical hit on a monster, and
  /// reports the first wall struck. Start it with StartRoutine. "OnBeatWall" always carries a glm::vec3, zero
  /// when the point is not sent.
  engine::Routine IBaseHit(MeleeHit hit);
  /// The point of the collider's bounds closest to the given one (a struck wall's contact point).
  static glm::vec2 ClosestPoint(const engine::Collider& collider, glm::vec2 to);
  /// Plays one of the clips at random.
  static void PlayRandom(const std::vector<engine::Asset<engine::AudioClip>>& clips);

 public:
  /// Counts the swings that use an attack area: its object is switched on while one does.
  void UseArea(const engine::Ref<engine::Collider>& area, bool use);

 private:
  std::unordered_map<engine::Ref<engine::Collider>, int> m_areaSwings;
  engine::Routine IIgnoreFall(float duration);
  engine::Routine IStrain();
};

/// The plain melee weapons: the base attack, then the hit routine over `enemyAttackArea`.
class NormalSword : public Weapon {
 public:
  void StartHit() override;
};

/// The same as NormalSword.
class VerovSword : public Weapon {
 public:
  void StartHit() override;
};

}  // namespace game

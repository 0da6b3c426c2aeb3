/*
 * Carries an attack from the button to the blow. ComboUpdate picks the next step and calls Fight,
 * which announces the attack, may start a hover and ends a running charge. Strain raises
 * strainIndex over time; that index or comboIndex then decides damage and animation. StartHit sets
 * canHit, and the swords follow it with IBaseHit, which strikes what its area overlaps until
 * canHit is cleared. Attack and charge share canFreezeFight, so a hover spent by one is not
 * available to the other until the flag is set again.
 */
#include "game/player/weapons/weapon.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/time.h"
#include "engine/scene/world.h"
#include "game/core/audio/sound_manager.h"
#include "game/core/config/config_loader.h"
#include "game/core/config/game_config.h"
#include "game/core/events/game_controller.h"
#include "game/core/state/main_model.h"
#include "game/core/state/stat_upgrades.h"
#include "game/core/util/approximately.h"
#include "game/player/combat/interactive.h"
#include "game/player/combat/monster.h"
#include "game/player/hero/player_controller.h"
#include "game/player/hero/player_stats.h"

namespace game {

namespace {
// Rounds up, so a scaled value of 10.2 becomes 11 and a small upgrade is not lost in the whole
// number.
int Scaled(int damage) {
  return static_cast<int>(
      std::ceil(UpgradeController::GetStatsValueByConfig("Damage", static_cast<float>(damage))));
}

engine::Rigidbody* HeroBody(const STPlayerStats& player) {
  const auto* controller = player.GetComponent<STPlayerController>();
  return controller && controller->m_physicBody ? controller->m_physicBody.get() : nullptr;
}
}  // namespace

// ---- Derived values ----

int Weapon::m_damage() const {
  // A charge level takes precedence over a combo step, and the base damage serves when neither
  // index points into its list. fightAnimation chooses in the same order, so damage and animation
  // stay matched.
  if (hasStrain && strainIndex >= 0 && strainIndex < static_cast<int>(weaponSkills.size()))
    return weaponSkills[strainIndex].damage;
  if (hasCombo() && comboIndex >= 0 && comboIndex < static_cast<int>(weaponCombos.size()))
    return weaponCombos[comboIndex].damage;
  return baseDamage;
}

std::string Weapon::fightAnimation() const {
  const bool ground = player && player->isGround();
  if (hasStrain && strainIndex >= 0 && strainIndex < static_cast<int>(weaponSkills.size())) {
    const WeaponSkill& s = weaponSkills[strainIndex];
    return ground ? s.animtaionFightGround : s.animtaionFightAir;
  }
  if (hasCombo() && comboIndex >= 0 && comboIndex < static_cast<int>(weaponCombos.size())) {
    const WeaponCombo& c = weaponCombos[comboIndex];
    return ground ? c.animtaionFightGround : c.animtaionFightAir;
  }
  return ground ? animationFightGroundDefault : animationFightAirDefault;
}

bool Weapon::m_needFreeze() const { return canFreezeFight && !Approximately(freezeTime, 0); }

// The size is cast before 1 is subtracted: an empty list then gives -1 and counts as full, where
// the unsigned size would wrap to a huge number.
bool Weapon::m_isStrainFull() const { return strainIndex >= static_cast<int>(weaponSkills.size()) - 1; }

std::shared_ptr<DamageDealerInfo> Weapon::attackData() const {
  const float rate = UpgradeController::GetStatsValueByConfig("Critical Rate", 5);
  const int roll = engine::Random::Range(0, 100);
  const float criticalDamage = UpgradeController::GetStatsValueByConfig("Critical Damage", 175);
  auto record = std::make_shared<DamageDealerInfo>();
  // The skin bonus goes in before the critical increase and is multiplied with the rest.
  record->damage = m_damage() + skinDamage;
  // A rate of 5 takes the rolls 0 to 5: 6 in 100.
  record->critical = rate >= static_cast<float>(roll);
  if (record->critical) {
    // The cast drops the fraction: 13 damage at 175 percent is 22.75 and becomes 22.
    record->damage = static_cast<int>(criticalDamage * static_cast<float>(record->damage) / 100.0f);
  }
  if (player) record->attacker = &player->transform();
  return record;
}

// ---- Set-up ----

void Weapon::Init(engine::Object& playerObject) {
  player = playerObject.GetComponent<STPlayerStats>();
  strainIndex = 0;
  stopMoveAtBegin = false;
  // ComboUpdate counts up before it strikes, so -1 makes the first attack step 0.
  comboIndex = -1;
  UpdateUpgradeDamage();
  const GameConfigObject* config = ConfigLoader::Config();
  const SkinConfig* worn = config ? config->GetSkin(MainModel::currentSkin) : nullptr;
  // Read after the upgrade and kept apart from it, so the skin's bonus is not scaled.
  skinDamage = worn ? worn->stats.damage : 0;
}

void Weapon::UpdateUpgradeDamage() {
  // The scaled numbers overwrite the configured ones, so each call builds on the last. Init calls
  // this once for a weapon; calling Init again on the same weapon would scale its damage a second
  // time.
  baseDamage = Scaled(baseDamage);
  if (hasStrain) {
    for (WeaponSkill& s : weaponSkills) s.damage = Scaled(s.damage);
  }
  if (hasCombo()) {
    for (WeaponCombo& c : weaponCombos) c.damage = Scaled(c.damage);
  }
}

// ---- Attacks ----

void Weapon::StartHit() {
  canHit = true;
  PlayRandom(m_clipFight);
}

void Weapon::PlayRandom(const std::vector<engine::Asset<engine::AudioClip>>& clips) {
  if (clips.empty()) return;
  SoundManager::PlaySound(clips[engine::Random::Range(0, static_cast<int>(clips.size()))]);
}

void Weapon::ComboUpdate() {
  ++comboIndex;
  const int steps = static_cast<int>(weaponCombos.size());
  // The push is tested before the index wraps. With 3 steps, steps 1 and 2 push the hero forward,
  // while step 0 does not, whether it opens the combo or follows step 2, when the index is briefly
  // 3.
  if (isComboFoward && comboIndex > 0 && comboIndex <= steps - 1 && player) {
    if (auto* controller = player->GetComponent<STPlayerController>()) {
      controller->IgnoreVelocity(ignoreVelocityDuration);
    }
    LeanFowardAttack(player->transform().localScale().x >= 0 ? 1.0f : -1.0f, moveFowardSpeed);
  }
  if (comboIndex >= steps) comboIndex = 0;
  Fight();
}

void Weapon::LeanFowardAttack(float facing, float speed) {
  if (!player) return;
  if (engine::Rigidbody* body = HeroBody(*player)) {
    const glm::vec2 v = body->velocity();
    // The push adds to the current horizontal speed: 2 plus a push of 3 gives 5 facing right and
    // -1 facing left.
    body->SetVelocity({v.x + facing * speed, v.y});
  }
}

void Weapon::Fight() {
  fightEvent.Raise();
  // The hover is decided before the charge is cancelled, because cancelling sets canFreezeFight
  // again. The other way round, a charge that had already used its hover would get a second one
  // with the blow.
  if (m_needFreeze()) Freeze();
  CancelStrainIfNeeded();
}

void Weapon::Freeze() {
  canFreezeFight = false;
  StartRoutine(IIgnoreFall(freezeTime));
}

// Keeps the hero from sinking for the duration. Vertical speed is zeroed once at the start, upward
// speed included; after that only falling is cancelled, and a body below its starting height is
// put back, so it can still rise or move sideways.
engine::Routine Weapon::IIgnoreFall(float duration) {
  engine::Rigidbody* start = player ? HeroBody(*player) : nullptr;
  if (!start) co_return;
  engine::Ref<engine::Rigidbody> body = start;
  body->SetVelocity({body->velocity().x, 0});
  const float startTime = engine::Time::time();
  const float startY = body->position().y;
  while (body && engine::Time::time() - startTime < duration) {
    const glm::vec2 v = body->velocity();
    if (v.y < 0) body->SetVelocity({v.x, 0});
    const glm::vec2 p = body->position();
    if (p.y < startY) body->SetPosition({p.x, startY});
    co_await engine::NextFixedStep();
  }
}

// ---- Charging ----

void Weapon::Strain() {
  strainEvent.Raise();
  // Restarting the charge stops the earlier timer first, so two routines never raise the level
  // together.
  StopRoutine(m_timerStrain);
  m_timerStrain = StartRoutine(IStrain());
}

engine::Routine Weapon::IStrain() {
  straining = true;
  // A tap that reaches Fight within this time stops the routine here, before the charge can spend
  // the hover the attack may want.
  co_await engine::Seconds(0.05f);
  engine::Ref<engine::Rigidbody> body = player ? HeroBody(*player) : nullptr;
  bool hover = false;
  if (canFreezeFight) {
    hover = !Approximately(strainFreezeTime, 0);
    if (hover && body) body->SetVelocity({0, 0});
    // Spent even when strainFreezeTime is zero and no hover takes place.
    canFreezeFight = false;
  }
  const float startY = body ? body->position().y : 0;
  const float hoverStart = engine::Time::time();
  float levelStart = hoverStart;
  while (straining) {
    const float now = engine::Time::time();
    if (hover && body && now - hoverStart <= strainFreezeTime) {
      body->SetVelocity({body->velocity().x, 0});
      const glm::vec2 p = body->position();
      if (p.y < startY) body->SetPosition({p.x, startY});
    }
    // Each level is timed from the moment the one before was reached, apart from the hover's own
    // clock. With strain times of 0.5 and 0.8 in a list of three, level 1 comes after about 0.5 s
    // and level 2 about 0.8 s later; the last entry's time is never read.
    if (!m_isStrainFull() && strainIndex >= 0 && strainIndex < static_cast<int>(weaponSkills.size()) &&
        now - levelStart >= weaponSkills[strainIndex].strainTime) {
      levelStart = now;
      StrainUpdate();
    }
    co_await engine::NextFixedStep();
  }
}

void Weapon::StrainUpdate() {
  ++strainIndex;
  if (strainIndex >= static_cast<int>(weaponSkills.size()) - 1) {
    strainFullEvent.Raise();
    SoundManager::PlaySound(m_strainClip);
  }
}

void Weapon::CancelStrainIfNeeded() {
  StopRoutine(m_timerStrain);
  // Only a charge still running gives the hover back. The reached strainIndex is left as it is, so
  // the blow that follows can use its damage.
  if (straining) canFreezeFight = true;
  straining = false;
}

// ---- The melee hit routine ----

namespace {
/// What a swing holds while it runs, let go however it ends, also when its routine is stopped for good (the
/// weapon replaced or switched off): a time stop of its own ends, and its areas go off unless another swing
/// still uses them.
struct SwingHold {
  Weapon& weapon;
  engine::Ref<engine::Collider> area, wallArea;
  bool timeStopped = false;
  SwingHold(Weapon& w, engine::Ref<engine::Collider> a, engine::Ref<engine::Collider> wall)
      : weapon(w), area(std::move(a)), wallArea(std::move(wall)) {
    weapon.UseArea(area, true);
    weapon.UseArea(wallArea, true);
  }
  // A copy would release the areas twice after claiming them once.
  SwingHold(const SwingHold&) = delete;
  SwingHold& operator=(const SwingHold&) = delete;
  ~SwingHold() {
    // The clock is restarted only by the swing that stopped it, and not while the game is paused.
    if (timeStopped && !MainModel::paused) engine::Time::SetTimeScale(1);
    weapon.UseArea(area, false);
    weapon.UseArea(wallArea, false);
  }
};
}  // namespace

void Weapon::UseArea(const engine::Ref<engine::Collider>& area, bool use) {
  // An area on the weapon's own object is never switched: that would switch off the weapon.
  if (!area || &area->object() == &object()) return;
  // Counts the swings using an area. When two overlap, the count goes 1, 2, 1, 0 and the area
  // stays on until the second one ends. The entry is erased last because this reference points
  // into it.
  int& swings = m_areaSwings[area];
  swings = std::max(0, swings + (use ? 1 : -1));
  area->object().SetActive(swings > 0);
  if (swings == 0) m_areaSwings.erase(area);
}

// Checks the areas once a frame for as long as canHit stays true; it has no time limit of its own.
// The one record is shared by everything the swing strikes, so a single critical roll holds for
// all targets.
engine::Routine Weapon::IBaseHit(MeleeHit hit) {
  // The areas are triggers tagged "weapon", on objects switched on only while a swing runs.
  SwingHold hold(*this, hit.area, wallAttackArea);
  const std::shared_ptr<DamageDealerInfo> record = hit.record ? hit.record : attackData();
  std::vector<engine::Ref<engine::Collider>> struck;
  const float start = engine::Time::unscaledTime();
  bool reported = false, wallReported = false, monsterStruck = false;
  // Who hears the beat and wall messages: the record's attacker, or the one given.
  auto reportTarget = [&]() -> engine::Object* {
    if (hit.reportTo) return hit.reportTo.get();
    return record->attacker ? &record->attacker->object() : nullptr;
  };
  bool first = true;
  while (true) {
    if (!first) {
      // Blows found in one pass are reported in the next, ahead of the canHit test, so a swing
      // that ends in between still gives its beat message and camera shake. Both come once a
      // swing, however many targets were struck.
      if (!reported && !struck.empty()) {
        reported = true;
        if (engine::Object* target = reportTarget()) {
          target->SendMessage(record->critical ? EVENT_BEAT_CRITICAL : EVENT_BEAT_NORMAL);
        }
        if (record->critical) {
          GameController::ShakeCamera();
        } else {
          GameController::ShakeCameraWeak();
        }
      }
      if (record->critical && !struck.empty() && monsterStruck && !MainModel::paused) {
        // Measured in unscaled time, since the stop itself sets the scale to 0 and scaled time
        // would not advance to end it. The window runs from the start of the swing, not from the
        // blow: with 0.1 s, a critical blow at 0.04 s stops time for about 0.06 s and one at 0.2 s
        // not at all.
        hold.timeStopped = engine::Time::unscaledTime() - start <= criticalTimeFreeze;
        engine::Time::SetTimeScale(hold.timeStopped ? 0.0f : 1.0f);
      }
    }
    first = false;
    if (!canHit) {
      if (!MainModel::paused) engine::Time::SetTimeScale(1);
      co_return;
    }
    if (hit.area) {
      for (const engine::Ref<engine::Collider>& other : hit.area->Overlap(enemyContactFilter)) {
        // An area overlaps the same collider frame after frame; the list lets each be struck once
        // a swing.
        if (!other || std::find(struck.begin(), struck.end(), other) != struck.end()) continue;
        engine::Object& target = other->object();
        if (!target.GetComponent<STObjectInteractive>()) continue;
        struck.push_back(other);
        if (target.GetComponent<STObjectMonster>()) monsterStruck = true;
        target.SendMessage(EVENT_HIT, std::any(record));
      }
    }
    if (!wallReported && wallAttackArea) {
      for (const engine::Ref<engine::Collider>& other : wallAttackArea->Overlap(wallContactFilter)) {
        if (!other) continue;
        engine::Object& wall = other->object();
        if (!wall.CompareTag("ground") && !wall.CompareTag("wall")) continue;
        // Set even when nobody is there to hear it, so the wall search ends with the first ground
        // or wall found.
        wallReported = true;
        if (engine::Object* target = reportTarget()) {
          glm::vec3 point(0);
          if (hit.sendContactPoint)
            point = glm::vec3(ClosestPoint(*other, wallAttackArea->bounds().center), 0);
          target->SendMessage(EVENT_BEAT_WALL, std::any(point));
          target->SendMessage(EVENT_WALL_KNOCKBACK);
        }
        break;
      }
    }
    co_await engine::EndOfFrame();
  }
}

// Gives the nearest point of the collider's bounding box, not of its exact shape. For a box from
// (0, 0) to (2, 1), the point (3, 0.5) becomes (2, 0.5), and a point already inside is returned
// unchanged.
glm::vec2 Weapon::ClosestPoint(const engine::Collider& collider, glm::vec2 to) {
  const engine::Bounds b = collider.bounds();
  return glm::clamp(to, b.min(), b.max());
}

void NormalSword::StartHit() {
  Weapon::StartHit();
  // With no record given, IBaseHit rolls one itself and reports to that record's attacker.
  StartRoutine(IBaseHit({enemyAttackArea, nullptr, nullptr, false}));
}

void VerovSword::StartHit() {
  Weapon::StartHit();
  StartRoutine(IBaseHit({enemyAttackArea, nullptr, nullptr, false}));
}

}  // namespace game

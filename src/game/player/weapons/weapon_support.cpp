/*
 * Serves the weapon families with helpers that reach the hero through `weapon.player`, and with
 * the swing of a combo step. Facing and body are looked up afresh on each call, so nothing here is
 * stored between swings. The hover is a routine that works on the body step by step, while a combo
 * strike hands its area to the base's hit routine.
 */
#include "game/player/weapons/weapon_support.h"

#include <cmath>

#include "engine/scene/time.h"
#include "engine/scene/world.h"
#include "game/core/audio/sound_manager.h"
#include "game/core/state/stat_upgrades.h"
#include "game/player/hero/player_controller.h"
#include "game/player/hero/player_stats.h"

namespace game {

float HeroFacing(const Weapon& weapon) {
  if (!weapon.player) return 1;
  return weapon.player->transform().localScale().x >= 0 ? 1.0f : -1.0f;
}

engine::Rigidbody* HeroBody(const Weapon& weapon) {
  if (!weapon.player) return nullptr;
  const auto* controller = weapon.player->GetComponent<STPlayerController>();
  return controller && controller->m_physicBody ? controller->m_physicBody.get() : nullptr;
}

engine::Object& SpawnInLevel(const Weapon& weapon, const engine::Object& original, glm::vec3 position) {
  engine::Transform* level = weapon.player && weapon.player->parent ? weapon.player->parent.get() : nullptr;
  engine::Object& copy = weapon.world().Instantiate(original, position, level);
  copy.transform().SetRotation(0);
  copy.SetActive(true);
  return copy;
}

int UpgradedDamage(int damage) {
  // A scaled damage of 22.4 becomes 23; the cast alone would cut it to 22.
  return static_cast<int>(
      std::ceil(UpgradeController::GetStatsValueByConfig("Damage", static_cast<float>(damage))));
}

engine::Routine IHoldHeight(Weapon& weapon, float duration, bool stopAtStart) {
  engine::Ref<engine::Rigidbody> body = HeroBody(weapon);
  if (body) {
    if (stopAtStart) body->SetVelocity({0, 0});
    const float start = engine::Time::time();
    const float height = body->position().y;
    // The reference is tested again after every wait, because the body may have gone in the
    // meantime.
    while (body && engine::Time::time() - start < duration) {
      const glm::vec2 v = body->velocity();
      // Only downward speed is cancelled, so a rising hero keeps rising and sideways speed stays.
      if (v.y < 0) body->SetVelocity({v.x, 0});
      const glm::vec2 p = body->position();
      if (p.y < height) body->SetPosition({p.x, height});
      co_await engine::NextFixedStep();
    }
  }
  // Also reached without a body, so the hero is not left unable to move.
  weapon.stopMoveAtBegin = false;
}

bool ComboStepWeapon::StrikeComboStep(bool sendContactPoint) {
  if (comboIndex < 0 || comboIndex >= static_cast<int>(weaponCombos.size())) return false;
  // A step beyond the last clip is silent but still strikes.
  if (comboIndex < static_cast<int>(m_clipFight.size())) SoundManager::PlaySound(m_clipFight[comboIndex]);
  StartRoutine(IBaseHit({weaponCombos[comboIndex].attackArea, nullptr, nullptr, sendContactPoint}));
  return true;
}

}  // namespace game

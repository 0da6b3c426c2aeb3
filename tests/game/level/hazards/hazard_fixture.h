#pragma once
// The hazards' templates in the arena with the real hero: the hero's hit points, the three hearts, his body
// and the input switches that the liquids send.

#include <optional>
#include <string>

#include "engine/physics/rigidbody.h"
#include "game/core/events/game_controller.h"
#include "game/core/state/hero_hit_points.h"
#include "game/core/state/main_model.h"
#include "game/player/combat/combat_fixture.h"

namespace game {

class HazardTest : public CombatTest {
 protected:
  void SetUp() override {
    CombatTest::SetUp();
    GameController::activeInputEvent.Add([this](bool active) { input = active; });
    Run(0.5f);  // past the three hearts' first immortal window
  }

  engine::Rigidbody& HeroBody() const { return *hero->m_physicBody; }
  static int Hearts() { return MainModel::gameInfo->health; }
  void PlaceHero(glm::vec2 at) { hero->transform().SetPosition(at); }
  /// A monster of content, left to itself.
  STObjectMonster& Monster(const std::string& name, glm::vec2 at) {
    return *Spawn(name, at).GetComponent<STObjectMonster>();
  }

  std::optional<bool> input;  ///< The last switch of the input, if any.
};

}  // namespace game

#pragma once
// Platforms built in code in the arena of the real hero: a body with a box, its components added while it is
// switched off and its fields set, then switched on; and time at another frame rate than 60.

#include <string>

#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/layers.h"
#include "game/player/arena_fixture.h"

namespace game {

class PlatformTest : public ArenaTest {
 protected:
  /// A switched-off object in the level on the platform layer, with a body of that type and a box of that
  /// size centred on it. Switch it on once its components are set.
  engine::Object& Body(std::string name, glm::vec2 at, glm::vec2 size = {3, 0.5f},
                       engine::BodyType type = engine::BodyType::Kinematic) {
    engine::Object& o = world.CreateObject(std::move(name), &level->transform());
    o.SetActive(false);
    o.SetLayer(engine::Layers::Find("platform"));
    o.transform().SetPosition(at);
    o.AddComponent<engine::Rigidbody>().bodyType = type;
    o.AddComponent<engine::BoxCollider>().SetSize(size);
    return o;
  }

  /// Frames at another rate, the keys held as they are.
  void RunAt(float seconds, float fps) {
    for (int i = 0, n = static_cast<int>(seconds * fps + 0.5f); i < n; ++i) {
      arena_keys::NewFrame();
      world.Frame(1.0f / fps);
    }
  }

  /// Puts the hero on the top of a box centred at `at` with that height, and lets him settle.
  void StandHeroOn(glm::vec2 at, float height) {
    hero->transform().SetPosition(glm::vec3(at.x, at.y + height / 2, 0));
    hero->m_physicBody->SetVelocity({0, 0});
    Run(0.3f);
  }
};

}  // namespace game

#pragma once
// Level objects on the real engine and store, in a run of the first level, with stand-ins for the hero's
// colliders: boxes on kinematic bodies tagged as the hero's body ("Player") or his weapon ("weapon"), moved
// by transform.

#include <glm/glm.hpp>
#include <string>

#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/renderers.h"
#include "engine/scene/world.h"
#include "game/core/core_fixture.h"
#include "game/core/state/main_model.h"
#include "game/scenes/floating_text.h"

namespace game {

class LevelTest : public CoreTest {
 protected:
  void SetUp() override {
    CoreTest::SetUp();
    MainModel::InitGameInfo(0, 0, PlayMode::Normal);
  }

  /// A box on a kinematic body, with that tag, at the place.
  engine::Object& Box(std::string name, std::string_view tag, glm::vec2 at, glm::vec2 size = {0.8f, 1.8f}) {
    engine::Object& o = world.CreateObject(std::move(name));
    o.SetTag(std::string(tag));
    o.transform().SetPosition(at);
    o.AddComponent<engine::Rigidbody>().bodyType = engine::BodyType::Kinematic;
    o.AddComponent<engine::BoxCollider>().SetSize(size);
    return o;
  }
  engine::Object& Hero(glm::vec2 at) { return Box("hero", "Player", at); }

  /// A trigger circle on a new object, for pickups made in code.
  engine::Object& Pickup(std::string name, glm::vec2 at, float radius = 0.4f) {
    engine::Object& o = world.CreateObject(std::move(name));
    o.transform().SetPosition(at);
    auto& circle = o.AddComponent<engine::CircleCollider>();
    circle.SetRadius(radius);
    circle.SetTrigger(true);
    return o;
  }

  /// An inactive floating text under the parent.
  FloatingText& Text(engine::Object& parent, std::string name = "text") {
    engine::Object& o = world.CreateObject(std::move(name), &parent.transform());
    o.AddComponent<engine::TextRenderer>();
    auto& text = o.AddComponent<FloatingText>();
    o.SetActive(false);
    return text;
  }

  static std::string TextOf(const engine::Object& o) {
    auto* t = o.GetComponent<engine::TextRenderer>();
    return t ? t->text : "";
  }
  int LevelCoins() const { return MainModel::gameInfo->levelCoin; }
  void Move(engine::Object& o, glm::vec2 to) { o.transform().SetPosition(to); }
};

}  // namespace game

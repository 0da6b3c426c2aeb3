#pragma once
// The arena with monsters in it: the real hero, the real monster templates, and hits sent as the hero's
// weapon sends them (the message "OnHit" with the hero as the attacker).

#include <memory>
#include <string>

#include "engine/physics/rigidbody.h"
#include "game/core/state/hero_hit_points.h"
#include "game/core/state/layers.h"
#include "game/player/arena_fixture.h"
#include "game/player/combat/interactive.h"

namespace game {

class CombatTest : public ArenaTest {
 protected:
  void SetUp() override {
    ArenaTest::SetUp();
    SetGameLayerCollisions();  // the layer matrix went back to all-on with the static state
    if (engine::Object* sounds = library->Get("services/sound-manager")) world.Instantiate(*sounds);
  }

  /// A template of content placed in the level, facing left for a negative `facing`.
  engine::Object& Spawn(const std::string& name, glm::vec2 at, float facing = 1) {
    engine::Object* original = library->Get(name);
    EXPECT_NE(original, nullptr) << name;
    engine::Object& copy = world.Instantiate(*original, glm::vec3(at, 0), &level->transform());
    if (facing < 0) {
      glm::vec3 scale = copy.transform().localScale();
      copy.transform().SetLocalScale({-scale.x, scale.y, scale.z});
    }
    return copy;
  }

  /// A hit as the hero's weapon gives it; another attacker (a trap, a bullet) when one is named.
  std::shared_ptr<DamageDealerInfo> Hit(engine::Object& target, int damage, bool critical = false,
                                        engine::Transform* attacker = nullptr) {
    auto hit = std::make_shared<DamageDealerInfo>();
    hit->damage = damage;
    hit->critical = critical;
    hit->attacker = attacker ? attacker : &hero->transform();
    target.SendMessage("OnHit", std::any(hit), true);
    return hit;
  }

  /// An object with neither tag nor weapon: a trap's or a bullet's hit.
  engine::Transform& Trap(glm::vec2 at) {
    engine::Object& trap = world.CreateObject("trap", &level->transform());
    trap.transform().SetPosition(at);
    return trap.transform();
  }

  static int HeroHp() { return STGameModel::m_hp; }
};

}  // namespace game

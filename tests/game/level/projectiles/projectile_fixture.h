#pragma once
// The arena's real hero against the real projectile templates: spawning, launching as a monster would,
// counting what is left in the level, and watching the hero's hits.

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/time.h"
#include "game/core/state/hero_hit_points.h"
#include "game/player/combat/combat_fixture.h"

namespace game {

class ProjectileTest : public CombatTest {
 protected:
  void SetUp() override {
    CombatTest::SetUp();
    STGameController::hitPlayerEvent.Add(
        [this](std::shared_ptr<DamageDealerInfo> hit) { heroHits.push_back(hit); });
  }

  template <class T>
  T& SpawnAs(const std::string& name, glm::vec2 at) {
    T* component = Spawn(name, at).GetComponent<T>();
    EXPECT_NE(component, nullptr) << name;
    return *component;
  }

  /// Active objects of that name anywhere in the level.
  int Count(std::string_view name) const { return CountUnder(*level, name); }

  /// A monster to be struck: the arena's target, tagged as monsters are.
  STObjectInteractive& Monster(float x) {
    STObjectInteractive& target = AddTarget(x, true);
    target.object().SetTag("monster");
    return target;
  }

  static std::shared_ptr<DamageDealerInfo> Record(int damage) {
    auto record = std::make_shared<DamageDealerInfo>();
    record->damage = damage;
    return record;
  }

  /// Runs frames until this much game time has passed: the hero's hurt slows time for a while.
  void RunFor(float seconds) {
    const float until = engine::Time::time() + seconds;
    for (int i = 0; i < 6000 && engine::Time::time() < until - 1e-5f; ++i) Frames(1);
  }

  std::vector<std::shared_ptr<DamageDealerInfo>> heroHits;

 private:
  static int CountUnder(const engine::Object& o, std::string_view name) {
    int n = 0;
    for (const auto& child : o.children()) {
      if (!child->activeInHierarchy()) continue;
      n += (child->name() == name) + CountUnder(*child, name);
    }
    return n;
  }
};

}  // namespace game

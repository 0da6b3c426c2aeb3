// The ground boom in the arena: blows only light its fuse, it bursts its fuse's length after the first
// one, and the blast hurts the hero and lights the next boom; the hero walks through it.

#include <gtest/gtest.h>

#include "game/monsters/ground_boom.h"
#include "game/player/combat/combat_fixture.h"

namespace game {
namespace {

class GroundBoomTest : public CombatTest {
 protected:
  STMonsterGroundBoom& Boom(glm::vec2 at) {
    return *Spawn("monsters/ground-boom", at).GetComponent<STMonsterGroundBoom>();
  }
  static std::string Anim(STMonsterGroundBoom& boom) { return boom.spine->state().GetCurrent(0)->name(); }
};

TEST_F(GroundBoomTest, BlowsOnlyLightItsFuseAndItBurstsAfterItAndHurtsAllAround) {
  hero->transform().SetPosition(glm::vec2(-14, 0));
  STMonsterGroundBoom& boom = Boom({-4, 0});
  STMonsterGroundBoom& next = Boom({-2.2f, 0});
  Frames(2);
  engine::Ref<engine::Object> boomObject = &boom.object();
  const float hp = boom.currentHP();
  Hit(boom.object(), 25);
  Frames(2);
  EXPECT_TRUE(boom.lit());
  EXPECT_EQ(boom.currentHP(), hp);  // no hit points lost
  EXPECT_EQ(Anim(boom), "danger");
  Run(2);
  Hit(boom.object(), 25);  // a later blow changes nothing either
  EXPECT_EQ(boom.currentHP(), hp);

  hero->transform().SetPosition(glm::vec2(-5, 0));
  const int heroHp = HeroHp();
  Run(2.9f);
  EXPECT_FALSE(boom.isDead());
  ASSERT_TRUE(RunUntil([&] { return boom.isDead(); }, 0.2f));  // 5 s after the first blow
  EXPECT_TRUE(RunUntil([&] { return !boomObject; }, 1.5f));
  Frames(2);
  EXPECT_LE(HeroHp(), heroHp - 40);  // the blast, maybe his touch of the boom too
  EXPECT_TRUE(next.lit());           // the blast lit the next boom, and took nothing from it
  EXPECT_EQ(next.currentHP(), hp);
}

TEST_F(GroundBoomTest, TheHeroWalksThroughIt) {
  STMonsterGroundBoom& boom = Boom({2, 0});
  Frames(2);
  Hold("right");
  ASSERT_TRUE(RunUntil([&] { return hero->transform().position().x > 4; }, 3));
  EXPECT_FALSE(boom.lit());  // walking into it lights nothing
}

}  // namespace
}  // namespace game

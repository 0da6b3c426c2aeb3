// The reward box against the real hero's sword and a monster's body: it dies through its bar, shows its
// splinters turned away from the blow, drops its rows' pickups and goes when its death has played.

#include <gtest/gtest.h>

#include "game/core/util/effect_lifetime.h"
#include "game/player/combat/combat_fixture.h"
#include "game/player/combat/cracking_box.h"
#include "game/player/combat/deal_damage.h"

namespace game {
namespace {

// Places the real reward box with rows chosen by the test, breaks it by sword, by a sent hit or by
// a touching body, and counts what then lies in the level. Box swaps the template's rows for the
// given ones before the first frame, and Count reads the results by name. Splinters and pickups
// are looked for among the level's direct children, not under the box.
class CrackingBoxTest : public CombatTest {
 protected:
  STCrackingBox& Box(float x, std::vector<CrackingChestReward> rows) {
    engine::Object& o = Spawn("boxes/reward-box", {x, 0});
    auto& box = *o.GetComponent<STCrackingBox>();
    box.m_rewards = std::move(rows);
    return box;
  }
  // Only active direct children count, so objects switched off or nested deeper are left out.
  int Count(std::string_view name) const {
    int n = 0;
    for (const auto& child : level->children()) n += child->activeInHierarchy() && child->name() == name;
    return n;
  }
  static CrackingChestReward Row(CrackingChestRewardType type, int value, int rate) {
    CrackingChestReward row;
    row.rewardType = type;
    row.value = value;
    row.spawnRate = rate;
    return row;
  }
};

TEST_F(CrackingBoxTest, TheSwordBreaksItAndItDropsEveryRowThatWinsItsDraw) {
  STCrackingBox& box =
      Box(1.3f, {Row(CrackingChestRewardType::Coin, 3, 100), Row(CrackingChestRewardType::Heart, 0, 100),
                 Row(CrackingChestRewardType::HealPotionLarge, 1, 100)});
  Frames(1);
  // The number of blows needed is left open: up to four swings, ending with the one that kills.
  for (int i = 0; i < 4 && !box.isDead(); ++i) {
    Press("s");
    RunUntil([&] { return State() != STPlayerState::Fight; }, 1);
  }
  ASSERT_TRUE(box.isDead());
  EXPECT_EQ(Count("splinters"), 1);
  Frames(3);
  EXPECT_FALSE(box.GetComponent<engine::BoxCollider>()->enabled());
  // A coin row of value 3 gives three separate coins, and its rate of 100 takes chance out of the
  // count.
  EXPECT_EQ(Count("coin-loose"), 3);
  EXPECT_EQ(Count("heart"), 0);  // a row of none draws nothing
  EXPECT_EQ(Count("potion-large"), 1);
  ASSERT_TRUE(RunUntil([&] { return Count("reward-box") == 0; }, 2));  // when its death has played
}

TEST_F(CrackingBoxTest, TheSplintersTurnAwayFromABlowFromTheRight) {
  for (auto [from, degrees] : {std::pair{-2.0f, 0.0f}, std::pair{2.0f, 90.0f}}) {
    STCrackingBox& box = Box(-10, {});
    Frames(1);
    // The splinters of the previous pass would be found first by name, so old effects are
    // destroyed, and a frame passes for them to go.
    for (auto* old : world.FindComponents<EffectLifetime>()) world.Destroy(old->object());
    Frames(1);
    // A trap stands in as attacker because the hero's own position would fix the side of the blow.
    Hit(box.object(), 100, false, &Trap({-10 + from, 1}));
    engine::Object* splinters =
        level->transform().Find("splinters") ? &level->transform().Find("splinters")->object() : nullptr;
    ASSERT_NE(splinters, nullptr);
    EXPECT_NEAR(splinters->transform().rotation(), degrees, 1e-3f) << from;
    EXPECT_NEAR(splinters->transform().position().x, -10, 1e-3f);
    world.Destroy(box.object());
    Frames(1);
  }
}

TEST_F(CrackingBoxTest, AMonstersBodyBreaksItWithOneTouchAndWithoutADeathAnimationItStays) {
  STCrackingBox& box = Box(-10, {Row(CrackingChestRewardType::Coin, 2, 100)});
  box.deadAnimation = "";
  Frames(1);
  // The box is already hurt when the body comes, so the touch has to finish it whatever is left.
  Hit(box.object(), 5);
  engine::Object& body = world.CreateObject("body", &level->transform());
  // The body begins 4 units away and is moved in later, so that the contact is a new one.
  body.transform().SetPosition(glm::vec2(-14, 0.5f));
  auto& rb = body.AddComponent<engine::Rigidbody>();
  rb.bodyType = engine::BodyType::Kinematic;
  auto& trigger = body.AddComponent<engine::BoxCollider>();
  trigger.SetTrigger(true);
  body.AddComponent<STObjectBoxHitter>();
  Frames(1);
  body.transform().SetPosition(glm::vec2(-10.5f, 0.5f));
  Frames(3);
  EXPECT_TRUE(box.isDead());
  EXPECT_EQ(Count("coin-loose"), 2);
  Run(2);
  EXPECT_EQ(Count("reward-box"), 1);
}

}  // namespace
}  // namespace game

// The gold potion met by the real hero: its burst, the circle's linear growth, and what the circle leaves.

#include <gtest/gtest.h>

#include "game/level/offers/gold_potion.h"
#include "game/level/triggers/destructible.h"
#include "offers_fixture.h"

namespace game {
namespace {

// Both tests walk the hero into a bottle and follow it from the touch to its growing circle, first
// free and then paid for with a video. The circle's collider object becoming active marks the
// burst, after which radius, events and survivors are checked. The burst effect is optional and is
// counted apart from the circle, by name among the level's children.
class PotionTest : public OffersTest {
 protected:
  int Bursts() const {
    int n = 0;
    for (const auto& child : level->children()) n += child->name() == "burst";
    return n;
  }
};

TEST_F(PotionTest, AFreePotionBurstsAtOnceAndItsCircleGrowsLinearly) {
  engine::Object& bottle = Spawn("offers/gold-potion", {2.5f, 0.4f});  // no height test: his feet take it
  auto& potion = *bottle.GetComponent<ObjectGoldPotion>();
  potion.m_isFree = true;
  potion.m_explodeEff = nullptr;
  // Set on purpose to the wrong value: a free potion must clear it by itself once it starts.
  potion.hasAds = true;
  engine::Ref<engine::Object> alive = &bottle;
  engine::Object& wall = world.CreateObject("crate", &level->transform());  // a destructible that never turns
  wall.transform().SetPosition(glm::vec2(4, 0.5f));
  wall.AddComponent<engine::BoxCollider>().SetSize({1, 1});
  wall.AddComponent<ObjectBase>();
  int eaten = 0;
  engine::Component& ear = world.CreateObject("ear").AddComponent<engine::Component>();
  ear.Listen(GameController::eatItemEvent, [&] { ++eaten; });
  Run(0.1f);
  EXPECT_FALSE(potion.hasAds);
  EXPECT_FALSE(potion.m_effColiider->object().activeSelf());
  EXPECT_FLOAT_EQ(potion.m_coreSpreadEff->startLifetime.max, 3);
  EXPECT_FLOAT_EQ(potion.m_coreSpreadEff->startSize.max, 8);

  Hold("right");
  ASSERT_TRUE(RunUntil([&] { return potion.m_effColiider->object().activeSelf(); }, 1.5f));
  Release("right");
  EXPECT_EQ(eaten, 1);
  EXPECT_EQ(Bursts(), 0);
  EXPECT_FALSE(potion.m_background->object().activeSelf());
  Run(1.5f);
  // The circle takes 3 seconds to reach m_radius, so after 1.5 it stands at half. Growth that
  // eased in or out could pass at the end but not be trusted here, which is why the middle is
  // measured.
  EXPECT_NEAR(potion.m_effColiider->radius(), potion.m_radius / 2, 0.1f);
  // This makes 3.2 seconds in all, just past the full growth, when the bottle goes.
  Run(1.7f);
  EXPECT_FALSE(alive);
  EXPECT_EQ(eaten, 1);
  EXPECT_NE(world.Find("crate"), nullptr);  // asked, and it answered no
}

TEST_F(PotionTest, AWatchedPotionBurstsAfterItsWingsCloseEvenWithoutABurstEffect) {
  StartAds();
  for (bool effect : {true, false}) {
    SCOPED_TRACE(effect ? "with its burst" : "without");
    // The second round needs the same walk, so he is put back at the start first.
    hero->transform().SetPosition(glm::vec2(0, 0));
    engine::Object& bottle = Spawn("offers/gold-potion", {2.5f, 1.3f});
    auto& potion = *bottle.GetComponent<ObjectGoldPotion>();
    if (!effect) potion.m_explodeEff = nullptr;
    engine::Ref<engine::Object> alive = &bottle;
    Run(0.1f);
    Hold("right");
    RunUntil([&] { return Videos() > 0; }, 1.5f);
    Release("right");
    ASSERT_EQ(Videos(), 1);
    Watch();
    ASSERT_TRUE(RunUntil([&] { return potion.m_effColiider->object().activeSelf(); }, 2));
    EXPECT_EQ(Bursts(), effect ? 1 : 0);
    // Gone mid-growth: the growth ends with it.
    world.DestroyImmediate(*alive);
    // Longer than the whole growth, so any step of it that outlived the potion would have run by
    // now.
    Run(3.5f);
  }
  EXPECT_EQ(Sent("WATCH_AD_INGAME_GOLD_POTION"), 2);
}

}  // namespace
}  // namespace game

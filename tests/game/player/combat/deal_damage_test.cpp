// The damage dealers and the range relay against the real hero: the remote raise, a dealer set before its
// creation, the damage zone's interval, and the range that counts the hero's body but not his feet.

#include <gtest/gtest.h>

#include "engine/scene/layers.h"
#include "engine/scene/time.h"
#include "game/core/config/remote_config.h"
#include "game/monsters/frame/relays.h"
#include "game/player/combat/combat_fixture.h"
#include "game/player/combat/deal_damage.h"
#include "game/player/combat/monster.h"

namespace game {
namespace {

class DealDamageTest : public CombatTest {
 protected:
  /// A trigger box of the "hazard" layer at the place.
  engine::Object& Zone(glm::vec2 at, glm::vec2 size, bool active = true) {
    engine::Object& zone = world.CreateObject("zone", &level->transform());
    zone.SetActive(active);
    zone.SetLayer(engine::Layers::Find("hazard"));
    zone.transform().SetPosition(at);
    auto& box = zone.AddComponent<engine::BoxCollider>();
    box.SetTrigger(true);
    box.SetSize(size);
    return zone;
  }
};

TEST_F(DealDamageTest, TheRemoteRaiseAddsWholePointsInNormalPlayOnly) {
  struct Case {
    PlayMode mode;
    int percent, damage, expected;
  };
  const Case cases[] = {{PlayMode::Normal, 50, 10, 15},
                        {PlayMode::Normal, 50, 3, 4},
                        {PlayMode::Normal, 0, 7, 7},
                        {PlayMode::Boss, 50, 10, 10}};
  for (const Case& c : cases) {
    RemoteConfig::levelsUpMonsterPower.data = {{0, 1000, 0, c.percent}};
    MainModel::gameInfo->playMode = c.mode;
    auto& dealer = Zone({-15, 5}, {1, 1}).AddComponent<STObjectDealDamage>();
    dealer.UpdateDamage(c.damage);
    EXPECT_EQ(dealer.m_damage, c.expected);
    EXPECT_EQ(dealer.infor()->damage, c.expected);
  }
}

TEST_F(DealDamageTest, ADealerSetBeforeItsCreationKeepsItsDamageAndHitsOnEnterOnly) {
  engine::Object& zone = Zone({0, 1}, {2, 2}, false);  // over the hero, off
  auto& dealer = zone.AddComponent<STObjectDealDamage>();
  dealer.UpdateDamage(25);
  const int hp = HeroHp();
  zone.SetActive(true);
  EXPECT_EQ(dealer.infor()->damage, 25);
  EXPECT_EQ(dealer.infor()->attacker.get(), &zone.transform());
  Frames(2);
  EXPECT_EQ(HeroHp(), hp - 25);
  STGameController::UpdatePlayerImmunity(false, false);
  Run(0.5f);
  EXPECT_EQ(HeroHp(), hp - 25);  // staying inside is no new contact
}

TEST_F(DealDamageTest, ADamageZoneHitsAtMostOncePerInterval) {
  const int hp = HeroHp();
  auto& zone =
      Zone({0, 1}, {16, 6}).AddComponent<STObjectDealDamageOverTime>();  // wider than the hurt throws
  zone.UpdateDamage(3, 0.5f);
  std::vector<float> hits;  // game time of each
  STGameController::hitPlayerEvent.Add([&](std::shared_ptr<DamageDealerInfo>) {
    hits.push_back(engine::Time::time());
    STGameController::UpdatePlayerImmunity(false, false);  // so that every allowed hit lands
  });
  ASSERT_TRUE(RunUntil([&] { return hits.size() == 2; }, 2));
  for (size_t i = 1; i < hits.size(); ++i) {
    EXPECT_GE(hits[i] - hits[i - 1], 0.5f - 1e-4f);
    EXPECT_LE(hits[i] - hits[i - 1], 0.5f + 0.04f);  // within two frames
  }
  EXPECT_EQ(HeroHp(), hp - 2);  // armor turns each hit of 3 into one point
}

/// What bodies break: a cracking box stands for them.
class BodyBreakable : public STObjectInteractive {
 public:
  bool BreaksOnBodyContact() const override { return true; }
};

TEST_F(DealDamageTest, TheBoxHitterBreaksWhatBodiesBreakWithOneContactAndLeavesTheRest) {
  static const bool registered = (engine::Registry::Get().Add<BodyBreakable>("BodyBreakable"), true);
  ASSERT_TRUE(registered);
  engine::Object& box = Zone({-12, 1}, {1, 1});
  box.GetComponent<engine::BoxCollider>()->SetTrigger(false);  // a solid box, as a cracking box stands
  auto& breakable = box.AddComponent<BodyBreakable>();
  engine::Object& lever = Zone({-8, 1}, {1, 1});
  lever.GetComponent<engine::BoxCollider>()->SetTrigger(false);
  auto& other = lever.AddComponent<STObjectInteractive>();
  Hit(box, 30);
  engine::Object& hitter = Zone({-16, 1}, {1, 1});
  hitter.AddComponent<STObjectBoxHitter>();
  auto& body = hitter.AddComponent<engine::Rigidbody>();  // on a monster's moving body, as in play
  body.gravityScale = 0;
  Frames(1);
  hitter.transform().SetPosition(glm::vec2(-12, 1));
  Frames(2);
  EXPECT_TRUE(breakable.isDead());
  EXPECT_FLOAT_EQ(breakable.currentHP(), 70 - 100);  // the whole of its maximum, whatever it took before
  hitter.transform().SetPosition(glm::vec2(-8, 1));
  Frames(2);
  EXPECT_FLOAT_EQ(other.currentHP(), 100);
}

/// Records what a range tells its monster.
class RangeListener : public STObjectMonster {
 public:
  void PlayerInRange(const engine::Ref<engine::Collider>& other) override {
    entered.push_back(other->offset().y);
  }
  void PlayerOutRange(const engine::Ref<engine::Collider>& other) override {
    left.push_back(other->offset().y);
  }
  std::vector<float> entered, left;
};

TEST_F(DealDamageTest, ARangeCountsTheHerosBodyOnceAndNeverHisFeet) {
  static const bool registered = (engine::Registry::Get().Add<RangeListener>("RangeListener"), true);
  ASSERT_TRUE(registered);
  engine::Object& monster = world.CreateObject("monster", &level->transform());
  monster.transform().SetPosition(glm::vec2(4, 0));
  auto& listener = monster.AddComponent<RangeListener>();
  engine::Object& range = world.CreateObject("range", &monster.transform());
  range.SetLayer(engine::Layers::Find("zone"));
  auto& box = range.AddComponent<engine::BoxCollider>();
  box.SetTrigger(true);
  box.SetSize({2, 0.4f});
  box.SetOffset({0, 0.2f});  // low: the feet enter, the body stays above
  range.AddComponent<STMonsterActiveRange>();

  hero->transform().SetPosition(glm::vec2(4, 0));
  Frames(2);
  EXPECT_TRUE(listener.entered.empty());  // only the feet touch
  box.SetSize({2, 3});
  box.SetOffset({0, 1.5f});
  Frames(2);
  ASSERT_EQ(listener.entered.size(), 1u);
  EXPECT_GE(listener.entered[0], 0.5f);
  hero->transform().SetPosition(glm::vec2(-10, 0));
  Frames(2);
  ASSERT_EQ(listener.left.size(), 1u);
}

}  // namespace
}  // namespace game

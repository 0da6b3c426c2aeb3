// The bows on their real templates: an arrow's straight flight and fall, the aim at a monster ahead, what
// ends an arrow and what it passes, the combo bow's fan, and the hover that holds the archer still.

#include <gtest/gtest.h>

#include <cmath>

#include "game/player/weapons/bow_weapons.h"
#include "game/player/weapons/weapons_fixture.h"

namespace game {
namespace {

class BowWeaponTest : public WeaponArenaTest {
 protected:
  std::vector<Arrow*> Arrows(const char* name = "arrow") const {
    std::vector<Arrow*> out;
    for (engine::Object* o : Spawned(name)) out.push_back(o->GetComponent<Arrow>());
    return out;
  }
  static glm::vec2 Velocity(const Arrow& arrow) {
    return arrow.GetComponent<engine::Rigidbody>()->velocity();
  }
  /// Shoots once and returns the arrow's direction just after it left.
  glm::vec2 ShotDirection() {
    Attack();
    EXPECT_TRUE(RunUntil([&] { return !Arrows().empty(); }));
    Frames(1);
    if (Arrows().empty()) return {0, 0};
    return glm::normalize(Velocity(*Arrows().back()));
  }
};

// Straight ahead without gravity for its straight flight, then falling with its nose along its path.
TEST_F(BowWeaponTest, ArrowFliesStraightThenFalls) {
  auto& bow = static_cast<Bow&>(Equip("w4"));
  hero->m_physicBody->SetPosition({-15, 0});  // a long way from the wall
  Frames(2);
  Attack();
  ASSERT_TRUE(RunUntil([&] { return !Arrows().empty(); }));
  engine::Ref<Arrow> flying = Arrows()[0];
  Arrow& arrow = *flying;
  const float straight = arrow.m_straightFlyTime;
  const float y = arrow.transform().position().y;
  EXPECT_NEAR(Velocity(arrow).x, bow.m_arrowSpeed, 0.01f);
  Run(straight - 0.1f);
  ASSERT_TRUE(flying);
  EXPECT_NEAR(arrow.transform().position().y, y, 0.01f);
  EXPECT_NEAR(arrow.transform().rotation(), 0, 0.5f);
  Run(0.3f);
  ASSERT_TRUE(flying);
  const glm::vec2 v = Velocity(arrow);
  EXPECT_LT(v.y, -1);
  EXPECT_NEAR(arrow.transform().rotation(), std::atan2(v.y, v.x) * 180 / 3.14159265f, 1.5f);
}

// A living monster ahead is aimed at within 30 degrees: one 20 degrees up draws the arrow toward it, one 40
// degrees up or behind the hero does not, nor a dead one.
TEST_F(BowWeaponTest, AimsAtALivingMonsterAheadWithinTheAngle) {
  const struct {
    const char* what;
    float degrees;
    float side;
    bool dead;
    bool aimed;
  } cases[] = {{"20 up", 20, 1, false, true},
               {"40 up", 40, 1, false, false},
               {"behind", 20, -1, false, false},
               {"dead", 20, 1, true, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Equip("w4");
    const float distance = 5;
    const float radians = c.degrees * 3.14159265f / 180;
    HitRecorder& target =
        Dummy({c.side * distance * std::cos(radians), distance * std::sin(radians)}, {0.8f, 0.8f});
    if (c.dead)
      target.GetComponent<STObjectMonster>()->OnHit(
          std::make_shared<DamageDealerInfo>(DamageDealerInfo{1000000}));
    const glm::vec2 d = ShotDirection();
    if (c.aimed) {
      EXPECT_GT(d.y, 0.05f);  // toward where the search box met it: its near, lower corner
      Run(1);
      EXPECT_EQ(target.hits.size(), 1u);
    } else {
      EXPECT_NEAR(d.y, 0, 0.01f);
      EXPECT_GT(d.x, 0.99f);
    }
    target.object().SetActive(false);
    Run(2);
  }
}

// An arrow passes the hero's own magnet (a trigger around him) and ends on the first monster, once, with its
// impact; one that meets the wall ends there the same way.
TEST_F(BowWeaponTest, ArrowEndsOnWhatItStrikesButNotOnTheHerosTriggers) {
  Equip("w4");
  hero->transform().Find("magnet")->object().SetActive(true);
  HitRecorder& first = Dummy({4, 1.15f});
  HitRecorder& second = Dummy({6, 1.15f});
  Attack();
  ASSERT_TRUE(RunUntil([&] { return !first.hits.empty(); }));
  Frames(2);
  EXPECT_TRUE(Arrows().empty());
  EXPECT_EQ(Spawned("arrow-spark").size(), 1u);
  Run(1);
  EXPECT_EQ(first.hits.size(), 1u);
  EXPECT_TRUE(second.hits.empty());

  first.object().SetActive(false);
  second.object().SetActive(false);
  Attack();
  ASSERT_TRUE(RunUntil([&] { return !Arrows().empty(); }));
  ASSERT_TRUE(RunUntil([&] { return Arrows().empty(); }, 1));  // the wall, 8 units ahead
  EXPECT_EQ(Spawned("arrow-spark").size(), 1u);
}

// The combo bow's third step looses three arrows, each 0.1 higher in direction (unnormalised, so a little
// harder too), each with a roll of its own.
TEST_F(BowWeaponTest, ComboBowFansItsArrows) {
  auto& bow = static_cast<VerovBow&>(Equip("w11"));
  bow.comboIndex = 1;
  Attack();
  ASSERT_EQ(bow.comboIndex, 2);
  ASSERT_TRUE(RunUntil([&] { return !Arrows("arrow-crystal").empty(); }));
  const std::vector<Arrow*> fan = Arrows("arrow-crystal");
  ASSERT_EQ(fan.size(), 3u);
  for (int i = 0; i < 3; ++i) {
    const glm::vec2 v = Velocity(*fan[i]);
    EXPECT_NEAR(v.x, bow.m_arrowSpeed, 0.01f);
    EXPECT_NEAR(v.y, 0.1f * i * bow.m_arrowSpeed, 0.01f);
  }
  EXPECT_NE(fan[0]->record(), fan[1]->record());
}

// In the air the bow's hover stops the archer dead and keeps him from moving until it ends.
TEST_F(BowWeaponTest, HoverHoldsTheArcherStill) {
  Weapon& bow = Equip("w4");
  Airborne(8);
  Hold("right");
  Run(0.2f);
  bow.canFreezeFight = true;
  Attack();
  EXPECT_TRUE(bow.stopMoveAtBegin);
  EXPECT_FALSE(bow.canMove());
  const glm::vec2 at = HeroPosition();
  Run(bow.freezeTime - 0.05f);
  EXPECT_NEAR(HeroPosition().y, at.y, 0.02f);
  EXPECT_NEAR(HeroPosition().x, at.x, 0.05f);
  Run(0.1f);
  EXPECT_TRUE(bow.canMove());
  Release("right");
}

}  // namespace
}  // namespace game

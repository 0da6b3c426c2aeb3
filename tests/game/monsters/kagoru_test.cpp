// The kagoru and its joeys in the arena with the real hero: the hops along the ground and the turn a hop
// before the wall, the releases (three in a life, one a cool-down, the parent waiting while the hero stays),
// the rage at the first joey's death only, and joeys that live on under the level after their parent.

#include <gtest/gtest.h>

#include "game/monsters/kagoru.h"
#include "game/player/combat/combat_fixture.h"

namespace game {
namespace {

class KagoruTest : public CombatTest {
 protected:
  STMonsterKagoruParent& Kagoru(glm::vec2 at, float facing = 1) {
    return *Spawn("monsters/kagoru", at, facing).GetComponent<STMonsterKagoruParent>();
  }
  std::vector<STMonsterKagoruChild*> Joeys() { return world.FindComponents<STMonsterKagoruChild>(); }
  /// Runs with the hero held where he stands, so that no blow knocks him out of the boxes.
  template <class F>
  bool HoldHero(F condition, float seconds) {
    const glm::vec2 at = HeroPosition();
    return RunUntil(
        [&] {
          hero->transform().SetPosition(at);
          return condition();
        },
        seconds);
  }
  void HoldHero(float seconds) {
    HoldHero([] { return false; }, seconds);
  }
  static std::string Anim(STObjectMonster& m) { return m.spine->state().GetCurrent(0)->name(); }
  static float X(STObjectMonster& m) { return m.transform().position().x; }
  /// What its skin shows: the joey in the pouch, and the enraged body.
  static bool JoeyInPouch(STObjectMonster& m) { return Shows(m, "pouch", "monsters/kagoru/joey-peek"); }
  static bool Enraged(STObjectMonster& m) { return Shows(m, "body", "monsters/kagoru/body-rage"); }
  static bool Shows(STObjectMonster& m, const char* slot, const char* sprite) {
    const engine::Skeleton& skeleton = m.spine->skeleton();
    const engine::Attachment* a = skeleton.FindAttachment(skeleton.rig().FindSlot(slot), slot);
    return a && a->sprite.name() == sprite;
  }
};

TEST_F(KagoruTest, HopsAlongTheGroundAndTurnsAHopBeforeTheWall) {
  hero->transform().SetPosition(glm::vec2(-18, 0));  // far behind, out of its boxes
  STMonsterKagoruParent& kagoru = Kagoru({1, 0});
  float most = 0, highest = 0;
  int turns = 0, facing = 1;
  for (int i = 0; i < 6 * 60; ++i) {
    Frames(1);
    most = std::max(most, X(kagoru));
    highest = std::max(highest, kagoru.transform().position().y);
    if (kagoru.direction() != facing) ++turns, facing = kagoru.direction();
  }
  EXPECT_GT(most, 3);              // it hopped toward the wall...
  EXPECT_LT(most, kWallX - 0.4f);  // ...and turned before it
  EXPECT_GE(turns, 1);
  EXPECT_GT(highest, 0.7f);  // hops, not a walk
  EXPECT_LT(highest, kagoru.m_jumpHeight + 0.1f);
  EXPECT_EQ(kagoru.transform().localScale().z, 0);  // a hopper turns with a z scale of 0
}

TEST_F(KagoruTest, ReleasesThreeJoeysOneACoolDownAndThenWaitsFacingTheHero) {
  STMonsterKagoruParent& kagoru = Kagoru({2, 0}, -1);  // the hero stands in its attack box
  Frames(3);
  EXPECT_EQ(kagoru.childCount(), 1);
  EXPECT_EQ(Anim(kagoru), "tha_con");
  EXPECT_FALSE(JoeyInPouch(kagoru));  // the pouch is empty
  ASSERT_EQ(Joeys().size(), 1u);
  STMonsterKagoruChild& joey = *Joeys()[0];
  EXPECT_EQ(joey.object().parent(), level);  // it lives under the level, not its parent
  EXPECT_FALSE(joey.startBehaviour);         // paused until it has landed
  EXPECT_EQ(joey.direction(), -1);
  ASSERT_TRUE(HoldHero([&] { return joey.startBehaviour; }, 1));
  EXPECT_NEAR(X(joey), kagoru.m_childStartPos->position().x, 0.05f);

  HoldHero(kagoru.m_attackCooldownTime - 0.8f);
  EXPECT_EQ(kagoru.childCount(), 1);  // the cool-down
  EXPECT_FALSE(JoeyInPouch(kagoru));
  ASSERT_TRUE(HoldHero([&] { return JoeyInPouch(kagoru); }, 1));  // the next one is ready
  ASSERT_TRUE(HoldHero([&] { return kagoru.childCount() == 2; }, 1.5f));
  ASSERT_TRUE(HoldHero([&] { return kagoru.childCount() == 3; }, 3));
  const float x = X(kagoru);
  HoldHero(5);
  EXPECT_EQ(kagoru.childCount(), 3);  // three in its life
  EXPECT_NEAR(X(kagoru), x, 0.01f);   // it waits while the hero stays in its box
  EXPECT_EQ(Anim(kagoru), "idle");
  EXPECT_FALSE(JoeyInPouch(kagoru));  // none left
}

TEST_F(KagoruTest, TheFirstJoeyDeathEnragesItOnceAndAJoeyOutlivesItsParent) {
  STMonsterKagoruParent& kagoru = Kagoru({2, 0}, -1);
  Frames(3);
  ASSERT_EQ(Joeys().size(), 1u);
  STMonsterKagoruChild& first = *Joeys()[0];
  const float duration = kagoru.m_jumpDuration, delay = kagoru.m_jumpDelay;
  Hit(first.object(), 100);  // while the parent still lets it out
  Frames(1);
  EXPECT_TRUE(kagoru.enraged());
  EXPECT_TRUE(Enraged(kagoru));
  EXPECT_EQ(Anim(kagoru), "tha_con");  // the rage waits behind the release
  EXPECT_FLOAT_EQ(kagoru.m_jumpDuration, duration * STMonsterKagoruParent::kRageHop);
  EXPECT_FLOAT_EQ(kagoru.m_jumpDelay, delay * STMonsterKagoruParent::kRageHop);
  ASSERT_TRUE(RunUntil([&] { return Anim(kagoru) == "angry"; }, 1));

  ASSERT_TRUE(RunUntil([&] { return kagoru.childCount() == 2; }, 3));
  std::vector<STMonsterKagoruChild*> joeys = Joeys();
  ASSERT_FALSE(joeys.empty());
  STMonsterKagoruChild& second = *joeys.back();
  Hit(second.object(), 100);
  Frames(1);
  EXPECT_FLOAT_EQ(kagoru.m_jumpDuration, duration * STMonsterKagoruParent::kRageHop);  // once only

  ASSERT_TRUE(RunUntil([&] { return kagoru.childCount() == 3; }, 3));
  STMonsterKagoruChild& third = *Joeys().back();
  engine::Ref<engine::Object> parent = &kagoru.object();
  Hit(kagoru.object(), 1000);
  ASSERT_TRUE(RunUntil([&] { return !parent; }, 3));
  Run(1);
  EXPECT_FALSE(third.isDead());  // it hops on without its parent
  Hit(third.object(), 100);      // and its death troubles nobody
  Run(1.5f);
}

TEST_F(KagoruTest, AJoeyDrawsItsGloveBackThenLungesAndPunches) {
  hero->transform().SetPosition(glm::vec2(0, 0));
  STMonsterKagoruChild& joey =
      *Spawn("monsters/kagoru-joey", {1.5f, 0}, -1).GetComponent<STMonsterKagoruChild>();
  const int hp = HeroHp();
  ASSERT_TRUE(RunUntil([&] { return Anim(joey) == "con_attack"; }, 2));
  EXPECT_FALSE(joey.m_hitCollider->object().activeSelf());  // the wind-up
  const float x = X(joey);
  ASSERT_TRUE(RunUntil([&] { return joey.m_hitCollider->object().activeSelf(); }, 0.5f));
  ASSERT_TRUE(
      RunUntil([&] { return !joey.m_hitCollider->object().activeSelf(); }, 1));  // his hurt stops time
  EXPECT_NEAR(X(joey), x - joey.m_attackForwardDistance, 0.1f);                  // the lunge, toward him
  EXPECT_EQ(HeroHp(), hp - joey.m_punchDamage);
  EXPECT_TRUE(joey.attackCooldown());
}

}  // namespace
}  // namespace game

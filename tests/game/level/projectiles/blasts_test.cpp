// Boulder, bomb, flame trail, magic line and thunder against the real hero: what hurts, when, and what is
// left; the thunder without an effect goes all the same.

#include <gtest/gtest.h>

#include "game/core/events/game_controller.h"
#include "game/level/projectiles/bomb.h"
#include "game/level/projectiles/boulder.h"
#include "game/level/projectiles/damage_trail.h"
#include "game/level/projectiles/magic_line.h"
#include "game/level/projectiles/projectile_fixture.h"
#include "game/level/projectiles/thunder.h"

namespace game {
namespace {

// Spawns hazards from their templates, launches them with Init or lets them act by themselves, and
// steps the world until they hit, burst or disappear. Results are read from the hero's hit points,
// the hits recorded in heroHits, and the number of objects with a given name, where a burst object
// stands for an explosion. Several tests move the hero aside first, so that a hazard meets only
// the wall, ledge or monster in question. Counts cover the whole world, so bursts from earlier
// steps are included.
class BlastsTest : public ProjectileTest {
 protected:
  // The impulse is scaled by the mass, so direction is the change of velocity in units a second
  // whatever the boulder weighs: {6, 0} sends it off at 6 to the right. The speed given to Init is
  // the one it rolls at later.
  STEnemyPhysicBoulder& Boulder(glm::vec2 at, glm::vec2 direction, float speed) {
    auto& boulder = SpawnAs<STEnemyPhysicBoulder>("projectiles/boulder", at);
    auto* body = boulder.GetComponent<engine::Rigidbody>();
    body->AddForce(direction * body->mass, engine::ForceMode::Impulse);
    boulder.Init(direction, speed);
    return boulder;
  }
};

TEST_F(BlastsTest, ADroppedBoulderLandsRollsAtItsSpeedAndShattersOnTheHero) {
  auto& boulder = Boulder({-10, 3}, {1, 0}, 4);
  auto* dust = boulder.object().GetComponentInChildren<engine::ParticleSystem>();
  Frames(2);
  EXPECT_FALSE(dust->isPlaying());  // no dust in the air
  bool groundedInAir = false;
  ASSERT_TRUE(RunUntil(
      [&] {
        const float bottom = boulder.bottomPos()->position().y;
        // Evaluated on every step of the wait and latched, so one grounded step above 0.2 is
        // remembered until the boulder is down.
        groundedInAir |= boulder.isGrounded() && bottom > 0.2f;
        return boulder.isGrounded() && bottom < 0.05f;
      },
      2));
  EXPECT_TRUE(groundedInAir);  // the ground counts from a unit below: touching down does not end it
  RunFor(0.3f);
  EXPECT_TRUE(boulder.started());
  // The push gave it only 1 unit a second; the 4 is the rolling speed from Init.
  EXPECT_NEAR(boulder.GetComponent<engine::Rigidbody>()->velocity().x, 4, 0.1f);
  EXPECT_TRUE(dust->isPlaying());
  EXPECT_NEAR(dust->transform().position().x, boulder.transform().position().x, 1e-3f);  // it follows
  const int hp = HeroHp();
  ASSERT_TRUE(RunUntil([&] { return Count("boulder") == 0; }, 4));
  EXPECT_EQ(HeroHp(), hp - 15);
  EXPECT_EQ(Count("rock-burst"), 1);
}

TEST_F(BlastsTest, ABoulderShattersOnALedgeInTheAirAndAtAWallAhead) {
  AddSolid("ledge", {-8, 6}, {1, 4}, "ground");
  Boulder({-11, 6}, {6, 0}, 6);  // the spawner's push carries it through the air
  ASSERT_TRUE(RunUntil([&] { return Count("rock-burst") == 1; }, 1));
  EXPECT_EQ(Count("boulder"), 0);

  // Moves the hero out of the path of the boulder that is sent to the wall below.
  hero->transform().SetPosition(glm::vec2(-15, 0));
  auto& placed = SpawnAs<STEnemyPhysicBoulder>("projectiles/boulder", {-12, 0.56f});  // on the ground
  placed.m_noNeedInit = true;
  RunFor(0.3f);
  EXPECT_EQ(Count("boulder"), 1);  // its first contact is with the ground it stands on
  Boulder({5, 0.6f}, {1, 0}, 5);
  // The burst from the ledge is still counted, so 2 means one new burst.
  ASSERT_TRUE(RunUntil([&] { return Count("rock-burst") == 2; }, 2));  // the arena's wall at x 8
}

TEST_F(BlastsTest, ARollingBoulderRollsThroughAMonsterThatAnAirborneOneBurstsOn) {
  hero->transform().SetPosition(glm::vec2(15, 0));
  engine::Object& pig = Spawn("monsters/bone-pig", {-5, 0});
  auto& rolling = Boulder({-10, 0.56f}, {1, 0}, 4);
  rolling.m_fromMonster = false;  // only the ground keeps it whole
  // Stops the wait 1.6 units short of the pig. The 0.3 s after it rolls the boulder about 1.2
  // further, into the pig, and it must still be whole.
  ASSERT_TRUE(
      RunUntil([&] { return rolling.transform().position().x > pig.transform().position().x - 1.6f; }, 3));
  RunFor(0.3f);
  EXPECT_EQ(Count("boulder"), 1);

  engine::Object& other = Spawn("monsters/bone-pig", {-12, 5});
  // Without gravity the pig stays up at height 5, so the boulder meets it before touching the
  // ground. It starts 2.2 units away at 10 a second, about 0.22 s of flight.
  other.GetComponent<engine::Rigidbody>()->gravityScale = 0;
  auto& flying = Boulder({-14.2f, 5.6f}, {10, 0}, 10);
  flying.m_fromMonster = false;
  ASSERT_TRUE(RunUntil([&] { return Count("rock-burst") == 1; }, 1));
}

TEST_F(BlastsTest, ABombHitsTheHeroOnceAndEverythingElseInsideThenGoes) {
  STObjectInteractive& near = Monster(1);
  STObjectInteractive& far = Monster(6);
  auto& bomb = SpawnAs<STObjectBomb>("projectiles/bomb", {0, 0.8f});
  bomb.Init(12, 2);
  // No frame has run since Init, so the damage is dealt inside that call. Only the blast object is
  // given a frame to appear.
  EXPECT_EQ(heroHits.size(), 1u);  // his body and feet are both inside
  EXPECT_EQ(heroHits.front()->damage, 12);
  EXPECT_FLOAT_EQ(near.currentHP(), 1000 - 12);
  EXPECT_FLOAT_EQ(far.currentHP(), 1000);
  EXPECT_FLOAT_EQ(bomb.GetSize(), 1.5f);
  Frames(1);
  EXPECT_EQ(Count("blast"), 1);
  RunFor(0.25f);
  EXPECT_EQ(Count("bomb"), 0);
}

TEST_F(BlastsTest, AFlameTrailBurstsOutwardHurtsOnceAndIsCutOffAtThreeSeconds) {
  auto& trail = SpawnAs<STObjectDealDamageTrail>("projectiles/flame-trail", {-4, 0});
  trail.Init(engine::ContactFilter{}, Record(9), 100, 1);
  engine::Transform& flames = *trail.m_right;
  EXPECT_EQ(flames.childCount(), 100);
  EXPECT_FLOAT_EQ(flames.GetChild(2).localPosition().x, 3);
  const int hp = HeroHp();
  RunFor(1);
  EXPECT_EQ(HeroHp(), hp - 9);
  EXPECT_EQ(heroHits.size(), 1u);
  // The flames come on one after another: after a second the sixth burns while the last of the
  // hundred is still off.
  EXPECT_TRUE(flames.GetChild(5).object().activeSelf());
  EXPECT_FALSE(flames.GetChild(99).object().activeSelf());
  // 3.05 s after the launch, just past the limit.
  RunFor(2.05f);
  EXPECT_EQ(Count("flame-trail"), 0);

  engine::Object& late = Spawn("projectiles/flame-trail", {-15, 0});  // launched before it is switched on
  late.SetActive(false);
  auto& lateTrail = *late.GetComponent<STObjectDealDamageTrail>();
  lateTrail.Init(engine::ContactFilter{}, Record(9), 3, -1);
  // The launch has to survive being made on a switched-off object: the flames start once it is
  // switched on, and the third is lit within 0.2 s.
  late.SetActive(true);
  RunFor(0.2f);
  EXPECT_TRUE(lateTrail.m_right->GetChild(2).object().activeSelf());

  auto& empty = SpawnAs<STObjectDealDamageTrail>("projectiles/flame-trail", {-4, 0});
  // A count of zero is accepted and builds no flames.
  empty.Init(engine::ContactFilter{}, Record(9), 0, -1);
  EXPECT_EQ(empty.m_right->childCount(), 0);
}

TEST_F(BlastsTest, AMagicLineStretchesToItsMonsterAndRetractsWhenItDies) {
  engine::Object& boss = world.CreateObject("boss", &level->transform());
  boss.transform().SetPosition(glm::vec2(-10, 5));
  engine::Object& minion = world.CreateObject("minion", &level->transform());
  minion.transform().SetPosition(glm::vec2(-7, 5));
  auto& line = SpawnAs<STObjectMagicLine>("projectiles/magic-line", {0, 0});
  line.Init(boss.transform(), minion.transform());
  // The ends are 3 units apart, and 2 * 3 - 1 = 5. The scale only grows to this value over the
  // next second.
  EXPECT_FLOAT_EQ(line.targetScaleX(), 5);
  RunFor(1.05f);
  EXPECT_NEAR(line.transform().localScale().x, 5, 1e-4f);
  boss.transform().SetPosition(glm::vec2(-10, 6));
  Frames(1);
  // The line starts at the boss and follows him after the stretch has finished too.
  EXPECT_EQ(glm::vec2(line.transform().position()), glm::vec2(-10, 6));
  int destroyed = 0;
  GameController::objectDestroyedEvent.Add([&](engine::Ref<engine::Object>) { ++destroyed; });
  GameController::MonsterDead(&boss);  // another monster: nothing
  GameController::MonsterDead(&minion);
  RunFor(0.55f);
  // One event for the two deaths, raised once the line has had time to retract.
  EXPECT_EQ(destroyed, 1);
  EXPECT_EQ(Count("magic-line"), 0);

  auto& cut = SpawnAs<STObjectMagicLine>("projectiles/magic-line", {0, 0});  // removed mid-stretch
  cut.Init(boss.transform(), minion.transform());
  RunFor(0.3f);
  world.Destroy(cut.object());
  // Runs past the moment the stretch would have ended, so anything still driving the removed line
  // would act within this time.
  RunFor(1);
  EXPECT_EQ(Count("magic-line"), 0);
}

TEST_F(BlastsTest, ThunderHurtsFromOneSecondForHalfASecondAndBurstsOnTheGround) {
  struct Case {
    glm::vec2 at;
    bool effect;
    bool grounded;
    float gone;  ///< Seconds to its removal.
  };
  // The first two differ only in the effect, and must hurt and vanish alike. The third hangs too
  // high to reach the hero or the ground, and goes 0.6 s sooner.
  const Case cases[] = {
      {{0, 5}, true, true, 2.1f}, {{0, 5}, false, true, 2.1f}, {{0, 9}, true, false, 1.5f}};  // x: the hero's
  for (const Case& c : cases) {
    // The hit of the previous case leaves the hero immune; without this reset the next strike
    // would not register.
    STGameController::UpdatePlayerImmunity(false, false);
    heroHits.clear();
    // Bursts of earlier cases may still be there, so only the increase is compared.
    const int bursts = Count("thunder-burst");
    engine::Object& strike = Spawn("projectiles/thunder", {HeroPosition().x, c.at.y});  // over him
    auto& thunder = *strike.GetComponent<STObjectThunder>();
    if (!c.effect) thunder.m_fxExplosion = nullptr;
    RunFor(0.9f);
    EXPECT_TRUE(heroHits.empty());
    RunFor(0.3f);
    EXPECT_EQ(heroHits.size(), c.at.y < 7 ? 1u : 0u);  // 9 units up it does not reach him
    EXPECT_EQ(thunder.isGrounded(), c.grounded);
    EXPECT_EQ(Count("thunder-burst") - bursts, c.effect && c.grounded ? 1 : 0);
    // 1.2 s have already run. This stops 0.05 s before the expected removal and the next run ends
    // 0.05 s after it: for 2.1, the strike is there at 2.05 and gone at 2.15.
    RunFor(c.gone - 1.2f - 0.05f);
    EXPECT_EQ(Count("thunder"), 1);
    RunFor(0.1f);
    EXPECT_EQ(Count("thunder"), 0) << c.effect << c.grounded;
  }
}

}  // namespace
}  // namespace game

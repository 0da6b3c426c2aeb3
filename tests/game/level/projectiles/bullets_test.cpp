// The plain and the hit-back bullet against the real hero: flight, the contact rules, strikes that send back
// or slow, the ground wave, and the faults held over: a strike on an exploded bullet, a bullet without a
// record.

#include <gtest/gtest.h>

#include "game/level/projectiles/bullet_attackable.h"
#include "game/level/projectiles/enemy_bullet.h"
#include "game/level/projectiles/projectile_fixture.h"

namespace game {
namespace {

// Launches bullets from their templates and follows them to a contact, a timeout or a strike. Init
// sets direction and speed, and for the hit-back orb also the damage record; a bullet that was not
// launched ignores contacts unless m_noNeedInit is set. An explosion is seen in the burst objects
// or in exploded(), and damage in the hero's hit points and heroHits. Strikes by the hero's swing
// or by Hit can turn the orb round or slow it, and an orb that lands on a solid raises a wave
// along its surface.
class BulletsTest : public ProjectileTest {};

TEST_F(BulletsTest, ABoltFliesThroughMonstersAndBurstsOnTheHeroForItsDealersDamage) {
  // Stands between the bolt at x -6 and the hero at 0, so the bolt has to pass through it to
  // score.
  Monster(-3);
  auto& bolt = SpawnAs<STEnemyBullet>("projectiles/ember-bolt", {-6, 1});
  bolt.Init({2, 0}, 6, false);
  // The direction is normalised, so a vector of length 2 does not double the speed of 6.
  EXPECT_EQ(bolt.direction(), glm::vec2(1, 0));
  const int hp = HeroHp();
  ASSERT_TRUE(RunUntil([&] { return !heroHits.empty(); }, 2));
  EXPECT_EQ(HeroHp(), hp - 10);
  // The damage comes with the contact; the removal and the burst are looked for a frame later.
  Frames(1);
  EXPECT_EQ(Count("ember-bolt"), 0);
  EXPECT_EQ(Count("ember-burst"), 1);
}

TEST_F(BulletsTest, ABoltBurstsOnTheWall) {
  hero->transform().SetPosition(glm::vec2(-15, 0));
  // 4 units to the wall at 8 a second take about half a second.
  SpawnAs<STEnemyBullet>("projectiles/ember-bolt", {4, 3}).Init({1, 0}, 8, false);
  ASSERT_TRUE(RunUntil([&] { return Count("ember-burst") == 1; }, 1));  // the arena's wall at x 8
  EXPECT_EQ(Count("ember-bolt"), 0);
}

TEST_F(BulletsTest, AStraightShotIsWhereItsGameTimeSaysAtAnyFrameRate) {
  for (float fps : {30.0f, 60.0f, 120.0f}) {
    auto& bolt = SpawnAs<STEnemyBullet>("projectiles/ember-bolt", {-15, 9});
    bolt.m_canRotate = true;
    bolt.m_rotateSpeed = 0.5f;  // a spin goes by the rendered frame
    // The direction has length 1, so at speed 5 the bolt covers 3 units across and 4 up each
    // second, the slopes checked below.
    bolt.Init({0.6f, 0.8f}, 5, true);
    const float start = engine::Time::time();
    for (int i = 0; i < static_cast<int>(fps / 2); ++i) world.Frame(1 / fps);
    // Elapsed time is taken from the engine's clock and not from the frame count, so the path is
    // compared with the time the game really advanced.
    const float t = engine::Time::time() - start;
    const glm::vec2 at(bolt.transform().position());
    EXPECT_NEAR(at.x, -15 + 3 * t, 1e-4f) << fps;
    EXPECT_NEAR(at.y, 9 + 4 * t, 1e-4f) << fps;
    // Every run lasts half a second but turns by its frames: 15 frames at 30 a second give -7.5
    // degrees, 60 frames at 120 give -30.
    EXPECT_NEAR(bolt.m_bulletUI->rotation(), -0.5f * static_cast<float>(static_cast<int>(fps / 2)), 1e-3f)
        << fps;
    world.Destroy(bolt.object());
  }
}

TEST_F(BulletsTest, AnUnlaunchedBoltIgnoresContactsUnlessPlacedToCountThemAndTheTimeoutIsSilent) {
  auto& idle = SpawnAs<STEnemyBullet>("projectiles/ember-bolt", {0, 1});  // inside the hero
  Frames(3);
  EXPECT_EQ(Count("ember-bolt"), 1);
  EXPECT_EQ(Count("ember-burst"), 0);
  world.Destroy(idle.object());

  // Spawned away from everything so that the flag is set before the first contact; only then is it
  // moved onto the hero.
  engine::Object& placed = Spawn("projectiles/ember-bolt", {-12, 8});
  placed.GetComponent<STEnemyBullet>()->m_noNeedInit = true;
  placed.transform().SetPosition(HeroPosition() + glm::vec2(0, 1));  // the idle bolt's dealer pushed him
  RunFor(0.05f);
  EXPECT_EQ(Count("ember-burst"), 1);

  auto& timed = SpawnAs<STEnemyBullet>("projectiles/ember-bolt", {-15, 9});
  timed.m_timeDestroy = 0.3f;
  timed.Init({0, 0}, 1, false);  // no direction: it stays where it started
  RunFor(0.4f);
  EXPECT_EQ(Count("ember-bolt"), 0);
  EXPECT_EQ(Count("ember-burst"), 1);  // the earlier one only
}

TEST_F(BulletsTest, ALobbedBoltTurnsAlongItsFlightAndTheSpawnersLandingEndsItOnce) {
  auto& lob = SpawnAs<STEnemyBullet>("projectiles/ember-lob", {-12, 3});
  lob.GetComponent<engine::Rigidbody>()->AddForce({3, 4}, engine::ForceMode::Impulse);
  // With no direction and no speed, Init leaves the flight to the impulse on the body.
  lob.Init({0, 0}, 0, false);
  RunFor(0.2f);
  const glm::vec2 v = lob.GetComponent<engine::Rigidbody>()->velocity();
  EXPECT_NEAR(lob.transform().rotation(), AngleDegrees(v), 5);  // read a step apart
  lob.ExplosionEffect();
  // The second call must do nothing, or there would be two bursts.
  lob.ExplosionEffect();
  Frames(1);
  EXPECT_EQ(Count("ember-burst"), 1);
}

class HitBackTest : public ProjectileTest {
 protected:
  // Launches an orb with a damage record of its own; 7 unless the test gives another.
  STEnemyBulletAttackable& Orb(glm::vec2 at, glm::vec2 direction, float speed, int damage = 7) {
    auto& orb = SpawnAs<STEnemyBulletAttackable>("projectiles/hit-back-orb", at);
    orb.Init(direction, speed, Record(damage));
    return orb;
  }
};

TEST_F(HitBackTest, TheHerosSwingSendsTheOrbBackFasterAndItThenHurtsMonsters) {
  STObjectInteractive& monster = Monster(6);
  auto& orb = Orb({2.2f, 1}, {-1, 0}, 2);
  Press("s");
  // At 2 units a second the orb moves at most 1.2 in this time, from x 2.2 to 1, so the swing has
  // to catch it before it gets to the hero.
  ASSERT_TRUE(RunUntil([&] { return orb.inverted(); }, 0.6f));
  EXPECT_EQ(orb.direction().x, 1);
  // Sent back at 1.5 times its speed: 2 * 1.5 = 3.
  EXPECT_FLOAT_EQ(orb.speed(), 3);
  ASSERT_TRUE(RunUntil([&] { return monster.currentHP() < 1000; }, 3));
  EXPECT_FLOAT_EQ(monster.currentHP(), 1000 - 7);
  EXPECT_TRUE(heroHits.empty());
}

TEST_F(HitBackTest, StrikesLeaveTheirRecordAloneAndSlowTheOrbForAFullSpellFromTheLast) {
  auto& orb = Orb({-15, 8}, {1, 0}, 4);
  // With turning back switched off, a strike only slows the orb, which halves its speed.
  orb.m_canInvertMovement = false;
  auto strike = Hit(orb.object(), 30);
  EXPECT_EQ(strike->damage, 30);
  EXPECT_FLOAT_EQ(orb.speed(), 2);
  RunFor(0.6f);
  Hit(orb.object(), 30);
  RunFor(0.8f);
  EXPECT_FLOAT_EQ(orb.speed(), 2);  // 1.4 s after the first strike, 0.8 s after the second
  RunFor(0.3f);
  // The second strike started the spell anew: still slow 0.8 s after it, over by 1.1 s.
  EXPECT_FLOAT_EQ(orb.speed(), 4);

  auto& slowed = Orb({-15, 5}, {1, 0}, 4);  // struck while slowed: back at 1.5 times the slowed speed
  slowed.m_canInvertMovement = false;
  Hit(slowed.object(), 1);
  slowed.m_canInvertMovement = true;
  Hit(slowed.object(), 1);
  EXPECT_TRUE(slowed.inverted());
  // 4 is halved to 2 by the first strike, and 2 * 1.5 = 3. The full speed would have given 6.
  EXPECT_FLOAT_EQ(slowed.speed(), 3);
  Hit(slowed.object(), 1);
  EXPECT_FLOAT_EQ(slowed.speed(), 1.5f);  // later slow-downs are of the new speed
}

TEST_F(HitBackTest, AStrikeAfterTheExplosionSendsNothingBackAndAnOrbWithoutRecordHurtsNobody) {
  auto& orb = Orb({-2, 1}, {1, 0}, 6, 12);
  const int hp = HeroHp();
  ASSERT_TRUE(RunUntil([&] { return orb.exploded(); }, 1));
  EXPECT_EQ(HeroHp(), hp - 12);
  // The exploded orb stays in the world for a moment, so it can still be struck; the strike must
  // not turn it round.
  Hit(orb.object(), 5);
  EXPECT_FALSE(orb.inverted());
  RunFor(0.25f);
  EXPECT_EQ(Count("hit-back-orb"), 0);

  // Ends the immunity from the first orb. Otherwise the unchanged hit points below could come from
  // that and not from the absent record.
  STGameController::UpdatePlayerImmunity(false, false);
  engine::Object& placed = Spawn("projectiles/hit-back-orb", {-12, 8});
  auto& loose = *placed.GetComponent<STEnemyBulletAttackable>();
  loose.m_noNeedInit = true;
  placed.transform().SetPosition(glm::vec2(0, 1));
  ASSERT_TRUE(RunUntil([&] { return loose.exploded(); }, 0.5f));
  EXPECT_EQ(HeroHp(), hp - 12);
  // The one hit is the first orb's.
  EXPECT_EQ(heroHits.size(), 1u);
}

TEST_F(HitBackTest, ASolidLandingRaisesAWaveOfPairsAlongTheSurface) {
  auto& orb = Orb({-12, 2}, {0, -1}, 8);
  orb.m_waveSpreadOutRange = 10;
  ASSERT_TRUE(RunUntil([&] { return Count("ground-wave") == 1; }, 1));
  engine::Object* wave = nullptr;
  // Just one wave exists at this point, so the loop ends on that one.
  for (auto* w : world.FindComponents<STObjectBulletWave>()) wave = &w->object();
  ASSERT_NE(wave, nullptr);
  EXPECT_NEAR(wave->transform().rotation(), 0, 1e-3f);  // the ground's normal points up
  EXPECT_NEAR(wave->transform().position().y, 0, 0.05f);
  auto* spread = wave->GetComponent<STObjectBulletWave>();
  // A range of 10 is split evenly, 5 on each side.
  EXPECT_EQ(spread->m_left->childCount(), 5);
  EXPECT_EQ(spread->m_right->childCount(), 5);
  RunFor(0.5f);  // a pair every 0.2 s
  int shown = 0;
  for (int i = 0; i < 5; ++i) shown += spread->m_left->GetChild(i).object().activeSelf();
  // The first pair shows at once, the others at 0.2 and 0.4 s.
  EXPECT_EQ(shown, 3);

  hero->transform().SetPosition(glm::vec2(-15, 0));
  auto& atWall = Orb({6, 4}, {1, 0}, 8);  // into the arena's wall: the wave stands out of its face
  ASSERT_TRUE(RunUntil([&] { return atWall.exploded(); }, 1));
  Frames(1);
  engine::Object* sideways = nullptr;
  // The wave on the ground may still be there, so the new one is picked by not being that object.
  for (auto* w : world.FindComponents<STObjectBulletWave>()) {
    if (&w->object() != wave) sideways = &w->object();
  }
  ASSERT_NE(sideways, nullptr);
  EXPECT_NEAR(sideways->transform().rotation(), 90, 1e-3f);  // the wall's face looks left

  // Halving drops the remainder: 3 gives one on each side, and 1 gives none at all.
  for (auto [given, perSide] : {std::pair{3, 1}, std::pair{1, 0}}) {
    auto& small = SpawnAs<STObjectBulletWave>("projectiles/ground-wave", {-15, 0});
    small.Init(given);
    EXPECT_EQ(small.m_left->childCount(), perSide) << given;
    EXPECT_EQ(small.m_right->childCount(), perSide) << given;
  }
}

}  // namespace
}  // namespace game

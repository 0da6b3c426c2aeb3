// The older family against the real hero: the fire bullet, the spore, the circular orb and the cannon's aim,
// and the older monster parts with the messages they send their monster.

#include <gtest/gtest.h>

#include "engine/scene/layers.h"
#include "game/level/projectiles/enemy_bullet.h"
#include "game/level/projectiles/older_bullets.h"
#include "game/level/projectiles/projectile_fixture.h"
#include "game/level/triggers/destructible.h"
#include "game/monsters/frame/older_parts.h"
#include "game/monsters/frame/weak_point.h"

namespace game {
namespace {

/// An older monster as its parts see it: it counts what they tell it.
class OlderMonster : public engine::Component {
 public:
  METHODS(OnHurt, OnHit, OnVision, OnKilled)
  void OnHurt() { ++hurts; }
  void OnHit() { ++hits; }
  // Keeps each direction in order of arrival, so a test can check both how many sightings came and
  // from which side.
  void OnVision(const MonsterVisionData& data) { visions.push_back(data.direction); }
  void OnKilled() { ++kills; }
  int hurts = 0, hits = 0, kills = 0;
  std::vector<int> visions;
};

class OlderTest : public ProjectileTest {
 protected:
  void SetUp() override {
    ProjectileTest::SetUp();
    // SetUp runs for each test, but the static initializer runs once per process, so the type is
    // registered a single time. The comma expression makes the flag true whatever Add returns.
    static const bool registered = (engine::Registry::Get().Add<OlderMonster>("OlderMonster"), true);
    ASSERT_TRUE(registered);
  }
  OlderMonster& Older(glm::vec2 at) {
    engine::Object& o = world.CreateObject("older", &level->transform());
    o.transform().SetPosition(at);
    return o.AddComponent<OlderMonster>();
  }
  /// A part under an older monster: a box collider of that size on the part's own object.
  template <class T>
  T& Part(OlderMonster& monster, glm::vec2 offset, glm::vec2 size, bool trigger) {
    engine::Object& o = world.CreateObject("part", &monster.transform());
    // Built inactive, so that the part first becomes active with its collider already sized and
    // its trigger flag set. Whatever a caller sets on the returned part, such as m_monster or the
    // damage, comes after that activation.
    o.SetActive(false);
    o.transform().SetLocalPosition(offset);
    auto& box = o.AddComponent<engine::BoxCollider>();
    box.SetSize(size);
    box.SetTrigger(trigger);
    T& part = o.AddComponent<T>();
    o.SetActive(true);
    return part;
  }
  int Health() const { return MainModel::gameInfo->health; }
};

// The bullet is spawned at (0, 9) but has to start from its shoot point. The muzzle has no offset,
// so that is the shooter's (4, 1), and 0.2 s at speed 5 takes it one unit to x 5. The wall at x 8
// is 3 units further, 0.6 s away, inside the one second allowed.
TEST_F(OlderTest, AMirroredShooterFiresRightAndTheBulletBurstsOnAWallAfterItsAnimation) {
  engine::Object& shooter = world.CreateObject("shooter", &level->transform());
  shooter.transform().SetPosition(glm::vec2(4, 1));
  shooter.transform().SetLocalScale({-1, 1, 1});
  engine::Object& muzzle = world.CreateObject("muzzle", &shooter.transform());
  auto& bullet = SpawnAs<ObjectMonsterFireBullet>("projectiles/fire-bullet", {0, 9});
  bullet.m_shootPoint = &muzzle.transform();
  bullet.Init(1, 5, 0, "fly", true);
  RunFor(0.2f);
  EXPECT_NEAR(bullet.transform().position().x, 5, 0.05f);
  EXPECT_GT(bullet.transform().localScale().x, 0);              // it faces its travel
  ASSERT_TRUE(RunUntil([&] { return bullet.bursting(); }, 1));  // the arena's wall at x 8
  // A bursting bullet still counts as an active object: it has to leave the level after its burst,
  // not at the contact.
  EXPECT_EQ(Count("fire-bullet"), 1);
  RunFor(0.4f);
  EXPECT_EQ(Count("fire-bullet"), 0);

  const int hearts = Health();
  auto& atHero = SpawnAs<ObjectMonsterFireBullet>("projectiles/fire-bullet", {0, 9});
  atHero.m_shootPoint = &shooter.transform();
  // Unmirrored, the same shooter fires left: from x 4 to the hero around x 0 takes about 0.8 s of
  // the 1.5 s allowed.
  shooter.transform().SetLocalScale({1, 1, 1});
  atHero.Init(1, 5, 0, "fly", false);  // flies left at the hero
  ASSERT_TRUE(RunUntil([&] { return atHero.bursting(); }, 1.5f));
  EXPECT_EQ(Health(), hearts - 1);
}

// The range follows from the muzzle's height above the shooter: 1.5 gives 10 units and 0.5 gives
// 6, counted from the muzzle at x -16 + 0.5 = -15.5. The landing places are therefore x -5.5 and x
// -9.5, both at y 9 - 2 = 7. Both flights are over within 1.55 s.
TEST_F(OlderTest, ASporeLandsItsRangeAheadTwoBelowItsShootersPlace) {
  for (auto [height, ahead] : {std::pair{1.5f, 10.0f}, std::pair{0.5f, 6.0f}}) {
    engine::Object& shooter = world.CreateObject("shooter", &level->transform());
    shooter.transform().SetPosition(glm::vec2(-16, 9));
    engine::Object& muzzle = world.CreateObject("muzzle", &shooter.transform());
    muzzle.transform().SetLocalPosition(glm::vec2(0.5f, height));
    auto& spore = SpawnAs<ObjectBulletMushroom>("projectiles/spore", {0, 0});
    spore.Init(muzzle.transform(), shooter.transform());
    RunFor(1.55f);
    EXPECT_NEAR(spore.transform().position().x, -15.5f + ahead, 1e-3f) << height;
    EXPECT_NEAR(spore.transform().position().y, 7, 1e-3f) << height;
    world.Destroy(spore.object());
  }
  const int hearts = Health();
  auto& spore = SpawnAs<ObjectBulletMushroom>("projectiles/spore", {0, 0});
  engine::Object& owner = world.CreateObject("owner", &level->transform());
  owner.transform().SetPosition(glm::vec2(-7, 0));
  engine::Object& muzzle = world.CreateObject("muzzle", &owner.transform());
  // The muzzle is at (-6, 0.5), half a unit above its owner, so the range is 6 and the arc would
  // end at x 0, y -2. It comes down to the hero's height a little before that, which is why he
  // stands at x -1.2 and not at 0.
  muzzle.transform().SetLocalPosition(glm::vec2(1, 0.5f));
  hero->transform().SetPosition(glm::vec2(-1.2f, 0));  // where it comes down
  spore.Init(muzzle.transform(), owner.transform());   // right of its owner: it lobs right
  ASSERT_TRUE(RunUntil([&] { return !spore.flying(); }, 2));
  EXPECT_EQ(Health(), hearts - 1);
  // After the burst the spore object is still there, with its icon hidden and its explosion shown,
  // so its children can be read here.
  EXPECT_FALSE(spore.m_bulletIcon->activeSelf());
  EXPECT_TRUE(spore.m_fxExplode->activeSelf());
}

TEST_F(OlderTest, ACircularOrbStartsOnceAtTheHerosTouchAndStrikesItsTarget) {
  OlderMonster& target = Older({-10, 1});
  // Kinematic, so that gravity does not pull the target out of the orb's path. The collider is
  // what the orb has to meet ten units to the left.
  target.object().AddComponent<engine::Rigidbody>().bodyType = engine::BodyType::Kinematic;
  target.object().AddComponent<engine::BoxCollider>().SetTrigger(true);
  int starts = 0;
  // Subscribed before the orb is spawned on the hero, so that a start at the very first contact is
  // counted too.
  ObjectBulletCircular::cicularActivedEvent.Add([&] { ++starts; });
  auto& orb = SpawnAs<ObjectBulletCircular>("projectiles/spark-orb", {0, 1});  // on the hero
  orb.Init(1, true, 3, target.transform());
  RunFor(0.2f);
  EXPECT_TRUE(orb.flying());
  EXPECT_EQ(starts, 1);
  ASSERT_TRUE(RunUntil([&] { return target.hits == 1; }, 2));
  // Still one: neither the flight nor the strike raises the start event again.
  EXPECT_EQ(starts, 1);
  RunFor(0.05f);
  EXPECT_EQ(Count("spark-orb"), 0);
}

// The cannon is scaled by 2 on purpose. The target lies (6, 3) from it in the world, which is (3,
// 1.5) in the cannon's own space; an aim that left the scale out would put the bone somewhere
// else. The bone's position is compared with the target's world position (-4, 3).
TEST_F(OlderTest, TheCannonPutsItsAimBoneOnTheTarget) {
  engine::Object& cannon = Spawn("projectiles/cannon", {-10, 0});
  cannon.transform().SetLocalScale({2, 2, 1});
  engine::Object& target = world.CreateObject("target", &level->transform());
  target.transform().SetPosition(glm::vec2(-4, 3));
  auto* aim = cannon.GetComponent<ObjectCanonBallRotate>();
  aim->m_target = &target.transform();
  // The target is set after the spawn, so the aim needs frames to run before the bone is read.
  Frames(2);
  const glm::vec2 bone = aim->m_spine->Bone(ObjectCanonBallRotate::BONE_AIM).position;
  EXPECT_NEAR(bone.x, -4, 1e-3f);
  EXPECT_NEAR(bone.y, 3, 1e-3f);
}

// The damage box covers x -8.5 to -7.5 and y 0 to 2, and the hero is placed inside it while damage
// is off. Switching damage on around him costs nothing; he has to leave to x -3 and come back for
// the entry that takes the heart.
TEST_F(OlderTest, ContactDamageCostsHeartsOnlyOnEnteringWhileDamageable) {
  OlderMonster& monster = Older({-8, 0});
  auto& damage = Part<MonsterDamgeable>(monster, {0, 1}, {1, 2}, true);
  damage.SetDamage(1);
  damage.SetDamageable(false);
  const int hearts = Health();
  hero->transform().SetPosition(glm::vec2(-8, 0));
  RunFor(0.2f);
  damage.SetDamageable(true);
  RunFor(0.6f);
  EXPECT_EQ(Health(), hearts);  // already inside: no new entry
  hero->transform().SetPosition(glm::vec2(-3, 0));
  RunFor(0.1f);
  hero->transform().SetPosition(glm::vec2(-8, 0));
  RunFor(0.1f);
  EXPECT_EQ(Health(), hearts - 1);
}

TEST_F(OlderTest, TheHeadTellsEveryEntryTheSightBothWaysAndTheJumpKeepsItsSideways) {
  OlderMonster& monster = Older({-8, 0});
  // The head is told its monster by hand, through m_monster, whereas the vision part below gets no
  // such field.
  Part<MonsterHead>(monster, {0, 1}, {1, 1}, true).m_monster = &monster.object();
  // The head's left edge is at x -8.5, so the bolt has 2.5 units to cover within the 0.3 s that
  // follow.
  Spawn("projectiles/ember-bolt", {-11, 1}).GetComponent<STEnemyBullet>()->Init({1, 0}, 10, false);
  RunFor(0.3f);  // not the hero: it counts all the same
  EXPECT_EQ(monster.hurts, 1);

  OlderMonster& watcher = Older({-12, 0});
  // The sight spans x -16 to -8 around the watcher at x -12. The hero at x -10 is inside and to
  // its right, hence direction 1; at x 0 he is outside again.
  Part<MonsterVision>(watcher, {0, 1}, {8, 2}, true);
  engine::Object& ghost = world.CreateObject("ghost", &level->transform());  // the hero's tag, no body
  ghost.SetTag("Player");
  // Well inside the sight, so if the ghost were noticed it would add an entry to the list checked
  // below.
  ghost.transform().SetPosition(glm::vec2(-13, 1));
  ghost.AddComponent<engine::BoxCollider>().SetTrigger(true);
  hero->transform().SetPosition(glm::vec2(-10, 0));
  RunFor(0.1f);
  hero->transform().SetPosition(glm::vec2(0, 0));
  RunFor(0.1f);
  // Each of his two colliders entering and leaving, from the right; the bodiless one not at all.
  EXPECT_EQ(watcher.visions, (std::vector<int>{1, 1, 1, 1}));

  engine::Object& jumper = world.CreateObject("jumper", &level->transform());
  jumper.transform().SetPosition(glm::vec2(-16, 6));
  auto& body = jumper.AddComponent<engine::Rigidbody>();
  body.gravityScale = 0;
  // The jump has to replace the fall of -1 with 7 and leave the sideways 2 alone. With no gravity
  // and no frame run in between, the velocity can be compared exactly.
  body.SetVelocity({2, -1});
  auto& jump = jumper.AddComponent<MonsterJump>();
  jump.m_rigidbody = &body;
  jump.OnJump(7);
  EXPECT_EQ(body.velocity(), glm::vec2(2, 7));
}

TEST_F(OlderTest, TheHeroLandingOnATopStrikesItsMonsterAndIsPushedOff) {
  OlderMonster& monster = Older({-8, 1});
  // A solid collider, not a trigger, so that the hero lands on it. Its upper edge is near y 1.2,
  // and he falls onto it from y 3, left of the centre.
  MonsterTop& top = Part<MonsterTop>(monster, {0, 0}, {2, 0.4f}, false);
  // The part is a child and would tilt with its monster; it has to turn itself back to a world
  // rotation of 0.
  monster.transform().SetRotation(20);
  hero->transform().SetPosition(glm::vec2(-8.4f, 3));
  ASSERT_TRUE(RunUntil([&] { return monster.hits == 1; }, 1));
  EXPECT_NEAR(top.transform().rotation(), 0, 1e-3f);  // it stays level
  EXPECT_GT(HeroVelocity().y, 0);
}

TEST_F(OlderTest, AWeakPointKillsOnlyALivingOlderDestructible) {
  engine::Object& body = world.CreateObject("destructible", &level->transform());
  body.SetActive(false);
  auto& destructible = body.AddComponent<ObjectBase>();
  // Set while the object is inactive, so that the destructible becomes active with these 2 hit
  // points.
  destructible.health = 2;
  body.SetActive(true);
  // The chain is destructible, then monster, then weak point: the kill goes to the monster, while
  // the destructible above it decides whether there is still something to kill.
  engine::Object& monster = world.CreateObject("monster", &body.transform());
  auto& older = monster.AddComponent<OlderMonster>();
  auto& weak = world.CreateObject("weak", &monster.transform()).AddComponent<MonsterWeakPoint>();
  weak.OnHit();
  EXPECT_EQ(older.kills, 1);
  // Takes both hit points, so the second hit on the weak point must not send another kill.
  destructible.Hurt(2);
  weak.OnHit();
  EXPECT_EQ(older.kills, 1);

  // With no destructible above the monster, a hit on its weak point sends nothing.
  OlderMonster& loose = Older({0, 9});
  world.CreateObject("weak", &loose.transform()).AddComponent<MonsterWeakPoint>().OnHit();
  EXPECT_EQ(loose.kills, 0);
}

}  // namespace
}  // namespace game

// Saws, fire sticks, rocks, pillars and jumping fireballs: their motion by the clock and their hits on the
// real hero and on monsters.

#include <gtest/gtest.h>

#include "engine/scene/layers.h"
#include "game/level/hazards/hazard_fixture.h"
#include "game/level/hazards/obstacles.h"
#include "game/level/hazards/saws.h"
#include "game/level/triggers/destructible.h"
#include "game/monsters/frame/weak_point.h"

namespace game {
namespace {

/// An older monster's object: it counts the strikes on its weak point.
class KilledProbe : public engine::Component {
 public:
  // Makes OnKilled callable by name. The weak point cannot know this test's own type, so the
  // strike has to reach it that way.
  METHODS(OnKilled)
  void OnKilled() { ++kills; }
  int kills = 0;
};

// The constructor of the global below runs during static initialization, so the probe is
// registered before a test creates one.
struct RegisterKilledProbe {
  RegisterKilledProbe() {
    engine::Registry& registry = engine::Registry::Get();
    REGISTER(KilledProbe);
  }
} g_registerKilledProbe;

class MoversTest : public HazardTest {
 protected:
  /// An older monster at the place: its body, and a weak point on a child with a kinematic trigger.
  KilledProbe& OlderMonster(glm::vec2 at) {
    engine::Object& monster = world.CreateObject("older-monster", &level->transform());
    monster.transform().SetPosition(at);
    // Kept inactive until the body, the probe and the weak point are all in place, so nothing
    // starts on a half-built monster.
    monster.SetActive(false);
    // The health matters to the caller: a Hurt(5) takes all of it and leaves the monster dead.
    monster.AddComponent<ObjectBase>().health = 5;
    auto& probe = monster.AddComponent<KilledProbe>();
    engine::Object& weak = world.CreateObject("weak-point", &monster.transform());
    weak.AddComponent<engine::Rigidbody>().bodyType = engine::BodyType::Kinematic;
    weak.AddComponent<engine::BoxCollider>().SetTrigger(true);
    weak.AddComponent<MonsterWeakPoint>();
    monster.SetActive(true);
    return probe;
  }
};

TEST_F(MoversTest, ASawRunsItsPathToTheEndAndBackWithoutEndAndEndsWithItsOwner) {
  engine::Object& saw = Spawn("hazards/saw", {-10, 8});
  auto& mover = *saw.GetComponent<STObjectSaw>();
  // Two legs of 4 units each. The whole path takes 4 s one way, so the corner is reached after 2
  // s, the end after 4 s and the start again after 8 s.
  mover.m_path = {{-14, 8, 0}, {-10, 8, 0}, {-10, 4, 0}};
  // The blade travels along the path, so its own transform is measured and not that of the saw
  // object.
  engine::Transform& blade = *mover.m_saw;
  Frames(2);
  EXPECT_NEAR(blade.position().x, -14, 0.2f);
  Run(2);
  EXPECT_NEAR(blade.position().x, -10, 0.1f);  // half way: the corner
  EXPECT_NEAR(blade.position().y, 8, 0.1f);
  Run(2);
  EXPECT_NEAR(blade.position().y, 4, 0.1f);
  Run(4);
  EXPECT_NEAR(blade.position().x, -14, 0.1f);
  Run(1);
  world.DestroyImmediate(saw);  // mid-way: nothing of it runs on
  Run(0.5f);
}

TEST_F(MoversTest, ASawBladeHitsTheHeroAndMonsters) {
  STObjectMonster& monster = Monster("monsters/bone-pig", {-6, 0});
  Frames(2);
  // Read after two frames with the monster in place and before the saw exists, so the difference
  // is the blade's hit alone.
  const float full = monster.currentHP();
  Spawn("hazards/saw", {-6, 0.5f});
  Frames(2);
  EXPECT_FLOAT_EQ(monster.currentHP(), full - 10);
  const int hp = HeroHp();
  Spawn("hazards/saw", {0, 1});
  Frames(2);
  EXPECT_EQ(HeroHp(), hp - 20);
}

TEST_F(MoversTest, AnOlderSawTakesEveryHeartOfTheHeroAndOneForAPartOfHimAndIgnoresARootObject) {
  // The part has a kinematic body of its own, so the saw touches an object whose parent is the
  // hero and not the hero himself.
  engine::Object& part = world.CreateObject("part", &hero->transform());
  part.transform().SetLocalPosition(glm::vec2(0, 0));
  part.AddComponent<engine::Rigidbody>().bodyType = engine::BodyType::Kinematic;
  part.AddComponent<engine::BoxCollider>().SetTrigger(true);
  engine::Object& stray = world.CreateObject("stray");  // no parent at all
  stray.transform().SetPosition(glm::vec2(-12, 1));
  stray.AddComponent<engine::Rigidbody>().bodyType = engine::BodyType::Kinematic;
  stray.AddComponent<engine::BoxCollider>();
  part.SetLayer(engine::Layers::Find("hazard"));
  // A part of the hero alone: one heart.
  hero->m_physicBody->simulated = false;
  Spawn("hazards/saw-heart", {0, 1});
  // This saw touches the stray. With no parent to look up, the contact must pass without effect.
  Spawn("hazards/saw-heart", {-12, 1});
  Frames(2);
  // The hero's own body is out of the simulation, so the one lost heart comes from the part.
  EXPECT_EQ(Hearts(), 2);
  Run(0.6f);  // past the immortal window of that heart
  hero->m_physicBody->simulated = true;
  PlaceHero({0.1f, 0});
  Frames(2);
  EXPECT_LE(Hearts(), 0);
}

TEST_F(MoversTest, AnOlderSawStrikesTheWeakPointOfAnOlderMonsterThatStillLives) {
  KilledProbe& living = OlderMonster({-10, 1});
  KilledProbe& dead = OlderMonster({-14, 1});
  // This takes all 5 points of health. The weak point remains and is still touched by the second
  // saw, but a dead monster must not be struck again.
  dead.GetComponent<ObjectBase>()->Hurt(5);
  Spawn("hazards/saw-heart", {-10, 1});
  Spawn("hazards/saw-heart", {-14, 1});
  Frames(2);
  EXPECT_EQ(living.kills, 1);
  EXPECT_EQ(dead.kills, 0);
}

TEST_F(MoversTest, AFireStickTurnsSeventyTwoDegreesASecondAndCostsAHeart) {
  engine::Object& stick = Spawn("hazards/fire-stick", {-2, 1});
  Frames(1);
  const float start = stick.transform().rotation();
  Run(1);
  // The angle may wrap during the turn, so a negative difference is brought back by full turns:
  // from 150 to -138 is -288, and -288 + 360 = 72.
  float turned = stick.transform().rotation() - start;
  while (turned < 0) turned += 360;
  EXPECT_NEAR(turned, 72, 1.5f);
  // At 72 degrees a second a full turn takes 5 s, so within this limit the stick sweeps every
  // direction once, the hero's included.
  ASSERT_TRUE(RunUntil([] { return Hearts() < 3; }, 5));
  EXPECT_EQ(Hearts(), 2);
}

TEST_F(MoversTest, ARockRollsSilentlyWhenSlowAndRumblesWhenFast) {
  engine::Object& object = Spawn("hazards/rock", {-10, 0.7f});
  auto& rock = *object.GetComponent<ObjectRock>();
  // A few frames let the rock settle, since rolling is judged for a rock on the ground.
  Frames(3);
  EXPECT_TRUE(rock.isOnGround());
  rock.m_rigidbody->SetVelocity({0.3f, 0});
  Frames(2);
  EXPECT_FALSE(rock.rolling());
  const float angle = rock.m_rock->transform().rotation();
  rock.m_rigidbody->SetVelocity({4, 0});
  Frames(2);
  EXPECT_TRUE(rock.rolling());
  // Angles grow counter-clockwise, so rolling to the right makes the angle smaller.
  EXPECT_LT(rock.m_rock->transform().rotation(), angle);  // clockwise, going right
}

TEST_F(MoversTest, APillarHitsTheHeroAndMonstersByTouch) {
  STObjectMonster& monster = Monster("monsters/bone-pig", {-6, 0});
  Frames(2);
  const float full = monster.currentHP();
  Spawn("hazards/pillar", {-6, 0.5f});
  // Read before the hero's pillar is spawned. Each pillar then takes 10 from whoever it touches.
  const int hp = HeroHp();
  Spawn("hazards/pillar", {0, 0.5f});
  Frames(2);
  EXPECT_EQ(HeroHp(), hp - 10);
  EXPECT_FLOAT_EQ(monster.currentHP(), full - 10);
}

TEST_F(MoversTest, AFireballRestsThenLeapsAndFallsBackInPlace) {
  engine::Object& ball = Spawn("hazards/fireball", {-12, 2});
  auto& jumper = *ball.GetComponent<STObjectMonsterFireball>();
  // Set before the first frame, so the first leap already uses it: the top is 2 + 5 = 7.
  jumper.m_jumpHeight = 5;
  Frames(1);
  // The ball rests for about 3 s and flies for 2 s. After 2.9 s it is still down, at 4 s it is at
  // the top, and at 5 s it is back.
  Run(2.9f);
  EXPECT_NEAR(ball.transform().position().y, 2, 0.01f);
  Run(1.1f);
  EXPECT_NEAR(ball.transform().position().y, 7, 0.2f);  // the top, half way through its two seconds
  Run(1);
  EXPECT_NEAR(ball.transform().position().y, 2, 0.2f);
  // The second round repeats the first: the rest lasts until about 8 s and the next top comes at 9
  // s.
  Run(2.9f);
  EXPECT_NEAR(ball.transform().position().y, 2, 0.01f);
  Run(1.1f);
  EXPECT_GT(ball.transform().position().y, 6.5f);
}

}  // namespace
}  // namespace game

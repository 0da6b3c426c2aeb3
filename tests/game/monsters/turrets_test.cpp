// The turrets Plinky and Scout from their real templates in the arena with the real hero: what every monster
// does alike (senses and hurts him, a wave brings it in paused and starts it, it dies to the sword leaving
// nothing behind), then Plinky's ring in whole-degree steps, the shot timer that stands still during the
// attack and when he leaves, and Scout's aim and the bolt that keeps the aim its attack began with.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "engine/audio/audio.h"
#include "game/core/events/game_controller.h"
#include "game/level/projectiles/enemy_bullet.h"
#include "game/level/triggers/spawner.h"
#include "game/monsters/plinky.h"
#include "game/monsters/scout.h"
#include "game/player/combat/combat_fixture.h"

namespace game {
namespace {

struct Row {
  const char* name;
  const char* templateName;
  glm::vec2 at;       ///< Where it stands to sense and hurt the hero at the origin.
  glm::vec2 swordAt;  ///< Where it stands in the sword's reach.
};

const Row kRows[] = {
    {"Plinky", "monsters/plinky", {4, 0.56f}, {1.3f, 0.56f}},
    {"Scout", "monsters/scout", {4, 3}, {1.2f, 1.2f}},
};

class TurretTest : public CombatTest {
 protected:
  template <class T>
  T& Place(const char* name, glm::vec2 at) {
    return *Spawn(name, at).GetComponent<T>();
  }
  std::vector<STEnemyBullet*> Bullets() { return world.FindComponents<STEnemyBullet>(); }
  static std::string Anim(STObjectMonster& m) { return m.spine->state().GetCurrent(0)->name(); }
  static bool Attacking(STObjectMonster& m) { return m.bodyState == STObjectInteractive::State::Attacking; }
};

class EveryTurretTest : public TurretTest, public testing::WithParamInterface<Row> {
 protected:
  STMonsterTurret& Place(glm::vec2 at) {
    return TurretTest::Place<STMonsterTurret>(GetParam().templateName, at);
  }
  size_t Objects() { return world.FindComponents<engine::Transform>(true).size(); }
  size_t Sounds() { return world.FindComponents<engine::AudioSource>(true).size(); }
};

TEST_P(EveryTurretTest, SensesTheHeroAndHurtsHim) {
  STMonsterTurret& turret = Place(GetParam().at);
  const int hp = HeroHp();
  EXPECT_TRUE(RunUntil([&] { return turret.playerInRange(); }, 1));
  EXPECT_TRUE(RunUntil([&] { return HeroHp() < hp; }, turret.m_shotDuration + 2));
  EXPECT_EQ(HeroHp(), hp - turret.m_bulletDamage);
}

TEST_P(EveryTurretTest, AWaveBringsItInPausedAndStartsIt) {
  STMonsterTurret& turret = Place(GetParam().at);
  engine::Object& waveObject = Spawn("waves/wave", {0, 0});
  auto& wave = *waveObject.GetComponent<STObjectTriggerMonster>();
  wave.m_key = "bring-in";
  wave.m_monsters = {&turret.object()};
  Frames(2);
  GameController::DoTrigger("bring-in", true);
  Frames(1);
  EXPECT_FALSE(turret.startBehaviour);
  ASSERT_TRUE(RunUntil([&] { return turret.object().activeSelf(); }, wave.m_readySpawnTime));
  // Shown with the hero in range, it fires nothing before it is started.
  for (int frame = 0; !turret.startBehaviour && frame < 600; ++frame) {
    EXPECT_EQ(turret.shotTimer(), 0);
    EXPECT_TRUE(Bullets().empty());
    Frames(1);
  }
  ASSERT_TRUE(RunUntil([&] { return turret.startBehaviour; }, wave.m_readySpawnTime + 0.5f));
  const int hp = HeroHp();
  EXPECT_TRUE(RunUntil([&] { return HeroHp() < hp; }, turret.m_shotDuration + 2));
}

TEST_P(EveryTurretTest, DiesToTheSwordAndLeavesNothingBehind) {
  Frames(2);
  const size_t objects = Objects(), sounds = Sounds();
  STMonsterTurret& turret = Place(GetParam().swordAt);
  turret.m_shotDuration = 100;  // no bullets still flying when it is gone
  engine::Ref<engine::Object> body = &turret.object();
  int swings = 0;
  while (body && !turret.isDead() && swings < 12) {
    Press("s");
    Run(0.4f);
    ++swings;
  }
  ASSERT_TRUE(body);
  EXPECT_TRUE(turret.isDead()) << swings << " swings";
  const float timer = turret.shotTimer();
  Run(0.3f);
  EXPECT_EQ(turret.shotTimer(), timer);  // dead, it no longer counts
  EXPECT_TRUE(body);                     // until its dead animation completes
  EXPECT_TRUE(RunUntil([&] { return !body; }, 3));
  Run(2);  // the sparks, the puff and the damage numbers fade
  EXPECT_EQ(Objects(), objects);
  EXPECT_EQ(Sounds(), sounds);
}

INSTANTIATE_TEST_SUITE_P(Turrets, EveryTurretTest, testing::ValuesIn(kRows),
                         [](const testing::TestParamInfo<Row>& info) { return info.param.name; });

TEST_F(TurretTest, PlinkyBlowsARingInWholeDegreeSteps) {
  struct Case {
    int bullets;
    std::vector<float> gaps;  // between successive bullets counter-clockwise from the first, the last closing
  };
  const Case cases[] = {
      {0, {}}, {3, {120, 120, 120}}, {4, {90, 90, 90, 90}}, {7, {51, 51, 51, 51, 51, 51, 54}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bullets);
    auto& plinky = Place<STMonsterPlinky>("monsters/plinky", {4, 0.56f});
    plinky.m_bulletPerShoot = c.bullets;
    plinky.m_firstShootDirection = {1, 0};
    ASSERT_TRUE(RunUntil([&] { return Attacking(plinky); }, plinky.m_shotDuration + 0.2f));
    EXPECT_EQ(Anim(plinky), "attack_1");
    ASSERT_TRUE(RunUntil([&] { return !Bullets().empty() || !Attacking(plinky); }, 2));
    for (STEnemyBullet* b : Bullets()) world.Destroy(b->object());  // some reach the ground at once
    Frames(1);
    plinky.Shoot();  // the same ring again, looked at before anything meets it
    std::vector<float> angles;
    for (STEnemyBullet* b : Bullets()) {
      angles.push_back(std::fmod(AngleDegrees(b->direction()) + 360, 360.0f));
      EXPECT_FLOAT_EQ(b->speed(), plinky.m_bulletSpeed);
    }
    ASSERT_EQ(angles.size(), c.gaps.size());
    std::sort(angles.begin(), angles.end());
    if (!angles.empty()) {
      EXPECT_NEAR(angles[0], 0, 0.01f);  // the first along its direction
    }
    for (size_t i = 0; i < angles.size(); ++i) {
      const float next = i + 1 < angles.size() ? angles[i + 1] : angles[0] + 360;
      EXPECT_NEAR(next - angles[i], c.gaps[i], 0.01f);
    }
    world.Destroy(plinky.object());
    for (STEnemyBullet* b : Bullets()) world.Destroy(b->object());
    Frames(2);
  }
}

TEST_F(TurretTest, TheShotTimerStandsStillDuringTheAttackAndWhileTheHeroIsAway) {
  auto& plinky = Place<STMonsterPlinky>("monsters/plinky", {4, 0.56f});
  plinky.m_bulletPerShoot = 0;  // nothing to dodge
  Run(1);
  EXPECT_NEAR(plinky.shotTimer(), 1, 0.05f);
  hero->transform().SetPosition(glm::vec2(-15, 0));  // he leaves: the timer stops where it is
  Frames(3);
  const float stopped = plinky.shotTimer();
  Run(2);
  EXPECT_EQ(plinky.shotTimer(), stopped);
  EXPECT_FALSE(Attacking(plinky));
  hero->transform().SetPosition(glm::vec2(0, 0));  // and resumes from there
  ASSERT_TRUE(RunUntil([&] { return Attacking(plinky); }, plinky.m_shotDuration));
  EXPECT_EQ(plinky.shotTimer(), 0);
  Run(0.3f);
  EXPECT_EQ(plinky.shotTimer(), 0);  // the attack animation plays
  ASSERT_TRUE(RunUntil([&] { return !Attacking(plinky); }, 2));
  EXPECT_EQ(Anim(plinky), "idle");
  EXPECT_TRUE(plinky.canAttack());  // he stayed: armed again
  Run(0.5f);
  EXPECT_NEAR(plinky.shotTimer(), 0.5f, 0.05f);
}

TEST_F(TurretTest, ScoutTurnsToAimAboveTheHeroAndFiresAlongTheAimItsAttackBeganWith) {
  auto& scout = Place<STMonsterScout>("monsters/scout", {4, 3});
  Run(1);
  const glm::vec2 aim = glm::normalize(HeroPosition() + glm::vec2(0, 1) - glm::vec2(4, 3));
  EXPECT_NEAR(glm::dot(scout.lookDirection(), aim), 1, 1e-4f);
  // Left and down: a small counter-clockwise turn from the left.
  EXPECT_NEAR(scout.spine->transform().rotation(), AngleFromLeft(aim), 0.1f);
  EXPECT_GT(scout.spine->transform().rotation(), 0);

  ASSERT_TRUE(RunUntil([&] { return Attacking(scout); }, scout.m_shotDuration));
  const glm::vec2 began = scout.lookDirection();
  const float rotation = scout.spine->transform().rotation();
  hero->transform().SetPosition(glm::vec2(-3, 0));  // he moves while it winds up
  ASSERT_TRUE(RunUntil([&] { return !Bullets().empty(); }, 1));
  EXPECT_EQ(scout.spine->transform().rotation(), rotation);
  const STEnemyBullet& bolt = *Bullets().front();
  EXPECT_NEAR(glm::dot(bolt.direction(), began), 1, 1e-5f);
  const glm::vec2 offset =
      glm::vec2(bolt.transform().position()) - glm::vec2(4, 3);  // a unit ahead, on its line
  EXPECT_NEAR(offset.x * began.y - offset.y * began.x, 0, 1e-3f);
  EXPECT_GE(glm::dot(offset, began), 1 - 1e-3f);
  EXPECT_LE(glm::dot(offset, began), 1 + 2 * scout.m_bulletSpeed / 60);
  EXPECT_EQ(bolt.object().parent(), scout.object().parent());
  EXPECT_EQ(bolt.GetComponent<STObjectDealDamage>()->m_damage, scout.m_bulletDamage);
}

}  // namespace
}  // namespace game

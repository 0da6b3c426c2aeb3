// The rolling rock on the real physics in the arena: it curls up and rolls at the hero, bounces off the
// wall, uncurls and rolls again while he stays; it notices nobody for a while after a roll; a hit can stop
// its roll; and it crumbles and is gone with its roll's sound.

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/audio/audio.h"
#include "game/core/audio/sound_manager.h"
#include "game/core/events/game_controller.h"
#include "game/monsters/rolling_rock.h"
#include "game/player/combat/combat_fixture.h"

namespace game {
namespace {

class RollingRockTest : public CombatTest {
 protected:
  STMonsterRockBaldur& Rock(glm::vec2 at, float facing = 1) {
    return *Spawn("monsters/rolling-rock", at, facing).GetComponent<STMonsterRockBaldur>();
  }
  static std::string Anim(STMonsterRockBaldur& rock) { return rock.spine->state().GetCurrent(0)->name(); }
  static glm::vec2 At(STMonsterRockBaldur& rock) { return rock.transform().position(); }
  int RollLoops() {
    int loops = 0;
    for (AudioHelper* sound : world.FindComponents<AudioHelper>()) {
      if (sound->m_source && sound->m_source->loop) ++loops;
    }
    return loops;
  }
};

TEST_F(RollingRockTest, CurlsRollsThroughTheHeroBouncesOffTheWallAndRollsAgainWhileHeStays) {
  int shakes = 0;
  GameController::shakeCameraEvent.Add([&] { ++shakes; });
  const int hp = HeroHp();
  STMonsterRockBaldur& rock = Rock({-4, 0}, -1);  // facing away; the hero stands in its range
  Frames(3);
  EXPECT_EQ(Anim(rock), "attack1");
  EXPECT_EQ(rock.direction(), 1);  // it turned to him
  EXPECT_FALSE(rock.canDetect());
  ASSERT_TRUE(RunUntil([&] { return Anim(rock) == "attack2"; }, 1));
  EXPECT_EQ(RollLoops(), 1);
  ASSERT_TRUE(RunUntil([&] { return HeroHp() < hp; }, 1.5f));
  EXPECT_EQ(HeroHp(), hp - 15);

  const int before = shakes;  // his own hurt may shake too
  ASSERT_TRUE(RunUntil([&] { return !rock.moving(); }, 2));
  EXPECT_GT(At(rock).x, kWallX - 1.2f);
  EXPECT_EQ(shakes, before + 1);
  EXPECT_EQ(rock.direction(), -1);
  EXPECT_EQ(RollLoops(), 0);
  float highest = 0, leftmost = At(rock).x;
  ASSERT_TRUE(RunUntil(
      [&] {
        highest = std::max(highest, At(rock).y);
        leftmost = std::min(leftmost, At(rock).x);
        return Anim(rock) == "attack3";
      },
      2));
  EXPECT_GT(highest, 0.3f);  // the bounce throws it back and up
  EXPECT_LT(leftmost, kWallX - 1.2f);
  ASSERT_TRUE(RunUntil([&] { return Anim(rock) != "attack3"; }, 1));
  EXPECT_EQ(Anim(rock), "attack1");  // he is still in range: it curls up at once
  EXPECT_EQ(rock.direction(), -1);
}

TEST_F(RollingRockTest, AfterARollItNoticesNobodyForItsDelayAndAHitCanStopItsRoll) {
  hero->transform().SetPosition(glm::vec2(-3, 0));
  STMonsterRockBaldur& rock = Rock({-7, 0});
  rock.hitStopAttack = true;
  ASSERT_TRUE(RunUntil([&] { return Anim(rock) == "attack2"; }, 1.5f));
  hero->transform().SetPosition(glm::vec2(-19, 0));  // he leaves its range, behind it
  Run(0.2f);
  Hit(rock.object(), 10);
  Run(0.1f);
  EXPECT_FALSE(rock.moving());
  ASSERT_TRUE(RunUntil([&] { return Anim(rock) == "attack3"; }, 1));  // it uncurls where it stopped
  ASSERT_TRUE(RunUntil([&] { return Anim(rock) == "idle"; }, 1));
  EXPECT_FALSE(rock.canDetect());
  Run(0.8f);
  EXPECT_FALSE(rock.canDetect());
  Run(0.3f);
  EXPECT_TRUE(rock.canDetect());  // a second after the roll ended
}

TEST_F(RollingRockTest, CrumblesUnderHitsAndIsGoneWithItsRollingSound) {
  STMonsterRockBaldur& rock = Rock({-4, 0});
  ASSERT_TRUE(RunUntil([&] { return Anim(rock) == "attack2"; }, 1));
  engine::Ref<engine::Object> rockObject = &rock.object();
  int hits = 0;
  while (!rock.isDead() && hits < 20) Hit(rock.object(), 10), ++hits, Frames(2);
  EXPECT_EQ(hits, 7);  // 70 hit points
  EXPECT_EQ(Anim(rock), "dead");
  EXPECT_FALSE(rock.m_body->activeSelf());
  EXPECT_EQ(RollLoops(), 0);
  EXPECT_TRUE(RunUntil([&] { return !rockObject; }, 2));
}

}  // namespace
}  // namespace game

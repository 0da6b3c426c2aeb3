// The scorpion, the thornspike and the soul scarecrow from their real templates, each brought in by a real
// wave: paused while it arrives, then it senses the hero and hurts him, dies to the hero's sword, and
// leaves nothing behind; destroyed in the middle of its attack, nothing of it runs on.

#include <gtest/gtest.h>

#include <string>

#include "game/core/audio/sound_manager.h"
#include "game/core/events/game_controller.h"
#include "game/level/triggers/spawner.h"
#include "game/player/combat/combat_fixture.h"

namespace game {
namespace {

struct Case {
  const char* name;
  float sensed;  ///< Seconds after its arrival within which it must have hurt the hero.
};

class StingersTest : public CombatTest, public ::testing::WithParamInterface<Case> {
 protected:
  /// The monster at x 3.5 facing the hero, hidden in a wave of its own until the key fires.
  STObjectMonster& BringIn() {
    engine::Object& monster = Spawn(std::string("monsters/") + GetParam().name, {3.5f, 0}, -1);
    engine::Object& waveObject = Spawn("waves/wave", {0, 0});
    auto& wave = *waveObject.GetComponent<STObjectTriggerMonster>();
    wave.m_key = "stingers-wave";
    wave.m_nextWaveKey = "stingers-cleared";
    wave.m_monsters = {&monster};
    Frames(2);
    GameController::DoTrigger("stingers-wave", true, nullptr);
    return *monster.GetComponent<STObjectMonster>();
  }
  int Loops() {
    int loops = 0;
    for (AudioHelper* sound : world.FindComponents<AudioHelper>()) {
      if (sound->m_source && sound->m_source->loop) ++loops;
    }
    return loops;
  }
  /// Swings the sword at it by the keys until it dies, stepping in when it is out of reach.
  bool Fight(STObjectMonster& monster, float seconds) {
    for (float t = 0; t < seconds && !monster.isDead(); t += 0.4f) {
      const float dx = monster.transform().position().x - HeroPosition().x;
      if (dx > 1.8f) {
        Hold("right");
        Run(0.1f);
        Release("right");
      }
      Press("s");
      Run(0.3f);
    }
    return monster.isDead();
  }
};

TEST_P(StingersTest, ArrivesPausedSensesAndHurtsTheHeroAndDiesToTheSwordLeavingNothing) {
  int cleared = 0;
  GameController::triggerEvent.Add([&](const std::string& key, bool, engine::Ref<engine::Object>) {
    if (key == "stingers-cleared") ++cleared;
  });
  STObjectMonster& monster = BringIn();
  engine::Ref<engine::Object> object = &monster.object();
  Run(0.5f);
  EXPECT_FALSE(monster.startBehaviour);  // still coming in through its portal
  const float x = monster.transform().position().x;
  const int hp = HeroHp();
  ASSERT_TRUE(RunUntil([&] { return monster.startBehaviour; }, 2));
  EXPECT_NEAR(monster.transform().position().x, x, 0.01f);  // it did nothing while paused
  EXPECT_EQ(HeroHp(), hp);

  ASSERT_TRUE(RunUntil([&] { return HeroHp() < hp; }, GetParam().sensed));
  Run(1);  // his immunity ends
  STGameController::UpdatePlayerHp(STGameModel::maxHp());
  ASSERT_TRUE(Fight(monster, 15));
  ASSERT_TRUE(RunUntil([&] { return !object; }, 3));
  EXPECT_EQ(cleared, 1);
  Run(0.5f);
  EXPECT_EQ(Loops(), 0);
}

TEST_P(StingersTest, DestroyedInTheMiddleOfItsAttackLeavesNothingRunning) {
  STObjectMonster& monster = BringIn();
  ASSERT_TRUE(RunUntil([&] { return monster.startBehaviour; }, 2.5f));
  const int hp = HeroHp();
  ASSERT_TRUE(RunUntil([&] { return HeroHp() < hp; }, GetParam().sensed));
  world.DestroyImmediate(monster.object());
  Run(3);  // its sting's switch-off, cooldowns and cycle would have come due: nothing logs an error
  EXPECT_EQ(Loops(), 0);
}

INSTANTIATE_TEST_SUITE_P(Monsters, StingersTest,
                         ::testing::Values(Case{"scorpion", 3}, Case{"thornspike", 3},
                                           Case{"soul-scarecrow", 3}),
                         [](const ::testing::TestParamInfo<Case>& info) {
                           std::string name = info.param.name;
                           for (char& c : name)
                             if (c == '-') c = '_';
                           return name;
                         });

}  // namespace
}  // namespace game

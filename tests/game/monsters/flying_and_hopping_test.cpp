// What every monster of the dark bat's, the kagoru's and the flame dragon's kind does alike, from their real
// templates in the arena with the real hero: each senses him and hurts him, a wave brings it in paused and
// starts it, and it dies to the real sword leaving nothing behind.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/audio/audio.h"
#include "game/core/events/game_controller.h"
#include "game/level/triggers/spawner.h"
#include "game/monsters/dark_bat.h"
#include "game/monsters/flame_dragon.h"
#include "game/monsters/kagoru.h"
#include "game/player/combat/combat_fixture.h"

namespace game {
namespace {

struct Row {
  const char* name;
  const char* templateName;
  glm::vec2 at;       ///< Where it is placed to sense and hurt the hero at the origin.
  float hurtSeconds;  ///< The longest it takes to hurt him.
  glm::vec2 swordAt;  ///< Where it stands in the sword's reach.
  /// It knows the hero is there.
  std::function<bool(STObjectMonster&)> sensed;
  /// Keeps it within the sword's reach for the death (called before its first frame).
  std::function<void(STObjectMonster&)> hold;
  /// A joey starts itself once it has landed from its leap, even while a wave brings it in.
  bool startsItself = false;
};

const Row kRows[] = {
    {"DarkBat",
     "monsters/dark-bat",
     {2, 4},
     9,
     {1.1f, 1.2f},
     [](STObjectMonster& m) { return static_cast<STMonsterDarkBat&>(m).awake(); },
     [](STObjectMonster& m) { static_cast<STMonsterDarkBat&>(m).UpdateActiveAreaSize(0.1f); }},
    {"Kagoru",
     "monsters/kagoru",
     {4, 0},
     6,
     {1.2f, 0},
     [](STObjectMonster& m) { return static_cast<STMonsterKagoruBase&>(m).lookAtPlayer(); },
     [](STObjectMonster& m) { static_cast<STMonsterKagoruParent&>(m).m_maxChildCount = 0; }},
    {"FlameDragon",
     "monsters/flame-dragon",
     {3, 4},
     9,
     {1.3f, 1.2f},
     [](STObjectMonster& m) { return static_cast<STMonsterFlameDragon&>(m).playerInRange(); },
     [](STObjectMonster& m) {
       static_cast<STMonsterFlameDragon&>(m).m_activeRange = 0.1f;
       m.canBeKnockback = false;  // a blow sends a flyer out of the sword's reach
     }},
    {"KagoruJoey",
     "monsters/kagoru-joey",
     {2.5f, 0},
     4,
     {1.2f, 0},
     [](STObjectMonster& m) { return static_cast<STMonsterKagoruBase&>(m).lookAtPlayer(); },
     [](STObjectMonster&) {},
     true},
};

class FlyingAndHoppingTest : public CombatTest, public testing::WithParamInterface<Row> {
 protected:
  STObjectMonster& Place(glm::vec2 at) {
    return *Spawn(GetParam().templateName, at).GetComponent<STObjectMonster>();
  }
  size_t Objects() { return world.FindComponents<engine::Transform>(true).size(); }
  size_t Sounds() { return world.FindComponents<engine::AudioSource>(true).size(); }
};

TEST_P(FlyingAndHoppingTest, SensesTheHeroAndHurtsHim) {
  const Row& row = GetParam();
  STObjectMonster& monster = Place(row.at);
  const int hp = HeroHp();
  EXPECT_TRUE(RunUntil([&] { return row.sensed(monster); }, 2));
  EXPECT_TRUE(RunUntil([&] { return HeroHp() < hp; }, row.hurtSeconds));
}

TEST_P(FlyingAndHoppingTest, AWaveBringsItInPausedAndStartsIt) {
  const Row& row = GetParam();
  STObjectMonster& monster = Place(row.at);
  engine::Object& waveObject = Spawn("waves/wave", {0, 0});
  auto& wave = *waveObject.GetComponent<STObjectTriggerMonster>();
  wave.m_key = "bring-in";
  wave.m_monsters = {&monster.object()};
  Frames(2);
  EXPECT_FALSE(monster.object().activeSelf());  // hidden until its key
  GameController::DoTrigger("bring-in", true);
  Frames(1);
  EXPECT_FALSE(monster.startBehaviour);
  Run(wave.m_readySpawnTime - 0.2f);
  EXPECT_TRUE(monster.object().activeSelf());
  if (!row.startsItself) {  // shown, still paused: it senses nothing
    EXPECT_FALSE(monster.startBehaviour);
    EXPECT_FALSE(row.sensed(monster));
  }
  ASSERT_TRUE(RunUntil([&] { return monster.startBehaviour; }, wave.m_readySpawnTime + 0.5f));
  const int hp = HeroHp();
  EXPECT_TRUE(RunUntil([&] { return row.sensed(monster); }, 2));
  EXPECT_TRUE(RunUntil([&] { return HeroHp() < hp; }, row.hurtSeconds));
}

TEST_P(FlyingAndHoppingTest, DiesToTheSwordAndLeavesNothingBehind) {
  const Row& row = GetParam();
  Frames(2);
  const size_t objects = Objects(), sounds = Sounds();
  STObjectMonster& monster = Place(row.swordAt);
  row.hold(monster);
  engine::Ref<engine::Object> body = &monster.object();
  int swings = 0;
  while (body && !monster.isDead() && swings < 12) {
    Press("s");
    Run(0.4f);
    ++swings;
  }
  ASSERT_TRUE(body);
  EXPECT_TRUE(monster.isDead()) << swings << " swings";
  EXPECT_TRUE(RunUntil([&] { return !body; }, 3));
  Run(2);  // the sparks, the puff and the damage numbers fade
  EXPECT_EQ(Objects(), objects);
  EXPECT_EQ(Sounds(), sounds);
}

INSTANTIATE_TEST_SUITE_P(Monsters, FlyingAndHoppingTest, testing::ValuesIn(kRows),
                         [](const testing::TestParamInfo<Row>& info) { return info.param.name; });

}  // namespace
}  // namespace game

// The plain walkers on the real physics in the arena: their walk along a ledge and back from the wall, the
// standing walker, the pause, contact damage through the hero's hit entry, the spore walker's blast and the
// wanderer's death and bounce.

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/audio/audio.h"
#include "game/core/audio/sound_manager.h"
#include "game/monsters/frame/loop_sound.h"
#include "game/monsters/sporespike.h"
#include "game/monsters/undead_wanderer.h"
#include "game/player/combat/combat_fixture.h"

namespace game {
namespace {

class PlainWalkerTest : public CombatTest {
 protected:
  STMonsterPlainWalker& Walker(const std::string& name, glm::vec2 at, float facing = 1) {
    return *Spawn("monsters/" + name, at, facing).GetComponent<STMonsterPlainWalker>();
  }
  /// The walk loops playing: each stays where its walk began.
  std::vector<AudioHelper*> Loops() {
    std::vector<AudioHelper*> loops;
    for (AudioHelper* sound : world.FindComponents<AudioHelper>()) {
      if (sound->m_source && sound->m_source->loop) loops.push_back(sound);
    }
    return loops;
  }
  static float X(const STMonsterPlainWalker& walker) { return walker.transform().position().x; }
};

TEST_F(PlainWalkerTest, BothWalkALedgeFromEdgeToEdgeAndTurnBeforeTheWall) {
  AddSolid("ledge", {-12, 4.5f}, {6, 1}, "ground");  // its top at y 5, from x -15 to -9
  for (const char* name : {"sporespike", "undead-wanderer"}) {
    STMonsterPlainWalker& onLedge = Walker(name, {-12, 5});
    hero->transform().SetPosition(glm::vec2(-18, 0));
    STMonsterPlainWalker& toWall = Walker(name, {6, 0});
    Frames(1);
    ASSERT_EQ(Loops().size(), 2u) << name;
    float lowest = 5, least = 0, most = -20, nearest = 0;
    for (int i = 0; i < 12 * 60; ++i) {
      Frames(1);
      lowest = std::min(lowest, onLedge.transform().position().y);
      least = std::min(least, X(onLedge));
      most = std::max(most, X(onLedge));
      nearest = std::max(nearest, X(toWall));
    }
    EXPECT_GT(lowest, 4.9f) << name;
    EXPECT_LT(least, -13.9f) << name;
    EXPECT_GT(most, -10.1f) << name;
    EXPECT_LT(nearest, 8 - 0.3f) << name;  // the wall's face is at x 8
    EXPECT_GT(nearest, 7) << name;
    std::vector<float> loopsAt;
    for (AudioHelper* loop : Loops()) loopsAt.push_back(loop->transform().position().x);
    std::sort(loopsAt.begin(), loopsAt.end());
    EXPECT_EQ(loopsAt, (std::vector<float>{-12, 6})) << name;
    world.DestroyImmediate(onLedge.object());
    world.DestroyImmediate(toWall.object());
    Frames(1);
    EXPECT_TRUE(Loops().empty()) << name;  // a walker takes its loop with it
  }
}

TEST_F(PlainWalkerTest, AStandingWalkerPlaysNoLoopAndStillTurnsWhileAWallIsAhead) {
  // A corridor just wider than the wanderer's wall sensors reach: a wall ahead whichever way it faces.
  AddSolid("left", {-12.9f, 1}, {1, 2}, "wall");
  AddSolid("right", {-11, 1}, {1, 2}, "wall");
  STMonsterPlainWalker& walker = Walker("undead-wanderer", {-12, 0});
  walker.m_moveSpeed = 0;
  int turns = 0, facing = walker.direction();
  for (int i = 0; i < 30; ++i) {
    Frames(1);
    if (walker.direction() != facing) ++turns, facing = walker.direction();
  }
  EXPECT_TRUE(Loops().empty());
  EXPECT_NEAR(X(walker), -12, 0.01f);
  EXPECT_GE(turns, 10);  // each step in which a wall is ahead
}

TEST_F(PlainWalkerTest, APausedWalkerWalksInPlaceUntilStarted) {
  hero->transform().SetPosition(glm::vec2(-18, 0));
  STMonsterPlainWalker& walker = Walker("sporespike", {0, 0});
  walker.PauseBehaviour();
  Run(1);
  EXPECT_NEAR(X(walker), 0, 0.01f);
  EXPECT_EQ(walker.spine->state().GetCurrent(0)->name(), "walk");
  walker.StartBehaviour();
  Run(1);
  EXPECT_NEAR(X(walker), 1.5f, 0.1f);
}

TEST_F(PlainWalkerTest, WalkingIntoTheHeroHurtsHimByTheBodyDamage) {
  for (const char* name : {"sporespike", "undead-wanderer"}) {
    hero->transform().SetPosition(glm::vec2(0, 0));
    STGameController::UpdatePlayerImmunity(false, false);
    const int hp = HeroHp();
    STMonsterPlainWalker& walker = Walker(name, {-3, 0});
    ASSERT_TRUE(RunUntil([&] { return HeroHp() < hp; }, 3)) << name;
    EXPECT_EQ(HeroHp(), hp - walker.m_bodyDamageDealer->m_damage) << name;
    world.DestroyImmediate(walker.object());
    Run(2);  // the immunity ends
  }
}

TEST_F(PlainWalkerTest, TheSporeWalkerSwellsIntoABlastThatHurtsMoreThanItsTouch) {
  STMonsterSporespike& spore = *Walker("sporespike", {1.5f, 0}).object().GetComponent<STMonsterSporespike>();
  Frames(1);
  const glm::vec3 scale = spore.transform().localScale();
  const int touch = spore.m_bodyDamageDealer->m_damage;
  const int hp = HeroHp();
  spore.canBeKnockback = false;  // the killing hit would throw the corpse away
  Hit(spore.object(), 1000);
  Run(0.2f);
  EXPECT_FALSE(spore.m_explodeCollider->enabled());
  EXPECT_EQ(HeroHp(), hp);  // not touching yet

  ASSERT_TRUE(RunUntil([&] { return spore.m_explodeCollider->enabled(); }, 0.5f));
  EXPECT_GT(spore.m_bodyDamageDealer->m_damage, touch);
  EXPECT_FALSE(spore.m_boxHitter->enabled());
  Run(0.8f);  // the blast's growth, and the hit-stop when it reaches the hero
  EXPECT_NEAR(spore.transform().localScale().y, scale.y * spore.m_explodeRadius, 1e-3f);
  EXPECT_NEAR(spore.currentExplodeRadius(), spore.m_explodeRadius, 1e-4f);
  EXPECT_TRUE(spore.m_boxHitter->enabled());
  EXPECT_EQ(HeroHp(), hp - spore.m_bodyDamageDealer->m_damage);  // the blast reached him

  ASSERT_TRUE(RunUntil([&] { return !spore.m_explodeCollider->enabled(); }, 0.5f));  // "end"
  engine::Ref<engine::Object> gone = &spore.object();
  EXPECT_TRUE(RunUntil([&] { return !gone; }, 0.5f));
}

TEST_F(PlainWalkerTest, TheWandererLosesItsTouchAtDeathAndSpringPadsThrowIt) {
  hero->transform().SetPosition(glm::vec2(-18, 0));
  STMonsterPlainWalker& wanderer = Walker("undead-wanderer", {0, 0});
  Frames(1);
  wanderer.object().SendMessage("OnBounce", std::any(glm::vec2(0, 12)), true);
  EXPECT_FLOAT_EQ(wanderer.GetComponent<engine::Rigidbody>()->velocity().y, 12);
  Run(1.5f);
  Hit(wanderer.object(), 1000);
  EXPECT_FALSE(wanderer.m_bodyDamageDealer->object().activeSelf());
  Frames(1);
  EXPECT_TRUE(Loops().empty());
  engine::Ref<engine::Object> gone = &wanderer.object();
  EXPECT_TRUE(RunUntil([&] { return !gone; }, 2));
}

TEST_F(PlainWalkerTest, ALoopStoppedAndStartedInOneStepPlays) {
  STMonsterPlainWalker& walker = Walker("sporespike", {-12, 0});
  Frames(1);
  LoopSound loop;
  loop.Play(walker, walker.m_audioWalk);
  loop.Restart(walker, walker.m_audioWalk);
  EXPECT_TRUE(loop.held());
  Frames(1);
  EXPECT_TRUE(loop.held());
  loop.Stop();
  EXPECT_FALSE(loop.held());
}

}  // namespace
}  // namespace game

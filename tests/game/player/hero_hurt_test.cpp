// The hero hurt, blinking, dying, revived and finishing, on the real template; and the view's time effects.

#include <gtest/gtest.h>

#include "engine/scene/time.h"
#include "game/player/arena_fixture.h"

namespace game {
namespace {

// Hits the hero from a chosen point and follows what comes after through the state, the hit
// points, the immunity flag and the animator. A hit that is survived leads to Hurt, then to Other
// with a blinking, immune hero, and last to a hero that can be hit again; a lethal one leads to
// Lock until the revival. Because a hit during immunity is ignored, tests that need a second one
// either wait the immunity out or switch it off first.
class HeroHurtTest : public ArenaTest {
 protected:
  void SetUp() override {
    ArenaTest::SetUp();
    Run(0.2f);
  }
  bool Blinking() const { return Stats().m_animator->GetBool("IsBlink"); }
};

TEST_F(HeroHurtTest, AHitPushesTheHeroAwayFromTheAttackerUpAndSideways) {
  struct Case {
    const char* name;
    glm::vec2 from;
    float side;  // the push's sign
  };
  // An attacker straight above gives no side to flee to; the expected push is then to the left.
  for (const Case c : {Case{"from the right", {1, 1}, -1}, Case{"from the left", {-1, 1}, 1},
                       Case{"from straight above", {0, 3}, -1}}) {
    SCOPED_TRACE(c.name);
    // The previous case's push has moved the hero, so each case starts again from the same spot.
    hero->transform().SetPosition(glm::vec3(0, 0, 0));
    Run(0.1f);
    HitHero(10, c.from);
    EXPECT_EQ(State(), STPlayerState::Hurt);
    // The push does not come in the same moment as the hit, so the test waits for the speed to
    // show.
    ASSERT_TRUE(RunUntil([&] { return std::abs(HeroVelocity().x) > 5; }, 1));
    EXPECT_EQ(HeroVelocity().x > 0 ? 1 : -1, c.side);
    EXPECT_GT(HeroVelocity().y, 0);
    // The next case's hit would be ignored if immunity were still on.
    ASSERT_TRUE(RunUntil([&] { return !STGameModel::immunity; }, 4));
  }
}

TEST_F(HeroHurtTest, AfterTheHurtTheHeroBlinksImmuneThenTakesHitsAgain) {
  const int full = STGameModel::m_hp;
  HitHero(30, glm::vec2(2, 1));
  EXPECT_EQ(STGameModel::m_hp, full - 30);
  EXPECT_TRUE(STGameModel::immunity);
  ASSERT_TRUE(RunUntil([&] { return State() == STPlayerState::Other; }, 2));
  Frames(2);
  EXPECT_TRUE(Blinking());
  HitHero(30, glm::vec2(2, 1));  // ignored while immune
  EXPECT_EQ(STGameModel::m_hp, full - 30);
  Run(1.3f);
  EXPECT_TRUE(STGameModel::immunity);
  // Together with the check before it, this bounds the blink: still immune after 1.3 s, vulnerable
  // within the next 0.5 s.
  ASSERT_TRUE(RunUntil([&] { return !STGameModel::immunity; }, 0.5f));
  EXPECT_FALSE(Blinking());
  HitHero(30, glm::vec2(2, 1));
  EXPECT_EQ(STGameModel::m_hp, full - 60);
}

TEST_F(HeroHurtTest, AHitWhoseAttackerIsGoneStillCountsButPushesNobody) {
  const int full = STGameModel::m_hp;
  HitHero(25, glm::vec2(2, 1));
  // Removes the attacker after the hit has counted but before the push, which then has no position
  // to push away from.
  world.DestroyImmediate(*world.Find("attacker"));
  ASSERT_TRUE(RunUntil([&] { return State() == STPlayerState::Other; }, 2));
  EXPECT_EQ(STGameModel::m_hp, full - 25);
  EXPECT_NEAR(HeroPosition().x, 0, 0.05f);
}

TEST_F(HeroHurtTest, ALethalHitLocksTheHeroDeadAndImmune) {
  HitHero(STGameModel::m_hp + 50, glm::vec2(2, 1));
  EXPECT_EQ(State(), STPlayerState::Lock);
  Run(0.3f);
  EXPECT_EQ(AnimatorState(), "Dead");
  EXPECT_TRUE(STGameModel::immunity);
  Hold("right");
  Press("space");
  Press("s");
  Run(0.3f);
  EXPECT_EQ(State(), STPlayerState::Lock);
  EXPECT_NEAR(HeroVelocity().x, 0, 0.01f);
}

TEST_F(HeroHurtTest, ALethalHitWhileHurtStillKills) {
  HitHero(10, glm::vec2(2, 1));
  ASSERT_EQ(State(), STPlayerState::Hurt);
  STGameController::UpdatePlayerImmunity(false, false);  // lava switches immunity off
  // Reads the hit points left after the first hit, so this one takes exactly the rest and brings
  // them to zero.
  HitHero(STGameModel::m_hp, glm::vec2(2, 1));
  EXPECT_EQ(State(), STPlayerState::Lock);
  EXPECT_TRUE(Stats().m_animator->GetBool("IsDead"));
}

TEST_F(HeroHurtTest, TheEndOfTheDeathAnimationRevivesTheHeroAtTheCheckpoint) {
  MainModel::totalHeart = 2;
  MainModel::levelResult.emplace();
  // Far enough from the start at x 0 that standing at x -3 later can only mean the checkpoint was
  // used.
  MainModel::gameInfo->savePoint = glm::vec2(-3, 1);
  HitHero(STGameModel::m_hp, glm::vec2(2, 1));
  // The death animation ends: a heart is spent; the camera, then the heart fly in.
  bool revival = false;
  GameController::updateRevivalCameraEvent.Add([&](glm::vec3) { revival = true; });
  ASSERT_TRUE(RunUntil([&] { return revival; }, 3));
  EXPECT_EQ(MainModel::totalHeart, 1);
  // The test makes these two calls itself instead of waiting for the heart to fly in.
  GameController::BuffHeart();
  GameController::DoRevival();
  EXPECT_EQ(State(), STPlayerState::Other);
  EXPECT_EQ(STGameModel::m_hp, STGameModel::m_maxHpByUpgrade);
  Frames(2);
  EXPECT_TRUE(Blinking());
  EXPECT_NEAR(HeroPosition().x, -3, 0.05f);
  HitHero(30, glm::vec2(2, 1));
  EXPECT_EQ(STGameModel::m_hp, STGameModel::m_maxHpByUpgrade);  // immune while blinking
  // The checkpoint is 1 above the ground, so the hero drops first and the run is tried from the
  // floor.
  ASSERT_TRUE(RunUntil([&] { return hero->grounded(); }, 2));
  Hold("right");
  Run(0.3f);
  EXPECT_GT(HeroVelocity().x, 0);  // the controls are back
  ASSERT_TRUE(RunUntil([&] { return !STGameModel::immunity; }, 2));
}

TEST_F(HeroHurtTest, AtTheFinishTheHeroStopsLandsAndCelebratesForGood) {
  Hold("right");
  Press("space");
  Run(0.1f);
  // Comes in mid-jump with right still held, so the hero has to lose its sideways speed and land
  // before Finish plays.
  GameController::Finish(glm::vec3(0), glm::vec3(5, 0, 0));
  EXPECT_EQ(State(), STPlayerState::Lock);
  ASSERT_TRUE(RunUntil([&] { return AnimatorState() == "Finish"; }, 2));
  EXPECT_TRUE(hero->grounded());
  EXPECT_EQ(HeroVelocity().x, 0);
  HitHero(30, glm::vec2(2, 1));
  Run(1);
  EXPECT_EQ(State(), STPlayerState::Lock);
  EXPECT_EQ(AnimatorState(), "Finish");
}

TEST_F(HeroHurtTest, TheHitStopFreezesTimeForAThirdOfASecondOfRealTime) {
  HitHero(10, glm::vec2(2, 1));
  ASSERT_TRUE(RunUntil([&] { return engine::Time::timeScale() == 0; }, 0.5f));
  // Game time stands still here, yet the stop runs on: 0.25 s is short of a third of a second, and
  // 0.25 + 0.15 = 0.4 s is past it.
  Run(0.25f);
  EXPECT_EQ(engine::Time::timeScale(), 0);
  Run(0.15f);
  EXPECT_EQ(engine::Time::timeScale(), 1);
}

TEST_F(HeroHurtTest, DyingDuringAHitStopGivesTimeBack) {
  HitHero(10, glm::vec2(2, 1));
  ASSERT_TRUE(RunUntil([&] { return engine::Time::timeScale() == 0; }, 0.5f));
  // Without this the second hit would be ignored, as the first one left the hero immune.
  STGameController::UpdatePlayerImmunity(false, false);
  HitHero(STGameModel::m_hp, glm::vec2(2, 1));
  ASSERT_TRUE(RunUntil([&] { return AnimatorState() == "Dead"; }, 1));
  EXPECT_EQ(engine::Time::timeScale(), 1);
}

TEST_F(HeroHurtTest, TimeEffectsNeverWriteBehindThePausePanel) {
  MainModel::paused = true;
  engine::Time::SetTimeScale(0);  // the pause panel
  hero->object().SendMessage("OnDashContinue");
  // Long enough for the slow motion to run out, as the second half shows, so neither its start nor
  // its end may touch the paused scale.
  Run(0.6f);
  EXPECT_EQ(engine::Time::timeScale(), 0);
  MainModel::paused = false;
  engine::Time::SetTimeScale(1);
  hero->object().SendMessage("OnDashContinue");
  EXPECT_EQ(engine::Time::timeScale(), STPlayerView::kSlowMotionDashScale);
  Run(0.6f);
  EXPECT_EQ(engine::Time::timeScale(), 1);
}

}  // namespace
}  // namespace game

// The hero's movement on the real template: running, turning, jumps with their grace, walls and the dash.

#include <gtest/gtest.h>

#include <algorithm>

#include "game/player/arena_fixture.h"

namespace game {
namespace {

class HeroMovementTest : public ArenaTest {
 protected:
  /// The highest the hero's feet get within the time.
  float Peak(float seconds) {
    float top = HeroPosition().y;
    for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
      Frames(1);
      top = std::max(top, HeroPosition().y);
    }
    return top;
  }
  int JumpIndex() const { return Stats().m_animator->GetInt("JumpIndex"); }
  /// A ledge whose top is at y 4 and whose right end is at x -1.
  void StandOnLedge() {
    AddSolid("ledge", {-4, 3.5f}, {6, 1}, "ground");
    hero->transform().SetPosition(glm::vec3(-1.6f, 4, 0));
    Run(0.3f);
    ASSERT_TRUE(hero->grounded());
  }
};

TEST_F(HeroMovementTest, StandsOnTheGroundWithTheSword) {
  Run(0.5f);
  EXPECT_TRUE(hero->grounded());
  EXPECT_NEAR(HeroPosition().y, 0, 0.05f);
  EXPECT_EQ(HeroWeapon().skin, "w1");
  EXPECT_EQ(State(), STPlayerState::Other);
  EXPECT_EQ(AnimatorState(), "Idle");
}

TEST_F(HeroMovementTest, RunsAtFullSpeedAndStopsAtOnce) {
  Hold("right");
  Run(0.5f);
  EXPECT_NEAR(HeroVelocity().x, hero->m_moveSpeed, 0.01f);
  EXPECT_NEAR(HeroPosition().x, hero->m_moveSpeed * 0.5f, 0.4f);
  EXPECT_EQ(AnimatorState(), "Run");
  EXPECT_TRUE(Stats().isMove);
  Release("right");
  Frames(2);
  EXPECT_EQ(HeroVelocity().x, 0);
  const float stopped = HeroPosition().x;
  Run(0.3f);
  EXPECT_EQ(HeroPosition().x, stopped);
  EXPECT_EQ(AnimatorState(), "Idle");
}

TEST_F(HeroMovementTest, TurnsAtOnceFromStandingButAfterTheSkidWhileRunning) {
  Hold("left");
  Frames(1);
  EXPECT_EQ(hero->facing(), -1);  // from standing: at once
  Run(0.4f);
  Release("left");
  Hold("right");
  Frames(2);
  EXPECT_EQ(hero->facing(), -1);  // running: the skid plays first
  EXPECT_EQ(AnimatorState(), "Run-Flip");
  EXPECT_GT(HeroVelocity().x, 0);  // the speed turns at once, for exact control
  ASSERT_TRUE(RunUntil([&] { return hero->facing() == 1; }, 0.5f));
  EXPECT_EQ(AnimatorState(), "Run");
}

TEST_F(HeroMovementTest, AJumpRisesThreeToFourUnitsAndTheAirJumpAsMuchAgain) {
  Press("space");
  EXPECT_EQ(JumpIndex(), 0);
  const float first = Peak(0.6f);
  EXPECT_GE(first, 3.0f);
  EXPECT_LE(first, 3.8f);
  EXPECT_EQ(AnimatorState(), "Fall");
  Press("space");
  EXPECT_EQ(JumpIndex(), 1);
  const float from = HeroPosition().y;
  const float second = Peak(0.6f);
  EXPECT_NEAR(second - from, first, 0.3f);
  // No third jump until the hero lands.
  Press("space");
  EXPECT_LT(HeroVelocity().y, 0);
  ASSERT_TRUE(RunUntil([&] { return hero->grounded(); }));
  Run(0.2f);
  Press("space");
  EXPECT_GT(HeroVelocity().y, 0);
}

TEST_F(HeroMovementTest, JumpGraceAfterAnEdgeGivesAGroundJumpThenOnlyTheAirJump) {
  struct Case {
    float after;  // seconds after the feet leave the ledge
    int index;    // the jump it gives
    int airLeft;  // air jumps left after it
  };
  for (const Case c : {Case{0.0f, 0, 1}, Case{0.25f, 1, 0}}) {
    SCOPED_TRACE(c.after);
    StandOnLedge();
    Hold("right");
    ASSERT_TRUE(RunUntil([&] { return !hero->grounded(); }, 1));
    Release("right");
    Run(c.after);
    Press("space");
    EXPECT_EQ(JumpIndex(), c.index);
    EXPECT_EQ(hero->airJumps(), c.airLeft);
    EXPECT_GT(HeroVelocity().y, 10);
    Run(1.5f);
  }
}

TEST_F(HeroMovementTest, ASecondGroundJumpWhileTheFeetStillTouchIsRefused) {
  hero->OnJump();
  Stats().m_animator->SetInt("JumpIndex", 7);
  hero->OnJump();  // the same frame: still on the ground, so neither a ground jump nor the air jump
  EXPECT_EQ(JumpIndex(), 7);
  EXPECT_EQ(hero->airJumps(), 1);
}

TEST_F(HeroMovementTest, ClingsToAWallOnTheWayDownSlidesSlowlyAndJumpsAway) {
  hero->transform().SetPosition(glm::vec3(kWallX - 2, 0, 0));
  Run(0.2f);
  Hold("right");
  Press("space");
  // Rising along the wall never clings.
  Run(0.15f);
  EXPECT_FALSE(hero->onWall());
  ASSERT_TRUE(RunUntil([&] { return hero->onWall(); }, 1));
  EXPECT_EQ(HeroVelocity().x, 0);
  Run(0.1f);
  EXPECT_EQ(AnimatorState(), "Slide");
  EXPECT_EQ(hero->facing(), -1);  // back to the wall
  // The slide is slowed at first: far below a free fall's speed.
  EXPECT_GT(HeroVelocity().y, -5);
  EXPECT_EQ(hero->airJumps(), 1);

  Press("space");
  EXPECT_EQ(JumpIndex(), 0);
  Frames(2);
  EXPECT_LT(HeroVelocity().x, -5);  // pushed away from the wall, right still held
  EXPECT_GT(HeroVelocity().y, 0);
  // With right held the push bends the hero back toward the wall.
  Run(0.5f);
  EXPECT_LT(HeroPosition().x, kWallX - 0.5f);
}

TEST_F(HeroMovementTest, AWallJumpWithNoDirectionPushesOffGently) {
  hero->transform().SetPosition(glm::vec3(kWallX - 2, 0, 0));
  Run(0.2f);
  Hold("right");
  Press("space");
  ASSERT_TRUE(RunUntil([&] { return hero->onWall(); }, 1));
  Release("right");
  Frames(3);
  EXPECT_TRUE(hero->onWall());  // no input: the hero stays on the wall it was on
  Press("space");
  Frames(2);
  EXPECT_NEAR(HeroVelocity().x, -hero->m_wallBreakStrength, 2);
}

TEST_F(HeroMovementTest, AWallJumpWhoseDirectionIsLetGoWithTheJumpStillPushesOff) {
  hero->transform().SetPosition(glm::vec3(kWallX - 2, 0, 0));
  Run(0.2f);
  Hold("right");
  Press("space");
  ASSERT_TRUE(RunUntil([&] { return hero->onWall(); }, 1));
  Release("right");
  Press("space");  // released in the jump's own frame
  Run(0.3f);
  EXPECT_LT(HeroPosition().x, kWallX - 2);
}

TEST_F(HeroMovementTest, DashesAFixedDistanceLevelThenWaitsForTheCooldown) {
  Press("d");
  EXPECT_EQ(State(), STPlayerState::Other);  // no dash before the orb grants it
  hero->OnActivateDash(true);
  const float from = HeroPosition().x;
  Press("d");
  EXPECT_EQ(State(), STPlayerState::Dash);
  EXPECT_EQ(AnimatorState(), "Dash");
  ASSERT_TRUE(RunUntil([&] { return State() == STPlayerState::Other; }, 1));
  EXPECT_NEAR(HeroPosition().x - from, hero->m_dashSpeed * hero->m_dashTimeDuration, 0.8f);
  EXPECT_NEAR(HeroPosition().y, 0, 0.05f);
  Press("d");
  EXPECT_EQ(State(), STPlayerState::Other);  // the ground cooldown
  Run(hero->m_dashTimeIdle);
  Press("d");
  EXPECT_EQ(State(), STPlayerState::Dash);
}

TEST_F(HeroMovementTest, OneAirDashAHoldsItsHeightAndRefillsTheAirJump) {
  hero->OnActivateDash(true);
  Press("space");
  Run(0.2f);
  Press("space");  // the air jump
  Run(0.2f);
  EXPECT_EQ(hero->airJumps(), 0);
  const float height = HeroPosition().y;
  Press("d");
  ASSERT_EQ(State(), STPlayerState::Dash);
  Run(0.15f);
  EXPECT_GE(HeroPosition().y, height - 0.05f);
  ASSERT_TRUE(RunUntil([&] { return State() == STPlayerState::Other; }, 1));
  EXPECT_EQ(hero->airJumps(), 1);  // a full dash gives the air jump back
  Press("d");
  EXPECT_EQ(State(), STPlayerState::Other);  // one dash an airtime
}

TEST_F(HeroMovementTest, AnIgnoreWindowOfNoLengthEndsTheRunningOne) {
  hero->IgnoreVelocity(5);
  EXPECT_TRUE(hero->ignoringVelocity());
  hero->IgnoreVelocity(0);
  EXPECT_FALSE(hero->ignoringVelocity());
  Hold("right");
  Run(0.2f);
  EXPECT_GT(HeroVelocity().x, 0);  // the hero moves again
}

TEST_F(HeroMovementTest, ASpringBounceHoldsUntilADirectionIsHeld) {
  hero->object().SendMessage("OnBounce", std::any(glm::vec2(6, 20)));
  Run(0.2f);
  EXPECT_NEAR(HeroVelocity().x, 6, 0.01f);  // no input overwrites the bounce
  Hold("left");
  Frames(3);
  EXPECT_LT(HeroVelocity().x, 0);
}

}  // namespace
}  // namespace game

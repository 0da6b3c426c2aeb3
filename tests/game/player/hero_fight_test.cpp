// The hero's fight on the real template with the sword: swings that strike once, buffered attacks, combos,
// the charge, the hover of an air attack and the bounce off a struck wall.

#include <gtest/gtest.h>

#include "engine/scene/time.h"
#include "game/core/state/stat_upgrades.h"
#include "game/player/arena_fixture.h"

namespace game {
namespace {

// Feeds key presses to the hero and reads the outcome from its state, the targets' hit points, the
// spawned effects and the time scale. A press moves the state to Fight, the swing turns the
// weapon's trigger on for a while, and the return to Other ends the fight, which most waits look
// for through FightOver(). The attack counter hangs on the weapon held at set-up. Tests that need
// a combo or a charge rewrite that weapon's tables before their first press.
class HeroFightTest : public ArenaTest {
 protected:
  void SetUp() override {
    ArenaTest::SetUp();
    HeroWeapon().fightEvent.Add([this] { ++attacks; });
  }
  bool FightOver() const { return State() == STPlayerState::Other; }
  engine::Object* HitArea() const {
    return HeroWeapon().enemyAttackArea->object().life() ? &HeroWeapon().enemyAttackArea->object() : nullptr;
  }
  int Count(std::string_view name) const {
    int n = 0;
    // Looks only at the level's direct children and skips inactive ones, so an effect has to be
    // counted while it still shows.
    for (const auto& child : level->children()) n += child->name() == name && child->activeInHierarchy();
    return n;
  }
  /// Makes the sword a three-step combo (its own steps' damages 10, 20, 30).
  void MakeCombo(bool forward) {
    Weapon& w = HeroWeapon();
    w.weaponCombos.clear();
    for (int damage : {10, 20, 30})
      w.weaponCombos.push_back({"attack", "attack-air", damage, w.enemyAttackArea});
    w.isComboFoward = forward;
  }
  /// Makes the sword charge through three levels of 0.2 s each (damages 10, 20, 30).
  void MakeCharge() {
    Weapon& w = HeroWeapon();
    w.hasStrain = true;
    w.weaponSkills.clear();
    for (int damage : {10, 20, 30}) w.weaponSkills.push_back({"attack", "attack-air", 0.2f, damage});
    w.strainFullEvent.Add([this] { ++fullCharges; });
  }

  int attacks = 0;
  int fullCharges = 0;
};

TEST_F(HeroFightTest, AttacksAreCriticalSixTimesInAHundredAndDealTheirDamageWithTheSkinsBonus) {
  Weapon& w = HeroWeapon();
  w.skinDamage = 1;
  int criticals = 0;
  const int rolls = 5000;
  for (int i = 0; i < rolls; ++i) {
    const auto record = w.attackData();
    // Plain damage is 20 and critical 35, as the swing test shows; the skin's bonus of 1 makes
    // them 21 and 36.
    EXPECT_EQ(record->damage, record->critical ? 36 : 21);
    EXPECT_EQ(record->attacker.get(), &hero->transform());
    criticals += record->critical;
  }
  // About 300 of the 5000 rolls should be critical; the tolerance accepts roughly 240 to 360, over
  // three standard deviations either way, so chance rarely fails the test.
  EXPECT_NEAR(criticals / static_cast<float>(rolls), 0.06f, 0.012f);
}

TEST_F(HeroFightTest, ASwingStrikesWhatIsInFrontOnceAndEndsTheFight) {
  STObjectInteractive& front = AddTarget(1.2f);
  STObjectInteractive& behind = AddTarget(-1.5f);
  EXPECT_FALSE(HitArea()->activeSelf());  // the weapon's trigger is on only during a swing
  Press("s");
  EXPECT_EQ(State(), STPlayerState::Fight);
  EXPECT_EQ(attacks, 1);
  bool areaSeen = false;
  ASSERT_TRUE(RunUntil(
      [&] {
        // Remembers the trigger across frames, because it is off again once the fight is over.
        areaSeen |= HitArea()->activeSelf();
        return FightOver();
      },
      1));
  EXPECT_TRUE(areaSeen);
  EXPECT_FALSE(HitArea()->activeSelf());
  const float taken = 1000 - front.currentHP();
  EXPECT_TRUE(taken == 20 || taken == 35) << taken;  // one strike, normal or critical
  EXPECT_EQ(behind.currentHP(), 1000);
  // The effect's name depends on the critical roll, so the sum holds for both outcomes.
  EXPECT_EQ(Count("strike") + Count("strike-critical"), 1);  // the beat's effect
  Run(0.3f);
  EXPECT_EQ(AnimatorState(), "Idle");
}

TEST_F(HeroFightTest, APressDuringASwingBuffersExactlyOneMoreAttack) {
  Press("s");
  Run(0.1f);
  Press("s");
  Press("s");
  ASSERT_TRUE(RunUntil([&] { return FightOver(); }, 2));
  // Three presses give two attacks. The wait did not see Other between them, or it would have
  // ended with a count of 1.
  EXPECT_EQ(attacks, 2);
}

TEST_F(HeroFightTest, AComboStepsOnWrapsAndStartsOverAfterAPause) {
  MakeCombo(false);
  std::vector<int> steps;
  for (int i = 0; i < 4; ++i) {
    Press("s");
    steps.push_back(HeroWeapon().comboIndex);
    ASSERT_TRUE(RunUntil([&] { return FightOver(); }, 1));
  }
  EXPECT_EQ(steps, (std::vector<int>{0, 1, 2, 0}));
  Run(hero->m_timeSaveCombo + 0.1f);
  Press("s");
  // The fourth press above was step 0, so without the pause this one would be step 1.
  EXPECT_EQ(HeroWeapon().comboIndex, 0);
}

TEST_F(HeroFightTest, AForwardComboLungesOnlyOnItsLaterStepsAndTheLastStepTakesNoBuffer) {
  MakeCombo(true);
  std::vector<float> lunges;
  for (int i = 0; i < 3; ++i) {
    const float from = HeroPosition().x;
    Press("s");
    if (i == 2) Press("s");  // dropped: nothing follows the last step
    ASSERT_TRUE(RunUntil([&] { return FightOver(); }, 1));
    lunges.push_back(HeroPosition().x - from);
  }
  EXPECT_NEAR(lunges[0], 0, 0.05f);
  EXPECT_GT(lunges[1], 0.5f);
  EXPECT_GT(lunges[2], 0.5f);
  // A buffered press on the last step would have made this 4.
  EXPECT_EQ(attacks, 3);
}

TEST_F(HeroFightTest, HoldingChargesThroughTheLevelsAndReleasingStrikesWithTheLast) {
  MakeCharge();
  STObjectInteractive& front = AddTarget(1.2f);
  Hold("s");
  Run(0.1f);
  EXPECT_EQ(State(), STPlayerState::Fight);
  EXPECT_TRUE(HeroWeapon().straining);
  EXPECT_EQ(attacks, 0);
  Hold("right");
  Run(0.2f);
  EXPECT_EQ(HeroVelocity().x, 0);  // no running while charging
  Release("right");
  Run(0.4f);
  // The key was held for 0.1 + 0.2 + 0.4 = 0.7 s, past the 0.6 s of three levels, so the index
  // rests on the last one.
  EXPECT_EQ(HeroWeapon().strainIndex, 2);
  EXPECT_EQ(fullCharges, 1);
  Release("s");
  Frames(1);
  EXPECT_EQ(attacks, 1);
  EXPECT_FALSE(HeroWeapon().straining);
  ASSERT_TRUE(RunUntil([&] { return FightOver(); }, 1));
  const float taken = 1000 - front.currentHP();
  // The last level deals 30, or 30 * 1.75 = 52.5 cut to 52 when critical; the same factor turns 20
  // into 35.
  EXPECT_TRUE(taken == 30 || taken == 52) << taken;
}

TEST_F(HeroFightTest, AJumpWhileChargingCancelsTheCharge) {
  MakeCharge();
  Hold("s");
  Run(0.15f);
  ASSERT_TRUE(HeroWeapon().straining);
  Press("space");
  EXPECT_EQ(State(), STPlayerState::Other);
  EXPECT_FALSE(HeroWeapon().straining);
  EXPECT_GT(HeroVelocity().y, 0);
}

TEST_F(HeroFightTest, ASwapOfWeaponDuringAChargeEndsTheFight) {
  MakeCharge();
  Hold("s");
  Run(0.15f);
  ASSERT_EQ(State(), STPlayerState::Fight);
  MainController::EquipWeapon(WeaponName::Sword);
  Frames(1);
  EXPECT_EQ(State(), STPlayerState::Other);
  // The key is still down from the charge, so it has to go up before a new press can count.
  Release("s");
  Press("s");
  EXPECT_EQ(State(), STPlayerState::Fight);  // the new sword fights
}

TEST_F(HeroFightTest, OnlyTheFirstAirAttackOfAJumpHovers) {
  Press("space");
  Run(0.45f);  // past the top
  const float height = HeroPosition().y;
  Press("s");
  // Ends just before the freeze does, so the height is checked while the hero still hovers.
  Run(HeroWeapon().freezeTime - 0.05f);
  EXPECT_NEAR(HeroPosition().y, height, 0.1f);
  ASSERT_TRUE(RunUntil([&] { return FightOver(); }, 1));
  const float later = HeroPosition().y;
  Press("s");
  Run(0.15f);
  EXPECT_LT(HeroPosition().y, later - 0.3f);  // falls on
}

TEST_F(HeroFightTest, StrikingAWallBouncesTheHeroBack) {
  hero->transform().SetPosition(glm::vec3(kWallX - 1.2f, 0, 0));
  Run(0.1f);
  Press("s");
  // No direction is held, so speed to the left comes from the bounce.
  ASSERT_TRUE(RunUntil([&] { return HeroVelocity().x < -1; }, 1));
  EXPECT_EQ(Count("wall-spark"), 1);
}

TEST_F(HeroFightTest, ACriticalStrikeOnAMonsterStopsTimeButOneOnAThingDoesNot) {
  UpgradeModel::statsLevelByStatsName.Set("Critical Rate", 400);  // every attack critical
  struct Case {
    bool monster;
    bool stops;
  };
  for (const Case c : {Case{false, false}, Case{true, true}}) {
    SCOPED_TRACE(c.monster);
    STObjectInteractive& target = AddTarget(1.2f, c.monster);
    bool stopped = false;
    Press("s");
    ASSERT_TRUE(RunUntil(
        [&] {
          stopped |= engine::Time::timeScale() == 0;
          return FightOver();
        },
        2));
    EXPECT_EQ(stopped, c.stops);
    EXPECT_EQ(engine::Time::timeScale(), 1);
    // Proves the strike landed, so a case without a stop is not simply a miss.
    EXPECT_LT(target.currentHP(), 1000);
    // Clears the spot at 1.2 so that the next case strikes its own target alone.
    world.DestroyImmediate(target.object());
    Run(0.5f);
  }
}

}  // namespace
}  // namespace game

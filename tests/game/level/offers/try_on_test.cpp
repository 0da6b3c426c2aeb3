// Try-on offers met by the real hero: the trial of a skin, a weapon or both for the rest of the level, its
// stats, the figure's row and the combo's draw.

#include <gtest/gtest.h>

#include <set>

#include "game/core/state/hero_hit_points.h"
#include "game/level/offers/try_on.h"
#include "offers_fixture.h"

namespace game {
namespace {

// Adds the one movement the tests share: offers stand to the right of the hero, and walking into
// one either starts a video or, when the offer is free, applies its trial at once.
class TryOnTest : public OffersTest {
 protected:
  // Lets go of the key after 0.6 seconds, so that the hero does not run on while a test waits for
  // a video or an effect.
  void WalkIn() {
    Hold("right");
    Run(0.6f);
    Release("right");
  }
};

TEST_F(TryOnTest, ARewardedWeaponIsWornAndItsHitPointsHealTheHeroOnceTheBoxHasClosed) {
  StartAds();
  // Stays a pair of empty strings until the event is raised, so the comparison near the end also
  // proves that it was sent.
  std::pair<std::string, std::string> shown;
  engine::Component& ear = world.CreateObject("ear").AddComponent<engine::Component>();
  ear.Listen(GameController::showCollectWeaponEffectEvent, [&](std::string skin, std::string weapon) {
    shown = {skin, weapon};
  });
  engine::Object& offer = Spawn("offers/try-weapon", {2.5f, 1.3f});
  auto& stick = *offer.GetComponent<ObjectAdsWeaponStick>();
  stick.m_weapon = WeaponName::VerovHammer;
  // The hero must have lost hit points first. At full health the check at the end would show only
  // the raised maximum, not the healing of what he had lost.
  STGameController::UpdatePlayerHp(-40);
  const int hp = STGameModel::hp(), maximum = STGameModel::maxHp();
  Run(0.1f);
  EXPECT_EQ(stick.m_animation, "hammer-1");
  EXPECT_EQ(stick.m_spine->state().GetCurrent(0)->name(), "hammer-1");

  WalkIn();
  ASSERT_EQ(Videos(), 1);
  Watch();
  Frames(2);
  EXPECT_EQ(STGameModel::hp(), hp);  // the wings are still closing
  EXPECT_TRUE(MainModel::tryWeapon.empty());
  // The trial starts some time after the reward, so the test waits for the condition, with 2 as
  // the limit, instead of counting frames.
  ASSERT_TRUE(RunUntil([&] { return !MainModel::tryWeapon.empty(); }, 2));
  EXPECT_EQ(MainModel::tryWeapon, "w12");
  EXPECT_EQ(STGameModel::maxHp(), maximum + 20);
  // With a maximum of 100, for instance, he would go from 60 of 100 to 120 of 120.
  EXPECT_EQ(STGameModel::hp(), STGameModel::maxHp());
  EXPECT_EQ(shown, (std::pair<std::string, std::string>{"5", "w12"}));
  EXPECT_EQ(Sent("WATCH_AD_INGAME_TRY_WEAPON"), 1);
  Run(0.5f);
  EXPECT_EQ(world.FindComponent<ObjectAdsWeaponStick>(), nullptr);
}

TEST_F(TryOnTest, AWeaponWithoutARowShowsTheFirstRowAndAFreeSkinChangesTheLookButNotTheStats) {
  // Stands at 6, beyond the skin at 2, so that the short walk meets the skin alone.
  engine::Object& weapon = Spawn("offers/try-weapon", {6, 1.3f});
  auto& stick = *weapon.GetComponent<ObjectAdsWeaponStick>();
  // Neither row names the hammer. The rows have different animations, so the check tells a
  // fallback to the first row from one to the last.
  stick.m_weaponAndAnims = {{WeaponName::Bow, "w4", "bow-shot"}, {WeaponName::Sword, "w1", "attack"}};
  stick.m_weapon = WeaponName::VerovHammer;
  engine::Object& skin = Spawn("offers/try-skin", {2, 1.3f});
  skin.GetComponent<ObjectAdsSkinStick>()->m_isFree = true;
  skin.GetComponent<ObjectAdsSkinStick>()->m_skinID = 7;
  std::string changed;
  engine::Component& ear = world.CreateObject("ear").AddComponent<engine::Component>();
  ear.Listen(GameController::changeSkinEvent, [&](std::string s) { changed = s; });
  STGameController::UpdatePlayerHp(-40);
  const int hp = STGameModel::hp();
  Run(0.1f);
  EXPECT_EQ(stick.m_animation, "bow-shot");
  EXPECT_EQ(stick.m_spine->state().GetCurrent(0)->name(), "bow-shot");

  WalkIn();
  EXPECT_EQ(Videos(), 0);
  EXPECT_EQ(MainModel::trySkin, "7");
  EXPECT_EQ(changed, "7");
  // Still 40 short of where he began: unlike a weapon, a skin does not heal.
  EXPECT_EQ(STGameModel::hp(), hp);
}

TEST_F(TryOnTest, AComboBelowSkinFiveDrawsItsPairAtEachLoadAndAKeptComboIsWon) {
  std::set<int> skins;
  std::set<WeaponName> weapons;
  // If the draws are even and independent, 40 of them miss one of the five weapons with a chance
  // of about 5 * 0.8^40, or 1 in 1500.
  for (int i = 0; i < 40; ++i) {
    engine::Object& offer = Spawn("offers/try-combo", {-6, 1.3f});
    Frames(1);
    auto& combo = *offer.GetComponent<ObjectAdsComboStick>();
    skins.insert(combo.m_skinID);
    weapons.insert(combo.m_weapon);
    world.DestroyImmediate(offer);
  }
  EXPECT_EQ(skins, (std::set<int>{5, 6, 7, 8}));
  EXPECT_EQ(weapons, (std::set<WeaponName>{WeaponName::VerovScythe, WeaponName::VerovComboSword,
                                           WeaponName::VerovWindySword, WeaponName::VerovBattleAxe,
                                           WeaponName::VerovBow}));

  engine::Object& offer = Spawn("offers/try-combo", {2.5f, 1.3f});
  auto& combo = *offer.GetComponent<ObjectAdsComboStick>();
  // Set before the offer's first frame, where the draw happens. Skin 9 lies outside the drawn 5 to
  // 8, so finding it afterwards cannot be a lucky draw.
  combo.m_skinID = 9;
  combo.m_weapon = WeaponName::Bow;
  // Keeping the pair is what fills the two unlock fields checked at the end.
  combo.m_canKeepSkin = true;
  combo.m_isFree = true;
  Run(0.1f);
  EXPECT_EQ(combo.m_skinID, 9);
  EXPECT_EQ(combo.m_spine->skin, "9");
  EXPECT_EQ(combo.m_spine->state().GetCurrent(0)->name(), "idle");
  // The flourish has begun by 3.1 seconds after the spawn and is over by 4.1.
  Run(3);
  EXPECT_EQ(combo.m_spine->state().GetCurrent(0)->name(), "bow-shot");  // the flourish
  Run(1);
  EXPECT_EQ(combo.m_spine->state().GetCurrent(0)->name(), "idle");

  WalkIn();
  EXPECT_EQ(MainModel::trySkin, "9");
  EXPECT_EQ(MainModel::tryWeapon, "w4");
  EXPECT_EQ(MainModel::availableSkinToUnlock, "9");  // won, to collect
  EXPECT_EQ(MainModel::availableWeaponToUnlock, "w4");
  EXPECT_EQ(STGameModel::hp(), STGameModel::maxHp());
}

}  // namespace
}  // namespace game

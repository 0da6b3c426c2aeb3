// The combo offer on its real template: what is shown for the pair on offer, keeping it by videos counted
// across visits or by coins, the countdown and its end, and the saved values it reads.

#include "game/ui/rewards/popup_unlock_skin.h"

#include <gtest/gtest.h>

#include "engine/storage/key_value_store.h"
#include "game/core/config/remote_config.h"
#include "game/core/state/data_key.h"
#include "game/core/state/saved_values.h"
#include "game/ui/rewards/rewards_fixture.h"

namespace game {
namespace {

// Puts a skin and a weapon on offer in MainModel, opens the popup, and lets the player keep the
// pair by videos or coins, decline it, or run out of time. The pair and any saved times or video
// counts must be in place before the popup opens, since it picks them up then. Most tests then run
// 3.2 seconds, past the opening reveal, before they press a button. Keeping a pair moves both ids
// into the unlocked lists, equips them and ends the offer.
class ComboOfferTest : public RewardsTest {
 protected:
  void Offer(const std::string& skin, const std::string& weapon) {
    MainModel::availableSkinToUnlock = skin;
    MainModel::availableWeaponToUnlock = weapon;
  }
  PopupUnlockSkin& OpenOffer() { return Open<PopupUnlockSkin>(PopupType::UnlockSkin); }
  static bool Owns(const std::vector<std::string>& list, const std::string& id) {
    return std::find(list.begin(), list.end(), id) != list.end();
  }
};

TEST_F(ComboOfferTest, NothingOnOfferClosesAtOnceAndDressesNobody) {
  // Dressing the hero in an empty pair would log an error of the rig, which fails the test.
  StartAds();
  Popups();
  MainController::OpenPopup(PopupType::UnlockSkin, false);
  Frames(0.1f);
  // With no pair the popup closes itself within these frames, and the flag below stays false
  // because no combo was shown.
  EXPECT_EQ(closed, std::vector<PopupType>{PopupType::UnlockSkin});
  EXPECT_FALSE(MainModel::skinComboJustShowed);
}

TEST_F(ComboOfferTest, AnEarlierVisitsVideosCountAndTheLastOneKeepsThePair) {
  Offer("8", "w7");
  // The count is saved under the combo's hero name, not under the skin or weapon id. Two of three
  // videos are already watched, so a single one completes the pair.
  PlayerPrefController::SetAdsWatchedKeepCombo("Night Reaper", 2);
  PopupUnlockSkin& offer = OpenOffer();
  EXPECT_EQ(offer.heroName(), "Night Reaper");
  EXPECT_EQ(offer.m_heroNameText->text, "Night Reaper");
  EXPECT_EQ(offer.m_adsProcessText->text, "2/3");
  EXPECT_NEAR(offer.m_adsProcess->fillAmount, 2 / 3.0f, 1e-4f);
  EXPECT_TRUE(MainModel::skinComboJustShowed);
  Frames(3.2f);
  offer.BuyWithAds();
  WatchVideo();
  EXPECT_TRUE(Owns(MainModel::unlockedSkins, "8"));
  EXPECT_TRUE(Owns(MainModel::unlockedWeapons, "w7"));
  EXPECT_EQ(MainModel::currentSkin, "8");
  EXPECT_EQ(MainModel::currentWeapon, "w7");
  EXPECT_EQ(MainModel::availableSkinToUnlock, "");
  EXPECT_EQ(PlayerPrefController::GetAdsWatchedKeepCombo("Night Reaper"), 3);  // never cleared
  // The pair is kept at once, but the popup stays up for a moment and closes within the next 2.1
  // seconds.
  EXPECT_TRUE(closed.empty());
  Frames(2.1f);
  EXPECT_EQ(closed, std::vector<PopupType>{PopupType::UnlockSkin});
}

TEST_F(ComboOfferTest, ACountSavedPastItsTargetKeepsThePairAtTheNextVideo) {
  Offer("8", "w9");
  // The target is three, so the next video makes the count six. An equality test against the
  // target would never match again; the count has to be compared as reached or passed.
  PlayerPrefController::SetAdsWatchedKeepCombo("Storm Dancer", 5);
  PopupUnlockSkin& offer = OpenOffer();
  Frames(3.2f);
  offer.BuyWithAds();
  WatchVideo();
  EXPECT_EQ(MainModel::currentWeapon, "w9");
}

TEST_F(ComboOfferTest, CoinsKeepThePairOnlyAtTheFullPrice) {
  Offer("8", "w10");
  PopupUnlockSkin& offer = OpenOffer();
  Frames(3.2f);
  // One coin short: nothing is taken, the video prompt is asked for instead, and the pair stays on
  // offer.
  MainModel::totalCoin = 34999;
  offer.BuyWithCoin();
  EXPECT_EQ(asked.back(), PopupType::WatchAds);
  EXPECT_EQ(MainModel::availableWeaponToUnlock, "w10");
  MainModel::totalCoin = 35000;
  offer.BuyWithCoin();
  EXPECT_EQ(MainModel::totalCoin, 0);
  EXPECT_EQ(MainModel::currentWeapon, "w10");
  offer.BuyWithCoin();  // kept: nothing more to pay
  EXPECT_EQ(MainModel::totalCoin, 0);
}

TEST_F(ComboOfferTest, TheCountdownReadsDaysOrAClock) {
  // 90061 seconds are 1 day, 1 hour, 1 minute and 1 second; from a day upwards the minutes and
  // seconds are dropped. 3725 seconds are 1 hour, 2 minutes and 5 seconds, shown as a clock.
  EXPECT_EQ(PopupUnlockSkin::CountdownText(90061), "End in: 1d 1h");
  EXPECT_EQ(PopupUnlockSkin::CountdownText(3725), "End in: 01:02:05");
}

TEST_F(ComboOfferTest, AnOfferPastItsLifetimeIsWithdrawnOnceTheRevealEnds) {
  Offer("8", "w7");
  engine::KeyValueStore& store = engine::KeyValueStore::Game();
  // The offer began 90000 seconds ago and lasts 86400, so it ran out an hour before the popup
  // opens.
  store.SetString(DataKey::KEEP_SKIN_START_TIME, fmt::format("{}", engine::Clock::UnixNow() - 90000));
  store.SetString(DataKey::KEEP_SKIN_COUNTDOWN_TIME, "86400");
  OpenOffer();
  Frames(2.5f);
  // After 2.5 seconds the reveal is still running and the expired offer is left up; it is
  // withdrawn within the following second.
  EXPECT_TRUE(closed.empty());
  Frames(1);
  EXPECT_EQ(closed, std::vector<PopupType>{PopupType::UnlockSkin});
  EXPECT_EQ(MainModel::availableSkinToUnlock, "");
  // The saved start goes with the offer, so it cannot be counted against a later pair.
  EXPECT_FALSE(store.HasKey(DataKey::KEEP_SKIN_START_TIME));
}

TEST_F(ComboOfferTest, UnreadableSavedTimesCountAsAbsent) {
  Offer("8", "w7");
  engine::KeyValueStore& store = engine::KeyValueStore::Game();
  // The first value starts with a valid digit, so a parser that stops at the comma would read it
  // as 1. The whole text has to be a number for the value to count.
  for (const char* damaged : {"1,5e9", "soon", ""}) {
    store.SetString(DataKey::KEEP_SKIN_START_TIME, damaged);
    store.SetString(DataKey::KEEP_SKIN_COUNTDOWN_TIME, "86400,5");
    PopupUnlockSkin& offer = OpenOffer();
    Frames(3.2f);
    EXPECT_EQ(offer.m_timerText->text, "End in: 1d 0h") << damaged;
    // The damaged duration is also replaced in the store by the configured lifetime, so it is
    // readable from then on.
    EXPECT_EQ(std::stod(store.GetString(DataKey::KEEP_SKIN_COUNTDOWN_TIME)), RemoteConfig::skinComboLifetime);
    offer.NothankOnclick();
    Frames(0.5f);
    store.DeleteKey(DataKey::KEEP_SKIN_START_TIME);
  }
}

TEST_F(ComboOfferTest, AWeaponWithoutAShowcaseUsesTheFirstAndKeepsTheTitle) {
  Offer("8", "w3");
  PopupUnlockSkin& offer = OpenOffer();
  // No showcase matches w3, so the title keeps its "Combo" text and the hero name stays empty.
  EXPECT_EQ(offer.m_heroNameText->text, "Combo");
  EXPECT_EQ(offer.heroName(), "");
  Frames(3.2f);
  offer.NothankOnclick();
  EXPECT_EQ(MainModel::availableWeaponToUnlock, "w3");  // the offer stays
}

}  // namespace
}  // namespace game

// The seller's reward shop on its real templates over a configuration of its own: the board along its
// path, taking cards in turn, granting on closing (once, also just after a last video), the events across
// meetings, and the cards' video counts.

#include "game/ui/rewards/popup_shop_ingame.h"

#include <gtest/gtest.h>

#include "engine/storage/key_value_store.h"
#include "game/core/config/remote_config.h"
#include "game/ui/rewards/reward_frame_ui.h"
#include "game/ui/rewards/rewards_fixture.h"

namespace game {
namespace {

// Takes the seller's shop from a written configuration to the granted rewards. A test fills the
// events first, then Meet opens the popup and reads them, Take claims the first card, and Leave
// closes the shop and lets the grants run. The fixture puts its own configuration in the catalogue
// before any popup opens, so the tests and the shop work on the same object. Claims and grants
// take time, so results are read after a stretch of frames. Counters saved in the key-value store
// carry progress from one meeting to the next.
ShopInGameReward Coins(int amount, int videos = 0) {
  ShopInGameReward r;
  r.getType = videos > 0 ? ShopInGameGetType::WatchAds : ShopInGameGetType::Free;
  r.watchAdsCount = videos;
  r.rewartType = ShopInGameRewardType::Coin;
  r.coinAmount = amount;
  return r;
}

class SellerShopTest : public RewardsTest {
 protected:
  void SetUp() override {
    RewardsTest::SetUp();
    shop = &world.CreateTemplate("shop-config").AddComponent<ShopIngameConfig>();
    shop->shopIcon = library->Get("config/shop-ingame")->GetComponent<ShopIngameConfig>()->shopIcon;
    catalogue->shopIngameConfig = shop;
    MainModel::npcSellerPos = glm::vec3(4, 2, 0);
    MainModel::InitGameInfo(0, 0, PlayMode::Normal);
    // An empty origin does not equal a set position, so a grant raised without the seller's place
    // fails here too.
    ear->Listen(GameController::getCoinAdsEvent, [this](int units, std::optional<glm::vec3> from) {
      coinFlights.push_back(units);
      EXPECT_EQ(from, MainModel::npcSellerPos);
    });
    ear->Listen(GameController::updateHeartEvent,
                [](int, std::optional<glm::vec3> from) { EXPECT_EQ(from, MainModel::npcSellerPos); });
    // Tests compare with this reading, so the number of hearts a player starts with does not
    // matter.
    heartsBefore = MainModel::totalHeart;
  }
  /// One event of these rewards.
  void Event(std::vector<ShopInGameReward> rewards) {
    // Clearing first leaves the new event at index 0, where the tests read it back as
    // shopConfig[0].
    shop->shopConfig.clear();
    shop->shopConfig.push_back({std::move(rewards)});
  }
  PopupShopIngameNew& Meet() {
    PopupShopIngameNew& s = Open<PopupShopIngameNew>(PopupType::ShopIngame);
    Frames(0.7f);
    return s;
  }
  void Leave(PopupShopIngameNew& s) {
    s.CloseOnClick();
    Frames(1.2f);
  }
  static glm::vec2 At(RewardFrameUI& card) {
    return card.object().GetComponent<engine::RectTransform>()->anchoredPosition();
  }
  /// Takes the first card: its claim, the shift and the card that comes in.
  void Take(PopupShopIngameNew& s, bool video = false) {
    // Works only while the first card can be clicked. One video is watched at most, so a card that
    // asks for more has to be clicked by the test itself.
    s.rewardList().front()->OnClick();
    if (video) WatchVideo();
    Frames(3);
  }
  std::vector<int> Amounts(PopupShopIngameNew& s) {
    std::vector<int> out;
    for (const auto& card : s.rewardList()) out.push_back(card->reward()->coinAmount);
    return out;
  }

  // The catalogue refers to this same component, so a reward changed here is seen by the popup and
  // the other way round.
  engine::Ref<ShopIngameConfig> shop;
  /// The level's coins, in units worth 5 coins at its end.
  static int CoinUnits() { return MainModel::gameInfo->levelCoin; }
  int heartsBefore = 0;
  // One entry per event raised, so comparing the whole list checks how often coins flew as well as
  // how many.
  std::vector<int> coinFlights;
};

TEST_F(SellerShopTest, TheBoardShowsSixCardsAndTakingOneShiftsTheRestAndBringsTheNext) {
  // Eight rewards for six places leave two waiting. The amounts serve as names: 1 to 6 at first, 2
  // to 7 after one card is taken.
  Event({Coins(1), Coins(2), Coins(3), Coins(4), Coins(5), Coins(6), Coins(7), Coins(8)});
  PopupShopIngameNew& s = Meet();
  ASSERT_EQ(s.rewardList().size(), 6u);
  for (size_t i = 0; i < 6; ++i) EXPECT_EQ(At(*s.rewardList()[i]), PopupShopIngameNew::kPositions[i]) << i;
  EXPECT_TRUE(s.rewardList()[0]->canClick());
  EXPECT_FALSE(s.rewardList()[1]->canClick());
  EXPECT_FALSE(s.m_closeButton->activeSelf());  // a free first card must be taken first
  Take(s);
  EXPECT_EQ(Amounts(s), (std::vector<int>{2, 3, 4, 5, 6, 7}));
  for (size_t i = 0; i < 6; ++i) EXPECT_EQ(At(*s.rewardList()[i]), PopupShopIngameNew::kPositions[i]) << i;
  // Written out as numbers, so a change to the last entry of kPositions shows up here, while the
  // loop above would follow it.
  EXPECT_EQ(At(*s.rewardList()[5]), glm::vec2(300, -167));
  EXPECT_TRUE(s.rewardList()[0]->canClick());
  EXPECT_EQ(s.currentCount(), 1);
  // A locked card only says so.
  s.rewardList()[2]->OnClick();
  Frames(0.5f);
  EXPECT_EQ(s.rewardList().size(), 6u);
}

TEST_F(SellerShopTest, TakenRewardsAreGrantedTogetherOnceTheShopCloses) {
  ShopInGameReward hearts;
  hearts.rewartType = ShopInGameRewardType::Heart;
  hearts.heartAmount = 5;
  hearts.getType = ShopInGameGetType::WatchAds;
  hearts.watchAdsCount = 1;
  // Only the first two are taken: 150 / 5 gives 30 units, and the 12 coins still on the board add
  // nothing.
  Event({Coins(150), hearts, Coins(12)});
  PopupShopIngameNew& s = Meet();
  Take(s);
  Take(s, true);
  EXPECT_EQ(CoinUnits(), 0);
  EXPECT_FALSE(s.m_closeButton->activeSelf());  // the free card of 12 coins is first now
  Leave(s);
  EXPECT_EQ(CoinUnits(), 30);
  EXPECT_EQ(coinFlights, std::vector<int>{30});
  EXPECT_EQ(MainModel::totalHeart, heartsBefore + 5);
  EXPECT_EQ(closed, std::vector<PopupType>{PopupType::ShopIngame});
}

TEST_F(SellerShopTest, CoinsAreGrantedInLevelUnitsAndAFullArmouryPaysCoins) {
  ShopInGameReward weapon;
  weapon.rewartType = ShopInGameRewardType::Weapon;
  weapon.autoWeapon = true;
  weapon.coinIfFullWeapon = 10000;
  for (int n = 7; n <= 12; ++n) MainModel::unlockedWeapons.push_back("w" + std::to_string(n));
  // The video card at the end leaves no free card in first place once the other two are taken.
  Event({Coins(12), weapon, Coins(1, 1)});
  PopupShopIngameNew& s = Meet();
  Take(s);
  Take(s);
  EXPECT_TRUE(shop->shopConfig[0].rewards[1].isFullWeapon);
  Leave(s);
  // 12 / 5 gives 2 with the remainder dropped, and the weapon's 10000 coins give 2000. Adding
  // first would also give 2002, so the order of the two steps is not tested.
  EXPECT_EQ(CoinUnits(), 2 + 2000);
  EXPECT_EQ(MainModel::tryWeapon, "");
}

TEST_F(SellerShopTest, TheOneWeaponNotOwnedIsTheOnePickedAndTried) {
  ShopInGameReward weapon;
  weapon.rewartType = ShopInGameRewardType::Weapon;
  weapon.autoWeapon = true;
  // Ten is the gap, so the automatic choice has a single candidate.
  for (int n : {7, 8, 9, 11, 12}) MainModel::unlockedWeapons.push_back("w" + std::to_string(n));
  Event({weapon, Coins(1, 1)});
  PopupShopIngameNew& s = Meet();
  // The choice is written into the configuration by the time the shop is open, before the card is
  // taken.
  EXPECT_EQ(shop->shopConfig[0].rewards[0].weaponName, WeaponName::VerovBattleAxe);
  Take(s);
  Leave(s);
  EXPECT_EQ(MainModel::tryWeapon, "w10");
}

TEST_F(SellerShopTest, ClosingJustAfterTheLastVideoStillGrantsThatCardOnce) {
  Event({Coins(50, 2), Coins(5, 1)});
  PopupShopIngameNew& s = Meet();
  ASSERT_TRUE(s.m_closeButton->activeSelf());
  s.rewardList().front()->OnClick();
  WatchVideo();
  EXPECT_EQ(s.rewardList().front()->watchAdsCount(), 1);
  s.rewardList().front()->OnClick();
  WatchVideo();
  s.CloseOnClick();  // the claim is still running
  Frames(3);
  // 50 / 5 is 10 units: a lost grant would leave 0 and a doubled one 20.
  EXPECT_EQ(CoinUnits(), 10);
  EXPECT_EQ(engine::KeyValueStore::Game().GetInt(PopupShopIngameNew::KEY_COUNT, -1), 1);
}

TEST_F(SellerShopTest, AVideoCountOutlastsTheMeeting) {
  Event({Coins(50, 3), Coins(5)});
  {
    PopupShopIngameNew& s = Meet();
    EXPECT_EQ(s.rewardList().front()->m_adsText->text, "0/3");
    s.rewardList().front()->OnClick();
    WatchVideo();
    EXPECT_EQ(s.rewardList().front()->m_adsText->text, "1/3");
    Leave(s);
  }
  PopupShopIngameNew& again = Meet();
  EXPECT_EQ(again.rewardList().front()->m_adsText->text, "1/3");
  again.rewardList().front()->OnClick();
  WatchVideo();
  again.rewardList().front()->OnClick();
  WatchVideo();
  // The default of -1 tells a count written back to 0 from a key that was never saved.
  EXPECT_EQ(engine::KeyValueStore::Game().GetInt(RewardFrameUI::KEY_WATCH_ADS, -1), 0);
  Frames(3);
  EXPECT_EQ(again.currentCount(), 1);
}

TEST_F(SellerShopTest, TheEventChangesAfterTheRemoteNumberOfMeetings) {
  std::vector<ShopInGameReward> eight;
  for (int i = 1; i <= 8; ++i) eight.push_back(Coins(i, 1));
  // The first event has more cards than the five meetings use up, so the move to the second can
  // only come from the number of meetings.
  shop->shopConfig = {{eight}, {{Coins(100, 1)}}};
  ASSERT_EQ(RemoteConfig::reloadRewardNpcSeller, 5);
  std::vector<int> firsts;
  for (int meeting = 1; meeting <= 6; ++meeting) {
    PopupShopIngameNew& s = Meet();
    firsts.push_back(s.rewardList().front()->reward()->coinAmount);
    s.rewardList().front()->OnClick();
    WatchVideo();
    Frames(3);
    Leave(s);
  }
  // Each meeting takes one card and the next starts behind it, hence 1 to 5. The sixth opens the
  // other event at 100 instead of going on with 6.
  EXPECT_EQ(firsts, (std::vector<int>{1, 2, 3, 4, 5, 100}));
}

TEST_F(SellerShopTest, SavedCountersOutsideTheConfigurationStartOver) {
  Event({Coins(7, 1)});
  engine::KeyValueStore& store = engine::KeyValueStore::Game();
  // With one event configured only index 0 is valid. Both counters are stored before Meet, so the
  // shop finds them when it opens.
  store.SetInt(PopupShopIngameNew::KEY_EVENT, 4);
  store.SetInt(PopupShopIngameNew::KEY_MEET, 9);  // past the remote count
  PopupShopIngameNew& s = Meet();
  EXPECT_EQ(s.currentEvent(), 0);
  EXPECT_EQ(s.meetNpcCount(), 0);
  ASSERT_EQ(s.rewardList().size(), 1u);
  EXPECT_EQ(s.rewardList().front()->reward()->coinAmount, 7);
}

}  // namespace
}  // namespace game

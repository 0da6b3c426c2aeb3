#pragma once
// Analytics. Every event of the game goes to two outside services: the analytics backend (typed parameters)
// and the attribution service (the same parameters as text). Each has a first-in-first-out queue that a
// routine drains at the end of every rendered frame, at most one event per service a frame, once the backend
// has reported itself ready (SystemVariable::firebaseReady) and the program has connected that service. Until
// then events wait, in production order; none is dropped.
//
// The catalogue below is one line per event: its name and parameters, handed to the one sender (Send). A few
// events also go out at once, outside the queues: the numbered level starts, the social app event of a
// numbered completion, and the attribution side of ad impressions.

#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "engine/scene/object.h"
#include "engine/scene/routine.h"

namespace game {

/// One named parameter of an analytics event: a text, a whole number or a number.
struct TrackingParameter {
  std::string name;
  std::variant<std::string, int64_t, double> value;

  TrackingParameter(std::string_view n, std::string_view v) : name(n), value(std::string(v)) {}
  TrackingParameter(std::string_view n, const char* v) : name(n), value(std::string(v)) {}
  TrackingParameter(std::string_view n, int v) : name(n), value(int64_t{v}) {}
  TrackingParameter(std::string_view n, int64_t v) : name(n), value(v) {}
  TrackingParameter(std::string_view n, double v) : name(n), value(v) {}

  /// The value as the attribution service takes it: whole numbers in decimal.
  std::string Text() const;
  friend bool operator==(const TrackingParameter&, const TrackingParameter&) = default;
};

/// Names to texts, in order.
using TrackingTextMap = std::vector<std::pair<std::string, std::string>>;

/// What the mediation service reports of one ad shown.
struct AdImpression {
  std::string adNetwork;
  std::string adUnit;
  std::string instanceName;
  std::optional<double> revenue;  ///< US dollars, when known.
  std::string precision;
  std::string country;
  std::string placement;
  std::string encryptedCPM;
};

/// An ad's revenue for the attribution service's revenue connector.
struct AdRevenueReport {
  std::string network;
  double revenue = 0;
  std::string currency;
  TrackingTextMap extra;
};

/// Where events go, set by the program. A channel left empty is not ready: its queue waits, and the direct
/// sends to it are dropped.
struct TrackingBackend {
  /// An analytics event, bare (no parameter list) or with its parameters in order.
  std::function<void(std::string_view name, const std::vector<TrackingParameter>* parameters)> analytics;
  std::function<void(std::string_view name, const TrackingTextMap& values)> attribution;
  std::function<void(std::string_view name)> social;
  std::function<void(const AdRevenueReport& report)> adRevenue;
};

class TrackingManager : public engine::Component {
 public:
  static constexpr std::string_view PARAM_GAME_LEVEL = "game_level";
  static constexpr std::string_view PARAM_SKIN = "skin";
  static constexpr std::string_view PARAM_DECO_NAME = "deco_name";
  static constexpr std::string_view PARAM_DECO_ID = "deco_id";
  static constexpr std::string_view PARAM_IDLE_CHEST_INGAME = "idle_chest";
  static constexpr std::string_view PARAM_INGAME_ACTION = "ingame_action";
  static constexpr std::string_view PARAM_EVENT_NAME = "event_name";
  static constexpr std::string_view PARAM_VALUE = "value";
  static constexpr std::string_view PARAM_WEAPON = "weapon";
  /// The mediation service's name in "ad_platform" and for the revenue connector.
  static constexpr std::string_view AD_PLATFORM = "mediation";
  /// Levels up to this global number also send a numbered start and completion event.
  static constexpr int kNumberedLevels = 50;

  struct AnalyticsEntry {
    std::string name;
    std::optional<std::vector<TrackingParameter>> data;  ///< None: a bare event.
  };
  struct AttributionEntry {
    std::string name;
    TrackingTextMap data;
  };

  /// The component that drains the queues, none until the first event.
  static engine::Ref<TrackingManager> m_instance;
  /// The drain, made on first use: an object "tracking" that survives scene loads.
  static TrackingManager& m_api();
  static std::deque<AnalyticsEntry> m_firebaseQueue;
  static std::deque<AttributionEntry> m_appsflyerQueue;

  static void SetBackend(TrackingBackend backend);
  static const TrackingBackend& backend();

  // ---- The queues ----

  static void FirebaseLogEvent(std::string_view eventName,
                               std::optional<std::vector<TrackingParameter>> data);
  static void FirebaseLogEvent(std::string_view eventName, std::string_view parameterName,
                               int parameterValue);
  static void FirebaseLogEvent(std::string_view eventName, std::string_view parameterName,
                               std::string_view parameterValue);
  static void AppsFlyerLogEvent(std::string_view eventName, TrackingTextMap data);

  /// The one sender: the event to the analytics queue (bare when there are no parameters), then to the
  /// attribution queue with the parameters as text.
  static void Send(std::string_view event, std::vector<TrackingParameter> parameters = {});
  /// With "game_level" = the global level number of the position.
  static void SendLevel(std::string_view event, int level, int world);
  /// The global level number of a position in the catalogue; 0 without one.
  static int GameLevel(int level, int world);

  // ---- Levels ----

  /// "LEVEL_START" with "game_level"; up to level 50 first "LEVEL_START_" + the number, sent at once.
  static void StartLevel(int level, int world);
  /// "COMPLETE_LEVEL" with "game_level"; up to level 50 first "COMPLETE_LEVEL_" + the number, queued, and
  /// as a social app event at once.
  static void CompleteLevel(int level, int world);
  static void CompleteBossLevel(int levelIndex) {
    Send("COMPLETE_BOSS_LEVEL", {{PARAM_GAME_LEVEL, levelIndex}});
  }
  static void FailLevel(int level, int world) { SendLevel("FAIL_LEVEL", level, world); }
  static void ReviveLevel(int level, int world) { SendLevel("WATCH_AD_REVIVE", level, world); }
  static void SkipLevelHome(int level, int world) { SendLevel("WATCH_AD_SKIP_LEVEL", level, world); }
  static void SkipLevelInGame(int level, int world) { SendLevel("WATCH_AD_INGAME_SKIP_LEVEL", level, world); }
  static void ImpressionNPCSaler(int level, int world) {
    SendLevel("IMPRESSION_INGAME_NPC_SALER", level, world);
  }
  static void WatchAdsGameBigMike(int level, int world) {
    SendLevel("WATCH_AD_INGAME_X4_SIZE", level, world);
  }
  static void CutsceneBoardSave(int level, int world) {
    SendLevel("IMPRESSION_INGAME_CUTSCENE_BOARD_SAVE", level, world);
  }
  static void PlayBoss(int levelIndex) { Send("INTERSTITIAL_PLAY_BOSSES", {{PARAM_GAME_LEVEL, levelIndex}}); }
  static void WatchAdsDoCutScene(std::string_view level) {
    Send("WATCH_AD_CUTSCENE_BOARD_BUTTON_ADS", {{PARAM_GAME_LEVEL, level}});
  }

  // ---- Level objects, items and offers ----

  static void PubscaleIngameImpression(std::string_view levelAdTag) {
    Send("IMPRESSION_PUBSCALE_INGAME", {{PARAM_GAME_LEVEL, levelAdTag}});
  }
  static void PubscaleIngameClick(std::string_view levelAdTag) {
    Send("CLICK_PUBSCALE_INGAME", {{PARAM_GAME_LEVEL, levelAdTag}});
  }
  static void IngameAction(std::string_view key) { Send("INGAME_ACTION", {{PARAM_INGAME_ACTION, key}}); }
  static void UnlockSkin(std::string_view skinId) { Send("UNLOCK_SKIN", {{PARAM_SKIN, skinId}}); }
  static void TrySkinAdsInGame(std::string_view skin) {
    Send("WATCH_AD_INGAME_TRY_SKIN", {{PARAM_SKIN, skin}});
  }
  static void TryWeaponAdsInGame(std::string_view weapon) {
    Send("WATCH_AD_INGAME_TRY_WEAPON", {{PARAM_WEAPON, weapon}});
  }
  static void TryComboAdsInGame(std::string_view skin, std::string_view weapon) {
    Send("WATCH_AD_INGAME_TRY_COMBO", {{PARAM_SKIN, skin}, {PARAM_WEAPON, weapon}});
  }
  static void WatchAdsKeepCombo(std::string_view skin, std::string_view weapon) {
    Send("WATCH_AD_KEEP_COMBO", {{PARAM_SKIN, skin}, {PARAM_WEAPON, weapon}});
  }
  static void BuyCombo(std::string_view skin, std::string_view weapon) {
    Send("BUY_KEEP_COMBO", {{PARAM_SKIN, skin}, {PARAM_WEAPON, weapon}});
  }
  static void ImpressionIdleChestIngame(int chestIndex) {
    Send("IMPRESSION_IDLE_CHEST_INGAME", {{PARAM_IDLE_CHEST_INGAME, chestIndex}});
  }
  static void BuyItemShopIngame(int value) { Send("BUY_SHOP_INGAME", {{PARAM_VALUE, value}}); }
  /// The booster's name as given: "GOLD_POTION_1", "GOLD_POTION_2", "MAGNET".
  static void WatchAdsBuyBooster(std::string_view boosterName) {
    Send(std::string("WATCH_AD_BUY_BOOSTER_") + std::string(boosterName));
  }
  /// "WATCH_AD_" + the name upper-cased.
  static void CustomWatchAdsReward(std::string_view name);
  /// The event named by the key itself ("IMPRESSION_SELECT_LEVEL_REPLAY" and the like).
  static void Impression(std::string_view key) { Send(key); }
  /// "INTERSTITIAL_" + the name upper-cased.
  static void ShowInterstitial(std::string_view name);
  static void ShowInterstitial(std::string_view name, int level, int world);
  /// "ad_impression" and "ad_impression_pelk" queued to analytics; "ad_impression" at once to attribution and
  /// the revenue to its connector. Nothing without a record.
  static void AdsImpression(const std::optional<AdImpression>& impression);

  // ---- Without parameters ----

  static void LoadingStart() { Send("LOADING_START"); }
  static void LoadingEnd() { Send("LOADING_FINISH"); }
  static void InterstitialShow() { Send("interstial_show"); }
  static void InterstitialComplete() { Send("interstial_show_completed"); }
  static void VideoRewardShow() { Send("rewarded_show"); }
  static void VideoRewardComplete() { Send("rewarded_show_complete"); }
  static void WatchAdsMenuLive() { Send("WATCH_AD_MENU_LIVE"); }
  static void WatchAdsX2Reward() { Send("WATCH_AD_X2REWARD"); }
  static void ImpressionShowPopupBoosterStore() { Send("IMPRESSION_SHOW_SHOP_BOOSTER"); }
  static void ImpressionRatingInPause() { Send("IMPRESSION_RATING_IN_PAUSE"); }
  static void WatchAdPlayModeBosses() { Send("WATCH_AD_PLAY_MODE_BOSSES"); }
  static void ImpressionButtonPlayBosses() { Send("IMPRESSION_BUTTON_PLAY_BOSSES"); }
  static void WatchAdGetStars() { Send("WATCH_AD_GET_STARS"); }
  static void DailyRewardX2() { Send("WATCH_AD_DAILY_REWARD_X2"); }
  static void WatchAdsNpcSeller() { Send("WATCH_AD_NPC_SELLER"); }
  static void WatchAdsGameLive() { Send("WATCH_AD_INGAME_LIVE"); }
  static void WatchAdsGameCoin() { Send("WATCH_AD_INGAME_COIN"); }
  static void WatchAdsGameMagnet() { Send("WATCH_AD_INGAME_MAGNET"); }
  static void WatchAdsIngameTeleport() { Send("WATCH_AD_INGAME_COIN_TELEPORT"); }
  static void WatchAdsGoldPotion() { Send("WATCH_AD_INGAME_GOLD_POTION"); }
  static void PubscalePauseImpression() { Send("IMPRESSION_PUBSCALE_PAUSE"); }
  static void PubscalePauseClick() { Send("CLICK_PUBSCALE_PAUSE"); }
  static void PubscaleReviveImpression() { Send("IMPRESSION_PUBSCALE_REVIVE"); }
  static void PubscaleReviveClick() { Send("CLICK_PUBSCALE_REVIVE"); }
  static void PubscaleShopIngameImpression() { Send("IMPRESSION_PUBSCALE_SHOP_INGAME"); }
  static void PubscaleShopIngameClick() { Send("CLICK_PUBSCALE_SHOP_INGAME"); }
  static void PubscaleShopSalesImpression() { Send("IMPRESSION_PUBSCALE_SHOP_SALES"); }
  static void PubscaleShopSalesClick() { Send("CLICK_PUBSCALE_SHOP_SALES"); }
  static void PubscaleShopDealImpression() { Send("IMPRESSION_PUBSCALE_SHOP_DEAL"); }
  static void PubscaleShopDealClick() { Send("CLICK_PUBSCALE_SHOP_DEAL"); }
  static void PubscaleBossCollectionImpression() { Send("IMPRESSION_PUBSCALE_BOSS_COLLECTION"); }
  static void PubscaleBossCollectionClick() { Send("CLICK_PUBSCALE_BOSS_COLLECTION"); }
  static void PubscaleDailyImpression() { Send("IMPRESSION_PUBSCALE_DAILY"); }
  static void PubscaleDailyClick() { Send("CLICK_PUBSCALE_DAILY"); }

  // ---- Offered for modes and shops that the game does not have ----

  static void WatchAdsMenuCoin() { Send("WATCH_AD_MENU_COIN"); }
  static void WatchAdsContinueSurvival() { Send("WATCH_AD_CONTINUE_SURVIVAL"); }
  static void UnlockWeapon(std::string_view weapon) { Send("UNLOCK_WEAPON", {{PARAM_WEAPON, weapon}}); }
  static void WatchAdsTrySkin(std::string_view skin) { Send("WATCH_AD_TRY_SKIN", {{PARAM_SKIN, skin}}); }
  static void WatchAdsUnlockSkin(std::string_view skin) {
    Send("WATCH_AD_UNLOCK_SKIN", {{PARAM_SKIN, skin}});
  }
  static void WatchAdsGetUniqueSkin(std::string_view skin) {
    Send("WATCH_AD_GET_UNIQUE_SKIN", {{PARAM_SKIN, skin}});
  }
  static void BuyUniqueSkin(std::string_view skin) { Send("BUY_UNIQUE_SKIN", {{PARAM_SKIN, skin}}); }
  static void WatchAdsWeaponShopInGame(std::string_view weapon) {
    Send("WATCH_AD_BUY_SHOP_INGAME_WEAPON", {{PARAM_WEAPON, weapon}});
  }
  static void BuyCoinSkinRandom(std::string_view skin) { Send("BUY_COIN_SKIN_RANDOM", {{PARAM_SKIN, skin}}); }
  static void ImpressionClickShopBooster() { Send("IMPRESSION_BUTTON_SHOP_BOOSTER"); }
  static void ImpressionUniqueSkin() { Send("IMPRESSION_UNIQUE_SKIN"); }
  static void LuckySpin() { Send("WATCH_AD_LUCKY_SPIN"); }
  static void LuckySpinX2() { Send("WATCH_AD_LUCKY_SPIN_X2"); }
  static void KeyTreasure() { Send("WATCH_AD_TREASURE_KEY"); }
  static void TreasureOpen() { Send("TREASURE_OPEN"); }
  static void SpecialShopOpen() { Send("SPECIAL_SHOP_OPEN"); }
  static void SpecialShopBuySkin() { Send("SPECIAL_SHOP_BUY_SKIN"); }
  static void SpecialShopBuyCoin() { Send("SPECIAL_SHOP_BUY_COIN"); }
  static void SpecialShopBuyLive() { Send("SPECIAL_SHOP_BUY_LIVE"); }
  static void WatchAdsGetAllLuckyChest() { Send("WATCH_AD_INGAME_LUCKY_CHEST_GET_ALL"); }
  static void WatchAdsShopIngame(int value) { Send("WATCH_AD_BUY_SHOP_INGAME", {{PARAM_VALUE, value}}); }
  static void BuyTheme(std::string_view decoName, int decoId) {
    Send("BUY_THEME", {{PARAM_DECO_NAME, decoName}, {PARAM_DECO_ID, decoId}});
  }
  static void GetAdsTheme(std::string_view decoName, int decoId) {
    Send("WATCH_AD_GET_THEME", {{PARAM_DECO_NAME, decoName}, {PARAM_DECO_ID, decoId}});
  }
  static void ShowInterstitialShopIngame(int level, int world) {
    SendLevel("INTERSTITIAL_CHECK_POINT_SHOP", level, world);
  }
  static void ShowInterstitialEvent(std::string_view eventName) {
    Send("INTERSTITIAL_PLAY_EVENT", {{PARAM_EVENT_NAME, eventName}});
  }
  static void ChestReward() { Send("WATCH_AD_CHEST"); }
  static void ImpressionSurvival() { Send("IMPRESSION_SURVIVAL"); }
  static void ImpressionRestartSurvival() { Send("IMPRESSION_RESTART_SURVIVAL"); }
  static void StartSurvivalLevel(int index) { Send("SURVIVAL_START_" + std::to_string(index)); }
  static void CompleteSurvivalLevel(int level) { Send("SURVIVAL_COMPLETE_" + std::to_string(level)); }
  static void StartLevelRamadan(int index) { Send("RAMADAN_LEVEL_START_" + std::to_string(index)); }
  static void CompleteLevelRamadan(int index) { Send("RAMADAN_LEVEL_COMPLETE_" + std::to_string(index)); }
  static void ImpressionRamadan() { Send("IMPRESSION_BUTTON_RAMADAN"); }
  static void StartLevelRedBlue(int index) { Send("LEVEL_START_RB_" + std::to_string(index)); }
  static void CompleteLevelRedBlue(int index) { Send("COMPLETE_LEVEL_RB_" + std::to_string(index)); }
  static void StartLevelStick(int index) { Send("LEVEL_START_ST_" + std::to_string(index)); }
  static void CompleteLevelStick(int index) { Send("COMPLETE_LEVEL_ST_" + std::to_string(index)); }
  static void WatchAdsIngameX4Extend() { Send("WATCH_AD_EXTEND_X4_SIZE"); }
  static void ClaimLeaderBoadCompleted() { Send("LEADERBOARD_COMPLETE"); }
  static void BuySpinGold(int value) { Send("BUY_SPIN_GOLD", {{PARAM_VALUE, value}}); }

  static void Reset();

 private:
  static void EnsureDrain();
  void OnStart() override;
  engine::Routine IDrain();
};

}  // namespace game

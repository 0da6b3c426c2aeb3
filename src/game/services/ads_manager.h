#pragma once
// The game's single driver of the ad mediation service: rewarded videos that grant their reward through a
// continuation, interstitials shown at named moments under a level gate and a cool-down, and a bottom banner.
// Callers grant a reward inside the action they hand over, so a reward is never granted for a video that was
// not watched to its reward. It also decides what shows when the application returns from the background: an
// app-open ad or the interstitial "resume", never after an interruption that an ad caused itself.
//
// Continuations are replies: a plain callable always runs, one given with its owner ({*this, [this] {...}})
// ends with it, unrun.

#include <string>
#include <string_view>

#include "engine/scene/object.h"
#include "engine/scene/reflect.h"
#include "engine/scene/routine.h"
#include "outside/reply.h"
#include "outside/secret.h"

namespace outside {
class AdMediation;
struct AdImpression;
}  // namespace outside

namespace game {

/// The interstitial moments; the mediation placement is "INTERSTITIAL_" + the name upper-cased.
struct AdsInterstitialPlacement {
  static constexpr std::string_view RESUME = "resume";
  static constexpr std::string_view PLAY = "play";
  static constexpr std::string_view PLAY_TOWER = "play_tower";
  static constexpr std::string_view REPLAY = "replay";
  static constexpr std::string_view POPUP_BACK = "popup_back";
  static constexpr std::string_view BACK_HOME = "back_home";
  static constexpr std::string_view FAIL_LEVEL = "fail_level";
  static constexpr std::string_view WIN_LEVEL = "win_level";
  static constexpr std::string_view RESTART_LEVEL = "restart_level";
  static constexpr std::string_view PLAY_BOSSES = "play_bosses";
  static constexpr std::string_view CHECK_POINT_SHOP = "check_point_shop";
};

/// The rewarded-video placements; the mediation placement is "WATCH_AD_" + the name upper-cased.
struct AdsRewardPlacement {
  static constexpr std::string_view SKIP_LEVEL = "skip_level";
  static constexpr std::string_view INGAME_SKIP_LEVEL = "ingame_skip_level";
  static constexpr std::string_view MENU_LIVE = "menu_live";
  static constexpr std::string_view X2_REWARD = "x2_reward";
  static constexpr std::string_view UPGRADE_STATS = "upgrade_stats";
  static constexpr std::string_view CUTSCENE_BOARD_BUTTON_ADS = "cutscene_board_button_ads";
  static constexpr std::string_view BOOST_ITEM_DAMAGE = "boost_item_damage";
  static constexpr std::string_view BOOST_ITEM_HEALTH = "boost_item_health";
  static constexpr std::string_view REVIVE = "revive";
  static constexpr std::string_view INGAME_LIVE = "ingame-live";
  static constexpr std::string_view INGAME_COIN = "ingame-coin";
  static constexpr std::string_view INGAME_MAGNET = "ingame-magnet";
  static constexpr std::string_view INGAME_X4_SIZE = "ingame-x4-size";
  static constexpr std::string_view INGAME_COIN_TELEPORT = "ingame_coin_teleport";
  static constexpr std::string_view INGAME_TRY_COMBO = "ingame_try_combo";
  static constexpr std::string_view INGAME_TRY_SKIN = "ingame_try_skin";
  static constexpr std::string_view INGAME_TRY_WEAPON = "ingame_try_weapon";
  static constexpr std::string_view INGAME_GOLD_POTION = "ingame_gold_potion";
  static constexpr std::string_view BUY_BOOSTER = "buy_booster";
  static constexpr std::string_view DAILY_REWARD_X2 = "daily_reward_x2";
  static constexpr std::string_view KEEP_COMBO = "keep_combo";
  static constexpr std::string_view BONUS_COIN = "bonus_coin";
  static constexpr std::string_view SHOP_INGAME = "shop_ingame";
  static constexpr std::string_view WATCH_AD_SHOP_COIN = "shop_coin";
  static constexpr std::string_view WATCH_AD_SHOP_LIVE = "shop_live";
  static constexpr std::string_view WATCH_AD_SALES_COMBO = "sales_combo";
  static constexpr std::string_view WATCH_AD_DAMAGE_UPGRADE = "damage_upgrade";
  static constexpr std::string_view WATCH_AD_HP_UPGRADE = "hp_upgrade";
  static constexpr std::string_view WATCH_AD_ARMOR_UPGRADE = "armor_upgrade";
  static constexpr std::string_view WATCH_AD_COIN_BONUS_UPGRADE = "coin_bonus_upgrade";
  static constexpr std::string_view WATCH_AD_CRIT_RATE_UPGRADE = "crit_rate_upgrade";
  static constexpr std::string_view WATCH_AD_CRIT_DAMAGE_UPGRADE = "crit_damage_upgrade";
  static constexpr std::string_view GET_STARS = "get_stars";
  static constexpr std::string_view PLAY_MODE_BOSSES = "play_mode_bosses";
  static constexpr std::string_view WATCH_AD_NPC_SELLER = "npc_seller";
};

class AdsManager : public engine::Component {
 public:
  /// Seconds of game time before a failed interstitial or banner load is tried again.
  static constexpr float kRetrySeconds = 5;
  /// Rendered frames after an ad closes during which a return from the background still counts as its own.
  static constexpr int kResumeGuardFrames = 5;

  /// The service: the first one created, while it lives.
  static engine::Ref<AdsManager> api;

  /// The mediation service reported that its initialisation completed.
  bool m_ready = false;
  /// The rewarded video being shown reported its reward.
  bool m_rewarded = false;
  /// The continuation of the ad being shown.
  outside::Reply<> m_doAction;
  /// The coming pause and resume are caused by an ad (or a native ad's click): no resume ad follows them.
  bool m_resumeFromAds = false;
  /// Game time when the last interstitial closed; -1 before any.
  float m_lastTimeShowInterstitial = -1;
  bool m_bannerReady = false;

  /// The mediation service's key on this platform, from the settings; empty elsewhere.
  static outside::Secret m_appKey();
  /// The cool-down has passed: more game time since the last interstitial than the remote table asks for at
  /// the frontier's global level.
  bool m_canShowInterstitial() const;

  /// Shows a rewarded video under "WATCH_AD_" + the placement upper-cased. `doAction` runs once the video
  /// closed after its reward; without a video the player is told so and the action is dropped.
  void ShowVideoReward(const std::string& placement, outside::Reply<> doAction);
  /// Shows the interstitial when the service is ready, the frontier is past the remote level, one is loaded
  /// and the cool-down has passed; `doAction` runs after it closes or fails, or at once when none shows.
  void ShowInterstitial(const std::string& placement, outside::Reply<> doAction);
  /// Asks for an interstitial when the service is ready and none is loaded.
  void LoadInterstitial();
  void ResumeFromAd(bool resume) { m_resumeFromAds = resume; }
  /// Show or hide the banner, each only while the remote switch allows banners.
  void ShowBanner();
  void HideBanner();

  /// Handlers of the start-up hub.
  void OnInit();
  void OnLoadConfigSuccess();

  static void Reset();

 private:
  void OnCreate() override;
  void OnApplicationPause(bool paused) override;

  void Init();
  void Listening();
  void LoadBanner();
  /// Takes the continuation out of its field before running it, so that one it stores itself (a video's
  /// reward that asks for an interstitial) stays.
  void RunAction();
  void OnImpression(const outside::AdImpression& impression);

  engine::Routine ILoadBegin();
  engine::Routine IResumeFromAds();
  engine::Routine IDelayLoadInsterstitial();
  engine::Routine DelayLoadBanner();

  static outside::AdMediation& Ads();

  bool m_listening = false;
};

}  // namespace game

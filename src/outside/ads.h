#pragma once
// Advertising mediation: rewarded videos, interstitials and a banner, with a record of every impression. The
// service reports through events, raised at the start of a later frame than the call that caused them; a
// component listens with Listen(ads.rewardedClosed, ...), which ends with it.
//
// The stand-in shows a full-screen card for a rewarded video (a bar counts 3 s of real time; closing it early
// gives no reward) and for an interstitial (a click or any key closes it), and a strip at the bottom of the
// screen for the banner, each plainly marked as standing in for an advertisement.

#include <optional>
#include <string>
#include <vector>

#include "engine/scene/event.h"
#include "outside/host.h"
#include "outside/secret.h"

namespace outside {

enum class AdFormat { RewardedVideo, Interstitial, Banner };

/// What the mediation service reports for every ad that was shown.
struct AdImpression {
  std::string network;            ///< The ad network that served it.
  std::string adUnit;             ///< "rewarded_video", "interstitial" or "banner".
  std::string instanceName;       ///< The network's instance.
  std::optional<double> revenue;  ///< US dollars, when known.
  std::string precision;
  std::string country;
  std::string placement;
  std::string encryptedPrice;
};

enum class BannerSize { Standard, Adaptive };

class AdMediation {
 public:
  virtual ~AdMediation() = default;

  /// Starts the service with the application's key and its units; `initialized` follows.
  virtual void Init(const Secret& appKey, const std::vector<AdFormat>& units) = 0;
  virtual bool ready() const = 0;
  /// Whether the network can be reached now.
  virtual bool online() const = 0;
  /// Pauses the game's time while a full-screen ad is up, where the platform can.
  virtual void SetPauseGame(bool pause) = 0;
  /// The application went to the background (true) or came back.
  virtual void SetApplicationPaused(bool paused) = 0;

  virtual bool RewardedAvailable() const = 0;
  /// Opened, then rewarded when it was watched to its reward, then closed; or show failed.
  virtual void ShowRewarded(const std::string& placement) = 0;

  virtual bool InterstitialReady() const = 0;
  /// Loaded, or load failed.
  virtual void LoadInterstitial() = 0;
  /// Opened, then closed; or show failed.
  virtual void ShowInterstitial(const std::string& placement) = 0;

  /// Loads a banner at the bottom of the screen and shows it once loaded; loaded, or load failed.
  virtual void LoadBanner(BannerSize size) = 0;
  virtual void ShowBanner() = 0;
  virtual void HideBanner() = 0;
  /// The screen's width in pixels, and the tallest adaptive banner for a width.
  virtual int ScreenWidth() const = 0;
  virtual int AdaptiveBannerHeight(int width) const = 0;

  engine::Event<> initialized;
  engine::Event<const AdImpression&> impression;
  engine::Event<const std::string&> rewardedOpened, rewardedRewarded, rewardedClosed;  ///< The placement.
  engine::Event<const std::string&> rewardedLoadFailed, rewardedShowFailed;            ///< What went wrong.
  engine::Event<> interstitialLoaded;
  engine::Event<const std::string&> interstitialOpened, interstitialClosed;  ///< The placement.
  engine::Event<const std::string&> interstitialLoadFailed, interstitialShowFailed;
  engine::Event<> bannerLoaded;
  engine::Event<const std::string&> bannerLoadFailed;  ///< A description of the failure.
};

class AdMediationStandIn : public AdMediation, StandIn {
 public:
  struct Options {
    bool noVideo = false;    ///< No rewarded video is ever available.
    bool showFails = false;  ///< Every full-screen ad fails to show.
    bool offline = false;    ///< Nothing loads.
    int screenWidth = 1280;
  };
  static constexpr float kRewardSeconds = 3;

  AdMediationStandIn(engine::World& world, Options options);

  void Init(const Secret& appKey, const std::vector<AdFormat>& units) override;
  bool ready() const override { return ready_; }
  bool online() const override { return !options_.offline; }
  void SetPauseGame(bool pause) override { pauseGame_ = pause; }
  void SetApplicationPaused(bool paused) override { applicationPaused_ = paused; }
  bool RewardedAvailable() const override;
  void ShowRewarded(const std::string& placement) override;
  bool InterstitialReady() const override { return interstitialLoaded_; }
  void LoadInterstitial() override;
  void ShowInterstitial(const std::string& placement) override;
  void LoadBanner(BannerSize size) override;
  void ShowBanner() override;
  void HideBanner() override;
  int ScreenWidth() const override { return options_.screenWidth; }
  int AdaptiveBannerHeight(int width) const override { return width < 720 ? 50 : 90; }

  /// A full-screen card is up.
  bool showing() const;
  bool bannerVisible() const;

 private:
  void Impression(const std::string& unit, const std::string& placement);
  void PlaceBanner();

  Options options_;
  bool ready_ = false;
  bool pauseGame_ = false;
  bool applicationPaused_ = false;
  bool interstitialLoaded_ = false;
  bool interstitialLoading_ = false;
  bool bannerLoaded_ = false;
  bool bannerShown_ = false;
  engine::Ref<engine::Object> card_, banner_;
};

}  // namespace outside

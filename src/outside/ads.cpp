/*
 * Simulates an ad service with placeholder cards and a banner strip, and reports through events.
 * Every event is raised inside Later and not during the call, so a caller finishes its own work
 * before it hears the outcome. Both full-screen kinds share card_, which lets one show at a time.
 * Interstitials and the banner have to be loaded first, while a rewarded video needs just a
 * started service that is online and has videos.
 */
#include "outside/ads.h"

#include "outside/card.h"

namespace outside {

namespace {
const char* const kBadge = "ADVERTISEMENT STAND-IN";
}

AdMediationStandIn::AdMediationStandIn(engine::World& world, Options options)
    : StandIn(world), options_(options) {}

void AdMediationStandIn::Init(const Secret&, const std::vector<AdFormat>&) {
  // A repeated Init makes the service unavailable again until the deferred step runs.
  ready_ = false;
  Later([this] {
    ready_ = true;
    initialized.Raise();
  });
}

bool AdMediationStandIn::RewardedAvailable() const {
  return ready_ && !options_.noVideo && !options_.offline;
}

// Nothing here resets card_; this turns false once the reference no longer finds the card's
// object.
bool AdMediationStandIn::showing() const { return static_cast<bool>(card_); }

bool AdMediationStandIn::bannerVisible() const {
  const engine::Object* banner = banner_.get();
  return banner && banner->activeSelf();
}

void AdMediationStandIn::Impression(const std::string& unit, const std::string& placement) {
  // Revenue, country and encrypted price are left unset, so a listener must cope with an empty
  // revenue.
  AdImpression record;
  record.network = "stand-in";
  record.adUnit = unit;
  record.instanceName = "verov-stand-in";
  record.precision = "undisclosed";
  record.placement = placement;
  Later([this, record] { impression.Raise(record); });
}

void AdMediationStandIn::ShowRewarded(const std::string& placement) {
  // An empty string means no failure so far, and the first reason found is kept. Offline with a
  // card already up therefore reports that no video is available.
  std::string failure;
  if (!RewardedAvailable()) failure = "no video is available";
  if (failure.empty() && showing()) failure = "an advertisement is already showing";
  if (failure.empty() && options_.showFails) failure = "the video failed to show";
  if (failure.empty()) {
    CardSpec spec;
    spec.name = "rewarded";
    spec.badge = kBadge;
    spec.title = "Rewarded video";
    spec.lines = {"This card stands in for a video advertisement.",
                  "Watch it to the end to earn the reward."};
    spec.note = "Placement: " + placement;
    spec.countdown = kRewardSeconds;
    spec.countdownText = "Reward in {} s";
    spec.doneText = "Reward earned";
    spec.closeAfterCount = 1;
    spec.buttons = {"Close"};
    spec.escapeButton = 0;
    // The reward hangs on the finished count and not on closing, so a card closed early raises
    // rewardedClosed alone.
    spec.onCounted = [this, placement] { Later([this, placement] { rewardedRewarded.Raise(placement); }); };
    spec.onClose = [this, placement](int) { Later([this, placement] { rewardedClosed.Raise(placement); }); };
    // A null card joins the same failure path as the checks above, so the caller gets one kind of
    // event for both.
    if (Card* card = ShowCard(std::move(spec))) {
      card_ = &card->object();
    } else {
      failure = "the video failed to show";
    }
  }
  if (!failure.empty()) {
    Later([this, failure] { rewardedShowFailed.Raise(failure); });
    return;
  }
  // Reached only with a card up, so a failed show records no impression.
  Later([this, placement] { rewardedOpened.Raise(placement); });
  Impression("rewarded_video", placement);
}

void AdMediationStandIn::LoadInterstitial() {
  // A repeated call while one is loading or waiting to be shown raises no event of its own.
  if (interstitialLoaded_ || interstitialLoading_) return;
  if (!ready_ || options_.offline) {
    const std::string why = ready_ ? "offline: nothing to load" : "the service has not started";
    Later([this, why] { interstitialLoadFailed.Raise(why); });
    return;
  }
  // Set at once, as interstitialLoaded_ stays false until the deferred step runs and could not
  // stop a second load by itself.
  interstitialLoading_ = true;
  Later([this] {
    interstitialLoading_ = false;
    interstitialLoaded_ = true;
    interstitialLoaded.Raise();
  });
}

void AdMediationStandIn::ShowInterstitial(const std::string& placement) {
  std::string failure;
  if (!interstitialLoaded_) failure = "no interstitial is loaded";
  if (failure.empty() && showing()) failure = "an advertisement is already showing";
  if (failure.empty() && options_.showFails) failure = "the interstitial failed to show";
  interstitialLoaded_ = false;  // shown or not, the loaded one is spent
  if (failure.empty()) {
    CardSpec spec;
    spec.name = "interstitial";
    spec.badge = kBadge;
    spec.title = "Interstitial";
    spec.lines = {"This card stands in for a full-screen advertisement.",
                  "Click anywhere or press any key to close it."};
    spec.note = "Placement: " + placement;
    spec.buttons = {"Close"};
    spec.closeOnAnyInput = true;
    spec.onClose = [this, placement](int) {
      Later([this, placement] { interstitialClosed.Raise(placement); });
    };
    if (Card* card = ShowCard(std::move(spec))) {
      card_ = &card->object();
    } else {
      failure = "the interstitial failed to show";
    }
  }
  if (!failure.empty()) {
    Later([this, failure] { interstitialShowFailed.Raise(failure); });
    return;
  }
  Later([this, placement] { interstitialOpened.Raise(placement); });
  Impression("interstitial", placement);
}

void AdMediationStandIn::LoadBanner(BannerSize) {
  // The banner is loaded once and stays loaded; hiding it does not undo that, and ShowBanner
  // brings it back.
  if (bannerLoaded_) return;
  if (!ready_ || options_.offline) {
    const std::string why = ready_ ? "offline: no banner to load" : "the service has not started";
    Later([this, why] { bannerLoadFailed.Raise(why); });
    return;
  }
  Later([this] {
    bannerLoaded_ = true;
    bannerShown_ = true;
    PlaceBanner();
    bannerLoaded.Raise();
  });
  Impression("banner", "");
}

void AdMediationStandIn::ShowBanner() {
  // A request before the load is dropped, not remembered.
  if (!bannerLoaded_) return;
  bannerShown_ = true;
  PlaceBanner();
}

void AdMediationStandIn::HideBanner() {
  bannerShown_ = false;
  PlaceBanner();
}

void AdMediationStandIn::PlaceBanner() {
  // The strip is built the first time it has to be visible; after that, showing and hiding just
  // switch it on and off.
  if (!banner_ && bannerShown_) {
    Host* overlay = host();
    // bannerShown_ stays true here, so the next call tries to build the strip again.
    if (!overlay) return;
    engine::Object& strip = overlay->world().CreateObject("ad-banner", &overlay->Root());
    strip.AddComponent<BottomAnchor>().lift = 0.65f;
    look::Sprite(strip.transform(), "strip", "outside/banner", {0, 0}, 0);
    look::Text(strip.transform(), "tag", "AD", {-3.53f, 0.02f}, 0.26f, look::kPaper, 1, true);
    look::Text(strip.transform(), "text", "Banner advertisement placeholder", {0.35f, 0.02f}, 0.3f,
               look::kInk, 1, true);
    banner_ = &strip;
    Own(strip);
  }
  // Hiding before a strip exists finds null and changes nothing on screen.
  if (engine::Object* strip = banner_.get()) strip->SetActive(bannerShown_);
}

}  // namespace outside

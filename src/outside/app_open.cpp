/*
 * Runs an ad through start, load and show with two flags and a reference to the card, and reports
 * each outcome on a later frame. Start must come before Load, and a successful load must have been
 * answered before Show.
 */
#include "outside/app_open.h"

#include "outside/card.h"

namespace outside {

AppOpenAdsStandIn::AppOpenAdsStandIn(engine::World& world, Options options)
    : StandIn(world), options_(options) {}

void AppOpenAdsStandIn::Start(Reply<> done) {
  started_ = true;
  Answer(done);
}

void AppOpenAdsStandIn::Load(const Secret&, Reply<std::optional<std::string>> done) {
  // The outcome is settled at the call, but loaded_ turns true only just before done runs, so a
  // Show in between still fails.
  std::optional<std::string> error;
  if (!started_) error = "the service has not started";
  if (!error && options_.offline) error = "offline: no ad to load";
  Later([this, error, done] {
    if (!error) loaded_ = true;
    done(error);
  });
}

void AppOpenAdsStandIn::Show() {
  std::string failure;
  if (!loaded_) failure = "no ad is loaded";
  if (failure.empty() && card_) failure = "the ad is already showing";
  if (failure.empty() && options_.showFails) failure = "the ad failed to show";
  if (failure.empty()) {
    CardSpec spec;
    spec.name = "app-open";
    spec.badge = "ADVERTISEMENT STAND-IN";
    spec.title = "Welcome back";
    spec.lines = {"This card stands in for an app-open advertisement.",
                  "Click anywhere or press any key to close it."};
    spec.buttons = {"Close"};
    spec.closeOnAnyInput = true;
    spec.onClose = [this](int) { Later([this] { closed.Raise(); }); };
    if (Card* card = ShowCard(std::move(spec))) {
      card_ = &card->object();
      // The ad is spent only once its card is up: a failed show keeps it loaded, and after a
      // success the next Show needs another Load.
      loaded_ = false;
    } else {
      failure = "the ad failed to show";
    }
  }
  if (!failure.empty()) {
    Later([this, failure] { failedToOpen.Raise(failure); });
    return;
  }
  Later([this] { opened.Raise(); });
}

}  // namespace outside

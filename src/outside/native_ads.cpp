/*
 * An ad travels from Fetch through the service's reply to Loaded, which fills a board of sprites
 * and texts that Build creates on first use. The flags hasAd_, hidden_ and seen_ then decide
 * whether the board is active, whether a click counts and whether an impression is still due. A
 * contact is a second way into Fetch, gated by armed_.
 */
#include "outside/native_ads.h"

#include "engine/base/log.h"
#include "outside/card.h"
#include "outside/links.h"
#include "outside/services.h"

namespace outside {

void NativeAdsStandIn::Fetch(Reply<std::optional<NativeAd>, std::string> done) {
  if (options_.offline) {
    Answer(done, std::optional<NativeAd>(), std::string("offline: no ad to show"));
    return;
  }
  NativeAd ad{"Native ad placeholder", "It stands in for an advertisement.", "Open", "Verov stand-in"};
  Answer(done, std::optional<NativeAd>(std::move(ad)), std::string());
}

void NativeAdHolder::Fetch() {
  Services* services = Services::Find();
  if (!services || !services->nativeAds) {
    engine::LogWarning("{}: no native ad service is installed", Describe());
    return;
  }
  // One request at a time: Loaded clears the flag on success and failure alike.
  if (fetching_) return;
  fetching_ = true;
  services->nativeAds->Fetch({*this, &NativeAdHolder::Loaded});
}

void NativeAdHolder::Loaded(const std::optional<NativeAd>& ad, const std::string& error) {
  fetching_ = false;
  // Returning here leaves the board and hasAd_ untouched, so an ad that was already showing stays.
  if (!ad) {
    engine::LogDebug("{}: no native ad: {}", Describe(), error);
    return;
  }
  Build();
  headline_->text = ad->headline;
  body_->text = ad->body;
  action_->text = ad->callToAction;
  hasAd_ = true;
  seen_ = false;
  // An ad that arrives while hidden is filled in but stays inactive until SetHidden(false).
  board_->SetActive(!hidden_);
  loaded.Raise();
}

void NativeAdHolder::Build() {
  if (board_) return;
  engine::Object& board = world().CreateObject("native-ad", &transform());
  // Texts are drawn one step above the picture: with sortingOrder 5, the art is at 5 and the texts
  // at 6.
  const int order = sortingOrder;
  art_ = &look::Sprite(board.transform(), "art", "outside/native-ad", {0, 0}, order, {1, 1}, sortingLayer);
  look::Text(board.transform(), "tag", "AD", {-1.03f, 0.85f}, 0.16f, look::kPaper, order + 1, true,
             sortingLayer);
  headline_ = &look::Text(board.transform(), "headline", "", {0, -0.22f}, 0.22f, look::kInk, order + 1, true,
                          sortingLayer);
  body_ = &look::Text(board.transform(), "body", "", {0, -0.52f}, 0.15f, look::kMuted, order + 1, false,
                      sortingLayer);
  action_ = &look::Text(board.transform(), "action", "", {0.8f, -0.88f}, 0.18f, look::kInk, order + 1, true,
                        sortingLayer);
  board_ = &board;
}

void NativeAdHolder::SetHidden(bool hidden) {
  hidden_ = hidden;
  // Before the first ad there is no board; the flag is only remembered, and Loaded applies it.
  if (engine::Object* board = board_.get()) board->SetActive(hasAd_ && !hidden);
}

void NativeAdHolder::ReArm() { armed_ = true; }

void NativeAdHolder::ContactEntered(const engine::Object& other) {
  if (!armed_ || !other.CompareTag(contactTag)) return;
  // Disarmed whatever the fetch brings; further contacts do nothing until ReArm.
  armed_ = false;
  Fetch();
}

void NativeAdHolder::OnUpdate() {
  // An impression counts once for each ad, the first time a camera has drawn it.
  if (seen_ || !hasAd_ || hidden_) return;
  engine::SpriteRenderer* art = art_.get();
  // While the art is not visible seen_ stays false, so the next update asks again.
  if (!art || !art->isVisible()) return;
  seen_ = true;
  impression.Raise();
}

void NativeAdHolder::OnPointerClick(const engine::PointerEvent&) {
  if (!hasAd_ || hidden_) return;
  clicked.Raise();
  // Where a real ad leaves for the advertiser's page.
  if (Services* services = Services::Find(); services && services->links) services->links->Open(Secret());
}

}  // namespace outside

#pragma once
// Native advertisements: an ad drawn inside the game as a picture with text. The service fetches ads; the
// holder, a component placed in templates, shows one and tells its listeners when an ad has loaded, when it
// was first seen (an impression) and when it was clicked. The stand-in's ad is a paper board marked as a
// placeholder.
//
//   NativeAdHolder: {adTag: level-3-board, contactTag: Player, sortingLayer: UI}

#include <optional>
#include <string>

#include "engine/render/renderers.h"
#include "engine/scene/event.h"
#include "engine/ui/pointer.h"
#include "outside/host.h"
#include "outside/reply.h"

namespace outside {

struct NativeAd {
  std::string headline, body, callToAction, advertiser;
};

class NativeAds {
 public:
  virtual ~NativeAds() = default;
  /// An ad, or none with what went wrong.
  virtual void Fetch(Reply<std::optional<NativeAd>, std::string> done) = 0;
};

class NativeAdsStandIn : public NativeAds, StandIn {
 public:
  struct Options {
    bool offline = false;
  };
  NativeAdsStandIn(engine::World& world, Options options) : StandIn(world), options_(options) {}
  void Fetch(Reply<std::optional<NativeAd>, std::string> done) override;

 private:
  Options options_;
};

class NativeAdHolder : public engine::Pointable {
 public:
  std::string adTag;  ///< Names this holder in reports.
  std::string contactTag =
      "Player";  ///< Objects of this tag fetch an ad at their first contact, until re-armed.
  engine::SortingLayer sortingLayer = engine::SortingLayer::UI;
  int sortingOrder = 0;
  FIELDS(adTag, contactTag, sortingLayer, sortingOrder)
  METHODS(Fetch, SetHidden, ReArm)

  /// Asks the service for a new ad; `loaded` follows when one came.
  void Fetch();
  /// Hides the ad (true) or shows it again.
  void SetHidden(bool hidden);
  /// Lets the next contact fetch again.
  void ReArm();
  /// Something came into the holder's trigger: the first contact of `contactTag` fetches an ad.
  void ContactEntered(const engine::Object& other);
  bool hasAd() const { return hasAd_; }
  bool hidden() const { return hidden_; }

  engine::Event<> loaded, clicked, impression;

 protected:
  void OnUpdate() override;
  void OnPointerClick(const engine::PointerEvent& e) override;

 private:
  void Loaded(const std::optional<NativeAd>& ad, const std::string& error);
  void Build();

  engine::Ref<engine::Object> board_;
  engine::Ref<engine::SpriteRenderer> art_;
  engine::Ref<engine::TextRenderer> headline_, body_, action_;
  bool hasAd_ = false;
  bool hidden_ = false;
  bool armed_ = true;
  bool seen_ = false;  // the impression of the ad showing was reported
  bool fetching_ = false;
};

}  // namespace outside

#include "outside/services.h"

#include "engine/base/handle.h"
#include "engine/scene/reflect.h"
#include "outside/card.h"

namespace outside {

namespace {
// Not owned: Install just overwrites the pointer, so the earlier set is not deleted, and null
// uninstalls.
Services* g_installed = nullptr;
}

Services& Services::Get() {
  if (!g_installed) throw engine::GoneError("no outside services are installed");
  return *g_installed;
}

// Unlike Get, gives null instead of throwing when no set is installed.
Services* Services::Find() { return g_installed; }

void Services::Install(Services* services) { g_installed = services; }

std::unique_ptr<Services> MakeStandIns(engine::World& world, const OutsideSettings& s,
                                       AddressFetcher fetchAddress, int screenWidth) {
  auto services = std::make_unique<Services>();
  services->platform = s.platform;
  services->keys = s.keys;
  // An empty data folder must stay empty, since "" / "outside" would become a relative path in the
  // working directory.
  const std::filesystem::path folder = s.dataFolder.empty() ? s.dataFolder : s.dataFolder / "outside";
  // Passes the empty path on for the same reason; with dataFolder "d", analytics.jsonl becomes
  // d/outside/analytics.jsonl.
  auto file = [&](const char* name) { return folder.empty() ? folder : folder / name; };

  services->remoteConfig = std::make_unique<RemoteConfigStandIn>(
      world,
      RemoteConfigStandIn::Options{s.remoteSource, s.backendUnavailable, s.offline, std::move(fetchAddress)});
  services->analytics = std::make_unique<AnalyticsStandIn>(file("analytics.jsonl"), s.logLimit);
  services->ads = std::make_unique<AdMediationStandIn>(
      world, AdMediationStandIn::Options{s.noVideo, s.showFails, s.offline, screenWidth});
  // The options are filled by position, and here offline comes before showFails, the reverse of
  // the ads above; swapped bools would still compile.
  services->appOpen =
      std::make_unique<AppOpenAdsStandIn>(world, AppOpenAdsStandIn::Options{s.offline, s.showFails});
  services->consent =
      std::make_unique<ConsentStandIn>(world, ConsentStandIn::Options{s.consentRequired, s.offline});
  services->nativeAds = std::make_unique<NativeAdsStandIn>(world, NativeAdsStandIn::Options{s.offline});
  services->attribution = std::make_unique<AttributionStandIn>(
      world, AttributionStandIn::Options{s.offline, file("attribution.jsonl"), s.logLimit});
  services->social = std::make_unique<SocialEventsStandIn>(world, file("social.jsonl"), s.logLimit);
  services->push = std::make_unique<PushMessagesStandIn>(world, PushMessagesStandIn::Options{s.pushAtStart});
  // Takes the folder itself, not a file in it.
  services->notifications = std::make_unique<LocalNotificationsStandIn>(folder, s.logLimit);
  services->review = std::make_unique<StoreReviewStandIn>(world, StoreReviewStandIn::Options{s.offline});
  services->update =
      std::make_unique<StoreUpdateStandIn>(world, StoreUpdateStandIn::Options{s.updateAvailable, s.offline});
  services->links = std::make_unique<LinksStandIn>(world);
  return services;
}

void RegisterOutsideComponents(engine::Registry& registry) {
  REGISTER(NativeAdHolder);
  REGISTER(Card);
  REGISTER(CardButton);
  REGISTER(BottomAnchor);
}

}  // namespace outside

#pragma once
// The arena's real hero with the outside services' stand-ins and the ads service started as the boot starts
// it, for the rewarded pickups and offers. A rewarded video is a card that rewards once its bar has filled
// (three seconds of real time) and it closes; closing it earlier, as the player's close button does, leaves
// no reward.

#include <memory>
#include <string>

#include "game/player/arena_fixture.h"
#include "game/services/ads_manager.h"
#include "game/services/analytics_log.h"
#include "game/services/system_controller.h"
#include "outside/card.h"
#include "outside/services.h"
#include "support/temp_folder.h"

namespace game {

class OffersTest : public ArenaTest {
 protected:
  void TearDown() override {
    outside::Services::Install(nullptr);
    ArenaTest::TearDown();
  }

  /// The stand-ins (with or without videos) and the ads service, initialised; anew when called again.
  void StartAds(bool videos = true) {
    if (services) StopAds();
    settings.dataFolder = outsideFolder.path();
    settings.noVideo = !videos;
    services = outside::MakeStandIns(world, settings);
    outside::Services::Install(services.get());
    ads = &world.CreateObject("ads").AddComponent<AdsManager>();
    SystemController::InitAds();
    analytics.Connect();
    ASSERT_TRUE(RunUntil([&] { return ads->m_ready; }, 2));
  }

  void StopAds() {
    if (ads) world.DestroyImmediate(ads->object());
    AdsManager::Reset();
    outside::Services::Install(nullptr);
    services.reset();
  }

  engine::Object& Spawn(const std::string& name, glm::vec2 at) {
    engine::Object* original = library->Get(name);
    EXPECT_NE(original, nullptr) << name;
    return world.Instantiate(*original, glm::vec3(at, 0), &level->transform());
  }

  outside::Card* Video() const { return world.FindComponent<outside::Card>(); }
  int Videos() const { return static_cast<int>(world.FindComponents<outside::Card>().size()); }
  /// Lets the video showing play to its reward and close.
  void Watch() {
    EXPECT_TRUE(RunUntil([&] { return !Video(); }, 6));
  }
  /// The player closes the video before its reward.
  void CloseEarly() {
    Run(0.5f);
    ASSERT_NE(Video(), nullptr);
    Video()->Close(0);
    Run(0.2f);
  }
  int Sent(std::string_view name) const {
    int n = 0;
    for (const auto& call : analytics.analytics) n += call.name == name;
    return n;
  }

  engine::Ref<AdsManager> ads;
  AnalyticsLog analytics;

 private:
  TempFolder outsideFolder;
  outside::OutsideSettings settings;
  std::unique_ptr<outside::Services> services;
};

}  // namespace game

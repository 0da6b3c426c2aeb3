// The store's rating dialog, which falls back to the store page, and the update offered once a run.

#include "game/services/store_services.h"

#include "game/core/events/game_controller.h"
#include "game/core/events/main_controller.h"
#include "game/services/system_controller.h"
#include "game/services/tracking_manager.h"
#include "services_fixture.h"

namespace game {
namespace {

class StoreTest : public ServicesTest {
 protected:
  void SetUp() override {
    // The base set-up resets the static state, hub events included, so listening before it would
    // lose the handler.
    ServicesTest::SetUp();
    ear = &Place<engine::Component>("ear");
    ear->Listen(MainController::activeLoadingEvent, [this](bool show, int) { loading.push_back(show); });
  }
  engine::Ref<engine::Component> ear;
  std::vector<bool> loading;
};

TEST_F(StoreTest, TheReviewHidesItsIndicatorEitherWayAndFallsBackToTheStorePage) {
  for (bool offline : {false, true}) {
    SCOPED_TRACE(offline ? "the store cannot" : "the store shows its dialog");
    settings.offline = offline;
    Make();
    InAppReviewManager& review = Place<InAppReviewManager>("review");
    EXPECT_EQ(InAppReviewManager::instance.get(), &review);
    review.Rate();
    // The indicator is already up when Rate() returns, before any frame has run.
    EXPECT_EQ(loading, std::vector<bool>{true});
    Frames(0.2f);
    if (!offline) Click("card-rate");
    Frames(0.2f);
    EXPECT_EQ(loading, (std::vector<bool>{true, false}));
    EXPECT_EQ(Find("card-link") != nullptr, offline);
    // The listener outlives the pass, so its record is emptied for the offline one.
    loading.clear();
  }
}

TEST_F(StoreTest, AnUpdateFoundIsOfferedUntilDeclinedOrStarted) {
  settings.updateAvailable = true;
  Make();
  InAppUpdateManager& update = Place<InAppUpdateManager>("update");
  SystemController::InitInappUpdate();
  Frame();
  EXPECT_TRUE(SystemVariable::updateReady);
  ASSERT_TRUE(update.m_info);
  SystemController::CancelUpdate();
  EXPECT_FALSE(SystemVariable::updateReady);

  // Raised again by hand because CancelUpdate() cleared it; otherwise the last check would pass
  // without DoUpdate() doing anything.
  SystemVariable::updateReady = true;
  SystemController::DoUpdate();
  EXPECT_FALSE(SystemVariable::updateReady);
}

}  // namespace
}  // namespace game

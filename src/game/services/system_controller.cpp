/*
 * Defines the shared events and flags through which the services start without knowing each other.
 * Each Init function, DoUpdate and LoadConfigSuccess raises one event for its handlers, while
 * CancelUpdate only changes a flag. The flags work the other way round: they are polled, so a
 * reader that comes late still sees them.
 */
#include "game/services/system_controller.h"

#include "engine/base/static_state.h"

namespace game {

engine::Event<> SystemController::initAppOpenEvent;
engine::Event<> SystemController::initBundleEvent;
engine::Event<> SystemController::initFirebaseEvent;
engine::Event<> SystemController::initAppsflyerEvent;
engine::Event<> SystemController::initAdsEvent;
engine::Event<> SystemController::initInappUpdateEvent;
engine::Event<> SystemController::initFacebookEvent;
engine::Event<> SystemController::doUpdateEvt;
engine::Event<> SystemController::configLoadedEvt;

void SystemController::InitAppOpen() { initAppOpenEvent.Raise(); }
void SystemController::InitBundle() { initBundleEvent.Raise(); }
void SystemController::InitFirebase() { initFirebaseEvent.Raise(); }
void SystemController::InitAppsflyer() { initAppsflyerEvent.Raise(); }
void SystemController::InitAds() { initAdsEvent.Raise(); }
void SystemController::InitInappUpdate() { initInappUpdateEvent.Raise(); }
void SystemController::InitFacebook() { initFacebookEvent.Raise(); }
void SystemController::DoUpdate() { doUpdateEvt.Raise(); }
void SystemController::LoadConfigSuccess() { configLoadedEvt.Raise(); }
// Accepting the update clears this flag as well, in InAppUpdateManager::OnDoUpdate, so either
// answer ends the offer.
void SystemController::CancelUpdate() { SystemVariable::updateReady = false; }

void SystemController::Reset() {
  // The list is written by hand: an event added to the class has to be added here too, or Reset
  // passes it over.
  for (engine::Event<>* event :
       {&initAppOpenEvent, &initBundleEvent, &initFirebaseEvent, &initAppsflyerEvent, &initAdsEvent,
        &initInappUpdateEvent, &initFacebookEvent, &doUpdateEvt, &configLoadedEvt}) {
    event->Clear();
  }
}

STATIC_STATE(SystemController);

bool SystemVariable::assetReady;
bool SystemVariable::updateReady;
bool SystemVariable::firebaseReady;

void SystemVariable::Reset() {
  assetReady = false;
  updateReady = false;
  firebaseReady = false;
}

STATIC_STATE(SystemVariable);
// Runs Reset once during static initialization; the comma expression exists only to give the
// constant a value, which nothing reads.
[[maybe_unused]] static const bool g_systemVariableInitial = (SystemVariable::Reset(), true);

}  // namespace game

/*
 * Drives the store's rating dialog and its immediate update as chains of callbacks. Rate requests
 * a review flow, OnFlowRequested launches it and OnFlowDone ends it, with DirectlyOpen as the way
 * out of either failure. The update side is driven by two SystemController events: the first leads
 * to a check that may set SystemVariable::updateReady, the second clears that flag and runs the
 * update.
 */
#include "game/services/store_services.h"

#include "engine/base/log.h"
#include "engine/base/static_state.h"
#include "game/core/app_identity.h"
#include "game/core/events/game_controller.h"
#include "game/core/events/main_controller.h"
#include "game/services/service_access.h"
#include "game/services/system_controller.h"
#include "game/services/tracking_manager.h"

namespace game {

// ---- InAppReviewManager ----

engine::Ref<InAppReviewManager> InAppReviewManager::instance;

void InAppReviewManager::Reset() { instance = nullptr; }

STATIC_STATE(InAppReviewManager);

void InAppReviewManager::OnCreate() {
  object().persistent = true;
  // A component created later takes over the static reference.
  instance = this;
}

void InAppReviewManager::Rate() {
  // The indicator stays up across both callbacks: OnFlowRequested hides it only on failure,
  // otherwise OnFlowDone does. A new exit from this chain has to hide it too.
  MainController::ActiveLoading(true, 0);
  Outside(&outside::Services::review).RequestFlow({*this, &InAppReviewManager::OnFlowRequested});
}

void InAppReviewManager::OnFlowRequested(const std::optional<std::string>& error) {
  if (error) {
    MainController::ActiveLoading(false, 0);
    DirectlyOpen();
    engine::LogDebug("InAppReviewManager - Android review fail:{}", *error);
    return;
  }
  // Launching is possible only from here, once the request has come back without an error.
  Outside(&outside::Services::review).LaunchFlow({*this, &InAppReviewManager::OnFlowDone});
}

void InAppReviewManager::OnFlowDone(const std::optional<std::string>& error) {
  if (error) {
    DirectlyOpen();
    engine::LogDebug("InAppReviewManager - Android review fail:{}", *error);
  } else {
    engine::LogDebug("InAppReviewManager - Android review success");
    // The impression counts a flow that ended without an error, not a visit to the store page.
    TrackingManager::Impression("IMPRESSION_IN_APP_REVIEW");
  }
  MainController::ActiveLoading(false, 0);
}

outside::Secret InAppReviewManager::StorePage() {
  const outside::Keys& keys = outside::Services::Get().keys;
  // The id from the keys wins; kApplicationId serves when that one is empty. With the id
  // "com.example.game" the page is the host followed by "/store/apps/details?id=com.example.game".
  const std::string id =
      keys.applicationId.empty() ? std::string(kApplicationId) : keys.applicationId.reveal();
  return outside::Secret(keys.storeHost.reveal() + std::string(kStorePagePath) + id);
}

void InAppReviewManager::DirectlyOpen() { Outside(&outside::Services::links).Open(StorePage()); }

// ---- InAppUpdateManager ----

engine::Ref<InAppUpdateManager> InAppUpdateManager::instance;

void InAppUpdateManager::Reset() { instance = nullptr; }

STATIC_STATE(InAppUpdateManager);

void InAppUpdateManager::OnCreate() {
  instance = this;
  object().persistent = true;
  // These subscriptions are the only link to the start-up hub, which never calls this class
  // directly.
  Listen(SystemController::initInappUpdateEvent, &InAppUpdateManager::OnInit);
  Listen(SystemController::doUpdateEvt, &InAppUpdateManager::OnDoUpdate);
}

void InAppUpdateManager::OnInit() {
  if (outside::Services::Get().editor()) return;
  Outside(&outside::Services::update).Check({*this, [this](const outside::UpdateCheck& check) {
                                               if (check.error) {
                                                 engine::LogDebug("InAppUpdateManager - Check update fail:{}",
                                                                  *check.error);
                                                 return;
                                               }
                                               // A check that succeeds is kept even when it finds
                                               // no update; a failed one returns earlier and leaves
                                               // m_info as it was.
                                               m_info = check;
                                               if (check.available) SystemVariable::updateReady = true;
                                             }});
}

void InAppUpdateManager::OnDoUpdate() {
  // Cleared before the update starts, so the home screen stops offering it while the store is at
  // work.
  SystemVariable::updateReady = false;
  Outside(&outside::Services::update)
      .StartImmediate(
          {*this, [this](const std::optional<std::string>&) {
             // Nested in the callback of StartImmediate, so completion is requested only after
             // that call has reported back.
             Outside(&outside::Services::update).Complete({*this, [](const std::optional<std::string>&) {
                                                             engine::LogDebug(
                                                                 "InAppUpdateManager - finish update");
                                                           }});
           }});
}

}  // namespace game

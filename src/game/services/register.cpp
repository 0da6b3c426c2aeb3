/*
 * Makes the service component classes known to the engine's registry, one REGISTER line for each
 * class.
 */
#include "game/services/register.h"

#include "engine/scene/reflect.h"
#include "game/services/ads_manager.h"
#include "game/services/app_open_ad_manager.h"
#include "game/services/attribution_services.h"
#include "game/services/firebase_messaging.h"
#include "game/services/notification_manager.h"
#include "game/services/store_services.h"
#include "game/services/tracking_manager.h"

namespace game {

void RegisterServiceComponents(engine::Registry& registry) {
  REGISTER(AdsManager);
  // TrackingManager::m_api also adds this component from code, when the drain is first needed.
  REGISTER(TrackingManager);
  REGISTER(AppOpenAdManager);
  REGISTER(AppsflyerManager);
  REGISTER(FacebookManager);
  REGISTER(AttPermissionRequest);
  REGISTER(FirebaseMessaging);
  // This class and InAppUpdateManager both come from store_services.h.
  REGISTER(InAppReviewManager);
  REGISTER(InAppUpdateManager);
  REGISTER(NotificationManager);
}

}  // namespace game

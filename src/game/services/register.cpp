#include "game/services/register.h"

#include "engine/scene/reflect.h"
#include "game/services/ads_manager.h"
#include "game/services/tracking_manager.h"

namespace game {

void RegisterServiceComponents(engine::Registry& registry) {
  REGISTER(AdsManager);
  REGISTER(TrackingManager);
}

}  // namespace game

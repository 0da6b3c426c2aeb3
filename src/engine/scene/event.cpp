/*
 * Numbers event handlers and runs the owned ones, turning their exceptions into log reports.
 */
#include "engine/scene/event.h"

#include "engine/scene/world.h"

namespace engine::detail {

uint64_t NextSubscriptionId() {
  // Starts at 1, so a default Subscription, with id 0, matches no handler.
  static uint64_t next = 1;
  return next++;
}

void RunHandler(const Life* owner, const std::function<void()>& call) {
  try {
    call();
  } catch (const std::exception& e) {
    if (owner && owner->category == Life::Category::Component && owner->target) {
      ReportHookFailure(*static_cast<const Component*>(owner->target), e.what());
    } else {
      LogError("event handler: {}", e.what());
    }
  }
}

}  // namespace engine::detail

/*
 * Applies the left inset to the element once, at start.
 */
#include "game/core/util/safe_area_helper.h"

#include "engine/ui/canvas.h"

namespace game {

void SafeAreaHelper::OnStart() {
  engine::RectTransform* rect = GetComponent<engine::RectTransform>();
  if (!rect) return;
  const float left = engine::SafeArea::insets().x;  // pixels, as the screen reports them
  const glm::vec2 at = rect->anchoredPosition();
  // The old x and size.x are replaced, not adjusted: an inset of 80 gives 40 and -80.
  rect->SetAnchoredPosition(glm::vec2(left / 2, at.y));
  rect->size.x = -left;
}

}  // namespace game

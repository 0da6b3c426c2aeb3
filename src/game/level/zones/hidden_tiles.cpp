/*
 * Fades a tile layer's alpha through a single tween when the hero's own collider enters or leaves.
 */
#include "game/level/zones/hidden_tiles.h"

#include "game/core/state/constants.h"
#include "game/player/hero/player_controller.h"

namespace game {

void STObjectTileHidden::Fade(engine::Collider& other, float alpha) {
  if (!m_tile || !other.object().CompareTag(GameTag::PLAYER) ||
      !other.object().GetComponent<STPlayerController>())
    return;
  m_tweener->Kill();
  // Starting from the alpha on screen avoids a jump: leaving when the tiles are at 0.4 fades from
  // 0.4 to 1.
  m_alpha = m_tile->color.a;
  m_tweener = Tweens().Float([this] { return m_alpha; },
                             [this](float a) {
                               m_alpha = a;
                               m_tile->color = engine::Color{1, 1, 1, a};
                             },
                             alpha, kFadeTime);
}

}  // namespace game

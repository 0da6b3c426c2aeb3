#pragma once
// The game screen's strip of levels from the one after the previous boss up to the next boss: it shows when
// a level starts (not the very first one), marks the levels played and the one in play, slides up under the
// stars and fades away a few seconds after the player first moves.

#include <string>
#include <vector>

#include "engine/render/sprite.h"
#include "engine/scene/object.h"
#include "engine/scene/reflect.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"

namespace game {

class LevelProgressUI : public engine::Component {
 public:
  static constexpr float kGrowSeconds = 0.25f;
  static constexpr float kRiseDelay = 1;  ///< Seconds at full size before the strip rises.
  static constexpr float kRiseSeconds = 0.5f;
  static constexpr float kFadeDelay = 3;  ///< Seconds after the first move before the strip fades.
  static constexpr float kFadeSeconds = 0.25f;

  /// The strip; its child "nodes" holds the node templates "node-normal", "node-bonus" and "node-skin",
  /// each with a child "icon".
  engine::Ref<engine::Object> m_content;
  engine::Ref<engine::CanvasGroup> m_canvas;  ///< Fades the strip.
  engine::Ref<engine::Transform> m_endPos;    ///< The strip rises to its local height.
  engine::Ref<engine::UiImage> m_bossAvatar;  ///< The next boss.
  /// Index 0 for bonus and skin levels, 1 for normal ones; yellow marks the level in play.
  std::vector<engine::Asset<engine::Sprite>> m_spritesYellow;
  std::vector<engine::Asset<engine::Sprite>> m_spritesGreen;
  FIELDS(m_content, m_canvas, m_endPos, m_bossAvatar, m_spritesYellow, m_spritesGreen)

  void OnShow();
  /// Builds the nodes of the run's stretch; hides the strip when the catalogue knows no such stretch.
  void Init();
  void DoEffect();
  void OnInput();

 protected:
  void OnCreate() override;

 private:
  engine::Transform* Nodes() const;
  /// A copy of the node template for that level path, with its icon set.
  void AddNode(engine::Transform& nodes, const std::string& path, bool reached, bool current);

  bool m_stop = false;  ///< The fade has begun; it never starts again.
  std::vector<engine::Ref<engine::Object>> m_copies;
};

}  // namespace game

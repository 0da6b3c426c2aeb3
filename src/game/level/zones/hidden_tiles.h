#pragma once
// A layer of tiles over a secret place: it fades out while the hero is inside its area and back in when he
// leaves. It changes only how the tiles look.

#include "engine/physics/collider.h"
#include "engine/render/tile_map.h"
#include "engine/scene/object.h"
#include "engine/scene/reflect.h"
#include "engine/tween/tween.h"

namespace game {

class STObjectTileHidden : public engine::Component {
 public:
  static constexpr float kFadeTime = 1;  ///< Seconds of a fade, whatever alpha it starts from.

  engine::Ref<engine::TileMap> m_tile;
  FIELDS(m_tile)

 private:
  void OnTriggerEnter(engine::Collider& other) override { Fade(other, 0); }
  void OnTriggerExit(engine::Collider& other) override { Fade(other, 1); }
  void Fade(engine::Collider& other, float alpha);

  engine::Ref<engine::Tween> m_tweener;
  float m_alpha = 1;
};

}  // namespace game

#pragma once
// The looks of the cutscene board's button; the board shows the style at the remote style index.

#include <vector>

#include "engine/math/color.h"
#include "engine/render/sprite.h"
#include "engine/scene/object.h"
#include "engine/scene/reflect.h"

namespace game {

struct ButtonStyle {
  engine::Asset<engine::Sprite> buttonOkSprite;
  engine::Asset<engine::Sprite> processSprite;
  engine::Color color;
  FIELDS(buttonOkSprite, processSprite, color)
};

class CutsceneButtonStyleConfig : public engine::Component {
 public:
  std::vector<ButtonStyle> styles;
  FIELDS(styles)
};

}  // namespace game

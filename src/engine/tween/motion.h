#pragma once
// A motion written in content: one tween of the object's own transform or sprite, played when the object
// is switched on. Scenery breathes and menus pulse with it, without code of their own.
//   Motion: {property: ScaleX, to: 0.85, duration: 3, ease: Linear}
//   Motion: {property: MoveY, to: 0.2, duration: 1.2, relative: true, loops: -1, loopType: Yoyo, ease:
//   InOutSine}

#include "engine/scene/reflect.h"
#include "engine/tween/tween.h"

namespace engine {

enum class MotionProperty { MoveX, MoveY, Move, ScaleX, ScaleY, Scale, Rotate, Fade };

class Motion : public Component {
 public:
  MotionProperty property = MotionProperty::MoveY;
  float to = 0;                ///< The end value of the one-number properties.
  glm::vec2 toPosition{0, 0};  ///< The end of a Move.
  float duration = 1;
  float delay = 0;
  Ease ease = Ease::Unset;
  int loops = 1;  ///< -1: for ever.
  LoopType loopType = LoopType::Restart;
  bool relative = false;  ///< `to` is a change from where it starts.
  bool unscaled = false;  ///< Runs also while the game is paused.
  FIELDS(property, to, toPosition, duration, delay, ease, loops, loopType, relative, unscaled)
  METHODS(Play)

  /// Starts the motion again from the current values.
  void Play();

 protected:
  void OnEnable() override { Play(); }
  void OnDisable() override;

 private:
  Ref<Tween> tween_;
};

}  // namespace engine

ENUM_NAMES(engine::MotionProperty, MoveX, MoveY, Move, ScaleX, ScaleY, Scale, Rotate, Fade);
ENUM_NAMES(engine::LoopType, Restart, Yoyo, Incremental);

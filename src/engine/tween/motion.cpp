/*
 * Starts one tween from a component's settings each time the component is enabled or Play is
 * called, and kills it when the component is disabled. The switch picks the factory call for the
 * property, and the settings common to all kinds are applied once after it.
 */
#include "engine/tween/motion.h"

#include "engine/base/log.h"
#include "engine/render/renderers.h"

namespace engine {

void Motion::Play() {
  // The old tween goes first, so that two never drive the same value. It is killed without
  // completing, so the new one sets out from wherever the value stands.
  if (tween_) tween_->Kill();
  Transform& t = transform();
  Tween* tw = nullptr;
  switch (property) {
    case MotionProperty::MoveX: tw = &Tweens().LocalMoveX(t, to, duration); break;
    case MotionProperty::MoveY: tw = &Tweens().LocalMoveY(t, to, duration); break;
    case MotionProperty::Move: tw = &Tweens().LocalMove(t, toPosition, duration); break;
    case MotionProperty::ScaleX: tw = &Tweens().ScaleX(t, to, duration); break;
    case MotionProperty::ScaleY: tw = &Tweens().ScaleY(t, to, duration); break;
    case MotionProperty::Scale: tw = &Tweens().Scale(t, to, duration); break;
    case MotionProperty::Rotate: tw = &Tweens().LocalRotate(t, to, duration, RotateMode::Beyond360); break;
    case MotionProperty::Fade: {
      Ref<SpriteRenderer> sprite = GetComponent<SpriteRenderer>();
      if (!sprite) {
        LogError("{}: a fade needs a sprite on the same object", Describe());
        return;
      }
      tw = &Tweens().Float([sprite] { return sprite->color.a; }, [sprite](float a) { sprite->color.a = a; },
                           to, duration);
      break;
    }
  }
  // The tween has not started yet, which matters: SetDelay and SetRelative are ignored once it
  // has.
  tw->SetEase(ease).SetDelay(delay).SetLoops(loops, loopType).SetRelative(relative).SetUnscaled(unscaled);
  tween_ = tw;
}

void Motion::OnDisable() {
  if (tween_) tween_->Kill();
}

}  // namespace engine

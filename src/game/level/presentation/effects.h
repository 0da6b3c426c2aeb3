#pragma once
// One-shot effects that remove themselves when their skeleton's animation has played, and a relay that
// tells whoever asks when its renderer comes into view.

#include <functional>

#include "engine/scene/object.h"
#include "engine/scene/reflect.h"
#include "engine/skeleton/skeleton_animation.h"

namespace game {

/// Destroys its own object when an animation of its skeleton completes.
class EffectJump : public engine::Component {
 public:
  engine::Ref<engine::SkeletonAnimation> m_spine;
  FIELDS(m_spine)

 protected:
  void OnCreate() override;
  virtual void OnEffectComplete() {}
};

/// The same, telling `onComplete` first.
class EffectDead : public EffectJump {
 public:
  std::function<void()> onComplete;

 protected:
  void OnEffectComplete() override {
    if (onComplete) onComplete();
  }
};

class VisibleBubbleUp : public engine::Component {
 public:
  std::function<void(VisibleBubbleUp&)> objectBecameVisible;

 protected:
  void OnBecameVisible() override {
    if (objectBecameVisible) objectBecameVisible(*this);
  }
};

}  // namespace game

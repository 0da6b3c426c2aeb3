#pragma once
// The camera rig: virtual cameras say where the view could be, and a brain on the drawing camera shows the
// live one. The live camera is the enabled virtual camera of the highest priority (of equals, the one enabled
// last); when it changes, the brain blends from what it showed to the new one over its default blend time,
// or cuts when that is 0. A virtual camera follows a target at an offset, with damping, and may be kept
// inside a polygon by a CameraConfiner on its object (engine/camera/confiner.h). Running impulses shake the
// view on top (engine/camera/impulse.h).
//
// The rig runs in the frame's camera step, after the late steps: first the impulses advance, then every
// enabled virtual camera follows its target, then every brain chooses, blends and moves its camera.
//
//   - name: camera
//     Camera: {size: 7, main: true}
//     CameraBrain: {defaultBlendTime: 1, defaultBlendStyle: Linear}
//   - name: gameplay-camera
//     VirtualCamera: {priority: 10, follow: ../camera-target, followOffset: [0, 1, -10], damping: [0.3, 0.5]}
//     CameraConfiner: {points: [[0, 0], [60, 0], [60, 18], [0, 18]]}

#include <glm/glm.hpp>

#include "engine/scene/event.h"
#include "engine/scene/object.h"
#include "engine/scene/reflect.h"

namespace engine {

/// What a camera shows: where its centre stands, and half the view's height.
struct CameraState {
  glm::vec3 position{0, 0, 0};
  float size = 7;
};

/// How a blend moves from one camera to the next over its time.
enum class BlendStyle { Cut, EaseInOut, EaseIn, EaseOut, Linear };

class VirtualCamera : public Component {
 public:
  int priority = 10;
  Ref<Transform> follow;              ///< Unset: the camera stays where its own transform puts it.
  glm::vec3 followOffset{0, 0, -10};  ///< From the follow target to the camera.
  glm::vec2 damping{0, 0};  ///< Seconds in which the follow closes 63 % of a gap, in x and y; 0 snaps.
  float lensSize = 7;       ///< Half the view's height, in world units.
  FIELDS(priority, follow, followOffset, damping, lensSize)

  /// Its view for an output of that aspect: its position, confined, and its lens.
  CameraState StateFor(float aspect) const;
  /// Puts it on its follow target at once, with no damping (after a teleport or a revival).
  void SnapToTarget();

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend struct CameraRig;
  void Follow(float dt);

  uint64_t enabledOrder_ = 0;  // when it was last enabled, to break ties of priority
  bool placed_ = false;        // followed since it was enabled: later follows are damped
};

class CameraBrain : public Component {
 public:
  float defaultBlendTime = 1;  ///< Seconds a change of live camera blends; 0 cuts.
  BlendStyle defaultBlendStyle = BlendStyle::EaseInOut;
  bool ignoreTimeScale = false;  ///< Blends run on unscaled time (they go on while the game is paused).
  float impulseGain = 1;         ///< How much of the running impulses' shake the view takes; 0 takes none.
  FIELDS(defaultBlendTime, defaultBlendStyle, ignoreTimeScale, impulseGain)

  /// The live virtual camera, or null.
  VirtualCamera* activeCamera() const { return live_.get(); }
  bool isBlending() const { return blending_; }
  /// The running blend's length and the seconds of it gone; 0 when there is none.
  float blendDuration() const { return blending_ ? blend_.duration : 0; }
  float blendElapsed() const { return blending_ ? blend_.elapsed : 0; }
  /// What it showed last, before the shake.
  CameraState state() const { return output_; }

  /// Raised in the camera step when the live camera changes: (the new one, the one before), either null.
  /// The blend (or cut) to the new one has begun by then.
  Event<Ref<VirtualCamera>, Ref<VirtualCamera>> cameraActivated;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend struct CameraRig;
  struct Blend {
    Ref<VirtualCamera> from;  // followed while it lives; otherwise the snapshot
    CameraState snapshot;
    float duration = 0;
    float elapsed = 0;
    BlendStyle style = BlendStyle::Linear;
  };
  void Update(VirtualCamera* best, float gameDelta, float realDelta);
  float aspect() const;

  Ref<VirtualCamera> live_;
  Blend blend_;
  bool blending_ = false;
  bool shown_ = false;  // output_ holds something
  CameraState output_;
};

/// The rig's components.
void RegisterCameraComponents(Registry& registry);

}  // namespace engine

ENUM_NAMES(engine::BlendStyle, Cut, EaseInOut, EaseIn, EaseOut, Linear);

/*
 * Steps one world's cameras in the camera phase: impulses advance, virtual cameras follow their
 * targets, then each brain picks the best camera and writes the result to its own transform and
 * lens. Components join and leave the rig's lists as they are enabled and disabled. The order
 * matters, since a brain reads positions the follow has just set. The shake is added after the
 * shown state is stored, so a later blend starts from an unshaken view.
 */
#include "engine/camera/rig.h"

#include <cmath>

#include "engine/camera/confiner.h"
#include "engine/camera/impulse.h"
#include "engine/render/camera.h"
#include "engine/scene/world.h"
#include "engine/tween/ease.h"

namespace engine {

/// The virtual cameras and brains of one world, stepped in the frame's camera step.
struct CameraRig : WorldSystem {
  explicit CameraRig(World& w) : world(w) {
    w.OnPhase(Phase::Camera, [this] { Update(); });
  }
  static CameraRig& Of(World& w) { return w.System<CameraRig>(); }

  World& world;
  std::vector<Ref<VirtualCamera>> cameras;  // enabled ones, in the order they were enabled
  std::vector<Ref<CameraBrain>> brains;
  // Only ever counts up, so a camera that is enabled again ranks as the newest among equals.
  uint64_t enablings = 0;

  VirtualCamera* Best() const {
    VirtualCamera* best = nullptr;
    for (const Ref<VirtualCamera>& ref : cameras) {
      VirtualCamera* c = ref.get();
      if (!c || !c->isActiveAndEnabled()) continue;
      if (!best || c->priority > best->priority ||
          (c->priority == best->priority && c->enabledOrder_ > best->enabledOrder_)) {
        best = c;
      }
    }
    return best;
  }

  void Update() {
    const World::Clocks& clocks = world.clocks();
    world.System<ImpulseManager>().Advance();
    std::erase_if(cameras, [](const Ref<VirtualCamera>& r) { return !r; });
    std::erase_if(brains, [](const Ref<CameraBrain>& r) { return !r; });
    const std::vector<Ref<VirtualCamera>> now = cameras;
    for (const Ref<VirtualCamera>& ref : now) {
      if (VirtualCamera* c = ref.get(); c && c->isActiveAndEnabled()) {
        world.RunHook(*c, [c, &clocks] { c->Follow(clocks.deltaTime); });
      }
    }
    // Listeners of cameraActivated run inside this loop. One that enables or disables a brain
    // edits the member list, so the loop walks a copy.
    const std::vector<Ref<CameraBrain>> minds = brains;
    for (const Ref<CameraBrain>& ref : minds) {
      if (CameraBrain* b = ref.get(); b && b->isActiveAndEnabled()) {
        // Best() is asked anew for each brain, so a priority changed by a listener already counts
        // for the brains after it.
        world.RunHook(*b,
                      [this, b, &clocks] { b->Update(Best(), clocks.deltaTime, clocks.unscaledDeltaTime); });
      }
    }
  }
};

namespace {

float Shape(BlendStyle style, float t) {
  switch (style) {
    case BlendStyle::Cut: return 1;
    case BlendStyle::EaseInOut: return EaseValue(Ease::InOutSine, t);
    case BlendStyle::EaseIn: return EaseValue(Ease::InSine, t);
    case BlendStyle::EaseOut: return EaseValue(Ease::OutSine, t);
    case BlendStyle::Linear: return t;
  }
  return t;
}

CameraState Mix(const CameraState& a, const CameraState& b, float t) {
  return {a.position + (b.position - a.position) * t, a.size + (b.size - a.size) * t};
}

}  // namespace

// ---- Virtual cameras -----------------------------------------------------------------------------------

void VirtualCamera::OnEnable() {
  CameraRig& rig = CameraRig::Of(world());
  enabledOrder_ = ++rig.enablings;
  // The first follow after enabling jumps to the goal instead of gliding from wherever the
  // transform was left.
  placed_ = false;
  rig.cameras.emplace_back(this);
}

void VirtualCamera::OnDisable() {
  if (auto* rig = world().FindSystem<CameraRig>()) {
    std::erase_if(rig->cameras, [this](const Ref<VirtualCamera>& r) { return r.get() == this; });
  }
}

void VirtualCamera::Follow(float dt) {
  Transform* target = follow.get();
  if (!target) return;
  const glm::vec3 goal = target->position() + followOffset;
  glm::vec3 p = transform().position();
  if (!placed_) {
    p = goal;
  } else {
    for (int axis = 0; axis < 2; ++axis) {
      const float d = damping[axis];
      // Exponential approach: for a goal at rest, two half steps close the same share of the gap
      // as one whole step, whatever the frame rate. With d = 0.5 and dt = 0.1 the share is 1 -
      // exp(-0.2), about 18 %.
      p[axis] = d <= 0 ? goal[axis] : p[axis] + (goal[axis] - p[axis]) * (1 - std::exp(-dt / d));
    }
    p.z = goal.z;
  }
  placed_ = true;
  transform().SetPosition(p);
}

void VirtualCamera::SnapToTarget() {
  // With placed_ cleared, Follow takes the goal directly and the zero time step plays no part.
  placed_ = false;
  Follow(0);
}

CameraState VirtualCamera::StateFor(float aspect) const {
  CameraState s{transform().position(), lensSize};
  const auto* confiner = GetComponent<CameraConfiner>();
  if (confiner && confiner->enabled() && confiner->points.size() >= 3) {
    // Half extents, width first: a lens of 7 at 16:9 gives about 12.4 by 7.
    const glm::vec2 c = confiner->Confine(glm::vec2(s.position), glm::vec2(lensSize * aspect, lensSize));
    s.position = glm::vec3(c, s.position.z);
  }
  return s;
}

// ---- Brain ---------------------------------------------------------------------------------------------

void CameraBrain::OnEnable() { CameraRig::Of(world()).brains.emplace_back(this); }

void CameraBrain::OnDisable() {
  if (auto* rig = world().FindSystem<CameraRig>()) {
    std::erase_if(rig->brains, [this](const Ref<CameraBrain>& r) { return r.get() == this; });
  }
}

float CameraBrain::aspect() const {
  const auto* camera = GetComponent<Camera>();
  return camera ? camera->aspect() : 16.0f / 9.0f;
}

void CameraBrain::Update(VirtualCamera* best, float gameDelta, float realDelta) {
  const float dt = ignoreTimeScale ? realDelta : gameDelta;
  const float ratio = aspect();
  if (best != live_.get()) {
    const Ref<VirtualCamera> previous = std::move(live_);
    live_ = Ref<VirtualCamera>(best);
    const Ref<VirtualCamera> activated = live_;
    if (best && shown_ && defaultBlendTime > 0 && defaultBlendStyle != BlendStyle::Cut) {
      // From what is shown now: the camera before, or, in the middle of a blend, the blend as it stands.
      blend_ =
          Blend{blending_ ? Ref<VirtualCamera>() : previous, output_, defaultBlendTime, 0, defaultBlendStyle};
      blending_ = true;
    } else {
      blending_ = false;
    }
    cameraActivated.Raise(activated, previous);
  } else if (blending_) {
    // Skipped in the frame of the change, so a blend begins at share 0, on its starting view.
    blend_.elapsed += dt;
  }
  // Read from the reference again instead of using best, because a listener may have destroyed
  // that camera.
  VirtualCamera* live = live_.get();
  // With no live camera the transform and lens stay as last set, and output_ remains the start for
  // a later blend.
  if (!live) return;
  CameraState shown = live->StateFor(ratio);
  if (blending_) {
    if (blend_.elapsed >= blend_.duration) {
      blending_ = false;
    } else {
      // Refreshed while the outgoing camera lives. Once it is gone the last snapshot stands, so
      // the blend goes on without a jump.
      if (VirtualCamera* from = blend_.from.get()) blend_.snapshot = from->StateFor(ratio);
      shown = Mix(blend_.snapshot, shown, Shape(blend_.style, blend_.elapsed / blend_.duration));
    }
  }
  output_ = shown;
  shown_ = true;
  glm::vec3 at = shown.position;
  if (impulseGain != 0) {
    if (const auto* impulses = world().FindSystem<ImpulseManager>()) {
      const glm::vec3 shake = impulses->Sum() * impulseGain;
      // Depth is left out, so a shake does not move the camera along z.
      at += glm::vec3(shake.x, shake.y, 0);
    }
  }
  transform().SetPosition(at);
  if (auto* camera = GetComponent<Camera>()) camera->size = shown.size;
}

// ---- Registration --------------------------------------------------------------------------------------

void RegisterCameraComponents(Registry& registry) {
  REGISTER(VirtualCamera);
  REGISTER(CameraBrain);
  REGISTER(CameraConfiner);
  REGISTER(ImpulseSource);
}

}  // namespace engine

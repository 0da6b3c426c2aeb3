#pragma once
// Areas that change what the gameplay camera shows while the hero is inside them: a camera of their own
// that the rig blends to, or a zoom. A camera shot (STObjectTriggerVirtualCamera) shows a fixed view once,
// for a set time, with the hero's input off, when its key fires or the hero enters its area.

#include <glm/glm.hpp>
#include <string>
#include <string_view>

#include "engine/camera/rig.h"
#include "engine/physics/collider.h"
#include "engine/scene/object.h"
#include "engine/scene/reflect.h"
#include "game/level/camera/blend_controller.h"

namespace game {

/// Switches its own virtual camera (off in the template) on while the hero is inside; that camera follows
/// the object tagged "camera-follow".
class ObjectCameraPath : public engine::Component {
 public:
  engine::Ref<engine::VirtualCamera> m_virtualCamera;
  FIELDS(m_virtualCamera)

 private:
  void OnStart() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;
};

class ObjectZoomCamera : public engine::Component {
 public:
  float m_ratio = 1.5f;  ///< Lens size inside = the camera's start size times this.
  float m_time = 2;      ///< Seconds of the zoom in and of the zoom back.
  FIELDS(m_ratio, m_time)

 private:
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;
};

class STObjectTriggerVirtualCamera : public engine::Component {
 public:
  /// The rig's blend time once the shot is over.
  static constexpr float kBackBlendTime = 1;

  std::string m_key;      ///< Trigger key; empty: the hero's entry starts the shot.
  float m_blendTime = 3;  ///< Seconds of the blend into the shot.
  float m_showTime = 3;   ///< Seconds the shot is held after the blend.
  engine::Ref<CinemachineBlendController> m_blendController;
  engine::Ref<engine::Object> m_virtualCamera;  ///< The shot's camera, off in the template.
  FIELDS(m_key, m_blendTime, m_showTime, m_blendController, m_virtualCamera)

  void OnTrigger(std::string_view key, bool state, engine::Ref<engine::Object> source);

  // Layout: where the shot's camera stands.
  void UpdateCamPos(glm::vec3 position);
  glm::vec3 GetCamPos() const { return m_virtualCameraPosition; }

  bool actived() const { return m_actived; }

 private:
  void OnStart() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void Show();
  engine::Routine IShow();

  bool m_actived = false;
  glm::vec3 m_virtualCameraPosition{0, 0, 0};
};

}  // namespace game

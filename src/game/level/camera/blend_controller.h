#pragma once
// On a virtual camera of a shot or a cutscene: when enabled it announces its blend time as the rig's, and
// when a cutscene begins to finish early it may switch its camera off.

#include "engine/camera/rig.h"
#include "engine/scene/object.h"
#include "engine/scene/reflect.h"

namespace game {

class CinemachineBlendController : public engine::Component {
 public:
  float m_blendTime = 1;          ///< Seconds the rig blends to this camera.
  bool m_hasToBeDisable = false;  ///< Switch the camera off when a cutscene begins to finish early.
  FIELDS(m_blendTime, m_hasToBeDisable)

  float BlendTime() const { return m_blendTime; }
  void SetBlendTime(float time) { m_blendTime = time; }
  bool active() const { return m_active; }

  void OnCutsceneEnd();

 private:
  void OnCreate() override;
  void OnEnable() override;

  engine::Ref<engine::VirtualCamera> m_virtualCamera;
  bool m_active = false;
};

}  // namespace game

/*
 * Reports its blend time whenever it is enabled, so SetBlendTime has to run before that to count
 * for the switch, and deactivates its object on the cutscene event if configured to.
 */
#include "game/level/camera/blend_controller.h"

#include "game/core/events/game_controller.h"
#include "game/scenes/cutscene_controller.h"

namespace game {

void CinemachineBlendController::OnCreate() {
  m_virtualCamera = GetComponent<engine::VirtualCamera>();
  Listen(CutSceneController::beginFinishEvent, &CinemachineBlendController::OnCutsceneEnd);
}

void CinemachineBlendController::OnEnable() {
  m_active = true;
  GameController::UpdateBlendTime(m_blendTime);
}

void CinemachineBlendController::OnCutsceneEnd() {
  if (m_hasToBeDisable) object().SetActive(false);
}

}  // namespace game

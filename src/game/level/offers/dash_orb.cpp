/*
 * Gives the hero his dash at the start of the level and renews it at each touch of the orb. A
 * touch messages the hero, shakes the camera, raises the dash action and starts the routine that
 * hides the orb until it is ready again.
 */
#include "game/level/offers/dash_orb.h"

#include <any>

#include "engine/scene/time.h"
#include "engine/scene/world.h"
#include "game/core/events/game_controller.h"
#include "game/core/state/constants.h"
#include "game/player/hero/player_controller.h"
#include "game/player/input/input_controller.h"

namespace game {

void ObjectDashCollectible::OnStart() {
  m_ready = true;
  if (m_ui) m_ui->SetActive(true);
  if (STPlayerController* hero = world().FindComponent<STPlayerController>()) m_player = &hero->object();
  if (m_player) m_player->SendMessage("OnActivateDash", std::any(true));
}

void ObjectDashCollectible::OnTriggerEnter(engine::Collider& other) {
  if (!m_ready || !other.object().CompareTag(GameTag::PLAYER) || other.offset().y < kBodyOffsetY) return;
  if (m_player) {
    // The dash is renewed before the dash action is raised below, so the action finds it refilled.
    m_player->SendMessage("RenewDash");
    m_player->SendMessage("OnDashContinue");
  }
  GameController::ShakeCamera();
  InputController::dashAction.Raise();
  StartRoutine(IDelayShow());
}

engine::Routine ObjectDashCollectible::IDelayShow() {
  // While this is false touches are ignored, since hiding the visual alone leaves the trigger
  // working.
  m_ready = false;
  if (m_ui) m_ui->SetActive(false);
  co_await engine::Seconds(m_duration);
  m_ready = true;
  if (m_ui) m_ui->SetActive(true);
}

}  // namespace game

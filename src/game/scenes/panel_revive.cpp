/*
 * Runs the revive offer as a race between the countdown and two buttons. The countdown starts with
 * the panel, and each button stops it first, so the level cannot also fail by timeout. Running out
 * and closing both end in Fail, while a rewarded video leads to Revive.
 */
#include "game/scenes/panel_revive.h"

#include "engine/scene/routine.h"
#include "engine/skeleton/skeleton_animation.h"
#include "game/core/audio/sound_manager.h"
#include "game/core/events/game_controller.h"
#include "game/core/events/main_controller.h"
#include "game/core/state/constants.h"
#include "game/core/state/main_model.h"
#include "game/core/util/game_extension.h"
#include "game/services/ads_manager.h"
#include "game/services/tracking_manager.h"

namespace game {

void PanelRevive::OnStart() { m_countdown = StartRoutine(ICountdown()); }

engine::Routine PanelRevive::ICountdown() {
  // Shows "(10)" down to "(1)", one second each, and fails the level when zero is reached.
  for (m_remaining = kCountdown; m_remaining > 0; --m_remaining) {
    if (m_textTime) m_textTime->text = "(" + std::to_string(m_remaining) + ")";
    co_await engine::Seconds(1);
  }
  MainController::ClosePopup(type());
  Fail();
}

void PanelRevive::Fail() {
  GameController::FailLevel();
  GameController::Quit(QuitGameReason::Fail, true);
}

void PanelRevive::RiviveOnclick() {
  SoundManager::PlaySound(GameConstant::AUDIO_CLICK);
  StopRoutine(m_countdown);
  if (!AdsManager::api) return;
  // Taken before the request, so the callback can close the popup without using the panel.
  const PopupType own = type();
  AdsManager::api->ShowVideoReward(std::string(AdsRewardPlacement::REVIVE),
                                   {*this, [own] {
                                      GameController::Revive();
                                      if (const std::optional<GameInfo>& run = MainModel::gameInfo) {
                                        TrackingManager::ReviveLevel(run->level, run->world);
                                      }
                                      MainController::ClosePopup(own);
                                    }});
}

void PanelRevive::CloseOnclick() {
  SoundManager::PlaySound(GameConstant::AUDIO_CLICK);
  StopRoutine(m_countdown);
  // Scaling to zero makes the panel vanish at once, ahead of the popup's closing.
  transform().SetLocalScale(glm::vec3(0, 0, 1));
  MainController::ClosePopup(type());
  Fail();
}

void PanelReviveStick::OnStart() {
  // The base call starts the countdown; without it this panel would never time out.
  PanelRevive::OnStart();
  if (auto* hero = m_characterSpine ? m_characterSpine->GetComponent<engine::SkeletonAnimation>() : nullptr) {
    GameExtension::SetSkin(*hero, MainModel::currentSkin, true);
  }
}

}  // namespace game

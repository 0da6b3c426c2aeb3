/*
 * Ties the game's pause to the dialog's own enabling and disabling, so whichever way the dialog
 * goes away, time and the paused flag are restored by OnDisable. Buttons that leave the dialog ask
 * MainController to close it and, for restart and home, then hand over to GameController. The skip
 * acts when the video's reward arrives, and the switches pass their state to SoundManager.
 */
#include "game/scenes/panel_pause.h"

#include "engine/scene/time.h"
#include "game/core/app_identity.h"
#include "game/core/audio/sound_manager.h"
#include "game/core/config/config_loader.h"
#include "game/core/events/game_controller.h"
#include "game/core/events/main_controller.h"
#include "game/core/state/constants.h"
#include "game/core/state/main_model.h"
#include "game/services/ads_manager.h"
#include "game/services/service_access.h"
#include "game/services/store_services.h"
#include "game/services/tracking_manager.h"

namespace game {

namespace {

void Click() { SoundManager::PlaySound(GameConstant::AUDIO_CLICK); }

}  // namespace

// Both world and level must match the loader's: if it stands at world 2, level 5, a run of world
// 2, level 4 cannot be skipped. Without a run the answer is false.
bool PanelPause::CanSkip() {
  const std::optional<GameInfo>& run = MainModel::gameInfo;
  return run && run->playMode == PlayMode::Normal && ConfigLoader::worldLevel() == run->world &&
         ConfigLoader::mapLevel() == run->level;
}

void PanelPause::OnStart() {
  // Set without notifying, so that matching the switches to the saved state does not run their
  // click handlers.
  if (m_music) m_music->SetIsOnWithoutNotify(SoundManager::IsMusicOn());
  if (m_sound) m_sound->SetIsOnWithoutNotify(SoundManager::IsSoundOn());
}

void PanelPause::OnEnable() {
  engine::Time::SetTimeScale(0);
  MainModel::paused = true;
  // Worked out at each enabling, as the run may differ from the last time.
  if (m_buttonSkip) m_buttonSkip->interactable = CanSkip();
}

void PanelPause::OnDisable() {
  engine::Time::SetTimeScale(1);
  MainModel::paused = false;
}

void PanelPause::CloseOnclick() {
  Click();
  MainController::ClosePopup(PopupType::Pause);
}

void PanelPause::RestartOnclick() {
  Click();
  MainController::ClosePopup(PopupType::Pause);
  GameController::RestartGame(true);
}

void PanelPause::HomeOnclick() {
  Click();
  MainController::ClosePopup(PopupType::Pause);
  GameController::QuitLevel();
}

void PanelPause::SkipLevelOnclick() {
  Click();
  if (!AdsManager::api) return;
  AdsManager::api->ShowVideoReward(std::string(AdsRewardPlacement::INGAME_SKIP_LEVEL),
                                   {*this, [] {
                                      GameController::SkipLevel();
                                      MainController::ClosePopup(PopupType::Pause);
                                    }});
}

void PanelPause::MusicOnclick() {
  Click();
  // The switch has already changed when this runs, so isOn is the new state and muting is its
  // opposite.
  if (m_music) SoundManager::MuteMusic(!m_music->isOn, true);
}

void PanelPause::SoundOnclick() {
  Click();
  if (m_sound) SoundManager::MuteSound(!m_sound->isOn, true);
}

void PanelPause::VibrationOnclick() { Click(); }

void PanelPause::RatingOnClick() {
  Click();
  TrackingManager::ImpressionRatingInPause();
  if (outside::Services::Get().android()) {
    Outside(&outside::Services::links).Open(InAppReviewManager::StorePage());
  }
}

void PanelPause::FacebookOnClick() {
  Click();
  Outside(&outside::Services::links).Open(outside::Secret(std::string(kMakerSocialPage)));
}

}  // namespace game

#pragma once
// The pause dialog (PopupType::Pause), which the popup manager makes from its template when the game
// screen's pause button asks for it. While it is enabled the game stands still (time scale 0); it offers
// resume, restart, home, a skip of the level for a rewarded video (only at the progress frontier of a
// `Normal` run), the music and sound switches, the store's page and the maker's social page.

#include "engine/scene/object.h"
#include "engine/scene/reflect.h"
#include "engine/ui/button.h"
#include "engine/ui/widgets.h"

namespace game {

class PanelPause : public engine::Component {
 public:
  engine::Ref<engine::Toggle> m_music;
  engine::Ref<engine::Toggle> m_sound;
  engine::Ref<engine::Button> m_buttonSkip;
  FIELDS(m_music, m_sound, m_buttonSkip)
  METHODS(CloseOnclick, RestartOnclick, HomeOnclick, SkipLevelOnclick, MusicOnclick, SoundOnclick,
          VibrationOnclick, RatingOnClick, FacebookOnClick)

  void CloseOnclick();
  void RestartOnclick();
  void HomeOnclick();
  void SkipLevelOnclick();
  void MusicOnclick();
  void SoundOnclick();
  void VibrationOnclick();
  void RatingOnClick();
  void FacebookOnClick();

  /// The level may be skipped: the run is the frontier's own level in `Normal` mode.
  static bool CanSkip();

 protected:
  void OnStart() override;
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace game

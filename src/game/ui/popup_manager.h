#pragma once
// The one service that shows every full-screen dialog. Screens ask for a dialog with
// MainController::OpenPopup and a dialog asks to close with MainController::ClosePopup; the manager hears
// both. One dialog shows at a time: later requests wait in a first-in-first-out queue, except the two
// currency prompts, which open at once over the dialog that asked for them. A backdrop of the world's
// picture lies under the dialogs, dimmed for some. When the last dialog has closed and nothing waits, the
// manager says so with MainController::FinishPopup, on which the home screen goes on with its own sequence.
//
// Each dialog template has a child "panel", which the manager scales in and out on unscaled time, so that
// the dialogs of a paused game still animate. It also hosts the hidden three-tap gesture of the home screen
// that shows the debug panel.

#include <map>
#include <vector>

#include "engine/scene/object.h"
#include "engine/scene/reflect.h"
#include "engine/ui/graphic.h"
#include "game/core/state/kinds.h"

namespace game {

/// Which template shows a popup type.
struct PopupTemplate {
  PopupType type = PopupType::Skin;
  engine::Ref<engine::Object> popup;  ///< A template with a child "panel".
  FIELDS(type, popup)
};

class PopupManager : public engine::Component {
 public:
  /// Seconds that a dialog's panel takes to grow in or shrink away.
  static constexpr float kAnimSeconds = 0.25f;
  /// Seconds within which each tap of the debug gesture must follow the one before.
  static constexpr float kCheatSeconds = 1;

  struct PopupData {
    PopupType pType = PopupType::Skin;
  };

  engine::Ref<engine::UiImage> m_mask;  ///< The full-screen backdrop.
  std::vector<PopupTemplate> m_popupTemplates;
  engine::Ref<engine::Object> m_cheat;                      ///< The debug panel, inactive until the gesture.
  std::vector<engine::Ref<engine::Object>> m_cheatButtons;  ///< Left, centre, right.
  FIELDS(m_mask, m_popupTemplates, m_cheat, m_cheatButtons)
  METHODS(CheatLeftOnclick, CheatCenterOnclick, CheatRightOnclick)

  /// The single manager while it lives.
  static engine::Ref<PopupManager> api;

  void OnOpenPopup(PopupType type, bool playAnim);
  void OnClosePopup(PopupType type);
  void OnWorldChange(bool init);
  void OnOpenScene(SceneType scene);
  /// Colours the backdrop for the type and starts its opening.
  void OpenPopup(PopupType type, bool playAnim);
  void ClosePopup(PopupType type);
  void OnClearAllPrevPopup();

  void CheatLeftOnclick();
  void CheatCenterOnclick();
  void CheatRightOnclick();

  /// The dialogs open now, in the order they opened.
  const std::vector<PopupType>& openPopups() const { return m_prev; }
  size_t queued() const { return m_queue.size(); }
  /// The live dialog of a type, or null.
  engine::Object* Find(PopupType type) const;

  /// The dialogs whose backdrop is dimmed; the others show the world's picture undimmed.
  static bool IsDark(PopupType type);

  static void Reset();

 protected:
  void OnCreate() override;

 private:
  engine::Object* TemplateOf(PopupType type) const;
  engine::Routine IOpen(PopupType type, bool playAnim);
  void Finish(PopupType type, engine::Ref<engine::Object> popup);
  /// Opens the first waiting request, or ends the sequence when none waits.
  void ServeNext();
  engine::Routine IFinishEmpty();
  void ShowMask(bool show);
  engine::Routine ICheatReset();

  std::vector<PopupType> m_prev;
  std::vector<PopupData> m_queue;
  std::map<PopupType, engine::Ref<engine::Object>> m_popups;
  int m_cheatCounter = -1;
  engine::RoutineHandle m_cheatTimer;
};

}  // namespace game

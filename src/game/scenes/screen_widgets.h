#pragma once
// Small widgets of the screens, each on its own: the no-internet panel that freezes the game while the
// network is away, the notice that slides in and out, the introduction of a newly unlocked play mode, and
// a holder of one template value.

#include <vector>

#include "engine/scene/object.h"
#include "engine/scene/reflect.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "game/core/state/kinds.h"

namespace game {

class InternetUI : public engine::Component {
 public:
  /// Real seconds between two looks at the network.
  static constexpr float kCheckSeconds = 5;
  engine::Ref<engine::Object> m_panel;
  FIELDS(m_panel)

  /// One look: shows the panel and stops time while the network is away (outside transitions and when the
  /// remote switch allows it); hides it and restarts time, unless the game is paused, when it is back.
  void Check(bool reachable);

 protected:
  void OnStart() override;

 private:
  engine::Routine ICheck();
};

class MessageUI : public engine::Component {
 public:
  static constexpr float kSlide = 300;          ///< Canvas units down from its resting place...
  static constexpr float kCutsceneExtra = 200;  ///< ...and more over a cutscene of the game.
  static constexpr float kSlideSeconds = 0.5f;
  static constexpr float kShowSeconds = 2;
  engine::Ref<engine::Object> m_content;  ///< With a child "text".
  FIELDS(m_content)

  void OnNotice(std::string message);

 protected:
  void OnCreate() override;

 private:
  glm::vec3 m_startPos{0, 0, 0};
};

class ModeIntroduction : public engine::Component {
 public:
  float m_moveInTime = 2;
  float m_moveOutTime = 2;
  float m_idleTime = 2;
  engine::Ref<engine::Object> m_panel;  ///< Its image is the dark mask; its children are the mode icons.
  engine::Ref<engine::Object> m_buttonModeSelection;
  glm::vec2 m_iconStartPos{0, -600};
  engine::Ref<engine::Object> m_objectToShow;
  FIELDS(m_moveInTime, m_moveOutTime, m_idleTime, m_panel, m_buttonModeSelection, m_iconStartPos,
         m_objectToShow)

  void OnActive(PlayMode mode, bool show);
  bool showing() const { return m_showing; }
  const std::vector<PlayMode>& waiting() const { return m_toShowModes; }

 protected:
  void OnStart() override;

 private:
  void DisableAllIcons();
  void ShowNext();

  engine::Ref<engine::UiImage> m_mask;
  std::vector<PlayMode> m_toShowModes;
  bool m_showing = false;
};

/// Carries one value for the content; no behaviour.
class MapConfig : public engine::Component {
 public:
  int experience = 100;
  FIELDS(experience)
};

}  // namespace game

#pragma once
// The revive dialogs. When the hero dies with no heart left, the run opens PopupType::ReviveStick: a count
// from 10 down, one a second of game time; a rewarded video revives the hero at the last checkpoint, while
// closing the panel or letting the count run out fails the level and leaves it. The red-and-blue panel is
// the same without the hero's picture.

#include "engine/scene/object.h"
#include "engine/scene/reflect.h"
#include "engine/ui/graphic.h"
#include "game/core/state/kinds.h"

namespace game {

class PanelRevive : public engine::Component {
 public:
  static constexpr int kCountdown = 10;  ///< Seconds of game time the offer stands.

  engine::Ref<engine::UiText> m_textTime;
  FIELDS(m_textTime)
  METHODS(RiviveOnclick, CloseOnclick)

  /// Stops the count and asks for the video; its reward revives the hero and closes the panel.
  void RiviveOnclick();
  /// Fails the level at once.
  void CloseOnclick();

  int remaining() const { return m_remaining; }

 protected:
  /// The popup type that shows this panel.
  virtual PopupType type() const = 0;
  void OnStart() override;

 private:
  engine::Routine ICountdown();
  void Fail();

  int m_remaining = kCountdown;
  engine::RoutineHandle m_countdown;
};

class PanelReviveStick : public PanelRevive {
 public:
  engine::Ref<engine::Object> m_characterSpine;  ///< The hero's picture, a skeleton.
  FIELDS(m_characterSpine)

 protected:
  PopupType type() const override { return PopupType::ReviveStick; }
  void OnStart() override;
};

class PanelReviveRedBlue : public PanelRevive {
 public:
 protected:
  PopupType type() const override { return PopupType::ReviveRedBlue; }
};

}  // namespace game

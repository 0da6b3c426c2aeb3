#pragma once
// The developer panel: jumps the progress to any world and level and fills the currencies. It is no popup
// type but an object of the popup manager, shown by the hidden gesture of the home screen; it hides itself.

#include <optional>
#include <string>
#include <string_view>

#include "engine/scene/object.h"
#include "engine/scene/reflect.h"
#include "engine/ui/widgets.h"

namespace game {

class PopupCheat : public engine::Component {
 public:
  /// A level typed exactly as this text also grants hearts; the program sets it from its settings.
  static inline std::string accessCode = "0812239461";
  static constexpr int kCodeHearts = 100;

  engine::Ref<engine::TextField> m_inputLevel;
  engine::Ref<engine::TextField> m_inputWorld;
  FIELDS(m_inputLevel, m_inputWorld)
  METHODS(OkOnclick, GetAllOnClick, CloseOnlick)

  /// Moves the frontier to the typed world and level and rebuilds the home screen there.
  void OkOnclick();
  void GetAllOnClick();
  void CloseOnlick();

  /// The text as a whole number, sign allowed; none when it does not parse or its absolute value does not
  /// fit an int.
  static std::optional<int> ParseWhole(std::string_view text);
};

}  // namespace game

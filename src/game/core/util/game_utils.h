#pragma once
// Small operations that many rooms share: coin amounts written the way the player's language writes them,
// a depth-first child search, named transitions of the state-machine builder, placements by position only,
// a time formatter and a lazily made value.

#include <cstdint>
#include <functional>
#include <glm/glm.hpp>
#include <string>
#include <string_view>
#include <utility>

#include "engine/scene/object.h"
#include "engine/scene/state_machine.h"

namespace game {

/// The device's language, as far as the game tells languages apart.
enum class SystemLanguage { English, Vietnamese, Other };

class GameUtils {
 public:
  GameUtils() = delete;

  /// The device's language: read from the environment at start-up, set by tests.
  static SystemLanguage systemLanguage;

  /// The amount with group separators and no decimals: "12.345" in Vietnamese, "12,345" otherwise.
  static std::string CoinToString(int64_t coins);
  /// "vi" for Vietnamese, else "en-US".
  static std::string_view GetLanguageString(SystemLanguage language);
  /// The language named by a locale text such as "vi_VN.UTF-8"; English for none.
  static SystemLanguage LanguageOfLocale(std::string_view locale);

  /// The first descendant of that name, depth first in child order, each child tested before its own
  /// children; null when there is none.
  static engine::Transform* RecursiveFindChild(const engine::Transform& parent, std::string_view name);

  /// Lets the state being configured change to `target`: transitions are named by the state they leave and
  /// the one they enter, so permitting one is the same as naming it.
  template <class S>
  static void SetTransition(typename engine::StateMachine<S>::StateConfig& state, S target) {
    state.Permit({target});
  }
  /// Takes the transition from the current state to `target`, when that state permits it.
  template <class S>
  static void Transition(engine::StateMachine<S>& machine, S target) {
    machine.Change(target);
  }

  /// The point moved by the transform's world position only (no turn, no scale), and back.
  static glm::vec3 TransformPointOnly(const engine::Transform& transform, glm::vec3 point);
  static glm::vec3 InverseTransformPointOnly(const engine::Transform& transform, glm::vec3 point);

  static void Reset();
};

enum class FormatTimeType { Sec = 1, MinSec = 2, HouMinSec = 3 };

class TimeExtension {
 public:
  TimeExtension() = delete;

  /// The seconds as parts of a day (whole days dropped), as many parts as the type's value from hours down to
  /// seconds, each in two digits: FormatTime(MinSec, 3725) is "02:05", FormatTime(HouMinSec, 3725)
  /// "01:02:05".
  static std::string FormatTime(FormatTimeType type, int seconds);
  /// The type's format text ("{0:D2}:{1:D2}"); empty for a value without one.
  static std::string_view ToDescriptionString(FormatTimeType type);
};

/// A value made by its initializer on first read, then kept.
template <class T>
class LazyValue {
 public:
  explicit LazyValue(std::function<T()> initializer) : _initializer(std::move(initializer)) {}

  const T& value() {
    ForceInit();
    return _value;
  }
  void SetValue(T value) {
    _value = std::move(value);
    _initialized = true;
  }
  void ForceInit() {
    if (_initialized) return;
    _value = _initializer();
    _initialized = true;
  }

 private:
  T _value{};
  bool _initialized = false;
  std::function<T()> _initializer;
};

}  // namespace game

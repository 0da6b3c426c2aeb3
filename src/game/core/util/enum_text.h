#pragma once
// Enum values as their member names and back, through the names that ENUM_NAMES gives content. Saved texts
// that hold member names ("VerovScythe", "Normal") use these.

#include <optional>
#include <string>
#include <string_view>

#include "engine/scene/reflect.h"

namespace game {

/// The member name of a named enum's value; the number as text for a value without a name.
template <class E>
std::string EnumName(E value) {
  static_assert(engine::EnumNames<E>::kNamed, "the enum needs ENUM_NAMES");
  for (const auto& [name, number] : engine::EnumNames<E>::List()) {
    if (number == static_cast<int>(value)) return name;
  }
  return std::to_string(static_cast<int>(value));
}

/// The value whose member name is exactly `text`, or none.
template <class E>
std::optional<E> ParseEnumName(std::string_view text) {
  static_assert(engine::EnumNames<E>::kNamed, "the enum needs ENUM_NAMES");
  for (const auto& [name, number] : engine::EnumNames<E>::List()) {
    if (name == text) return static_cast<E>(number);
  }
  return std::nullopt;
}

}  // namespace game

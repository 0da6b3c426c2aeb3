#pragma once
// Lists, maps and nested tuples as one saved text, and back. The store holds only whole numbers and texts;
// these are the text forms of everything else the game saves.
//
//   list of text        a,b,c
//   text -> number      a:1;b:2
//   text -> numbers     a:1-2;b:3
//   (text, number)s     a:1;a:2             (texts may repeat)
//   groups              3|x:1;y:2;/4|       (each pair keeps its ";", groups end in "/")
//
// Separators are single characters, numbers decimal. A reader of a text that no writer made (a piece without
// its ":", a number that does not parse, a key twice in a map) answers none; the caller decides what a
// damaged value means. Writers never flush: the caller does, once after all its keys.

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "game/core/util/ordered_map.h"

namespace game {

/// Splits at every `separator`, keeping empty items: "" gives one empty item.
std::vector<std::string> SplitText(std::string_view text, char separator);
/// Joins with `separator` between the items.
std::string JoinText(const std::vector<std::string>& items, char separator);
/// A whole decimal number that fills the whole text (an optional "-", then digits, within 32 bits).
std::optional<int> ParseWholeNumber(std::string_view text);

class PlayerPrefsExtension {
 public:
  using TupleList = std::vector<std::pair<std::string, int>>;
  using Group = std::pair<int, TupleList>;
  using GroupList = std::vector<Group>;
  using ListMap = OrderedMap<std::vector<int>>;

  PlayerPrefsExtension() = delete;

  // The text forms (no store).
  static std::string FormatList(const std::vector<std::string>& list);
  static std::vector<std::string> ParseList(std::string_view text);
  static std::string FormatDictionary(const TextIntMap& map);
  static std::optional<TextIntMap> ParseDictionary(std::string_view text);
  static std::string FormatDictionaryValueListInt(const ListMap& map);
  static std::optional<ListMap> ParseDictionaryValueListInt(std::string_view text);
  static std::string FormatTupleList(const TupleList& list);
  static std::optional<TupleList> ParseTupleList(std::string_view text);
  static std::string FormatTupleForAutoGen(const GroupList& groups);
  static std::optional<GroupList> ParseTupleForAutoGen(std::string_view text);

  // Through the game's store. Readers take the text to use when the key is missing.
  static std::vector<std::string> GetListString(std::string_view key, std::string_view fallback);
  static void SetListString(std::string_view key, const std::vector<std::string>& list);
  static std::optional<TextIntMap> GetDictionary(std::string_view key, std::string_view fallback);
  /// Without a map (null) nothing is written and the key keeps its text.
  static void SetDictionary(std::string_view key, const TextIntMap* map);
  static std::optional<ListMap> GetDictionaryValueListInt(std::string_view key, std::string_view fallback);
  static void SetDictionaryValueListInt(std::string_view key, const ListMap* map);
  static std::optional<TupleList> GetTupleList(std::string_view key, std::string_view fallback);
  static void SetTupleList(std::string_view key, const TupleList* list);
  static std::optional<GroupList> GetTupleForAutoGen(std::string_view key, std::string_view fallback);
  static void SetTupleForAutoGen(std::string_view key, const GroupList& groups);
};

}  // namespace game

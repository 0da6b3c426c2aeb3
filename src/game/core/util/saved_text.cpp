/*
 * Turns lists, maps and nested tuples into one text and back, and pairs each form with a getter
 * and a setter on the game's store. The map and tuple writers put a closing separator after their
 * entries and cut the last one with DropLast. Their readers split at the outermost separator
 * first, work inwards and reject the whole text at the first piece that fails. Separators are not
 * escaped, so keys and texts must not contain those of their form.
 */
#include "game/core/util/saved_text.h"

#include <charconv>

#include "engine/storage/key_value_store.h"

namespace game {

namespace {

engine::KeyValueStore& Store() { return engine::KeyValueStore::Game(); }

/// "key:number": the key and the text of the number; none without a ":". Text after a second ":" is ignored.
std::optional<std::pair<std::string, std::string>> SplitPair(std::string_view piece) {
  std::vector<std::string> parts = SplitText(piece, ':');
  if (parts.size() < 2) return std::nullopt;
  return std::pair{std::move(parts[0]), std::move(parts[1])};
}

// The number must fill its part, so "a:1" passes while "a:1x" and "a:" give none.
std::optional<std::pair<std::string, int>> ParsePair(std::string_view piece) {
  auto pair = SplitPair(piece);
  if (!pair) return std::nullopt;
  std::optional<int> number = ParseWholeNumber(pair->second);
  if (!number) return std::nullopt;
  return std::pair{std::move(pair->first), *number};
}

void DropLast(std::string& text) {
  // An empty map or list wrote no separator, and pop_back on an empty string is undefined.
  if (!text.empty()) text.pop_back();
}

}  // namespace

std::vector<std::string> SplitText(std::string_view text, char separator) {
  std::vector<std::string> items;
  size_t start = 0;
  while (true) {
    const size_t at = text.find(separator, start);
    if (at == std::string_view::npos) {
      // What follows the last separator is an item even when empty: "a," gives "a" and "".
      items.emplace_back(text.substr(start));
      return items;
    }
    items.emplace_back(text.substr(start, at - start));
    start = at + 1;
  }
}

std::string JoinText(const std::vector<std::string>& items, char separator) {
  std::string out;
  for (size_t i = 0; i < items.size(); ++i) {
    if (i) out += separator;
    out += items[i];
  }
  return out;
}

std::optional<int> ParseWholeNumber(std::string_view text) {
  int value = 0;
  const char* end = text.data() + text.size();
  auto [at, error] = std::from_chars(text.data(), end, value);
  // from_chars stops at the first character it cannot use, so an early stop means trailing text,
  // as in "12a". A number outside the range of int sets the error instead.
  if (error != std::errc() || at != end || text.empty()) return std::nullopt;
  return value;
}

std::string PlayerPrefsExtension::FormatList(const std::vector<std::string>& list) {
  return JoinText(list, ',');
}

std::vector<std::string> PlayerPrefsExtension::ParseList(std::string_view text) {
  // An empty text reads as one empty item, by the rule of SplitText, not as an empty list.
  return SplitText(text, ',');
}

std::string PlayerPrefsExtension::FormatDictionary(const TextIntMap& map) {
  std::string out;
  // Each entry closes with ";", so a = 1 and b = 2 give "a:1;b:2;" before the last one is cut.
  for (const auto& [key, number] : map) out += key + ":" + std::to_string(number) + ";";
  DropLast(out);
  return out;
}

std::optional<TextIntMap> PlayerPrefsExtension::ParseDictionary(std::string_view text) {
  TextIntMap map;
  // Without this, SplitText would give one empty piece, which has no ":" and would reject an empty
  // map.
  if (text.empty()) return map;
  for (const std::string& piece : SplitText(text, ';')) {
    auto pair = ParsePair(piece);
    // A repeated key is refused here because Set would silently replace the earlier number.
    if (!pair || map.Contains(pair->first)) return std::nullopt;
    map.Set(pair->first, pair->second);
  }
  return map;
}

std::string PlayerPrefsExtension::FormatDictionaryValueListInt(const ListMap& map) {
  std::string out;
  for (const auto& [key, numbers] : map) {
    out += key + ":";
    for (size_t i = 0; i < numbers.size(); ++i) {
      // "-" stands between the numbers of one key and ";" follows the last: 1 and 2 under a give
      // "a:1-2;".
      out += std::to_string(numbers[i]) + (i + 1 < numbers.size() ? "-" : ";");
    }
  }
  DropLast(out);
  return out;
}

std::optional<PlayerPrefsExtension::ListMap> PlayerPrefsExtension::ParseDictionaryValueListInt(
    std::string_view text) {
  ListMap map;
  if (text.empty()) return map;
  for (const std::string& piece : SplitText(text, ';')) {
    auto pair = SplitPair(piece);
    if (!pair || map.Contains(pair->first)) return std::nullopt;
    std::vector<int> numbers;
    // A value without a "-" is a list of one number; an empty value gives an empty item, which
    // does not parse.
    for (const std::string& item : SplitText(pair->second, '-')) {
      std::optional<int> number = ParseWholeNumber(item);
      if (!number) return std::nullopt;
      numbers.push_back(*number);
    }
    map.Set(pair->first, std::move(numbers));
  }
  return map;
}

std::string PlayerPrefsExtension::FormatTupleList(const TupleList& list) {
  std::string out;
  for (const auto& [text, number] : list) out += text + ":" + std::to_string(number) + ";";
  DropLast(out);
  return out;
}

std::optional<PlayerPrefsExtension::TupleList> PlayerPrefsExtension::ParseTupleList(std::string_view text) {
  TupleList list;
  if (text.empty()) return list;
  for (const std::string& piece : SplitText(text, ';')) {
    auto pair = ParsePair(piece);
    if (!pair) return std::nullopt;
    // Order and repeats are kept, unlike in the maps, where a key may stand only once.
    list.push_back(std::move(*pair));
  }
  return list;
}

std::string PlayerPrefsExtension::FormatTupleForAutoGen(const GroupList& groups) {
  std::string out;
  for (const auto& [number, pairs] : groups) {
    out += std::to_string(number) + "|";
    for (const auto& [text, value] : pairs) out += text + ":" + std::to_string(value) + ";";
    out += "/";
  }
  // Only the final "/" goes; the ";" before it stays, so group 5 with x = 1 is saved as "5|x:1;".
  DropLast(out);
  return out;
}

std::optional<PlayerPrefsExtension::GroupList> PlayerPrefsExtension::ParseTupleForAutoGen(
    std::string_view text) {
  GroupList groups;
  if (text.empty()) return groups;
  for (const std::string& group : SplitText(text, '/')) {
    // A closing "/" leaves an empty group, so the text reads the same with or without it.
    if (group.empty()) continue;
    std::vector<std::string> parts = SplitText(group, '|');
    // "4|" splits into "4" and "", so a group without pairs passes, while "4" alone is rejected.
    if (parts.size() < 2) return std::nullopt;
    std::optional<int> number = ParseWholeNumber(parts[0]);
    if (!number) return std::nullopt;
    TupleList pairs;
    for (const std::string& piece : SplitText(parts[1], ';')) {
      // The ";" after the last pair leaves an empty piece, which must be skipped because ParsePair
      // would reject it.
      if (piece.empty()) continue;
      auto pair = ParsePair(piece);
      if (!pair) return std::nullopt;
      pairs.push_back(std::move(*pair));
    }
    // Groups may share a number; each stays an entry of its own, in the order of the text.
    groups.emplace_back(*number, std::move(pairs));
  }
  return groups;
}

std::vector<std::string> PlayerPrefsExtension::GetListString(std::string_view key,
                                                             std::string_view fallback) {
  // The fallback is parsed like a saved text, so it must be in the saved form: "a,b" stands for
  // two items.
  return ParseList(Store().GetString(key, fallback));
}

void PlayerPrefsExtension::SetListString(std::string_view key, const std::vector<std::string>& list) {
  Store().SetString(key, FormatList(list));
}

std::optional<TextIntMap> PlayerPrefsExtension::GetDictionary(std::string_view key,
                                                              std::string_view fallback) {
  // None means that the text did not parse, be it the saved one or the fallback; a missing key
  // alone does not cause it.
  return ParseDictionary(Store().GetString(key, fallback));
}

void PlayerPrefsExtension::SetDictionary(std::string_view key, const TextIntMap* map) {
  if (map) Store().SetString(key, FormatDictionary(*map));
}

std::optional<PlayerPrefsExtension::ListMap> PlayerPrefsExtension::GetDictionaryValueListInt(
    std::string_view key, std::string_view fallback) {
  return ParseDictionaryValueListInt(Store().GetString(key, fallback));
}

void PlayerPrefsExtension::SetDictionaryValueListInt(std::string_view key, const ListMap* map) {
  // A null map leaves the saved text alone, while an empty map replaces it with an empty text.
  if (map) Store().SetString(key, FormatDictionaryValueListInt(*map));
}

std::optional<PlayerPrefsExtension::TupleList> PlayerPrefsExtension::GetTupleList(std::string_view key,
                                                                                  std::string_view fallback) {
  return ParseTupleList(Store().GetString(key, fallback));
}

void PlayerPrefsExtension::SetTupleList(std::string_view key, const TupleList* list) {
  if (list) Store().SetString(key, FormatTupleList(*list));
}

std::optional<PlayerPrefsExtension::GroupList> PlayerPrefsExtension::GetTupleForAutoGen(
    std::string_view key, std::string_view fallback) {
  return ParseTupleForAutoGen(Store().GetString(key, fallback));
}

void PlayerPrefsExtension::SetTupleForAutoGen(std::string_view key, const GroupList& groups) {
  // The groups come by reference, so this call writes every time; an empty list is saved as an
  // empty text and reads back as no groups.
  Store().SetString(key, FormatTupleForAutoGen(groups));
}

}  // namespace game

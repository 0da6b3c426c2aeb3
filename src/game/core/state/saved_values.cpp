/*
 * Maps each small saved value to a key and an int or text in the game's key-value store. Nothing
 * is cached here, so a getter reads what the store holds at that moment and supplies a default for
 * a missing key. Lists are kept as one comma-joined text: SetNumbers and GetNumbers handle whole
 * numbers, while lists of names use JoinText and SplitText directly.
 */
#include "game/core/state/saved_values.h"

#include <algorithm>

#include "engine/storage/key_value_store.h"
#include "game/core/state/data_key.h"
#include "game/core/util/enum_text.h"
#include "game/core/util/saved_text.h"

namespace game {

namespace {

engine::KeyValueStore& Store() { return engine::KeyValueStore::Game(); }

// Builds the key of one entry in a family: prefix "item" and number 3 give "item3". Changing a
// prefix would leave values already saved under the old one unread.
std::string Keyed(std::string_view prefix, std::string_view suffix) {
  return std::string(prefix) + std::string(suffix);
}
std::string Keyed(std::string_view prefix, int number) {
  return std::string(prefix) + std::to_string(number);
}

void SetNumbers(std::string_view key, const std::vector<int>& list) {
  std::vector<std::string> items;
  for (int n : list) items.push_back(std::to_string(n));
  Store().SetString(key, JoinText(items, ','));
}

std::optional<std::vector<int>> GetNumbers(std::string_view key) {
  std::vector<int> list;
  for (const std::string& item : SplitText(Store().GetString(key, "-1"), ',')) {
    std::optional<int> number = ParseWholeNumber(item);
    // One unreadable item discards the whole list: "1,x,3" gives none, not 1 and 3, so damage is
    // not mistaken for a shorter list.
    if (!number) return std::nullopt;
    list.push_back(*number);
  }
  return list;
}

}  // namespace

void PlayerPrefController::SetBoosterAmount(BoosterType booster, int amount) {
  // The key is the enumerator's name, so renaming a booster in the enum loses the amount saved
  // under the old name. No flush follows here.
  Store().SetInt(EnumName(booster), amount);
}
int PlayerPrefController::GetBoosterAmount(BoosterType booster) {
  return Store().GetInt(EnumName(booster), 0);
}

void PlayerPrefController::SetAdsWatched(int index, int count) {
  Store().SetInt(Keyed("item", index), count);
}
int PlayerPrefController::GetAdsWatched(int index) { return Store().GetInt(Keyed("item", index), 0); }

void PlayerPrefController::SetAdsWatchedHeartItem(int index, int count) {
  Store().SetInt(Keyed("item-heart-", index), count);
}
int PlayerPrefController::GetAdsWatchedHeartItem(int index) {
  return Store().GetInt(Keyed("item-heart-", index), 0);
}

void PlayerPrefController::SetSoldOutList(const std::vector<int>& list) {
  SetNumbers(DataKey::SOLD_OUT_BOOSTER, list);
}
std::optional<std::vector<int>> PlayerPrefController::GetSoldOutList() {
  return GetNumbers(DataKey::SOLD_OUT_BOOSTER);
}

void PlayerPrefController::SetSoldOutHeartList(const std::vector<int>& list) {
  SetNumbers(DataKey::SOLD_OUT_HEART, list);
}
std::optional<std::vector<int>> PlayerPrefController::GetSoldOutHeartList() {
  return GetNumbers(DataKey::SOLD_OUT_HEART);
}

void PlayerPrefController::SetAdsWatchedUniqueSkin(std::string_view skin, int count) {
  Store().SetInt(Keyed(DataKey::PREFIX_BALL_SKILL, skin), count);
  Store().Flush();
}
int PlayerPrefController::GetAdsWatchedUniqueSkin(std::string_view skin) {
  return Store().GetInt(Keyed(DataKey::PREFIX_BALL_SKILL, skin), 0);
}

void PlayerPrefController::SetGotUniqueSkin(const std::vector<std::string>& skins) {
  // The text is split at commas when read back, so a skin id must not contain one.
  Store().SetString(DataKey::GOT_UNIQUE_SKINS, JoinText(skins, ','));
  Store().Flush();
}
std::vector<std::string> PlayerPrefController::GetGotUniqueSkin() {
  return SplitText(Store().GetString(DataKey::GOT_UNIQUE_SKINS, "-1"), ',');
}

void PlayerPrefController::SetAdsWatchedKeepCombo(std::string_view skin, int count) {
  Store().SetInt(Keyed(DataKey::COMBO_ADS_WATCHED_PREFIX, skin), count);
  Store().Flush();
}
int PlayerPrefController::GetAdsWatchedKeepCombo(std::string_view skin) {
  return Store().GetInt(Keyed(DataKey::COMBO_ADS_WATCHED_PREFIX, skin), 0);
}

void PlayerPrefController::SetHistoryLevel(int level, std::pair<int, int> history) {
  // Both halves are set before the flush, so one flush covers the pair.
  Store().SetInt(Keyed("history-highscore-", level), history.first);
  Store().SetInt(Keyed("history-star-", level), history.second);
  Store().Flush();
}
std::pair<int, int> PlayerPrefController::GetHistoryLevel(int level) {
  return {Store().GetInt(Keyed("history-highscore-", level), 0),
          Store().GetInt(Keyed("history-star-", level), 0)};
}

void PlayerPrefController::SaveAllPlayedCutscene(std::string_view name) {
  // The list is stored as one text, so adding a name means reading all of it, appending at the end
  // and writing it back.
  std::vector<std::string> played = GetAllPlayedCutscene();
  if (std::find(played.begin(), played.end(), name) != played.end()) return;
  played.emplace_back(name);
  Store().SetString(DataKey::PLAYED_CUTSCENE, JoinText(played, ','));
  Store().Flush();
}

std::vector<std::string> PlayerPrefController::GetAllPlayedCutscene() {
  const std::string text = Store().GetString(DataKey::PLAYED_CUTSCENE, "");
  // A missing key is caught before the split and gives a list with no names. Callers therefore
  // meet no "-1" entry here, unlike in the skin list.
  return text.empty() ? std::vector<std::string>() : SplitText(text, ',');
}

}  // namespace game

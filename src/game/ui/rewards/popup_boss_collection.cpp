/*
 * Builds the boss list one row per frame and starts boss levels from it. The listing routine
 * decides once whether a new day has begun, then sets each row's lock, its free plays and which
 * button it shows, and saves the date after the last row. A row's object name is the boss's name,
 * and the click handlers read it back to find the level. Both kinds of click meet in PlayBoss,
 * after an interstitial or a rewarded video.
 */
#include "game/ui/rewards/popup_boss_collection.h"

#include "engine/base/log.h"
#include "engine/scene/time.h"
#include "engine/scene/world.h"
#include "engine/storage/key_value_store.h"
#include "engine/ui/graphic.h"
#include "game/core/audio/sound_manager.h"
#include "game/core/events/main_controller.h"
#include "game/core/state/data_key.h"
#include "game/core/state/main_model.h"
#include "game/core/util/dates.h"
#include "game/services/ads_manager.h"
#include "game/services/tracking_manager.h"

namespace game {

namespace {

engine::Object* Child(engine::Object& item, std::string_view path) {
  engine::Transform* t = item.transform().Find(path);
  return t ? &t->object() : nullptr;
}

void ShowChild(engine::Object& item, std::string_view path, bool show) {
  if (engine::Object* child = Child(item, path)) child->SetActive(show);
}

void SetText(engine::Object& item, std::string_view path, std::string text) {
  if (engine::Object* child = Child(item, path)) {
    if (auto* label = child->GetComponent<engine::UiText>()) label->SetText(std::move(text));
  }
}

}  // namespace

// A missing date is not a new day, yet a first-time player still gets free plays, because IListing
// grants them to a boss that has no stored count.
bool PopupBossCollection::IsFirstLoginOfDay() {
  engine::KeyValueStore& store = engine::KeyValueStore::Game();
  const std::string saved = store.GetString(DataKey::LAST_LOGIN_BOSSES, "");
  if (saved.empty()) return false;
  const engine::DateTime today = engine::Clock::LocalNow();
  std::optional<CalendarDate> last = ParseSavedDate(saved);
  if (!last) {
    store.DeleteKey(DataKey::LAST_LOGIN_BOSSES);
    store.Flush();
    return false;
  }
  // Both parts are needed: 12/31 to 01/01 changes the year, and the same day number a year later
  // is a new day too. Any difference counts, so a device clock set back also renews the plays.
  return last->year != today.year || last->dayOfYear() != today.dayOfYear;
}

// Matches the exact name and returns the first hit. Without a loaded configuration it ends in the
// same logged failure as an unknown name.
std::optional<int> PopupBossCollection::BossIndex(std::string_view bossName) {
  if (const GameConfigObject* config = ConfigLoader::Config()) {
    for (size_t i = 0; i < config->bossLevels.size(); ++i) {
      if (config->bossLevels[i].bossName == bossName) return static_cast<int>(i);
    }
  }
  engine::LogError("the boss {} has no level of the boss mode", bossName);
  return std::nullopt;
}

void PopupBossCollection::OnStart() { StartRoutine(IListing()); }

engine::Routine PopupBossCollection::IListing() {
  // Read once before the loop, because the rows are spread over many frames and must all follow
  // the same answer, even across midnight.
  const bool first = IsFirstLoginOfDay();
  m_bosses.clear();
  int frontier = 0;
  if (ConfigLoader::instance) {
    m_bosses = ConfigLoader::instance->GetAllBoss();
    frontier = ConfigLoader::instance->fakeMapLevel();
  }
  for (const BossInfo& boss : m_bosses) {
    if (m_itemSample && m_content) {
      engine::Object& item = world().Instantiate(*m_itemSample, m_content.get());
      item.SetName(boss.bossName);
      item.SetActive(true);
      // A boss without a portrait of its own keeps the row's.
      if (engine::Object* icon = Child(item, "frame/icon"); icon && boss.avatar) {
        if (auto* image = icon->GetComponent<engine::UiImage>()) image->SetSprite(boss.avatar);
      }
      SetText(item, "name", boss.bossName);
      // The comparison is strict: a boss with unlock level 10 stays locked at frontier 10 and
      // opens at 11.
      const bool unlocked = boss.unlockLevel < frontier;
      ShowChild(item, "icon-lock", !unlocked);
      SetText(item, "info-text", unlocked ? "" : fmt::format("unlock at level {0}", boss.unlockLevel));
      ShowChild(item, "button-play", unlocked);
      // Three cases: a new day refills the count whatever was left, a boss without a count gets
      // its first grant, and a count of zero or less swaps the play button for the video one.
      if (first) {
        MainModel::SetNumberOfFreeBossPlay(boss.bossName, m_numberOfFreePlays);
      } else if (const int* left = MainModel::countNumberOfFreeBossPlay.Find(boss.bossName); !left) {
        MainModel::SetNumberOfFreeBossPlay(boss.bossName, m_numberOfFreePlays);
      } else if (*left <= 0) {
        ShowChild(item, "button-play", false);
        ShowChild(item, "button-play-watch-ads", true);
      }
    }
    co_await engine::NextFrame();
  }
  // Written after the last row, so a listing that is cut short leaves the old date and the next
  // opening grants the day's plays again.
  engine::KeyValueStore& store = engine::KeyValueStore::Game();
  store.SetString(DataKey::LAST_LOGIN_BOSSES, FormatSavedDate(engine::Clock::LocalNow()));
  store.Flush();
}

void PopupBossCollection::PlayBoss(std::string_view bossName, bool byVideo) {
  const std::optional<int> index = BossIndex(bossName);
  // An unknown boss starts nothing and leaves the popup open.
  if (!index) return;
  MainController::PlayGame(-1, *index, PlayMode::Boss);
  TrackingManager::PlayBoss(*index);
  if (byVideo) TrackingManager::WatchAdPlayModeBosses();
  MainController::ClosePopup(PopupType::BossCollection);
}

void PopupBossCollection::ItemOnclick(engine::Object& item) {
  TrackingManager::ImpressionButtonPlayBosses();
  // Copied into the callback, which may run long after the click, so it does not depend on the row
  // object.
  std::string name = item.name();
  // A free play does not depend on ads: without the service the level starts at once.
  // WatchAdsOnClick does nothing in that case, since its play has to be earned by a video.
  if (!AdsManager::api) {
    PlayBoss(name, false);
    return;
  }
  AdsManager::api->ShowInterstitial(std::string(AdsInterstitialPlacement::PLAY_BOSSES),
                                    {*this, [this, name] { PlayBoss(name, false); }});
}

void PopupBossCollection::WatchAdsOnClick(engine::Object& item) {
  TrackingManager::ImpressionButtonPlayBosses();
  if (!AdsManager::api) return;
  std::string name = item.name();
  AdsManager::api->ShowVideoReward(std::string(AdsRewardPlacement::PLAY_MODE_BOSSES),
                                   {*this, [this, name] { PlayBoss(name, true); }});
}

void PopupBossCollection::CloseOnclick() {
  SoundManager::PlaySound("click");
  MainController::ClosePopup(PopupType::BossCollection);
}

// Searches upwards from the row, so the row must sit below the collection in the scene; otherwise
// the click is ignored.
void BossCollectionItem::PlayOnclick() {
  if (auto* collection = object().GetComponentInParent<PopupBossCollection>())
    collection->ItemOnclick(object());
}

void BossCollectionItem::WatchAdsOnclick() {
  if (auto* collection = object().GetComponentInParent<PopupBossCollection>()) {
    collection->WatchAdsOnClick(object());
  }
}

}  // namespace game

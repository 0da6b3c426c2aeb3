/*
 * Works out from the two saved values whether a day is due, paints the day cells and hands out the
 * reward. InitRewards turns the saved state into m_count, the day that the cells, the buttons and
 * the grants refer to. A claim runs GrantReward, Record and InitRewards in that order. The doubled
 * claim returns as an event after the video and grants the same m_count again.
 */
#include "game/ui/popup_daily_reward.h"

#include "engine/scene/time.h"
#include "engine/storage/key_value_store.h"
#include "engine/ui/canvas.h"
#include "game/core/audio/sound_manager.h"
#include "game/core/events/main_controller.h"
#include "game/core/util/coroutine_helper.h"
#include "game/core/util/dates.h"
#include "game/services/ads_manager.h"
#include "game/services/tracking_manager.h"

namespace game {

namespace {

constexpr int kDays = 7;

struct DayReward {
  int coins = 0;
  int hearts = 0;
};

// The reward of each day index. The last day's hearts follow its coins a moment later.
constexpr DayReward kRewards[kDays] = {{1000, 0}, {0, 2}, {0, 5}, {5000, 0}, {0, 5}, {0, 10}, {10000, 10}};

engine::Routine ILateHearts(int hearts) {
  co_await engine::Seconds(PopupDailyReward::kLastDayHeartsSeconds);
  MainController::BonusHeart(hearts);
}

// Days 1 and 4 grant hearts in a look of their own and close at once after the claim.
bool ClosesAtOnce(int day) { return day == 1 || day == 4; }

void Show(const engine::Ref<engine::Object>& object, bool show) {
  if (object) object->SetActive(show);
}

void ShowChild(const engine::Ref<engine::Object>& day, std::string_view name, bool show) {
  if (!day) return;
  if (engine::Transform* child = day->transform().Find(name)) child->object().SetActive(show);
}

}  // namespace

bool PopupDailyReward::hasDailyReward() {
  engine::KeyValueStore& store = engine::KeyValueStore::Game();
  // Day indexes run from 0 to 6: a saved 6 means that all seven are claimed, while a saved 5 still
  // leaves the last one.
  if (store.GetInt(KEY_COUNT, -1) > 5) return false;
  const std::string saved = store.GetString(KEY_TIME, "");
  if (saved.empty()) return true;
  const engine::DateTime today = engine::Clock::LocalNow();
  std::optional<CalendarDate> last = ParseSavedDate(saved);
  if (!last) {
    // A damaged date counts as a claim made today: nothing is due now, and the next test offers the day.
    store.DeleteKey(KEY_TIME);
    store.Flush();
    return false;
  }
  // Compares calendar days, not elapsed hours: a claim at 23:59 leaves the next day due two
  // minutes later.
  return last->year != today.year || last->dayOfYear() != today.dayOfYear;
}

void PopupDailyReward::GrantReward(int day) {
  // m_count is -1 when no day was ever claimed and none is due now, so the index is checked before
  // the table is read.
  if (day < 0 || day >= kDays) return;
  const DayReward& reward = kRewards[day];
  if (reward.coins > 0) MainController::BonusCoin(reward.coins);
  if (reward.hearts <= 0) return;
  if (reward.coins > 0) {
    // Handed to CoroutineHelper and not to this component's StartRoutine, because the method is
    // static and has no component to run the wait on.
    CoroutineHelper::NewCoroutine(ILateHearts(reward.hearts));
  } else {
    MainController::BonusHeart(reward.hearts);
  }
}

void PopupDailyReward::OnStart() {
  Listen(MainController::claimX2DailyRewardEvent, &PopupDailyReward::OnClaimX2);
  InitRewards();
  if (engine::Transform* panel = transform().Find("panel")) {
    if (auto* rect = panel->object().GetComponent<engine::RectTransform>())
      rect->SetAnchoredPosition({0, 135});
  }
}

void PopupDailyReward::InitRewards() {
  const bool due = hasDailyReward();
  const int last = engine::KeyValueStore::Game().GetInt(KEY_COUNT, -1);
  // Points at the day to claim while one is due, otherwise at the last day claimed. With 2 saved
  // and a day due it becomes 3; once Record has stored 3, the next run finds nothing due and keeps
  // 3, which is why OnClaimX2 repeats the same day.
  m_count = due ? last + 1 : last;
  for (int i = 0; i < static_cast<int>(m_days.size()); ++i) {
    ShowChild(m_days[i], "mask", i < m_count);
    ShowChild(m_days[i], "lock", i > m_count);
    // With m_count at 3, cells 0 to 2 are masked and checked and cells 4 to 6 locked; cell 3 gets
    // its check only once nothing is due.
    ShowChild(m_days[i], "check", i < m_count || (i == m_count && !due));
  }
  const bool offered = due && m_count < kDays;
  Show(m_buttonClaimSkin, offered && ClosesAtOnce(m_count));
  Show(m_buttonClaim, offered && !ClosesAtOnce(m_count));
  // Also true when the popup opens with nothing to claim, so ClaimOnclick then stops after its
  // click sound.
  m_claimed = !offered;
}

// Date and index belong together, because hasDailyReward reads both; m_count must still be the
// granted day when this runs.
void PopupDailyReward::Record() {
  engine::KeyValueStore& store = engine::KeyValueStore::Game();
  store.SetString(KEY_TIME, FormatSavedDate(engine::Clock::LocalNow()));
  store.SetInt(KEY_COUNT, m_count);
  store.Flush();
}

void PopupDailyReward::ClaimOnclick() {
  SoundManager::PlaySound("click");
  // A second tap before the buttons hide claims nothing more.
  if (m_claimed) return;
  if (ClosesAtOnce(m_count)) {
    MainController::ClosePopup(PopupType::DailyReward);
  } else {
    Show(m_buttonClaimX2, true);
    StartRoutine(IShowNoThanks());
  }
  GrantReward(m_count);
  Record();
  // Has to follow Record: before it the day would still be due, and the claim button would be
  // shown again.
  InitRewards();
  m_claimed = true;
}

// Holds the decline button back, so that the doubled offer appears two seconds before it.
engine::Routine PopupDailyReward::IShowNoThanks() {
  co_await engine::Seconds(kNoThanksSeconds);
  Show(m_buttonNothanks, true);
}

void PopupDailyReward::ClaimX2Onclick() {
  SoundManager::PlaySound("click");
  if (!AdsManager::api) return;
  // The callback captures nothing of this popup and only raises the event, so it stays valid even
  // if the popup is gone when the video ends.
  AdsManager::api->ShowVideoReward(std::string(AdsRewardPlacement::DAILY_REWARD_X2),
                                   [] { MainController::ClaimX2DailyReward(); });
}

void PopupDailyReward::OnClaimX2() {
  TrackingManager::DailyRewardX2();
  GrantReward(m_count);
  Record();
  // m_claimed is read before InitRewards, which would set it to true now that Record has made the
  // day no longer due.
  if (m_claimed) MainController::ClosePopup(PopupType::DailyReward);
  InitRewards();
}

void PopupDailyReward::CloseOnclick() {
  SoundManager::PlaySound("click");
  MainController::ClosePopup(PopupType::DailyReward);
}

}  // namespace game

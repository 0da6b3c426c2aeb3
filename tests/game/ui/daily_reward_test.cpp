// The daily reward on the real store with a set clock: which day is due across dates, claims and
// restarts, the doubled claim, the seventh day, and a damaged saved date.

#include "game/ui/popup_daily_reward.h"

#include <gtest/gtest.h>

#include "engine/scene/time.h"
#include "engine/scene/world.h"
#include "game/core/core_fixture.h"
#include "game/core/events/main_controller.h"
#include "game/core/state/main_model.h"

namespace game {
namespace {

engine::DateTime Day(int year, int month, int day, int hour = 12, int minute = 0) {
  engine::DateTime d;
  engine::Clock::ParseDateTime(
      fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:00", year, month, day, hour, minute), d);
  return d;
}

class DailyRewardTest : public CoreTest {
 protected:
  void SetUp() override {
    CoreTest::SetUp();
    engine::Clock::FixStart(Day(2026, 3, 10));
    Listen();
  }

  /// A new application start: the store reopened, the static state (and the hub's handlers) anew.
  void RestartApplication() {
    Restart();
    Listen();
  }
  void Listen() {
    MainController::closePopupEvent.Add([this](PopupType type) { closed.push_back(type); });
  }

  /// The dialog as its template builds it: seven days with their marks and the four buttons.
  PopupDailyReward& Open() {
    if (dialog) world.DestroyImmediate(dialog->object());
    engine::Object& root = world.CreateObject("daily-reward");
    auto& d = root.AddComponent<PopupDailyReward>();
    for (int i = 0; i < 7; ++i) {
      engine::Object& day = world.CreateObject("day", &root.transform());
      for (const char* mark : {"mask", "lock", "check"}) world.CreateObject(mark, &day.transform());
      d.m_days.push_back(&day);
    }
    for (auto* button : {&d.m_buttonClaim, &d.m_buttonClaimSkin, &d.m_buttonClaimX2, &d.m_buttonNothanks}) {
      engine::Object& b = world.CreateObject("button", &root.transform());
      b.SetActive(false);
      *button = &b;
    }
    dialog = &d;
    Step();
    return d;
  }

  /// The marks of the seven days: m(ask) for a past day, l(ock) for a future one, c(heck) for a taken one.
  std::string Marks() const {
    std::string out;
    for (const auto& day : dialog->m_days) {
      std::string marks;
      for (const char* mark : {"mask", "lock", "check"}) {
        if (day->transform().Find(mark)->object().activeSelf()) marks += mark[0];
      }
      out += (marks.empty() ? "-" : marks) + " ";
    }
    return out;
  }

  engine::Ref<PopupDailyReward> dialog;
  std::vector<PopupType> closed;
};

TEST_F(DailyRewardTest, ADayIsDueOncePerCalendarDayUntilTheSeventh) {
  struct Case {
    const char* what;
    std::optional<int> count;
    std::optional<std::string> time;
    bool due;
  };
  const Case cases[] = {
      {"first launch", std::nullopt, std::nullopt, true},
      {"claimed today", 0, "03/10/2026", false},
      {"claimed yesterday", 0, "03/09/2026", true},
      {"same day of another year", 2, "03/10/2025", true},
      {"the sixth claimed long ago", 5, "01/01/2020", true},
      {"the seventh claimed", 6, "01/01/2020", false},
      {"an empty date", 3, "", true},
  };
  for (const Case& c : cases) {
    Store().DeleteAll();
    if (c.count) Store().SetInt(PopupDailyReward::KEY_COUNT, *c.count);
    if (c.time) Store().SetString(PopupDailyReward::KEY_TIME, *c.time);
    EXPECT_EQ(PopupDailyReward::hasDailyReward(), c.due) << c.what;
  }
}

TEST_F(DailyRewardTest, ClaimsAdvanceOneDayPerCalendarDayAcrossRestarts) {
  PopupDailyReward& first = Open();
  EXPECT_EQ(first.count(), 0);
  EXPECT_TRUE(first.m_buttonClaim->activeSelf());
  EXPECT_FALSE(first.m_buttonClaimSkin->activeSelf());
  EXPECT_EQ(Marks(), "- l l l l l l ");
  first.ClaimOnclick();
  EXPECT_EQ(MainModel::totalCoin, 1000);
  EXPECT_TRUE(first.m_buttonClaimX2->activeSelf());
  EXPECT_FALSE(first.m_buttonClaim->activeSelf());
  EXPECT_EQ(Marks(), "c l l l l l l ");
  first.ClaimOnclick();  // a second tap grants nothing
  EXPECT_EQ(MainModel::totalCoin, 1000);
  Run(1.9f);
  EXPECT_FALSE(first.m_buttonNothanks->activeSelf());
  Run(0.2f);
  EXPECT_TRUE(first.m_buttonNothanks->activeSelf());
  EXPECT_TRUE(closed.empty());

  // The same day after a restart: nothing due, today's day shown taken.
  RestartApplication();
  EXPECT_FALSE(PopupDailyReward::hasDailyReward());
  PopupDailyReward& again = Open();
  EXPECT_EQ(again.count(), 0);
  EXPECT_FALSE(again.m_buttonClaim->activeSelf());
  EXPECT_FALSE(again.m_buttonClaimSkin->activeSelf());
  EXPECT_EQ(Marks(), "c l l l l l l ");

  // A minute past midnight the next day is offered in its hearts look and closes at once when claimed.
  engine::Clock::FixStart(Day(2026, 3, 11, 0, 1));
  RestartApplication();
  PopupDailyReward& next = Open();
  EXPECT_EQ(next.count(), 1);
  EXPECT_TRUE(next.m_buttonClaimSkin->activeSelf());
  EXPECT_EQ(Marks(), "mc - l l l l l ");
  next.ClaimOnclick();
  EXPECT_EQ(closed, std::vector<PopupType>{PopupType::DailyReward});
  EXPECT_FALSE(next.m_buttonClaimX2->activeSelf());
  EXPECT_EQ(Store().GetInt(PopupDailyReward::KEY_COUNT), 1);
  EXPECT_EQ(Store().GetString(PopupDailyReward::KEY_TIME), "03/11/2026");
}

TEST_F(DailyRewardTest, TheDoubledLastDayGrantsEverythingTwiceAndEndsTheTable) {
  Store().SetInt(PopupDailyReward::KEY_COUNT, 5);
  Store().SetString(PopupDailyReward::KEY_TIME, "03/09/2026");
  const int hearts = MainModel::totalHeart;
  PopupDailyReward& d = Open();
  ASSERT_EQ(d.count(), 6);
  d.ClaimOnclick();
  EXPECT_EQ(MainModel::totalCoin, 10000);
  EXPECT_EQ(MainModel::totalHeart, hearts);  // the hearts follow a moment later
  MainController::ClaimX2DailyReward();      // the rewarded video's reward
  EXPECT_EQ(closed, std::vector<PopupType>{PopupType::DailyReward});
  world.DestroyImmediate(d.object());  // the delayed hearts arrive without the dialog
  Run(1.6f);
  EXPECT_EQ(MainModel::totalCoin, 20000);
  EXPECT_EQ(MainModel::totalHeart, hearts + 20);
  EXPECT_EQ(Store().GetInt(PopupDailyReward::KEY_COUNT), 6);
  engine::Clock::FixStart(Day(2027, 1, 1));
  EXPECT_FALSE(PopupDailyReward::hasDailyReward());
}

TEST_F(DailyRewardTest, ADamagedDateCountsAsAClaimTodayAndIsDropped) {
  Store().SetInt(PopupDailyReward::KEY_COUNT, 2);
  for (const char* bad : {"3/10/2026", "13/01/2026", "03/10/26", "yesterday"}) {
    Store().SetString(PopupDailyReward::KEY_TIME, bad);
    EXPECT_FALSE(PopupDailyReward::hasDailyReward()) << bad;
    EXPECT_FALSE(Store().HasKey(PopupDailyReward::KEY_TIME)) << bad;
    EXPECT_TRUE(PopupDailyReward::hasDailyReward()) << bad;
  }
}

}  // namespace
}  // namespace game

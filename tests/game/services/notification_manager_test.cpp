// The daily notification: today at 18:00 whatever the hour of the start, repeating daily, scheduled once, and
// only on Android.

#include "game/services/notification_manager.h"

#include <nlohmann/json.hpp>

#include "engine/scene/time.h"
#include "services_fixture.h"

namespace game {
namespace {

class NotificationTest : public ServicesTest {
 protected:
  // A missing file gives an empty object and malformed text a discarded value instead of an
  // exception, so a case fails on its own check.
  nlohmann::json Schedule() {
    std::ifstream in(folder.path() / "outside" / "notifications.json");
    if (!in) return nlohmann::json::object();
    return nlohmann::json::parse(in, nullptr, false);
  }
  // A file that does not exist counts as 0 lines, since the first getline fails.
  int Calls() {
    std::ifstream in(folder.path() / "outside" / "notifications.jsonl");
    int lines = 0;
    for (std::string line; std::getline(in, line);) ++lines;
    return lines;
  }
};

TEST_F(NotificationTest, TodayAtSixInTheEveningRepeatingDailyAndScheduledOnce) {
  engine::Clock::FixStart({.year = 2026, .month = 3, .day = 14, .hour = 20, .minute = 30});
  Make();
  Place<NotificationManager>("notifications");
  const nlohmann::json schedule = Schedule();
  ASSERT_TRUE(schedule.contains("scheduled")) << schedule.dump();
  const nlohmann::json& daily = schedule["scheduled"]["1000"];
  EXPECT_EQ(daily["fire"], "2026-03-14T18:00:00");  // already past: still today's
  EXPECT_EQ(daily["repeat_seconds"], 86400);
  EXPECT_EQ(daily["title"], "Continue your journey in hell now!");
  EXPECT_EQ(daily["channel"], "notification-18h");
  EXPECT_EQ(schedule["channels"]["notification-18h"]["name"], "Channel 18h");
  EXPECT_EQ(services->notifications->Status(NotificationManager::ID_18H),
            outside::NotificationStatus::Scheduled);

  // The next start finds it scheduled and leaves it.
  const int calls = Calls();
  // At 09:00 on the 15th a fresh scheduling would give 2026-03-15T18:00:00, so the unchanged date
  // below shows that the first entry was kept.
  engine::Clock::FixStart({.year = 2026, .month = 3, .day = 15, .hour = 9});
  Make();
  Place<NotificationManager>("notifications");
  EXPECT_EQ(Calls(), calls);
  EXPECT_EQ(Schedule()["scheduled"]["1000"]["fire"], "2026-03-14T18:00:00");
}

TEST_F(NotificationTest, OtherPlatformsScheduleNothing) {
  settings.platform = "ios";
  Make();
  Place<NotificationManager>("notifications");
  EXPECT_EQ(services->notifications->Status(NotificationManager::ID_18H),
            outside::NotificationStatus::Unknown);
}

}  // namespace
}  // namespace game

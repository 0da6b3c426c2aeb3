#pragma once
// One repeating local notification that invites the player back every day at 18:00 local time, on a channel
// of its own. It acts once, when it is created with the boot scene, and schedules only when the notification
// is not already scheduled or delivered. Only Android is served.

#include <string_view>

#include "engine/scene/object.h"

namespace game {

class NotificationManager : public engine::Component {
 public:
  static constexpr std::string_view CHANNEL_18H = "notification-18h";
  static constexpr int ID_18H = 1000;
  static constexpr int kHour = 18;

  /// Schedules for the current platform.
  void ScheduleLocal();
  /// Schedules when the notification is neither scheduled nor delivered.
  void ScheduleAndroid18H();
  /// Registers the channel and sends the notification for today at 18:00, repeating daily.
  void CreateAndroid18H();

 private:
  void OnCreate() override;
};

}  // namespace game

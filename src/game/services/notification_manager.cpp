/*
 * Makes sure that the daily reminder exists, in one pass that starts from OnCreate. The platform
 * test comes first, then the status lookup, and only then the registration and sending.
 */
#include "game/services/notification_manager.h"

#include "engine/scene/time.h"
#include "game/services/service_access.h"

namespace game {

void NotificationManager::OnCreate() {
  object().persistent = true;
  ScheduleLocal();
}

void NotificationManager::ScheduleLocal() {
  if (outside::Services::Get().android()) ScheduleAndroid18H();
}

void NotificationManager::ScheduleAndroid18H() {
  // Looks up the same ID_18H that CreateAndroid18H sends under; with another id a second reminder
  // would be created beside the first.
  const outside::NotificationStatus status = Outside(&outside::Services::notifications).Status(ID_18H);
  if (status == outside::NotificationStatus::Unavailable || status == outside::NotificationStatus::Unknown) {
    CreateAndroid18H();
  }
}

void NotificationManager::CreateAndroid18H() {
  outside::LocalNotifications& notifications = Outside(&outside::Services::notifications);
  // The channel is registered before the notification that names it is sent.
  notifications.RegisterChannel({.id = std::string(CHANNEL_18H),
                                 .name = "Channel 18h",
                                 .description = "Generic notifications",
                                 .importance = 3});
  outside::LocalNotification notification;
  notification.title = "Continue your journey in hell now!";
  notification.text = "Let's play and enjoy";
  notification.channel = std::string(CHANNEL_18H);
  // Today's date at 18:00, whatever the hour now.
  notification.fireTime = engine::Clock::LocalNow();
  // Created at 09:25:40, the notification gets 18:00:00 of the same date.
  notification.fireTime.hour = kHour;
  notification.fireTime.minute = 0;
  notification.fireTime.second = 0;
  notification.repeatSeconds = 24 * 3600;
  notifications.Send(notification, ID_18H);
}

}  // namespace game

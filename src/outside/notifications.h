#pragma once
// Scheduled local notifications: channels, notifications with an explicit id, a fire time in local time and a
// repeat interval, and the status of a scheduled id. The stand-in shows nothing: it keeps the schedule in
// notifications.json in the data folder, so that a later run finds it, and writes each call as a JSON line to
// notifications.jsonl.

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>

#include "engine/scene/time.h"
#include "outside/json_lines.h"

namespace outside {

enum class NotificationStatus { Unavailable, Unknown, Scheduled, Delivered };

struct NotificationChannel {
  std::string id, name, description;
  int importance = 3;  ///< 1 to 5; 3 is the platform's default.
};

struct LocalNotification {
  std::string title, text, channel;
  engine::DateTime fireTime;  ///< Local time.
  int64_t repeatSeconds = 0;  ///< 0: once.
};

class LocalNotifications {
 public:
  virtual ~LocalNotifications() = default;
  virtual void RegisterChannel(const NotificationChannel& channel) = 0;
  /// Schedules it under the id, replacing what that id held.
  virtual void Send(const LocalNotification& notification, int id) = 0;
  virtual NotificationStatus Status(int id) const = 0;
  virtual void Cancel(int id) = 0;
};

class LocalNotificationsStandIn : public LocalNotifications {
 public:
  /// Keeps the schedule in memory only when `folder` is empty.
  explicit LocalNotificationsStandIn(std::filesystem::path folder,
                                     uintmax_t limit = JsonLinesFile::kDefaultLimit);

  void RegisterChannel(const NotificationChannel& channel) override;
  void Send(const LocalNotification& notification, int id) override;
  /// Scheduled while it repeats or its fire time is ahead, delivered once that has passed, unknown when the
  /// id holds nothing.
  NotificationStatus Status(int id) const override;
  void Cancel(int id) override;

 private:
  void Load();
  void Save() const;

  std::filesystem::path folder_;
  JsonLinesFile log_;
  std::map<std::string, NotificationChannel> channels_;
  std::map<int, LocalNotification> scheduled_;
};

}  // namespace outside

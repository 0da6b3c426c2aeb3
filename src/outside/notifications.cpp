/*
 * Keeps channels and scheduled notifications in two maps, which the constructor reads back from a
 * JSON file. Each change follows one path: update the map, append a line to the log, rewrite the
 * whole file. Nothing here runs a timer: Status compares the fire time with the local clock when
 * asked, and a delivered notification stays in the map until it is cancelled or its id is sent
 * again.
 */
#include "outside/notifications.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/base/log.h"

namespace outside {

namespace {

// Local times in an order that compares like the calendar.
int64_t Seconds(const engine::DateTime& t) {
  // Months get 13 slots and days 32, so every field stays below its base and the order holds, but
  // differences are not durations. Within a year, 31 January is day 1*32+31 = 63 and 1 February is
  // day 2*32+1 = 65. The sum is 64-bit from its first factor because a year near 2000 already
  // gives about 7e10.
  return ((((int64_t{t.year} * 13 + t.month) * 32 + t.day) * 24 + t.hour) * 60 + t.minute) * 60 + t.second;
}

}  // namespace

// folder_ is declared before log_, so it is already set when the log's path is built from it. An
// empty folder gives the log an empty path, which makes its Write drop each line.
LocalNotificationsStandIn::LocalNotificationsStandIn(std::filesystem::path folder, uintmax_t limit)
    : folder_(std::move(folder)), log_(folder_.empty() ? folder_ : folder_ / "notifications.jsonl", limit) {
  Load();
}

void LocalNotificationsStandIn::Load() {
  if (folder_.empty()) return;
  std::ifstream in(folder_ / "notifications.json");
  if (!in) return;
  std::stringstream text;
  text << in.rdbuf();
  // With exceptions turned off, malformed text comes back as a discarded value, tested next.
  const nlohmann::json state = nlohmann::json::parse(text.str(), nullptr, false);
  if (state.is_discarded() || !state.is_object()) {
    engine::LogWarning("the schedule of local notifications cannot be read; it starts empty");
    return;
  }
  // section returns a reference, so this fallback has to outlive the loops that read through it.
  const nlohmann::json none = nlohmann::json::object();
  const auto section = [&](const char* name) -> const nlohmann::json& {
    auto it = state.find(name);
    return it != state.end() && it->is_object() ? *it : none;
  };
  for (const auto& [key, c] : section("channels").items()) {
    channels_[key] =
        NotificationChannel{key, c.value("name", ""), c.value("description", ""), c.value("importance", 3)};
  }
  for (const auto& [key, n] : section("scheduled").items()) {
    LocalNotification notification{n.value("title", ""),
                                   n.value("text", ""),
                                   n.value("channel", ""),
                                   {},
                                   n.value("repeat_seconds", int64_t{0})};
    // An entry whose time does not parse is skipped, and the next Save writes the file without it.
    if (!engine::Clock::ParseDateTime(n.value("fire", ""), notification.fireTime)) continue;
    scheduled_[std::atoi(key.c_str())] = notification;
  }
}

void LocalNotificationsStandIn::Save() const {
  if (folder_.empty()) return;
  nlohmann::json state;
  state["channels"] = nlohmann::json::object();
  for (const auto& [id, c] : channels_) {
    state["channels"][id] = {{"name", c.name}, {"description", c.description}, {"importance", c.importance}};
  }
  state["scheduled"] = nlohmann::json::object();
  for (const auto& [id, n] : scheduled_) {
    state["scheduled"][std::to_string(id)] = {{"title", n.title},
                                              {"text", n.text},
                                              {"channel", n.channel},
                                              {"fire", n.fireTime.ToString()},
                                              {"repeat_seconds", n.repeatSeconds}};
  }
  std::error_code ec;
  std::filesystem::create_directories(folder_, ec);
  // The text is written under a second name and then renamed over the old file, so
  // notifications.json itself is never opened for writing.
  const std::filesystem::path file = folder_ / "notifications.json",
                              fresh = folder_ / "notifications.json.new";
  // The temporary stream is flushed and closed at the end of this statement, before the rename.
  std::ofstream(fresh) << state.dump(2) << '\n';
  std::filesystem::rename(fresh, file, ec);
  if (ec) engine::LogWarning("cannot keep the schedule of local notifications: {}", ec.message());
}

void LocalNotificationsStandIn::RegisterChannel(const NotificationChannel& channel) {
  channels_[channel.id] = channel;
  // The ordered variant keeps keys as inserted, so each log line begins with its time and call;
  // plain json would sort them.
  nlohmann::ordered_json line;
  line["time"] = engine::Clock::LocalNow().ToString();
  line["call"] = "channel";
  line["id"] = channel.id;
  line["name"] = channel.name;
  line["importance"] = channel.importance;
  log_.Write(line.dump());
  Save();
}

void LocalNotificationsStandIn::Send(const LocalNotification& notification, int id) {
  // An unknown channel only brings a warning; the notification is scheduled all the same.
  if (!channels_.count(notification.channel)) {
    engine::LogWarning("local notification {} names the unknown channel '{}'", id, notification.channel);
  }
  scheduled_[id] = notification;
  nlohmann::ordered_json line;
  line["time"] = engine::Clock::LocalNow().ToString();
  line["call"] = "send";
  line["id"] = id;
  line["channel"] = notification.channel;
  line["title"] = notification.title;
  line["text"] = notification.text;
  line["fire"] = notification.fireTime.ToString();
  line["repeat_seconds"] = notification.repeatSeconds;
  log_.Write(line.dump());
  Save();
}

NotificationStatus LocalNotificationsStandIn::Status(int id) const {
  auto it = scheduled_.find(id);
  if (it == scheduled_.end()) return NotificationStatus::Unknown;
  // Tested before the time, because a repeating notification stays scheduled after its first fire
  // time has passed.
  if (it->second.repeatSeconds > 0) return NotificationStatus::Scheduled;
  return Seconds(it->second.fireTime) <= Seconds(engine::Clock::LocalNow()) ? NotificationStatus::Delivered
                                                                            : NotificationStatus::Scheduled;
}

void LocalNotificationsStandIn::Cancel(int id) {
  // An id that holds nothing leaves no log line and does not rewrite the file.
  if (!scheduled_.erase(id)) return;
  nlohmann::ordered_json line;
  line["time"] = engine::Clock::LocalNow().ToString();
  line["call"] = "cancel";
  line["id"] = id;
  log_.Write(line.dump());
  Save();
}

}  // namespace outside

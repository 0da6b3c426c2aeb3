/*
 * Values live as text in three maps: defaults, last fetched and active. Every fetch that is
 * neither cached nor offline ends in Fetched, which parses the document and stores it, and Value
 * does not see it until Activate copies it over. Lookups try the active map, then the defaults,
 * and text is converted to a number or truth value only when read.
 */
#include "outside/remote_config.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/base/log.h"
#include "engine/scene/time.h"

namespace outside {

std::optional<int64_t> RemoteValue::Int64() const {
  if (source == ValueSource::Static) return 0;
  int64_t value = 0;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, value);
  // The whole text has to be consumed: "-12" gives -12, while "12.5" stops at the point and gives
  // none, as does a number beyond 64 bits.
  if (ec != std::errc() || ptr != end || text.empty()) return std::nullopt;
  return value;
}

std::optional<bool> RemoteValue::Bool() const {
  if (source == ValueSource::Static) return false;
  std::string lower(text.size(), ' ');
  // The unsigned char parameter matters: std::tolower is undefined for negative values, which a
  // plain char may hold.
  std::transform(text.begin(), text.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  if (lower == "true" || lower == "1" || lower == "yes" || lower == "on") return true;
  if (lower == "false" || lower == "0" || lower == "no" || lower == "off") return false;
  return std::nullopt;
}

RemoteConfigStandIn::RemoteConfigStandIn(engine::World& world, Options options)
    : StandIn(world), options_(std::move(options)) {}

void RemoteConfigStandIn::CheckDependencies(Reply<bool> done) { Answer(done, !options_.unavailable); }

void RemoteConfigStandIn::SetDefaults(const std::map<std::string, RemoteDefault, std::less<>>& defaults,
                                      Reply<> stored) {
  defaults_.clear();
  for (const auto& [key, value] : defaults) {
    // Defaults become text like fetched values, so both are read the same way: true is stored as
    // "true", and the double 0.5 as "0.5", which Int64 then rejects.
    defaults_[key] = std::visit(
        [](const auto& v) -> std::string {
          using T = std::decay_t<decltype(v)>;
          if constexpr (std::is_same_v<T, std::string>) {
            return v;
          } else if constexpr (std::is_same_v<T, bool>) {
            return v ? "true" : "false";
          } else {
            return fmt::format("{}", v);
          }
        },
        value);
  }
  Answer(stored);
}

bool RemoteConfigStandIn::Parse(const std::string& body, Values& values, std::string& error) {
  const nlohmann::json document = nlohmann::json::parse(body, nullptr, false);
  if (document.is_discarded() || !document.is_object()) {
    error = "the remote values are not a JSON object of keys to values";
    return false;
  }
  values.clear();
  for (const auto& [key, value] : document.items()) {
    // A null counts as absent, so Value falls back to the default for that key.
    if (value.is_null()) continue;
    if (value.is_string()) {
      values[key] = value.get<std::string>();
    } else if (value.is_boolean()) {
      values[key] = value.get<bool>() ? "true" : "false";
    } else {
      values[key] = value.dump();  // numbers as written, objects and arrays as their JSON text
    }
  }
  return true;
}

void RemoteConfigStandIn::Fetch(double cacheExpirySeconds, Reply<FetchResult> done) {
  const double now = engine::Clock::UnixNow();
  // A negative fetchedAt_ means no fetch has succeeded yet. After one 40 seconds ago, an expiry of
  // 60 answers from the cache, even when offline, and an expiry of 0 fetches again. A cached
  // answer leaves hasFetched_ alone, so it gives Activate nothing new.
  if (fetchedAt_ >= 0 && now - fetchedAt_ < cacheExpirySeconds) {
    Answer(done, FetchResult{true, true, {}});
    return;
  }
  if (options_.offline) {
    Answer(done, FetchResult{false, false, "offline"});
    return;
  }
  const std::string& source = options_.source;
  if (source.empty()) {
    // No source counts as a successful fetch of an empty document; activating it leaves only the
    // defaults.
    Fetched(true, "{}", {}, done);
    return;
  }
  if (source.starts_with("http://") || source.starts_with("https://")) {
    if (!options_.fetchAddress) {
      Fetched(false, {}, "this build cannot fetch remote values from an address", done);
      return;
    }
    // The answer may come after this object is gone, so the callback checks the token before it
    // touches any member; in that case `done` is not answered.
    std::weak_ptr<int> alive = token();
    options_.fetchAddress(source, [this, alive, done](std::optional<std::string> body, std::string error) {
      if (alive.expired()) return;
      Fetched(body.has_value(), body.value_or(""), std::move(error), done);
    });
    return;
  }
  std::ifstream in(source, std::ios::binary);
  if (!in) {
    Fetched(false, {}, "cannot read the file of remote values", done);
    return;
  }
  std::stringstream body;
  body << in.rdbuf();
  Fetched(true, body.str(), {}, done);
}

void RemoteConfigStandIn::Fetched(bool ok, const std::string& body, std::string error,
                                  const Reply<FetchResult>& done) {
  // Parsing goes into a local map, so a bad document leaves earlier fetched values, their pending
  // activation and the cache time as they were.
  Values values;
  if (ok && !Parse(body, values, error)) ok = false;
  if (ok) {
    fetched_ = std::move(values);
    hasFetched_ = true;
    fetchedAt_ = engine::Clock::UnixNow();
  } else {
    engine::LogWarning("remote values: {}", error);  // never the source: it may be an address
  }
  Answer(done, FetchResult{ok, false, std::move(error)});
}

void RemoteConfigStandIn::Activate(Reply<bool> done) {
  const bool activated = hasFetched_;
  if (activated) {
    // The active map is replaced whole, not merged: a key the new document lacks goes back to its
    // default. Clearing the flag makes a second Activate answer false until another fetch
    // succeeds.
    active_ = fetched_;
    hasFetched_ = false;
  }
  Answer(done, activated);
}

RemoteValue RemoteConfigStandIn::Value(std::string_view key) const {
  if (auto it = active_.find(key); it != active_.end()) return {it->second, ValueSource::Remote};
  if (auto it = defaults_.find(key); it != defaults_.end()) return {it->second, ValueSource::Default};
  // Empty text with the Static source, which Int64 reads as 0 and Bool as false.
  return {};
}

}  // namespace outside

#pragma once
// The remote-configuration backend: a dependency check, a default instance, defaults from a map, a fetch with
// a cache expiry, activation, and values by key as whole numbers (64-bit), truth values and text.
// Continuations run on the main thread, on a later frame.
//
// The stand-in reads one JSON document, an object of key to value, from a file or from an address (http or
// https) given in the settings; nested objects and arrays are served as their JSON text. It reports itself
// available unless told otherwise, and serves the defaults handed to it for keys that the document lacks.

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "outside/host.h"
#include "outside/reply.h"

namespace outside {

/// Where a value came from: none at all, the defaults handed to the backend, or the activated document.
enum class ValueSource { Static, Default, Remote };

struct RemoteValue {
  std::string text;
  ValueSource source = ValueSource::Static;

  /// The value as a whole number in the invariant form ("-12"): 0 when there is no value, none when the text
  /// is not a whole number.
  std::optional<int64_t> Int64() const;
  /// true, false, 1, 0, yes, no, on, off, in any case: false when there is no value, none for any other text.
  std::optional<bool> Bool() const;
};

using RemoteDefault = std::variant<std::string, int64_t, bool, double>;

struct FetchResult {
  bool ok = false;
  bool fromCache = false;  ///< Served from the last fetch, younger than the cache expiry.
  std::string error;       ///< What went wrong, without the source's address.
};

class RemoteConfigBackend {
 public:
  virtual ~RemoteConfigBackend() = default;

  /// Whether the backend can run here (true: available).
  virtual void CheckDependencies(Reply<bool> done) = 0;
  /// The backend's default application instance; values are served before it too.
  virtual void CreateDefaultInstance() = 0;
  /// Replaces the defaults; lookups use them at once, `stored` follows on a later frame.
  virtual void SetDefaults(const std::map<std::string, RemoteDefault, std::less<>>& defaults,
                           Reply<> stored = {}) = 0;
  /// Fetches the document, unless the last fetch is younger than `cacheExpirySeconds`.
  virtual void Fetch(double cacheExpirySeconds, Reply<FetchResult> done) = 0;
  /// Makes the last fetched values the active ones; true when they replaced something.
  virtual void Activate(Reply<bool> done) = 0;
  /// The active value, else the default, else no value (empty text), for any name at all.
  virtual RemoteValue Value(std::string_view key) const = 0;

  std::optional<int64_t> Int64(std::string_view key) const { return Value(key).Int64(); }
  std::optional<bool> Bool(std::string_view key) const { return Value(key).Bool(); }
  std::string Text(std::string_view key) const { return Value(key).text; }
};

/// Fetches an address (the engine's fetching, handed in by the program): `done` gets the body, or none with
/// what went wrong. It may answer later, on the main thread.
using AddressFetcher = std::function<void(const std::string& address,
                                          std::function<void(std::optional<std::string>, std::string)>)>;

class RemoteConfigStandIn : public RemoteConfigBackend, StandIn {
 public:
  struct Options {
    std::string source;  ///< A file, or an http(s) address; empty: a document with no values.
    bool unavailable = false;
    bool offline = false;
    AddressFetcher fetchAddress;  ///< Without it, addresses fail to fetch.
  };
  RemoteConfigStandIn(engine::World& world, Options options);

  void CheckDependencies(Reply<bool> done) override;
  void CreateDefaultInstance() override {}
  void SetDefaults(const std::map<std::string, RemoteDefault, std::less<>>& defaults,
                   Reply<> stored) override;
  void Fetch(double cacheExpirySeconds, Reply<FetchResult> done) override;
  void Activate(Reply<bool> done) override;
  RemoteValue Value(std::string_view key) const override;

 private:
  using Values = std::map<std::string, std::string, std::less<>>;
  /// Reads a document into values; false with `error` set.
  static bool Parse(const std::string& body, Values& values, std::string& error);
  void Fetched(bool ok, const std::string& body, std::string error, const Reply<FetchResult>& done);

  Options options_;
  Values defaults_, fetched_, active_;
  bool hasFetched_ = false;  // fetched values waiting to be activated
  double fetchedAt_ = -1;    // Clock::UnixNow() of the last successful fetch
};

}  // namespace outside

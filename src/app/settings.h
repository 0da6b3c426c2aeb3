#pragma once
// The settings file: a YAML map of names to plain values. The outside services read their switches here:
//
//   platform: android            the platform the game runs as: android, ios, editor, or another name
//   outside.offline: false       nothing loads or fetches (ads, remote values, consent, store)
//   ads.no_video: false          no rewarded video is available
//   ads.show_fails: false        rewarded, interstitial and app-open ads fail to show
//   remote.unavailable: false    the analytics backend reports itself unavailable
//   remote.source: ""            remote values: a JSON file, or an http(s) address
//   consent.required: false      the consent form must be answered before ads
//   store.update_available: false  the store offers a newer version
//   push.at_start: ""            the body of a push message delivered once the game connects
//   debug.access_code: "0812239461"  a level typed as exactly this text in the debug panel grants hearts
//
// Keys, ids and hosts, empty by default and never logged: ads.key_android, ads.key_ios, ads.app_open_unit,
// attribution.dev_key, attribution.app_id, attribution.host, store.host, store.app_id.

#include <filesystem>
#include <map>
#include <string>
#include <string_view>

namespace outside {
struct OutsideSettings;
}

namespace app {

class Settings {
 public:
  /// Reads the file; false with `error` set to one line ("file:line: what") when it cannot be read.
  bool Load(const std::filesystem::path& file, std::string& error);

  bool Has(std::string_view key) const { return values_.count(std::string(key)) > 0; }
  std::string Text(std::string_view key, std::string_view fallback = "") const;
  bool Flag(std::string_view key, bool fallback = false) const;
  int Number(std::string_view key, int fallback = 0) const;

  /// The settings of the running program.
  static Settings& Current();

  /// What the outside services' stand-ins are made from, with their files in the data folder.
  outside::OutsideSettings Outside(const std::filesystem::path& dataFolder) const;

 private:
  std::map<std::string, std::string, std::less<>> values_;
};

}  // namespace app

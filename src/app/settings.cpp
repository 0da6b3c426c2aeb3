/*
 * Keeps the settings file as a flat map from name to text, and converts a value only when it is
 * asked for. Load fills the map; Text, Flag and Number read it with a fallback; Outside gathers
 * the entries that the outside services are made from.
 */
#include "app/settings.h"

#include <charconv>
#include <fstream>
#include <sstream>

#include "engine/templates/data.h"
#include "outside/services.h"

namespace app {

Settings& Settings::Current() {
  static Settings settings;
  return settings;
}

bool Settings::Load(const std::filesystem::path& file, std::string& error) {
  std::ifstream in(file);
  if (!in) {
    error = "cannot read the settings file " + file.string();
    return false;
  }
  std::stringstream buffer;
  buffer << in.rdbuf();
  engine::DataNode root;
  if (!engine::ParseYaml(buffer.str(), file.string(), root, error)) return false;
  // An empty file is valid and leaves the settings as they were.
  if (root.IsNull()) return true;
  if (!root.IsMap()) {
    error = root.Where() + ": the settings are a map of names to values";
    return false;
  }
  for (const auto& [key, value] : root.entries) {
    if (!value.IsScalar() && !value.IsNull()) {
      error = value.Where() + ": the setting " + key + " must be a plain value";
      return false;
    }
    // Values are stored one by one, so loading a second file replaces the names it holds and keeps
    // the others.
    values_[key] = value.scalar;
  }
  return true;
}

std::string Settings::Text(std::string_view key, std::string_view fallback) const {
  auto it = values_.find(key);
  return it == values_.end() ? std::string(fallback) : it->second;
}

// The spelling must match exactly: True or 1 gives the fallback, just as a missing name does.
bool Settings::Flag(std::string_view key, bool fallback) const {
  auto it = values_.find(key);
  if (it == values_.end()) return fallback;
  if (it->second == "true" || it->second == "yes" || it->second == "on") return true;
  if (it->second == "false" || it->second == "no" || it->second == "off") return false;
  return fallback;
}

int Settings::Number(std::string_view key, int fallback) const {
  auto it = values_.find(key);
  if (it == values_.end()) return fallback;
  int value = 0;
  auto [ptr, ec] = std::from_chars(it->second.data(), it->second.data() + it->second.size(), value);
  // The whole text must be a number in int's range: 12 gives 12, while 12px, +5 and empty text
  // give the fallback.
  return ec == std::errc() && ptr == it->second.data() + it->second.size() ? value : fallback;
}

outside::OutsideSettings Settings::Outside(const std::filesystem::path& dataFolder) const {
  outside::OutsideSettings o;
  // The struct's own default serves as the fallback, so the default platform is written in one
  // place.
  o.platform = Text("platform", o.platform);
  o.dataFolder = dataFolder;
  o.offline = Flag("outside.offline");
  o.noVideo = Flag("ads.no_video");
  o.showFails = Flag("ads.show_fails");
  o.backendUnavailable = Flag("remote.unavailable");
  o.remoteSource = Text("remote.source");
  o.consentRequired = Flag("consent.required");
  o.updateAvailable = Flag("store.update_available");
  o.pushAtStart = Text("push.at_start");
  // Keys, ids and hosts are wrapped in Secret as they leave the map, so they are not passed on as
  // plain strings.
  auto secret = [this](const char* key) { return outside::Secret(Text(key)); };
  o.keys.adsAndroid = secret("ads.key_android");
  o.keys.adsIos = secret("ads.key_ios");
  o.keys.appOpenUnit = secret("ads.app_open_unit");
  o.keys.attributionDevKey = secret("attribution.dev_key");
  o.keys.attributionAppId = secret("attribution.app_id");
  o.keys.attributionHost = secret("attribution.host");
  o.keys.storeHost = secret("store.host");
  o.keys.applicationId = secret("store.app_id");
  return o;
}

}  // namespace app

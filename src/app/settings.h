#pragma once
// The settings file: a YAML map of names to plain values. The outside services read their switches here.

#include <filesystem>
#include <map>
#include <string>
#include <string_view>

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

 private:
  std::map<std::string, std::string, std::less<>> values_;
};

}  // namespace app

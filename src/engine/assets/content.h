#pragma once
// Where content comes from: the pack that verov-pack writes, or, for the tools, the content folder itself.
// Paths are relative to the content root with forward slashes ("templates/doors/sliding.yaml").

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Content {
 public:
  /// Reads a pack file; false (with `error` set to one line) when it is missing or damaged.
  bool OpenPack(const std::filesystem::path& file, std::string& error);
  /// Serves the files of a folder as they are.
  bool OpenFolder(const std::filesystem::path& folder, std::string& error);
  /// Adds or replaces one file in memory (tests, generated content).
  void Put(std::string path, std::string data);

  std::optional<std::string_view> Read(std::string_view path) const;
  bool Has(std::string_view path) const { return files_.count(std::string(path)) > 0; }
  /// The files under a folder (recursively) with the extension, sorted.
  std::vector<std::string> List(std::string_view folder, std::string_view extension) const;

  /// Writes every file into one pack, each with its CRC.
  bool WritePack(const std::filesystem::path& file, std::string& error) const;

  /// The content of the running game.
  static Content& Game();

 private:
  std::map<std::string, std::string, std::less<>> files_;  // sorted: listings never depend on the file system
};

}  // namespace engine

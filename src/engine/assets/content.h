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

/// The two archives of files: the content pack, and a bundle (one level's files, fetched apart).
enum class PackKind { Content, Bundle };

class Content {
 public:
  /// Reads a pack file; false (with `error` set to one line) when it is missing or damaged.
  bool OpenPack(const std::filesystem::path& file, std::string& error);
  /// Reads packed files from memory; `label` names them in the error. Nothing changes on failure.
  bool ReadPack(std::string_view data, PackKind kind, std::string_view label, std::string& error);
  /// Serves the files of a folder as they are.
  bool OpenFolder(const std::filesystem::path& folder, std::string& error);
  /// Adds or replaces one file in memory (tests, generated content).
  void Put(std::string path, std::string data);
  void Remove(std::string_view path);

  std::optional<std::string_view> Read(std::string_view path) const;
  bool Has(std::string_view path) const { return files_.count(std::string(path)) > 0; }
  /// The files under a folder (recursively) with the extension, sorted.
  std::vector<std::string> List(std::string_view folder, std::string_view extension) const;

  /// Writes every file into one pack, each with its CRC.
  bool WritePack(const std::filesystem::path& file, std::string& error) const;
  /// Every file packed into bytes, each with its CRC.
  std::string PackBytes(PackKind kind) const;
  /// Writes bytes to a file through a temporary one, so that a reader never sees half of it.
  static bool WriteFile(const std::filesystem::path& file, std::string_view bytes, std::string& error);

  /// The content of the running game.
  static Content& Game();

 private:
  std::map<std::string, std::string, std::less<>> files_;  // sorted: listings never depend on the file system
};

}  // namespace engine

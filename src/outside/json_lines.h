#pragma once
// A log of JSON lines of bounded size, for the stand-ins that record what a real service would be sent. When
// a line would take the file past its limit, the file is moved aside to NAME.1.jsonl (replacing the one
// there) and a new one begins, so the two together never hold more than twice the limit.

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

namespace outside {

class JsonLinesFile {
 public:
  static constexpr uintmax_t kDefaultLimit = 1u << 20;  ///< Bytes of one file: 1 MiB.

  /// No file at all when `file` is empty: lines are dropped.
  explicit JsonLinesFile(std::filesystem::path file, uintmax_t limit = kDefaultLimit);

  /// Appends one line (the newline is added); false when it could not be written.
  bool Write(std::string_view line);
  const std::filesystem::path& file() const { return file_; }
  /// Where the older lines go.
  std::filesystem::path previous() const;

 private:
  bool Open();

  std::filesystem::path file_;
  uintmax_t limit_;
  uintmax_t size_ = 0;
  std::ofstream out_;
  bool failed_ = false;  // warned once
};

}  // namespace outside

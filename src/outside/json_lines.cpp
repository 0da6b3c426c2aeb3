/*
 * Write appends through a stream that stays open between calls, with Open called lazily and size_
 * tracking the bytes in the current file. A failure closes the stream, so the next Write tries to
 * open it again, while the warning comes once.
 */
#include "outside/json_lines.h"

#include "engine/base/log.h"

namespace outside {

JsonLinesFile::JsonLinesFile(std::filesystem::path file, uintmax_t limit)
    : file_(std::move(file)), limit_(limit) {}

std::filesystem::path JsonLinesFile::previous() const {
  std::filesystem::path older = file_;
  older.replace_extension();
  // "notifications.jsonl" becomes "notifications", then "notifications.1.jsonl".
  older += ".1" + file_.extension().string();
  return older;
}

bool JsonLinesFile::Open() {
  if (out_.is_open()) return true;
  std::error_code ec;
  std::filesystem::create_directories(file_.parent_path(), ec);
  out_.open(file_, std::ios::binary | std::ios::app);
  if (!out_) return false;
  // Appending continues an earlier run's file, so the count starts at its size.
  const uintmax_t size = std::filesystem::file_size(file_, ec);
  size_ = ec ? 0 : size;
  return true;
}

bool JsonLinesFile::Write(std::string_view line) {
  if (file_.empty()) return false;
  const uintmax_t bytes = line.size() + 1;
  if (bytes > limit_) {
    engine::LogWarning("a line of {} bytes is longer than {} allows; it was left out", bytes,
                       file_.filename().string());
    return false;
  }
  bool ok = Open();
  if (ok && size_ + bytes > limit_) {
    // Open returns early while the stream is open, so without this close no new file would begin.
    out_.close();
    std::error_code ec;
    std::filesystem::rename(file_, previous(), ec);
    ok = !ec && Open();
  }
  if (ok) {
    out_.write(line.data(), static_cast<std::streamsize>(line.size()));
    out_.put('\n');
    out_.flush();
    ok = static_cast<bool>(out_);
  }
  if (!ok) {
    if (!failed_) engine::LogWarning("cannot write {}", file_.string());
    failed_ = true;
    out_.close();
    return false;
  }
  size_ += bytes;
  return true;
}

}  // namespace outside

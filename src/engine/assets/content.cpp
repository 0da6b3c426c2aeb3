/*
 * Keeps a set of files in memory by path and turns it into a checked binary archive and back.
 * PackBytes writes a magic, a version and a count, then for each file the name's size, the name,
 * the body's size, its CRC and the body. ReadPack expects exactly this order, so the two must
 * change together. ReadPack replaces the files only after all checks pass, whereas OpenFolder
 * clears them first and adds files as it walks.
 */
#include "engine/assets/content.h"

#include <fmt/format.h>

#include <fstream>
#include <sstream>

#include "engine/assets/checksum.h"

namespace engine {

namespace {

constexpr uint32_t kVersion = 1;

// The two kinds differ only in these four bytes, which keep a bundle from being opened as the
// content pack.
std::string_view MagicOf(PackKind kind) { return kind == PackKind::Content ? "VPAK" : "VBDL"; }
const char* KindName(PackKind kind) { return kind == PackKind::Content ? "content pack" : "bundle"; }

void PutU32(std::string& out, uint32_t v) {
  // Least significant byte first on any machine: 1 becomes the bytes 01 00 00 00.
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xffu));
}

// With fewer than four bytes left it gives false and moves neither `at` nor `v`.
bool GetU32(std::string_view in, size_t& at, uint32_t& v) {
  if (at + 4 > in.size()) return false;
  v = 0;
  // Without the step through unsigned char, a byte of 0x80 or more could be sign-extended and set
  // the higher bits.
  for (int i = 0; i < 4; ++i) v |= static_cast<uint32_t>(static_cast<unsigned char>(in[at + i])) << (8 * i);
  at += 4;
  return true;
}

}  // namespace

Content& Content::Game() {
  static Content content;
  return content;
}

bool Content::OpenPack(const std::filesystem::path& file, std::string& error) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    error = fmt::format("cannot read the content pack {}", file.string());
    return false;
  }
  std::stringstream buffer;
  buffer << in.rdbuf();
  return ReadPack(buffer.str(), PackKind::Content, file.string(), error);
}

bool Content::ReadPack(std::string_view data, PackKind kind, std::string_view label, std::string& error) {
  const std::string_view magic = MagicOf(kind);
  size_t at = 0;
  uint32_t version = 0, count = 0;
  // The comma expression moves `at` past the magic before the version is read.
  if (data.size() < 4 || data.substr(0, 4) != magic || (at = 4, !GetU32(data, at, version)) ||
      version != kVersion || !GetU32(data, at, count)) {
    error = fmt::format("{} is not a {} of this version", label, KindName(kind));
    return false;
  }
  std::map<std::string, std::string, std::less<>> files;
  for (uint32_t i = 0; i < count; ++i) {
    uint32_t nameSize = 0, size = 0, crc = 0;
    // The size is compared with what is left rather than added to `at`, so a huge value cannot
    // overflow; `at` never passes the end, so the subtraction cannot wrap. Breaking out leaves
    // fewer files than `count`, which is reported after the loop.
    if (!GetU32(data, at, nameSize) || nameSize > data.size() - at) break;
    std::string name(data.substr(at, nameSize));
    at += nameSize;
    if (!GetU32(data, at, size) || !GetU32(data, at, crc) || size > data.size() - at) break;
    std::string_view body = data.substr(at, size);
    at += size;
    if (Crc32(body) != crc) {
      error = fmt::format("{} is damaged: {} fails its check", label, name);
      return false;
    }
    // A name that occurs twice is not added again, so such a pack also falls short of `count` and
    // is refused.
    files.emplace(std::move(name), std::string(body));
  }
  if (files.size() != count) {
    error = fmt::format("{} is damaged: it ends early", label);
    return false;
  }
  // Leftover bytes mean that the count and the data disagree, as when the count was damaged to a
  // smaller number.
  if (at != data.size()) {
    error = fmt::format("{} is damaged: it goes on past its last file", label);
    return false;
  }
  files_ = std::move(files);
  return true;
}

bool Content::OpenFolder(const std::filesystem::path& folder, std::string& error) {
  std::error_code ec;
  if (!std::filesystem::is_directory(folder, ec)) {
    error = fmt::format("the content folder {} does not exist", folder.string());
    return false;
  }
  files_.clear();
  for (auto it = std::filesystem::recursive_directory_iterator(folder, ec);
       !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
    if (!it->is_regular_file()) continue;
    // Relative names with forward slashes match the paths in a pack, so callers read a folder and
    // a pack alike.
    const std::string name = std::filesystem::relative(it->path(), folder).generic_string();
    if (name.find("CMakeLists") != std::string::npos) continue;
    std::ifstream in(it->path(), std::ios::binary);
    std::stringstream buffer;
    buffer << in.rdbuf();
    files_.emplace(name, buffer.str());
  }
  return true;
}

void Content::Put(std::string path, std::string data) { files_[std::move(path)] = std::move(data); }

void Content::Remove(std::string_view path) {
  if (auto it = files_.find(path); it != files_.end()) files_.erase(it);
}

// The view points into the stored string: it ends when that file is replaced or removed, or when
// another pack or folder is opened.
std::optional<std::string_view> Content::Read(std::string_view path) const {
  auto it = files_.find(path);
  if (it == files_.end()) return std::nullopt;
  return std::string_view(it->second);
}

std::vector<std::string> Content::List(std::string_view folder, std::string_view extension) const {
  std::vector<std::string> out;
  std::string prefix(folder);
  // The added slash keeps "templates" from matching "templates2/a.yaml". An empty folder stays an
  // empty prefix and covers all files.
  if (!prefix.empty() && prefix.back() != '/') prefix += '/';
  // Sorted paths with one prefix stand in one run, so the walk starts at the first and stops at
  // the first that lacks it.
  for (auto it = files_.lower_bound(prefix); it != files_.end() && it->first.starts_with(prefix); ++it) {
    if (it->first.ends_with(extension)) out.push_back(it->first);
  }
  return out;
}

std::string Content::PackBytes(PackKind kind) const {
  std::string out(MagicOf(kind));
  PutU32(out, kVersion);
  PutU32(out, static_cast<uint32_t>(files_.size()));
  // The map's order makes the bytes depend only on the files, not on the order in which they were
  // added.
  for (const auto& [name, body] : files_) {
    PutU32(out, static_cast<uint32_t>(name.size()));
    out += name;
    PutU32(out, static_cast<uint32_t>(body.size()));
    PutU32(out, Crc32(body));
    out += body;
  }
  return out;
}

bool Content::WritePack(const std::filesystem::path& file, std::string& error) const {
  return WriteFile(file, PackBytes(PackKind::Content), error);
}

bool Content::WriteFile(const std::filesystem::path& file, std::string_view bytes, std::string& error) {
  std::error_code ec;
  // The error code is not looked at here: if the folder could not be made, opening the temporary
  // file in it fails below.
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
  // The temporary file lies beside the target, so the rename stays within one folder.
  const std::filesystem::path temp = file.string() + ".tmp";
  {
    // The inner block ends the stream's life, which flushes and closes the file before it is
    // renamed.
    std::ofstream f(temp, std::ios::binary | std::ios::trunc);
    f.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!f) {
      error = fmt::format("cannot write {}", temp.string());
      return false;
    }
  }
  std::filesystem::rename(temp, file, ec);
  if (ec) {
    error = fmt::format("cannot write {}: {}", file.string(), ec.message());
    return false;
  }
  return true;
}

}  // namespace engine

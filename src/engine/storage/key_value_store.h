#pragma once
// Saved progress: one small store of whole numbers and texts by key, kept in memory and written on Flush.

#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine {

/// The game's saved progress, like a player-preferences store. Open reads every value into memory; reads and
/// writes then touch memory only, and Flush writes what changed. A key holds either a whole number or a text:
/// reading it as the other type gives the fallback. Damaged files, backups and unwritable storage are handled
/// inside, with warnings, so the game always goes on. Not thread-safe: use it from the game's thread.
class KeyValueStore {
 public:
  KeyValueStore();
  ~KeyValueStore();  ///< Closes (see Close).
  KeyValueStore(const KeyValueStore&) = delete;
  KeyValueStore& operator=(const KeyValueStore&) = delete;

  /// Opens or creates the store file and loads it. A damaged file is renamed to `<file>.damaged-<n>`, never
  /// removed, and the backup `<file>.bak` takes over if it passes the same check; otherwise the store starts
  /// empty. True when the file is open, even read-only (then a warning says that nothing will be saved).
  /// False when no file could be opened at all: the store then works in memory only.
  bool Open(const std::filesystem::path& file);
  /// Flushes what is pending, refreshes the backup and closes the file. The store is then empty until the
  /// next Open.
  void Close();

  /// The number under `key`, or `fallback` when the key is missing or holds a text.
  int GetInt(std::string_view key, int fallback = 0) const;
  void SetInt(std::string_view key, int value);
  /// The text under `key` (bytes kept as given, usually UTF-8), or `fallback` when missing or holding a
  /// number.
  std::string GetString(std::string_view key, std::string_view fallback = "") const;
  void SetString(std::string_view key, std::string_view value);
  bool HasKey(std::string_view key) const;  ///< Holding either type.
  void DeleteKey(std::string_view key);
  void DeleteAll();
  /// Every key, sorted by bytes (so "B" comes before "a"), never in storage order.
  std::vector<std::string> Keys() const;

  /// Writes every change since the last flush in one transaction: all or nothing, also when the process is
  /// killed midway. Only changed keys are written, and nothing at all when none changed, so it can run after
  /// every pickup. False when the write failed: the changes stay in memory and pending for the next flush,
  /// and only the first of a run of failures logs a warning.
  bool Flush();

  /// The store of the running game: the one the program opened, or, before that (tests), one that lives in
  /// memory only.
  static KeyValueStore& Game();
  static void SetGame(KeyValueStore* store);

 private:
  using Value = std::variant<int, std::string>;
  struct Db;
  enum class Health { kGood, kDamaged, kUnavailable };

  void Put(std::string_view key, Value value);
  Health OpenFile(std::string* why);
  bool RestoreBackup();
  void RefreshBackup();
  void WarnUnsaved(std::string_view why);
  std::filesystem::path BackupPath() const;

  std::filesystem::path file_;
  std::unique_ptr<Db> db_;
  std::map<std::string, Value, std::less<>> values_;
  std::set<std::string, std::less<>> changed_;  ///< Keys set or deleted since the last flush.
  bool clearAll_ = false;       ///< DeleteAll since the last flush: the next one empties the file first.
  bool unsavedWarned_ = false;  ///< A warning about unsaved progress was logged and still holds.
};

}  // namespace engine

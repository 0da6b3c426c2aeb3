#include "engine/storage/key_value_store.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <optional>
#include <system_error>

#include "engine/base/log.h"

namespace engine {
namespace fs = std::filesystem;

namespace {

// One row a key. The value column has no declared type, so SQLite keeps each value's own storage class,
// integer or text, and never converts between them: that class is the value's type.
constexpr const char* kCreateTable = "CREATE TABLE kv(key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID";

struct CloseDb {
  void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
struct FinalizeStatement {
  void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using DbHandle = std::unique_ptr<sqlite3, CloseDb>;
using Statement = std::unique_ptr<sqlite3_stmt, FinalizeStatement>;

fs::path WithSuffix(const fs::path& file, std::string_view suffix) {
  fs::path result = file;
  result += std::string(suffix);
  return result;
}

bool Exists(const fs::path& file) {
  std::error_code ec;
  return fs::exists(file, ec);
}

DbHandle OpenDb(const fs::path& file, int flags, std::string* why) {
  sqlite3* raw = nullptr;
  const int rc = sqlite3_open_v2(file.c_str(), &raw, flags, nullptr);
  DbHandle db(raw);
  if (rc != SQLITE_OK) {
    *why = raw ? sqlite3_errmsg(raw) : sqlite3_errstr(rc);
    return nullptr;
  }
  sqlite3_extended_result_codes(db.get(), 1);
  return db;
}

bool Exec(sqlite3* db, const char* sql, std::string* why) {
  if (sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK) return true;
  *why = sqlite3_errmsg(db);
  return false;
}

Statement Prepare(sqlite3* db, const char* sql) {
  sqlite3_stmt* raw = nullptr;
  sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr);
  return Statement(raw);
}

// Runs a statement that returns no rows and makes it ready for its next use.
bool Run(sqlite3_stmt* statement) {
  const int rc = sqlite3_step(statement);
  sqlite3_reset(statement);
  sqlite3_clear_bindings(statement);
  return rc == SQLITE_DONE;
}

void BindText(sqlite3_stmt* statement, int index, std::string_view text) {
  sqlite3_bind_text64(statement, index, text.data(), text.size(), SQLITE_STATIC, SQLITE_UTF8);
}

std::string_view ColumnText(sqlite3_stmt* statement, int column) {
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
  return text ? std::string_view(text, static_cast<size_t>(sqlite3_column_bytes(statement, column))) : "";
}

// Corruption and "not a database" say the file itself is bad; other failures (locked, unreadable, out of
// memory) say nothing about its content, so such a file must not be moved aside.
bool IsDamage(int rc) {
  const int primary = rc & 0xff;
  return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

struct Inspection {
  bool damaged = false;
  bool failed = false;  ///< The check could not run.
  bool hasTable = false;
  bool empty = false;  ///< No pages at all: a file that SQLite created and nothing wrote yet.
  std::string why;
};

// Runs SQLite's quick check and looks for the store's table.
Inspection Inspect(sqlite3* db) {
  Inspection result;
  auto fail = [&](int rc) {
    result.damaged = IsDamage(rc);
    result.failed = !result.damaged;
    result.why = sqlite3_errmsg(db);
    return result;
  };
  Statement check = Prepare(db, "PRAGMA quick_check(1)");
  if (!check) return fail(sqlite3_errcode(db));
  int rc = sqlite3_step(check.get());
  if (rc != SQLITE_ROW) return fail(rc);
  if (ColumnText(check.get(), 0) != "ok") {
    result.damaged = true;
    result.why = std::string(ColumnText(check.get(), 0));
    return result;
  }
  Statement table =
      Prepare(db,
              "SELECT (SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = 'kv'),"
              " (SELECT page_count FROM pragma_page_count)");
  if (!table) return fail(sqlite3_errcode(db));
  rc = sqlite3_step(table.get());
  if (rc != SQLITE_ROW) return fail(rc);
  result.hasTable = sqlite3_column_int(table.get(), 0) > 0;
  result.empty = sqlite3_column_int(table.get(), 1) == 0;
  return result;
}

// Copies one whole database into another with SQLite's online backup.
bool Copy(sqlite3* from, sqlite3* to, std::string* why) {
  sqlite3_backup* backup = sqlite3_backup_init(to, "main", from, "main");
  if (!backup) {
    *why = sqlite3_errmsg(to);
    return false;
  }
  const bool done = sqlite3_backup_step(backup, -1) == SQLITE_DONE;
  // Finishing reports errors but not a copy left unfinished (source busy), so both must hold.
  if (sqlite3_backup_finish(backup) != SQLITE_OK || !done) {
    *why = done ? sqlite3_errmsg(to) : "the copy did not finish";
    return false;
  }
  return true;
}

// Renames a damaged file, with its log files, to the first free "<name>.damaged-<n>", so that nothing of it
// is lost. The log files go first: a log left behind without its database could be replayed into a new one.
// A log whose database is gone is moved the same way.
std::optional<fs::path> MoveAside(const fs::path& file) {
  for (int n = 1; n < 10000; ++n) {
    const fs::path target = WithSuffix(file, fmt::format(".damaged-{}", n));
    if (Exists(target) || Exists(WithSuffix(target, "-wal")) || Exists(WithSuffix(target, "-shm"))) continue;
    std::error_code ec;
    for (const char* log : {"-wal", "-shm", "-journal"}) {
      if (Exists(WithSuffix(file, log))) fs::rename(WithSuffix(file, log), WithSuffix(target, log), ec);
      if (ec) return std::nullopt;
    }
    if (Exists(file)) fs::rename(file, target, ec);
    if (ec) return std::nullopt;
    return target;
  }
  return std::nullopt;
}

bool SyncFile(const fs::path& file, std::string* why) {
  const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
  const bool ok = fd >= 0 && ::fsync(fd) == 0;
  if (!ok) *why = std::generic_category().message(errno);
  if (fd >= 0) ::close(fd);
  return ok;
}

void RemoveWithLogs(const fs::path& file) {
  std::error_code ec;
  for (const char* suffix : {"", "-wal", "-shm", "-journal"}) fs::remove(WithSuffix(file, suffix), ec);
}

// Reads every row into `values`; the result is SQLite's, SQLITE_DONE when all went well.
int Load(sqlite3* handle, const fs::path& file,
         std::map<std::string, std::variant<int, std::string>, std::less<>>& values) {
  Statement select = Prepare(handle, "SELECT key, value FROM kv");
  int rc = select ? SQLITE_ROW : sqlite3_errcode(handle);
  while (select && (rc = sqlite3_step(select.get())) == SQLITE_ROW) {
    std::string key(ColumnText(select.get(), 0));
    const int type = sqlite3_column_type(select.get(), 1);
    const sqlite3_int64 number = type == SQLITE_INTEGER ? sqlite3_column_int64(select.get(), 1) : 0;
    if (type == SQLITE_INTEGER && number >= INT_MIN && number <= INT_MAX) {
      values.emplace(std::move(key), static_cast<int>(number));
    } else if (type == SQLITE_TEXT) {
      values.emplace(std::move(key), std::string(ColumnText(select.get(), 1)));
    } else {
      LogWarning("Saved progress {}: key '{}' holds no whole number or text; ignoring it", file.string(),
                 key);
    }
  }
  if (rc != SQLITE_DONE) values.clear();
  return rc;
}

}  // namespace

struct KeyValueStore::Db {
  DbHandle handle;
  bool readOnly = false;
  Statement begin, commit, rollback, put, erase, clear;
};

KeyValueStore::KeyValueStore() = default;
KeyValueStore::~KeyValueStore() { Close(); }

fs::path KeyValueStore::BackupPath() const { return WithSuffix(file_, ".bak"); }

bool KeyValueStore::Open(const fs::path& file) {
  Close();
  file_ = file;
  unsavedWarned_ = false;
  std::error_code ec;
  if (file.has_parent_path()) fs::create_directories(file.parent_path(), ec);

  bool restored = false;
  if (!Exists(file_)) {
    if (Exists(WithSuffix(file_, "-wal")) || Exists(WithSuffix(file_, "-journal"))) MoveAside(file_);
    // Also what a crash between moving a damaged store aside and restoring its backup leaves.
    if (Exists(BackupPath())) {
      LogWarning("Saved progress {} is missing", file_.string());
      restored = RestoreBackup();
    }
  }
  std::string why;
  Health health = OpenFile(&why);
  if (health == Health::kDamaged) {
    const std::optional<fs::path> aside = MoveAside(file_);
    if (aside) {
      LogWarning("Saved progress {} is damaged ({}); moved it to {}", file_.string(), why, aside->string());
      restored = RestoreBackup();
      health = OpenFile(&why);
    } else {
      why = fmt::format("damaged ({}) and cannot be moved aside", why);
      health = Health::kUnavailable;
    }
  }
  if (health != Health::kGood) {
    db_.reset();
    values_.clear();
    LogWarning("Cannot open saved progress {} ({}); progress is kept in memory only and will not be saved",
               file_.string(), why);
    unsavedWarned_ = true;
    return false;
  }
  if (db_->readOnly) {
    LogWarning("Saved progress {} is read-only; progress will not be saved", file_.string());
    unsavedWarned_ = true;
  } else if (!restored) {
    RefreshBackup();
  }
  return true;
}

// Opens file_, checks it, and loads it. kDamaged leaves the file exactly as it was found.
KeyValueStore::Health KeyValueStore::OpenFile(std::string* why) {
  db_.reset();
  values_.clear();
  const bool existed = Exists(file_);
  auto db = std::make_unique<Db>();
  db->handle = OpenDb(file_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, why);
  if (!db->handle) return Health::kUnavailable;
  sqlite3* handle = db->handle.get();
  // A suspect file must stay as it is: no merging of its log into it when this handle closes.
  sqlite3_db_config(handle, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  const Inspection inspection = Inspect(handle);
  if (inspection.damaged || inspection.failed) {
    *why = inspection.why;
    return inspection.damaged ? Health::kDamaged : Health::kUnavailable;
  }
  if (!inspection.hasTable && existed && !(inspection.empty && !Exists(BackupPath()))) {
    // Only a file that SQLite just made holds no table; one that had a store beside it was emptied or is
    // foreign.
    *why = inspection.empty ? "the file is empty" : "the file holds no saved progress";
    return Health::kDamaged;
  }
  if (inspection.hasTable) {
    const int rc = Load(handle, file_, values_);
    if (rc != SQLITE_DONE) {
      *why = sqlite3_errmsg(handle);
      return IsDamage(rc) ? Health::kDamaged : Health::kUnavailable;
    }
  }
  sqlite3_db_config(handle, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
  db->readOnly = sqlite3_db_readonly(handle, "main") == 1;
  if (!db->readOnly) {
    // The write-ahead log makes each commit atomic and cheap. NORMAL syncs only at checkpoints: a killed
    // process loses nothing committed, and a power cut can lose the last commits but never leaves half of
    // one.
    std::string ignored;
    Exec(handle, "PRAGMA journal_mode = WAL", &ignored);
    Exec(handle, "PRAGMA synchronous = NORMAL", &ignored);
  }
  if (!inspection.hasTable && !Exec(handle, kCreateTable, why)) return Health::kUnavailable;

  db->begin = Prepare(handle, "BEGIN IMMEDIATE");
  db->commit = Prepare(handle, "COMMIT");
  db->rollback = Prepare(handle, "ROLLBACK");
  db->put = Prepare(handle, "REPLACE INTO kv(key, value) VALUES(?1, ?2)");
  db->erase = Prepare(handle, "DELETE FROM kv WHERE key = ?1");
  db->clear = Prepare(handle, "DELETE FROM kv");
  if (!db->begin || !db->commit || !db->rollback || !db->put || !db->erase || !db->clear) {
    *why = sqlite3_errmsg(handle);
    return Health::kUnavailable;
  }
  db_ = std::move(db);
  return Health::kGood;
}

// The backup must itself pass the check before it takes over; a damaged one is moved aside as well.
bool KeyValueStore::RestoreBackup() {
  const fs::path backup = BackupPath();
  if (!Exists(backup)) {
    LogWarning("There is no backup of saved progress; starting empty");
    return false;
  }
  std::string why;
  DbHandle from = OpenDb(backup, SQLITE_OPEN_READONLY, &why);
  Inspection inspection;
  if (from) {
    inspection = Inspect(from.get());
    if (!inspection.damaged && !inspection.failed && !inspection.hasTable) {
      inspection.damaged = true;
      inspection.why = "it holds no saved progress";
    }
    why = inspection.why;
  }
  if (!from || inspection.damaged || inspection.failed) {
    from.reset();
    const std::optional<fs::path> aside = inspection.damaged ? MoveAside(backup) : std::nullopt;
    LogWarning("The backup {} is no good either ({}){}; starting empty", backup.string(), why,
               aside ? fmt::format("; moved it to {}", aside->string()) : "");
    return false;
  }
  DbHandle to = OpenDb(file_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, &why);
  const bool copied = to && Copy(from.get(), to.get(), &why);
  to.reset();
  if (!copied) {
    RemoveWithLogs(file_);  // our own partial copy, not a store
    LogWarning("Cannot restore the backup {} ({}); starting empty", backup.string(), why);
    return false;
  }
  LogWarning("Restored saved progress from the backup {}", backup.string());
  return true;
}

// The backup is refreshed at open, right after the store passed its check, and at close after a fresh check:
// twice a session. The store is a few pages, so a copy costs about a millisecond, and flushes stay one small
// transaction. The copy is made beside the backup and renamed over it, so the backup is always whole.
void KeyValueStore::RefreshBackup() {
  const fs::path fresh = WithSuffix(file_, ".bak-new");
  RemoveWithLogs(fresh);
  std::string why;
  DbHandle to = OpenDb(fresh, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, &why);
  // The new file is worth nothing until the rename, so SQLite need not sync it step by step: one sync at the
  // end makes it whole on disk before it replaces the old backup. The copy carries the store's
  // write-ahead-log mode; plain rollback mode lets it open read-only anywhere.
  bool ok = to && Exec(to.get(), "PRAGMA synchronous = OFF", &why) &&
            Copy(db_->handle.get(), to.get(), &why) && Exec(to.get(), "PRAGMA journal_mode = DELETE", &why);
  to.reset();
  ok = ok && SyncFile(fresh, &why);
  std::error_code ec;
  if (ok) fs::rename(fresh, BackupPath(), ec);
  if (ok && ec) {
    ok = false;
    why = ec.message();
  }
  if (!ok) {
    RemoveWithLogs(fresh);
    LogWarning("Cannot refresh the backup of saved progress {} ({})", BackupPath().string(), why);
  }
}

void KeyValueStore::Close() {
  if (db_) {
    Flush();
    if (!db_->readOnly && !unsavedWarned_) {
      const Inspection inspection = Inspect(db_->handle.get());
      if (!inspection.damaged && !inspection.failed) RefreshBackup();
    }
  }
  db_.reset();
  values_.clear();
  changed_.clear();
  clearAll_ = false;
}

int KeyValueStore::GetInt(std::string_view key, int fallback) const {
  const auto it = values_.find(key);
  const int* value = it == values_.end() ? nullptr : std::get_if<int>(&it->second);
  return value ? *value : fallback;
}

std::string KeyValueStore::GetString(std::string_view key, std::string_view fallback) const {
  const auto it = values_.find(key);
  const std::string* value = it == values_.end() ? nullptr : std::get_if<std::string>(&it->second);
  return value ? *value : std::string(fallback);
}

void KeyValueStore::SetInt(std::string_view key, int value) { Put(key, value); }
void KeyValueStore::SetString(std::string_view key, std::string_view value) { Put(key, std::string(value)); }

void KeyValueStore::Put(std::string_view key, Value value) {
  auto it = values_.find(key);
  if (it != values_.end()) {
    if (it->second == value) return;  // the same value again writes nothing
    it->second = std::move(value);
  } else {
    values_.emplace_hint(it, std::string(key), std::move(value));
  }
  changed_.emplace(key);
}

bool KeyValueStore::HasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

void KeyValueStore::DeleteKey(std::string_view key) {
  const auto it = values_.find(key);
  if (it == values_.end()) return;
  values_.erase(it);
  changed_.emplace(key);
}

void KeyValueStore::DeleteAll() {
  values_.clear();
  changed_.clear();
  clearAll_ = true;
}

std::vector<std::string> KeyValueStore::Keys() const {
  std::vector<std::string> keys;
  keys.reserve(values_.size());
  for (const auto& [key, value] : values_) keys.push_back(key);
  return keys;
}

bool KeyValueStore::Flush() {
  if (changed_.empty() && !clearAll_) return true;
  if (!db_) {
    WarnUnsaved("the store is not open");
    return false;
  }
  sqlite3* handle = db_->handle.get();
  bool ok = Run(db_->begin.get());
  if (ok && clearAll_) ok = Run(db_->clear.get());
  for (auto key = changed_.begin(); ok && key != changed_.end(); ++key) {
    const auto value = values_.find(*key);
    if (value == values_.end()) {
      BindText(db_->erase.get(), 1, *key);
      ok = Run(db_->erase.get());
      continue;
    }
    BindText(db_->put.get(), 1, *key);
    if (const int* number = std::get_if<int>(&value->second)) {
      sqlite3_bind_int64(db_->put.get(), 2, *number);
    } else {
      BindText(db_->put.get(), 2, std::get<std::string>(value->second));
    }
    ok = Run(db_->put.get());
  }
  if (ok) ok = Run(db_->commit.get());
  if (!ok) {
    const std::string why = sqlite3_errmsg(handle);
    if (!sqlite3_get_autocommit(handle)) Run(db_->rollback.get());
    WarnUnsaved(why);
    return false;
  }
  changed_.clear();
  clearAll_ = false;
  if (unsavedWarned_) {
    LogInfo("Saved progress {} is written again", file_.string());
    unsavedWarned_ = false;
  }
  return true;
}

void KeyValueStore::WarnUnsaved(std::string_view why) {
  if (unsavedWarned_) return;
  unsavedWarned_ = true;
  LogWarning("Cannot write saved progress {} ({}); progress is kept in memory and written when possible",
             file_.string(), why);
}

namespace {
KeyValueStore* g_game = nullptr;
}  // namespace

KeyValueStore& KeyValueStore::Game() {
  if (g_game) return *g_game;
  static KeyValueStore memoryOnly;
  return memoryOnly;
}

void KeyValueStore::SetGame(KeyValueStore* store) { g_game = store; }

}  // namespace engine

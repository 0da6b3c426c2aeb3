/*
 * Tests the saved-progress store against reopening, a killed writer, damaged or missing files,
 * read-only files and a full disk. The fixture gives each test a folder of its own and gathers the
 * warnings, since how often the store warns is checked as closely as its values. The recovery
 * tests start from MakeSavedStore, which leaves a store with a backup beside it, spoil the files,
 * and open the store again to see what comes back and what was set aside.
 */
#include "engine/storage/key_value_store.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <linux/fs.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <fstream>
#include <functional>
#include <iterator>
#include <random>

#include "engine/base/log.h"

namespace engine {
namespace {
namespace fs = std::filesystem;

// Takes the bytes as they are, whitespace and zeros included. A file that cannot be opened reads
// as an empty string.
std::string ReadBytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

void WriteBytes(const fs::path& file, std::string_view bytes) {
  std::ofstream(file, std::ios::binary | std::ios::trunc)
      .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Sets or clears the immutable attribute, which stops writes even by root. False where the file system or the
// process's rights do not allow it.
bool SetImmutable(const fs::path& file, bool on) {
  // Opened for reading, because an immutable file cannot be opened for writing and the flag must
  // also be cleared through here.
  const int fd = ::open(file.c_str(), O_RDONLY);
  if (fd < 0) return false;
  int flags = 0;
  // The present flags are read first so that the file's other attributes stay as they are.
  bool ok = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
  flags = on ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL;
  ok = ok && ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
  ::close(fd);
  return ok;
}

// Tries a real open instead of looking at the mode bits, which do not bind root. Nothing is
// truncated, so the file's content stays as it was.
bool IsWritable(const fs::path& file) {
  const int fd = ::open(file.c_str(), O_WRONLY);
  if (fd >= 0) ::close(fd);
  return fd >= 0;
}

// Lowers this process's limit on file sizes, so that writes past it fail as on a full disk, also for root.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    getrlimit(RLIMIT_FSIZE, &m_old);
    m_oldHandler = signal(SIGXFSZ, SIG_IGN);  // a failed write, not a killed process
    rlimit lower = m_old;
    // Just the soft limit is lowered; the hard one stays, so the destructor may raise the soft one
    // again without special rights.
    lower.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &lower);
  }
  ~FileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &m_old);
    signal(SIGXFSZ, m_oldHandler);
  }

 private:
  rlimit m_old{};
  sighandler_t m_oldHandler;
};

// A fresh folder for each test, and the warnings logged during it.
class KeyValueStoreTest : public testing::Test {
 protected:
  void SetUp() override {
    std::string name = testing::UnitTest::GetInstance()->current_test_info()->name();
    // Makes the test's name fit for a folder name. The cast is needed because isalnum is undefined
    // for negative characters.
    for (char& c : name) c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    m_folder = fs::temp_directory_path() / fmt::format("verov-store-{}-{}", ::getpid(), name);
    // An earlier run with the same process id may have left its folder behind.
    fs::remove_all(m_folder);
    fs::create_directories(m_folder);
    m_file = m_folder / "progress.db";
    SetLogSink([this](LogLevel level, std::string_view text) {
      if (level == LogLevel::Warning) m_warnings.emplace_back(text);
    });
  }

  void TearDown() override {
    SetLogSink(nullptr);
    // An immutable file cannot be deleted, so the flag has to go before the folder is removed.
    for (const fs::path& file : m_immutable) SetImmutable(file, false);
    std::error_code ec;
    fs::remove_all(m_folder, ec);
  }

  int Warnings(std::string_view part) const {
    int count = 0;
    // The comparison adds 0 or 1, so this counts lines that contain the part, not how often it
    // occurs.
    for (const std::string& line : m_warnings) count += line.find(part) != std::string::npos;
    return count;
  }

  // A store of a few hundred keys spread over many pages, saved, with its backup beside it.
  void MakeSavedStore() {
    KeyValueStore store;
    // A failed ASSERT leaves just this helper; the calling test goes on.
    ASSERT_TRUE(store.Open(m_file));
    for (int i = 0; i < 300; ++i)
      store.SetString(fmt::format("text{}", i), std::string(100, static_cast<char>('a' + i % 26)));
    store.SetInt("coins", 1234);
    store.Close();
    ASSERT_TRUE(fs::exists(m_file.string() + ".bak"));
  }

  static void ExpectSavedStore(const KeyValueStore& store) {
    EXPECT_EQ(store.GetInt("coins"), 1234);
    // 300 texts and the coins. Below, 27 % 26 is 1, which makes text27 a row of b.
    EXPECT_EQ(store.Keys().size(), 301u);
    EXPECT_EQ(store.GetString("text27"), std::string(100, 'b'));
  }

  fs::path m_folder;
  fs::path m_file;
  // Files that a test made immutable, kept so that TearDown can lift the flag even when the test
  // fails halfway.
  std::vector<fs::path> m_immutable;
  std::vector<std::string> m_warnings;
};

TEST_F(KeyValueStoreTest, ValuesKeepTheirTypeAcrossReopen) {
  // The length is given because a plain literal would end at the zero byte.
  const std::string withZero("a\0b", 3);
  // Runs twice: on values not yet flushed, then on a new store that reads them from the file. Both
  // must give the same answers.
  auto check = [&](const KeyValueStore& store) {
    // The fallback differs from the stored 0, so a lost key would show.
    EXPECT_EQ(store.GetInt("zero", -7), 0);
    EXPECT_EQ(store.GetInt("min"), INT_MIN);
    EXPECT_EQ(store.GetInt("max"), INT_MAX);
    EXPECT_EQ(store.GetString("empty", "fallback"), "");
    EXPECT_EQ(store.GetString("unicode"), "Ünïcødé ✓");
    EXPECT_EQ(store.GetString("zero byte"), withZero);
    EXPECT_EQ(store.GetInt("replaced"), 3);
    EXPECT_EQ(store.GetString("flushed then replaced"), "second");
    // A number is never read as text, nor a text that looks like a number as a number.
    EXPECT_EQ(store.GetString("max", "fallback"), "fallback");
    EXPECT_EQ(store.GetInt("digits", -1), -1);
    EXPECT_EQ(store.GetString("digits"), "42");
    EXPECT_EQ(store.GetInt("missing", 9), 9);
    EXPECT_TRUE(store.HasKey("digits"));
    EXPECT_FALSE(store.HasKey("missing"));
    // Keys come sorted by character code, so the capital Z stands before the small letters.
    EXPECT_EQ(store.Keys(),
              (std::vector<std::string>{"Zed", "digits", "empty", "flushed then replaced", "max", "min",
                                        "replaced", "unicode", "zero", "zero byte"}));
  };
  {
    KeyValueStore store;
    ASSERT_TRUE(store.Open(m_file));
    // One value reaches the file before it is replaced, so the later flush has to overwrite it
    // there and not just in memory.
    store.SetString("flushed then replaced", "first");
    ASSERT_TRUE(store.Flush());
    store.SetString("flushed then replaced", "second");
    store.SetInt("zero", 0);
    store.SetInt("min", INT_MIN);
    store.SetInt("max", INT_MAX);
    store.SetString("empty", "");
    store.SetString("unicode", "Ünïcødé ✓");
    store.SetString("zero byte", withZero);
    store.SetInt("replaced", 1);
    store.SetString("replaced", "two");
    store.SetInt("replaced", 3);
    store.SetString("digits", "42");
    store.SetInt("Zed", 26);
    check(store);
    ASSERT_TRUE(store.Flush());
  }
  KeyValueStore store;
  ASSERT_TRUE(store.Open(m_file));
  check(store);
  EXPECT_TRUE(m_warnings.empty());
}

TEST_F(KeyValueStoreTest, DeletesPersistAndCloseFlushes) {
  {
    KeyValueStore store;
    ASSERT_TRUE(store.Open(m_file));
    for (const char* key : {"a", "b", "c"}) store.SetInt(key, 1);
    ASSERT_TRUE(store.Flush());
    store.DeleteKey("b");
    store.DeleteKey("never there");
    ASSERT_TRUE(store.Flush());
    store.SetInt("d", 4);  // left for Close to write
  }
  {
    KeyValueStore store;
    ASSERT_TRUE(store.Open(m_file));
    EXPECT_EQ(store.Keys(), (std::vector<std::string>{"a", "c", "d"}));
    store.DeleteAll();
    // Set after DeleteAll with no flush between: the pending wipe must not take this key with it.
    store.SetString("after", "x");
    EXPECT_EQ(store.Keys(), (std::vector<std::string>{"after"}));
    ASSERT_TRUE(store.Flush());
  }
  KeyValueStore store;
  ASSERT_TRUE(store.Open(m_file));
  EXPECT_EQ(store.Keys(), (std::vector<std::string>{"after"}));
}

// A child process flushes generation after generation of values and is killed at various moments; every
// generation it wrote is whole or absent, never mixed.
TEST_F(KeyValueStoreTest, FlushIsAllOrNothingWhenKilled) {
  constexpr int kKeys = 40;
  int last = 0;
  // Each round waits 700 microseconds longer before the kill, from 0 up to 4900, so that the kills
  // fall at different points of the child's work.
  for (int round = 0; round < 8; ++round) {
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ::close(ready[0]);
      SetLogSink([](LogLevel, std::string_view) {});
      KeyValueStore store;
      // _exit ends the child without running the test framework's exit work or the destructors it
      // inherited. The codes 1 to 3 tell which step failed.
      if (!store.Open(m_file)) ::_exit(1);
      // Goes on from the generation that survived the last round, so the numbers rise over the
      // whole test.
      const int first = store.GetInt("gen") + 1;
      for (int gen = first;; ++gen) {
        store.SetInt("gen", gen);
        for (int k = 0; k < kKeys; ++k) {
          if (k % 2)
            store.SetInt(fmt::format("number{}", k), gen);
          else
            store.SetString(fmt::format("text{}", k), fmt::format("gen {}", gen));
        }
        // This key comes and goes with every generation, so deletions are tested for wholeness
        // along with writes.
        if (gen % 2)
          store.DeleteKey("even");
        else
          store.SetInt("even", gen);
        if (!store.Flush()) ::_exit(2);
        // Signals once the third generation has been flushed, so the parent knows that at least
        // this one must survive.
        if (gen == first + 2 && ::write(ready[1], "x", 1) != 1) ::_exit(3);
      }
    }
    ::close(ready[1]);
    char c = 0;
    // Blocks until that signal. The parent has closed its own write end, so a child that exits
    // early gives end of file here and not an endless wait.
    const bool started = ::read(ready[0], &c, 1) == 1;
    ::usleep(static_cast<useconds_t>(round * 700));
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    ::close(ready[0]);
    ASSERT_TRUE(started) << "the writer exited with " << WEXITSTATUS(status);
    // The child must have died from the signal; a normal exit would mean that one of its steps
    // failed.
    ASSERT_TRUE(WIFSIGNALED(status));

    KeyValueStore store;
    ASSERT_TRUE(store.Open(m_file));
    const int gen = store.GetInt("gen");
    // The child started at last + 1 and had flushed two generations more before the signal. With
    // last at 0, at least 3 must be found.
    EXPECT_GT(gen, last + 2);
    for (int k = 0; k < kKeys; ++k) {
      if (k % 2)
        EXPECT_EQ(store.GetInt(fmt::format("number{}", k)), gen);
      else
        EXPECT_EQ(store.GetString(fmt::format("text{}", k)), fmt::format("gen {}", gen));
    }
    EXPECT_EQ(store.HasKey("even"), gen % 2 == 0);
    last = gen;
  }
  // Opening after a kill is ordinary recovery and must not be reported as damage.
  EXPECT_TRUE(m_warnings.empty());
}

struct Damage {
  const char* name;
  std::function<void(const fs::path&)> apply;
};

const Damage kDamages[] = {
    {"garbage",
     [](const fs::path& file) {
       std::string bytes = ReadBytes(file);
       // The fixed seed gives the same garbage in every run.
       std::mt19937 random(7);
       for (char& b : bytes) b = static_cast<char>(random());
       WriteBytes(file, bytes);
     }},
    {"truncated", [](const fs::path& file) { fs::resize_file(file, fs::file_size(file) / 2); }},
    {"emptied", [](const fs::path& file) { fs::resize_file(file, 0); }},
    {"not a database", [](const fs::path& file) { WriteBytes(file, "coins=1234\nname=hero\n"); }},
    {"bad page",  // a sound header over broken pages: only the check finds it
     [](const fs::path& file) {
       std::string bytes = ReadBytes(file);
       // Starts at 4096 to leave the first block with the header alone, then overwrites the first
       // 64 bytes of each later block.
       for (size_t i = 4096; i < bytes.size(); i += 4096) bytes.replace(i, 64, 64, '\x5a');
       WriteBytes(file, bytes);
     }},
};

TEST_F(KeyValueStoreTest, DamagedStoreIsMovedAsideAndTheBackupTakesOver) {
  for (const Damage& damage : kDamages) {
    SCOPED_TRACE(damage.name);
    m_warnings.clear();
    // A new folder for each kind of damage, so the set-aside file is always number 1.
    fs::remove_all(m_folder);
    fs::create_directories(m_folder);
    MakeSavedStore();
    damage.apply(m_file);
    // Read after the damage, to show that the file set aside is kept byte for byte.
    const std::string damaged = ReadBytes(m_file);
    {
      KeyValueStore store;
      ASSERT_TRUE(store.Open(m_file));
      ExpectSavedStore(store);
    }
    EXPECT_EQ(ReadBytes(m_file.string() + ".damaged-1"), damaged);
    EXPECT_EQ(Warnings("is damaged"), 1);
    EXPECT_EQ(Warnings("Restored saved progress from the backup"), 1);

    // The restored store is sound: the next start is quiet.
    m_warnings.clear();
    KeyValueStore store;
    ASSERT_TRUE(store.Open(m_file));
    ExpectSavedStore(store);
    EXPECT_TRUE(m_warnings.empty()) << m_warnings.front();
  }
}

TEST_F(KeyValueStoreTest, DamagedStoreWithoutGoodBackupStartsEmpty) {
  MakeSavedStore();
  const fs::path backup = m_file.string() + ".bak";
  // First the backup is damaged too, then it is gone: each time the store starts empty and keeps what it
  // found.
  WriteBytes(m_file, "first damage");
  WriteBytes(backup, "damaged backup");
  {
    KeyValueStore store;
    ASSERT_TRUE(store.Open(m_file));
    EXPECT_TRUE(store.Keys().empty());
    store.SetInt("coins", 5);
  }
  EXPECT_EQ(ReadBytes(m_file.string() + ".damaged-1"), "first damage");
  EXPECT_EQ(ReadBytes(backup.string() + ".damaged-1"), "damaged backup");
  EXPECT_EQ(Warnings("backup"), 1);

  // The store that just closed had coins to save and may have left a new backup, from which the
  // second damage would be repaired.
  fs::remove(backup);
  WriteBytes(m_file, "second damage");
  {
    KeyValueStore store;
    ASSERT_TRUE(store.Open(m_file));
    EXPECT_TRUE(store.Keys().empty());
  }
  EXPECT_EQ(ReadBytes(m_file.string() + ".damaged-1"), "first damage");
  // The number goes up, so the file set aside earlier is not overwritten.
  EXPECT_EQ(ReadBytes(m_file.string() + ".damaged-2"), "second damage");
  EXPECT_EQ(Warnings("no backup"), 1);
}

TEST_F(KeyValueStoreTest, MissingStoreComesBackFromTheBackup) {
  MakeSavedStore();
  fs::remove(m_file);
  // This log does not belong to the backup that will take the store's place. It must be moved
  // aside with its content kept, not left beside the restored file.
  WriteBytes(m_file.string() + "-wal", "a log without its database");
  {
    KeyValueStore store;
    ASSERT_TRUE(store.Open(m_file));
    ExpectSavedStore(store);
  }
  EXPECT_EQ(ReadBytes(m_file.string() + ".damaged-1-wal"), "a log without its database");
  EXPECT_EQ(Warnings("is missing"), 1);
  EXPECT_EQ(Warnings("Restored saved progress from the backup"), 1);
}

TEST_F(KeyValueStoreTest, StoreThatCannotBeCreatedWorksInMemory) {
  // A plain file where a folder is needed stops the store from being created even for root, whom
  // permissions would not stop.
  WriteBytes(m_folder / "data", "a file where the data folder should be");
  KeyValueStore store;
  EXPECT_FALSE(store.Open(m_folder / "data" / "progress.db"));
  store.SetInt("coins", 3);
  EXPECT_EQ(store.GetInt("coins"), 3);
  EXPECT_FALSE(store.Flush());
  // A failed flush must leave the store usable: the new value is readable, and the second failure
  // adds no second warning.
  store.SetInt("coins", 4);
  EXPECT_FALSE(store.Flush());
  EXPECT_EQ(store.GetInt("coins"), 4);
  EXPECT_EQ(m_warnings.size(), 1u);
}

TEST_F(KeyValueStoreTest, ReadOnlyStoreLoadsAndWarnsOnce) {
  {
    KeyValueStore store;
    ASSERT_TRUE(store.Open(m_file));
    store.SetInt("coins", 5);
  }
  ::chmod(m_file.c_str(), 0444);
  // Root can write despite mode 0444, so the immutable flag is tried where the mode alone does not
  // help. If neither works, the test is skipped.
  if (IsWritable(m_file) && SetImmutable(m_file, true)) m_immutable.push_back(m_file);
  if (IsWritable(m_file)) GTEST_SKIP() << "no way to make a file read-only here";
  const std::string saved = ReadBytes(m_file);
  {
    KeyValueStore store;
    // A read-only file still opens with its values, unlike a store that cannot be created, where
    // Open returns false.
    EXPECT_TRUE(store.Open(m_file));
    EXPECT_EQ(store.GetInt("coins"), 5);
    store.SetInt("coins", 6);
    EXPECT_FALSE(store.Flush());
    store.SetInt("coins", 7);
    EXPECT_FALSE(store.Flush());
    EXPECT_EQ(store.GetInt("coins"), 7);
  }
  EXPECT_EQ(m_warnings.size(), 1u);
  EXPECT_EQ(Warnings("read-only"), 1);
  // Neither the flushes nor the closing of the store may have changed a byte.
  EXPECT_EQ(ReadBytes(m_file), saved);
}

TEST_F(KeyValueStoreTest, FailedFlushLeavesSavedValuesWholeAndRetries) {
  KeyValueStore store;
  ASSERT_TRUE(store.Open(m_file));
  store.SetInt("coins", 10);
  store.SetString("name", "ada");
  ASSERT_TRUE(store.Flush());
  {
    // The limit holds for the whole process until the end of this block, and the flush after it
    // needs it gone.
    FileSizeLimit full(64 * 1024);
    store.SetInt("coins", 11);
    store.SetString("name", "bo");
    store.SetString("diary", std::string(1 << 20, 'x'));  // cannot fit
    EXPECT_FALSE(store.Flush());
    // Changed between two failures: the newest value must be the one that is written in the end.
    store.SetInt("coins", 12);
    EXPECT_FALSE(store.Flush());
    EXPECT_EQ(store.GetInt("coins"), 12);
  }
  EXPECT_EQ(Warnings("Cannot write saved progress"), 1);
  EXPECT_EQ(m_warnings.size(), 1u);
  {
    // A second store on the same file sees what was really saved. The small changes would have
    // fitted, but they belong to the flush that failed, so 10 and ada must still stand.
    KeyValueStore reader;
    ASSERT_TRUE(reader.Open(m_file));
    EXPECT_EQ(reader.GetInt("coins"), 10);
    EXPECT_EQ(reader.GetString("name"), "ada");
    EXPECT_FALSE(reader.HasKey("diary"));
  }
  // Nothing has been set since the failures, so this flush has to write everything that they left
  // pending.
  ASSERT_TRUE(store.Flush());
  // Closed and opened again so that the values below come from the file and not from memory.
  store.Close();
  ASSERT_TRUE(store.Open(m_file));
  EXPECT_EQ(store.GetInt("coins"), 12);
  EXPECT_EQ(store.GetString("name"), "bo");
  EXPECT_EQ(store.GetString("diary").size(), 1u << 20);
}

}  // namespace
}  // namespace engine

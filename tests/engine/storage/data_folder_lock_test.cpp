/*
 * Checks that one DataFolderLock at a time can hold a folder, even within a single process, and
 * that both Release and destruction let go of it. A refused lock logs a warning.
 */
#include "engine/storage/data_folder_lock.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include "engine/base/log.h"

namespace engine {
namespace {

TEST(DataFolderLock, SecondHolderFailsUntilTheFirstReleases) {
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / fmt::format("verov-lock-{}", ::getpid()) / "data";
  std::vector<std::string> warnings;
  SetLogSink([&](LogLevel, std::string_view text) { warnings.emplace_back(text); });
  {
    DataFolderLock first;
    ASSERT_TRUE(first.Acquire(folder));  // makes the folder too
    DataFolderLock second;
    EXPECT_FALSE(second.Acquire(folder));
    EXPECT_FALSE(second.IsHeld());
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("another copy"), std::string::npos);

    first.Release();
    EXPECT_TRUE(second.Acquire(folder));
    EXPECT_FALSE(first.Acquire(folder));
  }
  DataFolderLock after;  // the holder's destruction let go
  EXPECT_TRUE(after.Acquire(folder));
  // The sink refers to the local warnings, so it is taken off before they go out of scope.
  SetLogSink(nullptr);
  after.Release();
  std::filesystem::remove_all(folder.parent_path());
}

}  // namespace
}  // namespace engine

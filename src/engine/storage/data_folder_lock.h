#pragma once
// Keeps a second copy of the game off a data folder that one copy already uses.

#include <filesystem>

namespace engine {

/// An exclusive lock on the file `lock` inside a data folder, held until Release or destruction. Two copies
/// of the game writing one store would overwrite each other's progress, so the second one must refuse to
/// start.
class DataFolderLock {
 public:
  DataFolderLock() = default;
  ~DataFolderLock();
  DataFolderLock(const DataFolderLock&) = delete;
  DataFolderLock& operator=(const DataFolderLock&) = delete;

  /// Creates the folder if needed and takes the lock without waiting. False, with a warning, when another
  /// holder has it (any process, or another DataFolderLock in this one) or the lock file cannot be made.
  bool Acquire(const std::filesystem::path& folder);
  void Release();
  bool IsHeld() const { return fd_ >= 0; }

 private:
  int fd_ = -1;
};

}  // namespace engine

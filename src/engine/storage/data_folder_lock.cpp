#include "engine/storage/data_folder_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

#include "engine/base/log.h"

namespace engine {

DataFolderLock::~DataFolderLock() { Release(); }

bool DataFolderLock::Acquire(const std::filesystem::path& folder) {
  Release();
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  const std::filesystem::path file = folder / "lock";
  const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0) {
    LogWarning("Cannot make the lock file {}: {}", file.string(), std::generic_category().message(errno));
    return false;
  }
  // flock locks belong to the open file description, so a second open of the same file conflicts even in this
  // process; the lock goes with the descriptor, also when the process dies.
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    const int error = errno;
    ::close(fd);
    if (error == EWOULDBLOCK) {
      LogWarning("The data folder {} is in use by another copy of the game", folder.string());
    } else {
      LogWarning("Cannot lock {}: {}", file.string(), std::generic_category().message(error));
    }
    return false;
  }
  fd_ = fd;
  return true;
}

void DataFolderLock::Release() {
  if (fd_ < 0) return;
  ::close(fd_);
  fd_ = -1;
}

}  // namespace engine

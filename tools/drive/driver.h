#pragma once
// Runs a drive script against the real game, frame by frame, without a window.

#include <string>
#include <vector>

#include "app/game.h"
#include "script.h"

namespace drive {

struct DriveOptions {
  app::Game::Setup setup;
  int fps = 60;
};

class Driver {
 public:
  explicit Driver(DriveOptions options);
  /// 0 when every line held and no unexpected error was logged, 1 otherwise (after saying which line and
  /// what was seen).
  int Run(const std::vector<Command>& script);

 private:
  bool Execute(const Command& c);
  bool Boot();
  void Step();
  bool Fail(const Command& c, const std::string& why);
  bool Click(const Command& c);
  bool Hit(const Command& c);

  DriveOptions options_;
  app::Game game_;
  bool booted_ = false;
  std::vector<std::pair<std::string, std::string>> preBoot_;
};

}  // namespace drive

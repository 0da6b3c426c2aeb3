#pragma once
// Runs a drive script against the real game, frame by frame, without a window.

#include <functional>
#include <memory>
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
  bool Restart();
  void Step();
  bool Fail(const Command& c, const std::string& why);
  bool Click(const Command& c);
  bool Hit(const Command& c);
  bool PlayLevel(const Command& c);
  bool Fight(const Command& c);
  /// Steps frames until it holds, at most that long; whether it held.
  bool StepUntil(const std::function<bool()>& holds, float seconds);

  /// Seconds that a screen, and then the hero in a level, may take to be ready.
  static constexpr float kLevelSeconds = 60;

  DriveOptions options_;
  std::unique_ptr<app::Game> game_;
  bool booted_ = false;
  std::vector<std::pair<std::string, std::string>> preBoot_;
};

}  // namespace drive

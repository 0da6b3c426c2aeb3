#pragma once
// The window's events: keys, mouse and touches go to Input; closing and minimising are reported.

#include <optional>

namespace engine {

struct WindowEvents {
  bool quit = false;           ///< The window was closed, or the process was asked to stop.
  std::optional<bool> paused;  ///< Minimised (true) or restored (false) since the last call.
};

/// Starts a new input frame and reads every waiting event.
WindowEvents PumpWindowEvents();

}  // namespace engine

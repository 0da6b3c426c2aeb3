#pragma once
// The command line of the game.

#include <filesystem>
#include <optional>
#include <string>

namespace app {

struct Options {
  std::filesystem::path dataDir;   ///< Saved progress and logs; the user's standard data folder by default.
  std::filesystem::path settings;  ///< A settings file, or empty.
  int width = 1280, height = 720;
  bool fullscreen = false;
};

/// Reads the command line. Returns an exit code when the program should stop at once (--help, --version,
/// a bad option: one line on standard error), or nothing to go on.
std::optional<int> ParseOptions(int argc, char** argv, Options& options);

/// $XDG_DATA_HOME/verov, else ~/.local/share/verov.
std::filesystem::path DefaultDataDir();

/// "1280x720" -> 1280, 720; false for anything else.
bool ParseSize(const std::string& text, int& width, int& height);

}  // namespace app

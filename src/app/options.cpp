/*
 * Turns the command line into Options, or into an exit code when the program should end at once: 0
 * after help or version, 2 after a bad option. Text options are read into locals first and checked
 * or defaulted after parsing.
 */
#include "app/options.h"

#include <CLI/CLI.hpp>

#include <cstdio>
#include <cstdlib>

namespace app {

std::filesystem::path DefaultDataDir() {
  // A variable that is set but empty counts as unset.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
    return std::filesystem::path(xdg) / "verov";
  if (const char* home = std::getenv("HOME"); home && *home) {
    return std::filesystem::path(home) / ".local" / "share" / "verov";
  }
  return std::filesystem::current_path() / "verov-data";
}

bool ParseSize(const std::string& text, int& width, int& height) {
  int w = 0, h = 0;
  char x = 0, tail = 0;
  // The fourth field catches trailing text: 1280x720 fills three fields and passes, 1280x720p
  // fills four and fails. The outputs are written only on success, so a failure leaves the
  // defaults in place.
  if (std::sscanf(text.c_str(), "%d%c%d%c", &w, &x, &h, &tail) != 3 || (x != 'x' && x != 'X')) return false;
  if (w < 160 || h < 120 || w > 16384 || h > 16384) return false;
  width = w;
  height = h;
  return true;
}

std::optional<int> ParseOptions(int argc, char** argv, Options& options) {
  CLI::App cli("Verov: a side-scrolling action platformer.", "verov");
  std::string dataDir, settings, size;
  bool version = false;
  cli.add_option("--data-dir", dataDir, "Folder for saved progress and logs");
  cli.add_option("--settings", settings, "Settings file (YAML)");
  cli.add_option("--size", size, "Window size, WIDTHxHEIGHT (default 1280x720)");
  cli.add_flag("--fullscreen", options.fullscreen, "Start in full screen");
  cli.add_flag("--version", version, "Print the version and stop");
  try {
    // CallForHelp derives from ParseError, so its handler has to come first, or --help would be
    // reported as a mistake.
    cli.parse(argc, argv);
  } catch (const CLI::CallForHelp&) {
    std::fputs(cli.help().c_str(), stdout);
    return 0;
  } catch (const CLI::ParseError& e) {
    std::fprintf(stderr, "verov: %s (see verov --help)\n", e.what());
    return 2;
  }
  if (version) {
    std::printf("verov %s\n", VEROV_VERSION);
    return 0;
  }
  if (!size.empty() && !ParseSize(size, options.width, options.height)) {
    std::fprintf(stderr, "verov: --size %s is not a window size like 1280x720\n", size.c_str());
    return 2;
  }
  options.dataDir = dataDir.empty() ? DefaultDataDir() : std::filesystem::path(dataDir);
  options.settings = settings;
  return std::nullopt;
}

}  // namespace app

// verov-drive: plays the real game from a script, without a window and as fast as it can.

#include <CLI/CLI.hpp>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>

#include "app/options.h"
#include "driver.h"
#include "engine/scene/time.h"
#include "queries.h"
#include "script.h"

// Exit codes tell the caller what went wrong: 2 for bad options, an unreadable script or a bad
// line in it, 1 when the temporary folder cannot be made or the run itself fails, 0 when the
// script held. Options and script are checked in full before a Driver exists, so a typo in the
// last line costs no game time.
int main(int argc, char** argv) {
  // Scripts run silently and without a display, as fast as they can.
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  // The last argument 0 keeps a value that the environment already has, so a caller can still pick
  // another driver from outside.
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  CLI::App cli("Plays the game from a script.", "verov-drive");
  std::string dataDir, settings, size = "1280x720", now, file;
  uint64_t seed = 1;
  int fps = 60;
  cli.add_option("--data-dir", dataDir, "Folder for saved progress (default: a fresh temporary one)");
  cli.add_option("--settings", settings, "Settings file");
  cli.add_option("--seed", seed, "Random seed (default 1)");
  cli.add_option("--size", size, "Screen size (default 1280x720)");
  cli.add_option("--fps", fps, "Frames a second (default 60)")->check(CLI::Range(1, 1000));
  cli.add_option("--now", now, "The local date and time at the start, like 2026-01-31T12:00:00");
  std::string scene;
  cli.add_option("--scene", scene, "A template to start with instead of the first screen (art reviews)");
  cli.add_option("script", file, "The script, or - for standard input")->required();
  try {
    cli.parse(argc, argv);
  } catch (const CLI::CallForHelp&) {
    std::fputs(cli.help().c_str(), stdout);
    return 0;
  } catch (const CLI::ParseError& e) {
    std::fprintf(stderr, "verov-drive: %s\n", e.what());
    return 2;
  }

  std::stringstream source;
  if (file == "-") {
    source << std::cin.rdbuf();
  } else {
    std::ifstream in(file);
    if (!in) {
      std::fprintf(stderr, "verov-drive: cannot read %s\n", file.c_str());
      return 2;
    }
    source << in.rdbuf();
  }
  std::vector<drive::Command> script;
  std::string error;
  if (!drive::ParseScript(source.str(), script, error)) {
    std::fprintf(stderr, "verov-drive: %s\n", error.c_str());
    return 2;
  }
  // ParseScript checks verbs and argument shapes but not query names, so those are checked here.
  // Taking args[0] is fine because it has already refused these three verbs with fewer arguments
  // than they need.
  for (const drive::Command& c : script) {
    const bool query = c.verb == "print" || c.verb == "expect" || c.verb == "until";
    if (query && !drive::IsQuery(c.args[0])) {
      std::fprintf(stderr, "verov-drive: line %d: unknown query %s\n", c.line, c.args[0].c_str());
      return 2;
    }
  }

  drive::DriveOptions options;
  options.fps = fps;
  options.setup.window = false;
  options.setup.seed = seed;
  if (!scene.empty()) options.setup.firstScene = scene;
  options.setup.options.settings = settings;
  if (!app::ParseSize(size, options.setup.options.width, options.setup.options.height)) {
    std::fprintf(stderr, "verov-drive: --size %s is not a size like 1280x720\n", size.c_str());
    return 2;
  }
  if (!now.empty()) {
    engine::DateTime start;
    if (!engine::Clock::ParseDateTime(now, start)) {
      std::fprintf(stderr, "verov-drive: --now %s is not a time like 2026-01-31T12:00:00\n", now.c_str());
      return 2;
    }
    engine::Clock::FixStart(start);
  }
  std::filesystem::path temp;
  if (dataDir.empty()) {
    // mkdtemp writes the real name over the six X's in place, so it needs this writable string,
    // which afterwards holds the folder's path.
    std::string pattern = (std::filesystem::temp_directory_path() / "verov-drive-XXXXXX").string();
    if (!mkdtemp(pattern.data())) {
      std::fprintf(stderr, "verov-drive: cannot make a temporary data folder\n");
      return 1;
    }
    temp = pattern;
    dataDir = pattern;
  }
  options.setup.options.dataDir = dataDir;
  int code = 0;
  {
    // The inner block destroys the driver, and with it the game it owns, before the data folder
    // below is removed.
    drive::Driver driver(options);
    code = driver.Run(script);
  }
  // Set only for a folder made above, so one given with --data-dir is kept. A failed removal lands
  // in ec and leaves the script's exit code as it is.
  if (!temp.empty()) {
    std::error_code ec;
    std::filesystem::remove_all(temp, ec);
  }
  return code;
}

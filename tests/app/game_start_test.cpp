// What the program does with bad input at start-up: one line that says what and where, and a non-zero exit.

#include <gtest/gtest.h>

#include <fstream>

#include "app/game.h"
#include "app/options.h"
#include "support/temp_folder.h"

namespace app {
namespace {

// Runs ParseOptions on a made-up command line with its output captured to keep the test log quiet.
// Returns the exit code, or -1 when there is none and the program would go on.
int Parse(std::vector<std::string> args, Options& options) {
  std::vector<char*> argv;
  // By reference, because argv must point into args itself; pointers into a loop copy would
  // dangle.
  for (std::string& a : args) argv.push_back(a.data());
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  auto code = ParseOptions(static_cast<int>(argv.size()), argv.data(), options);
  testing::internal::GetCapturedStdout();
  testing::internal::GetCapturedStderr();
  return code.value_or(-1);
}

TEST(Options, BadOptionsStopWithAnErrorAndHelpOrVersionStopCleanly) {
  struct Case {
    std::vector<std::string> args;
    int code;
  };
  // 2 is a refused option, 0 a request that ends the program normally, -1 a start that goes on.
  // "10x10" is well formed yet refused, unlike "800x600".
  const Case cases[] = {
      {{"verov", "--bogus"}, 2},       {{"verov", "--size", "big"}, 2}, {{"verov", "--size", "10x10"}, 2},
      {{"verov", "--help"}, 0},        {{"verov", "--version"}, 0},     {{"verov", "--size", "800x600"}, -1},
      {{"verov", "--fullscreen"}, -1},
  };
  for (const Case& c : cases) {
    Options options;
    EXPECT_EQ(Parse(c.args, options), c.code) << c.args.back();
  }
  Options options;
  Parse({"verov", "--size", "800x600", "--data-dir", "/tmp/x"}, options);
  EXPECT_EQ(options.width, 800);
  EXPECT_EQ(options.height, 600);
  EXPECT_EQ(options.dataDir, "/tmp/x");
}

class GameStartTest : public testing::Test {
 protected:
  // Made anew for each test but shared by the games within one, which lets two of them meet on the
  // same data folder.
  TempFolder folder;
  Game::Setup MakeSetup() {
    Game::Setup s;
    s.window = false;
    s.options.dataDir = folder.path() / "data";
    return s;
  }
  // Keeps what this start wrote to stderr in lastError, replacing the text of the previous start.
  int Start(Game& game, const Game::Setup& setup) {
    testing::internal::CaptureStderr();
    const int code = game.Start(setup);
    lastError = testing::internal::GetCapturedStderr();
    return code;
  }
  std::string lastError;
};

TEST_F(GameStartTest, UnreadableSettingsAndMissingContentStopWithOneLine) {
  // Two different failures: the unclosed bracket is not valid YAML, while list.yaml parses but
  // holds a list at its top level.
  std::ofstream(folder.path() / "bad.yaml") << "ads: [1, 2\n";
  std::ofstream(folder.path() / "list.yaml") << "- one\n- two\n";
  const std::filesystem::path settings[] = {folder.path() / "missing.yaml", folder.path() / "bad.yaml",
                                            folder.path() / "list.yaml"};
  for (const auto& file : settings) {
    Game game;
    Game::Setup setup = MakeSetup();
    setup.options.settings = file;
    EXPECT_EQ(Start(game, setup), 1) << file;
    EXPECT_NE(lastError.find(file.filename().string()), std::string::npos) << lastError;
    // Exactly one newline, so a message spread over several lines fails as well.
    EXPECT_EQ(std::count(lastError.begin(), lastError.end(), '\n'), 1) << lastError;
  }
  // The settings path is left at its default here, so the missing pack is the one bad input set.
  Game game;
  Game::Setup setup = MakeSetup();
  setup.contentPack = folder.path() / "nowhere.pak";
  EXPECT_EQ(Start(game, setup), 1);
  EXPECT_NE(lastError.find("nowhere.pak"), std::string::npos) << lastError;
}

TEST_F(GameStartTest, ASecondCopyOnTheSameDataFolderRefusesToStart) {
  Game first;
  ASSERT_EQ(Start(first, MakeSetup()), 0) << lastError;
  Game second;
  EXPECT_EQ(Start(second, MakeSetup()), 1);
  EXPECT_NE(lastError.find("another copy"), std::string::npos) << lastError;
  // The first game is still in scope, so it is Stop, not the destructor, that must free the folder
  // for the third.
  first.Stop();
  Game third;
  EXPECT_EQ(Start(third, MakeSetup()), 0) << lastError;
}

}  // namespace
}  // namespace app

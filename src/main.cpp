// verov: the game.

#include "app/game.h"
#include "app/options.h"

// Stops early with the code that option parsing yields, or with a nonzero one from Start.
int main(int argc, char** argv) {
  app::Options options;
  if (auto code = app::ParseOptions(argc, argv, options)) return *code;
  app::Game game;
  app::Game::Setup setup;
  setup.options = options;
  if (int code = game.Start(setup)) return code;
  return game.Run();
}

#pragma once
// The program put together: data folder, saved store, content, window and world, and the frame loop.
// The game and the script runner both start it; the runner steps it by hand.

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "app/options.h"

namespace engine {
class Display;
class KeyValueStore;
class TemplateLibrary;
class World;
class DataFolderLock;
class PointerSystem;
}  // namespace engine

namespace outside {
struct Services;
}

namespace app {

class Game {
 public:
  struct Setup {
    Options options;
    bool window = true;  ///< False: draw into memory, no window, and pixels only for screenshots (scripts).
    uint64_t seed = 1;
    std::string firstScene = "scenes/boot";
    std::filesystem::path contentPack = ContentPack();
    /// The folder or http(s):// address that the catalogue's bundle paths are under; empty: the pack's
    /// folder.
    std::string bundleRoot;
  };

  Game();
  Game(const Game&) = delete;
  Game& operator=(const Game&) = delete;
  ~Game();

  /// Opens everything and builds the first scene. 0 when the game runs; otherwise an exit code, after one
  /// line on standard error that says what and where. `beforeBoot` may fill the store first.
  int Start(const Setup& setup, const std::function<void(engine::KeyValueStore&)>& beforeBoot = {});
  /// One frame of `seconds`: window events (with a window), the world's frame, and showing it.
  void Frame(float seconds);
  /// Frames at an even pace until the game quits; returns the exit code.
  int Run();
  /// Saves and closes; also done by the destructor.
  void Stop();
  bool quitting() const;

  engine::World& world() { return *world_; }
  engine::Display& display() { return *display_; }
  engine::KeyValueStore& store() { return *store_; }
  engine::TemplateLibrary& templates() { return *templates_; }
  engine::PointerSystem& pointers() { return *pointers_; }
  outside::Services& services() { return *services_; }

  /// The installed content: beside the program, ../share/verov/content.pak.
  static std::filesystem::path ContentPack();

 private:
  std::unique_ptr<engine::DataFolderLock> lock_;
  std::unique_ptr<engine::KeyValueStore> store_;
  std::unique_ptr<engine::World> world_;
  std::unique_ptr<engine::Display> display_;
  std::unique_ptr<engine::TemplateLibrary> templates_;
  std::unique_ptr<engine::PointerSystem> pointers_;
  std::unique_ptr<outside::Services> services_;  // kept until the world has gone: its last steps may use them
  bool window_ = true;
  bool stopped_ = false;
};

}  // namespace app

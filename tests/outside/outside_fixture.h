#pragma once
// A world drawn offscreen at 1280x720 with pointer presses, the menu kit's art, and the stand-ins of every
// outside service installed, made from settings that a test may change first (Make).

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/assets/content.h"
#include "engine/engine_components.h"
#include "engine/input/input.h"
#include "engine/render/display.h"
#include "engine/scene/reflect.h"
#include "engine/ui/pointer.h"
#include "outside/card.h"
#include "outside/services.h"
#include "support/temp_folder.h"
#include "support/world_fixture.h"

class OutsideTest : public WorldTest {
 protected:
  OutsideTest() {
    engine::RegisterEngineComponents(engine::Registry::Get());
    outside::RegisterOutsideComponents(engine::Registry::Get());
    for (const char* folder : {"art/ui", "art/outside"}) {
      for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(VEROV_SOURCE_DIR) /
                                                                   "content" / folder)) {
        std::ifstream in(entry.path(), std::ios::binary);
        std::stringstream data;
        data << in.rdbuf();
        engine::Content::Game().Put(std::string(folder) + "/" + entry.path().filename().string(), data.str());
      }
    }
    display.Attach(world);
    settings.dataFolder = folder.path();
  }
  ~OutsideTest() override {
    outside::Services::Install(nullptr);
    engine::Input::NewFrame();
  }

  /// Makes and installs the stand-ins from `settings`.
  outside::Services& Make() {
    services = outside::MakeStandIns(world, settings);
    outside::Services::Install(services.get());
    return *services;
  }

  /// One frame, with the input of the next one cleared, as the game's loop does.
  void Frame(float seconds = 1.0f / 60) {
    world.Frame(seconds);
    engine::Input::NewFrame();
  }
  void Frames(float seconds) {
    for (int i = 0, n = static_cast<int>(seconds * 60 + 0.5f); i < n; ++i) Frame();
  }

  /// The first active object of that name.
  engine::Object* Find(const std::string& name) { return world.Find(name); }
  /// The middle of what an object drew in the interface, in output pixels.
  glm::vec2 Middle(const engine::Object& o) {
    glm::vec2 min{0, 0}, max{0, 0};
    EXPECT_TRUE(display.pass().InterfaceBounds(o, min, max)) << o.Path() << " drew nothing";
    return (min + max) * 0.5f;
  }
  /// A press and a release over the named object, as a player's click.
  void Click(const std::string& name) {
    engine::Object* o = Find(name);
    ASSERT_NE(o, nullptr) << "no active " << name;
    const glm::vec2 at = Middle(*o);
    engine::Input::PointerDown(0, at);
    Frame();
    engine::Input::PointerUp(0, at);
    Frame();
  }
  void Press(engine::Key key) {
    engine::Input::SetKey(key, true);
    Frame();
    engine::Input::SetKey(key, false);
    Frame();
  }

  TempFolder folder;
  // Pixels only for screenshots, as scripts have it: every frame still builds the pass that presses reach.
  engine::Display display{
      engine::DisplayOptions{.window = false, .size = {1280, 720}, .drawEveryFrame = false}};
  engine::PointerSystem pointers{world, display};
  outside::OutsideSettings settings;
  std::unique_ptr<outside::Services> services;  // after the world and display: it goes first
};

// The look sample, built from the real content: it builds without errors, its map became terrain with
// few colliders, and the whole screen draws in few calls.

#include <gtest/gtest.h>

#include "app/components.h"
#include "engine/assets/content.h"
#include "engine/physics/collider.h"
#include "engine/render/display.h"
#include "engine/scene/world.h"
#include "engine/templates/library.h"
#include "engine/timeline/director.h"
#include "game/core/util/game_extension.h"

namespace {

TEST(LookScene, BuildsFromContentWithItsTerrainAndDrawsInFewCalls) {
  app::RegisterComponents();
  engine::Content& content = engine::Content::Game();
  std::string error;
  ASSERT_TRUE(content.OpenFolder(VEROV_SOURCE_DIR "/content", error)) << error;
  engine::World world;
  engine::TemplateLibrary templates(world, content);
  engine::TemplateLibrary::SetCurrent(&templates);
  engine::Object* look = templates.Get("samples/look");
  ASSERT_NE(look, nullptr);
  engine::Object& scene = world.Instantiate(*look);
  engine::Transform* terrain = scene.transform().Find("level/map/terrain");
  ASSERT_NE(terrain, nullptr);
  const auto boxes = terrain->object().GetComponents<engine::BoxCollider>();
  EXPECT_GE(boxes.size(), 3u);
  EXPECT_LE(boxes.size(), 8u);  // ground left, pit floor, ground right, the ledge: merged, not one a cell
  EXPECT_EQ(scene.transform().Find("level/map")->childCount(), 1 + 3);  // the terrain and three spikes

  engine::DisplayOptions options;
  options.window = false;
  engine::Display display(options);
  display.Attach(world);
  for (int i = 0; i < 30; ++i) world.Frame(1.0f / 60);
  EXPECT_LE(display.stats().drawCalls, 40);
  RecordProperty("drawCalls", display.stats().drawCalls);
  engine::TemplateLibrary::SetCurrent(nullptr);
}

}  // namespace

namespace {

// A timeline's track binding, as the game's utilities read it, on the sample shot.
TEST(SampleShot, TheTransformBoundToATrackIsFoundAndNothingOtherwise) {
  app::RegisterComponents();
  engine::Content& content = engine::Content::Game();
  std::string error;
  ASSERT_TRUE(content.OpenFolder(VEROV_SOURCE_DIR "/content", error)) << error;
  engine::World world;
  engine::TemplateLibrary templates(world, content);
  engine::TemplateLibrary::SetCurrent(&templates);
  engine::Object* shot = templates.Get("samples/shot");
  ASSERT_NE(shot, nullptr);
  engine::Object& scene = world.Instantiate(*shot);
  const auto* director = scene.GetComponentInChildren<engine::PlayableDirector>();
  ASSERT_NE(director, nullptr);
  engine::Transform* crate = game::GameExtension::GetTransformBinding(director, "slide");
  ASSERT_NE(crate, nullptr);
  EXPECT_EQ(crate->object().name(), "crate");
  EXPECT_EQ(game::GameExtension::GetTransformBinding(director, "no-such-track"), nullptr);
  EXPECT_EQ(game::GameExtension::GetTransformBinding(nullptr, "slide"), nullptr);
  engine::TemplateLibrary::SetCurrent(nullptr);
}

}  // namespace

// The look sample, built from the real content: it builds without errors, its map became terrain with
// few colliders, and the whole screen draws in few calls.

#include <gtest/gtest.h>

#include "app/components.h"
#include "engine/assets/content.h"
#include "engine/physics/collider.h"
#include "engine/render/display.h"
#include "engine/scene/world.h"
#include "engine/templates/library.h"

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

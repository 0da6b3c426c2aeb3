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

/// The real content folder, its templates in a fresh world.
class ContentTest : public testing::Test {
 protected:
  void SetUp() override {
    app::RegisterComponents();
    std::string error;
    ASSERT_TRUE(engine::Content::Game().OpenFolder(VEROV_SOURCE_DIR "/content", error)) << error;
    library = std::make_unique<engine::TemplateLibrary>(world, engine::Content::Game());
    engine::TemplateLibrary::SetCurrent(library.get());
  }
  void TearDown() override { engine::TemplateLibrary::SetCurrent(nullptr); }
  engine::World world;
  std::unique_ptr<engine::TemplateLibrary>
      library;  // made once the folder is read: it lists the templates then
};

TEST_F(ContentTest, TheLookSceneBuildsWithItsTerrainAndDrawsInFewCalls) {
  engine::Object* look = library->Get("samples/look");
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
}

// A timeline's track binding, as the game's utilities read it, on the sample shot.
TEST_F(ContentTest, TheTransformThatTheSampleShotBindsToATrackIsFoundAndNothingOtherwise) {
  engine::Object* shot = library->Get("samples/shot");
  ASSERT_NE(shot, nullptr);
  engine::Object& scene = world.Instantiate(*shot);
  const auto* director = scene.GetComponentInChildren<engine::PlayableDirector>();
  ASSERT_NE(director, nullptr);
  engine::Transform* crate = game::GameExtension::GetTransformBinding(director, "slide");
  ASSERT_NE(crate, nullptr);
  EXPECT_EQ(crate->object().name(), "crate");
  EXPECT_EQ(game::GameExtension::GetTransformBinding(director, "no-such-track"), nullptr);
  EXPECT_EQ(game::GameExtension::GetTransformBinding(nullptr, "slide"), nullptr);
}

}  // namespace

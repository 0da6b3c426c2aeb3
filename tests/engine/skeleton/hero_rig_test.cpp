// The hero's rig as the game ships it: its animations, its skin, its size, the attack's signals, and a
// contact sheet of it.

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/assets/content.h"
#include "engine/skeleton/contact_sheet.h"
#include "engine/skeleton/skeleton_animation.h"
#include "support/world_fixture.h"

namespace engine {
namespace {

// Opens the project's own content folder and checks the hero rig in it: its animations and skin
// exist, it stands on its origin about two units tall, and one play of the attack sends its two
// events in order and completes once. Last, it draws a contact sheet to a temporary file and
// removes it.
TEST_F(WorldTest, TheHeroRigIsTwoUnitsTallAndAttacksWithAttackThenRepeat) {
  Content content;
  std::string error;
  ASSERT_TRUE(content.OpenFolder(VEROV_SOURCE_DIR "/content", error)) << error;
  SpriteLibrary sprites(content);
  RigLibrary rigs(content, sprites);
  const Rig* hero = rigs.Find("hero", error);
  ASSERT_TRUE(hero) << error;
  for (const char* name : {"idle", "run", "jump", "fall", "attack"})
    EXPECT_TRUE(hero->FindAnimation(name)) << name;
  EXPECT_TRUE(hero->FindSkin("5"));

  auto& s = world.CreateObject("hero").AddComponent<SkeletonAnimation>();
  s.rig = Asset<Rig>(hero);
  // No frame has run yet, so the pose has to be worked out here before the quads are collected.
  s.ApplyNow();
  std::vector<SkeletonQuad> quads;
  s.CollectQuads(quads);
  // The limits start the wrong way round so that the first corner replaces both; with no quads,
  // the checks below fail.
  float low = 1e9f, high = -1e9f;
  for (const SkeletonQuad& q : quads) {
    for (glm::vec2 c : q.corners) low = std::min(low, c.y), high = std::max(high, c.y);
  }
  EXPECT_NEAR(low, 0, 0.05f);  // standing on its origin
  EXPECT_NEAR(high - low, 2, 0.2f);

  std::vector<std::string> events;
  int completions = 0;
  // The handlers go in before the attack is set, so they miss none of its signals.
  s.state().event.Add([&](TrackEntry&, const SkeletonEvent& e) { events.emplace_back(e.name); });
  s.state().complete.Add([&](TrackEntry&) { ++completions; });
  s.SetAnimation(0, "attack", false);
  Run(1);
  EXPECT_EQ(events, (std::vector<std::string>{"attack", "repeat"}));
  EXPECT_EQ(completions, 1);

  const std::filesystem::path sheet = std::filesystem::temp_directory_path() / "verov-hero-sheet.png";
  ASSERT_TRUE(DrawContactSheet(*hero, sheet, error, {.frames = 3, .pixelsPerUnit = 20})) << error;
  EXPECT_GT(std::filesystem::file_size(sheet), 1000u);
  std::filesystem::remove(sheet);
}

}  // namespace
}  // namespace engine

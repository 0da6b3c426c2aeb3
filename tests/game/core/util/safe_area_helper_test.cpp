// A stretched screen element keeps clear of a cut-out on the screen's left: moved right by half the left
// inset and narrowed by all of it, on its first frame and never again; its height and y stay.

#include "game/core/util/safe_area_helper.h"

#include <gtest/gtest.h>

#include "app/components.h"
#include "engine/ui/canvas.h"
#include "support/world_fixture.h"

namespace game {
namespace {

class SafeAreaHelperTest : public WorldTest {
 protected:
  void SetUp() override { app::RegisterComponents(); }
  void TearDown() override { engine::SafeArea::Reset(); }
};

TEST_F(SafeAreaHelperTest, MovesAndNarrowsByTheLeftInsetOnItsFirstFrame) {
  const struct {
    glm::vec4 insets;  // left, bottom, right, top (pixels)
    float x, width;
  } cases[] = {{{0, 0, 0, 0}, 0, 0}, {{120, 0, 0, 0}, 60, -120}, {{88, 30, 44, 20}, 44, -88}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.insets.x);
    engine::SafeArea::SetInsets(c.insets);
    engine::Object& canvas = world.CreateObject("canvas");
    canvas.AddComponent<engine::Canvas>();
    engine::Object& bar = world.CreateObject("bar", &canvas.transform());
    auto& rect = bar.AddComponent<engine::RectTransform>();
    rect.anchorMin = {0, 1};
    rect.anchorMax = {1, 1};
    rect.size = {0, 90};
    rect.SetAnchoredPosition({0, -45});
    bar.AddComponent<SafeAreaHelper>();
    EXPECT_EQ(rect.size.x, 0);  // nothing before the first frame
    Step();
    EXPECT_FLOAT_EQ(rect.anchoredPosition().x, c.x);
    EXPECT_FLOAT_EQ(rect.anchoredPosition().y, -45);
    EXPECT_FLOAT_EQ(rect.size.x, c.width);
    EXPECT_FLOAT_EQ(rect.size.y, 90);

    engine::SafeArea::SetInsets({300, 0, 0, 0});  // later changes are not followed
    Step();
    EXPECT_FLOAT_EQ(rect.size.x, c.width);
    world.Destroy(canvas);
    Step();
  }
}

}  // namespace
}  // namespace game

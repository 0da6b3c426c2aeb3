// What images and groups draw: filled images at their fill amounts, sliced images keeping their corners,
// and a group's alpha fading its subtree.

#include <gtest/gtest.h>

#include "engine/assets/content.h"
#include "engine/render/sprite.h"
#include "ui_fixture.h"

namespace engine {
namespace {

TEST_F(UiTest, FilledImagesShowTheirShare) {
  UiImage& image = Flat("bar", nullptr, {200, 100}, {0, 0}, Color(1, 0, 0, 1));
  image.type = ImageType::Filled;
  // Samples: the centres of the four quarters and of the left and right fifths.
  const glm::vec2 upperLeft{-50, 25}, upperRight{50, 25}, lowerLeft{-50, -25}, lowerRight{50, -25};
  const glm::vec2 farLeft{-90, 0}, farRight{90, 0};
  struct Case {
    FillMethod method;
    int origin;
    float amount;
    bool clockwise;
    std::vector<glm::vec2> filled, empty;
  } cases[] = {
      {FillMethod::Horizontal, 0, 0.25f, true, {farLeft}, {upperLeft, upperRight, farRight}},
      {FillMethod::Horizontal, 1, 0.5f, true, {upperRight, farRight}, {upperLeft, farLeft}},
      {FillMethod::Vertical, 0, 0.5f, true, {lowerLeft, lowerRight}, {upperLeft, upperRight}},
      {FillMethod::Horizontal, 0, 0, true, {}, {farLeft, farRight}},
      {FillMethod::Horizontal, 0, 1, true, {farLeft, farRight, upperLeft}, {}},
      // Radial from the bottom: clockwise on screen turns toward the left first.
      {FillMethod::Radial, 0, 0.25f, true, {lowerLeft}, {upperLeft, upperRight, lowerRight}},
      {FillMethod::Radial, 0, 0.5f, true, {lowerLeft, upperLeft}, {upperRight, lowerRight}},
      {FillMethod::Radial, 0, 0.75f, true, {lowerLeft, upperLeft, upperRight}, {lowerRight}},
      {FillMethod::Radial, 0, 0.25f, false, {lowerRight}, {lowerLeft, upperLeft, upperRight}},
      {FillMethod::Radial, 2, 0.5f, true, {upperRight, lowerRight}, {upperLeft, lowerLeft}},
      {FillMethod::Radial, 0, 1, true, {lowerLeft, upperLeft, upperRight, lowerRight}, {}},
  };
  for (const Case& c : cases) {
    image.fillMethod = c.method;
    image.fillOrigin = c.origin;
    image.fillAmount = c.amount;
    image.fillClockwise = c.clockwise;
    Frame();
    const std::string name = std::string(EnumNames<FillMethod>::List()[static_cast<int>(c.method)].first) +
                             " from " + std::to_string(c.origin) + " at " + std::to_string(c.amount);
    for (glm::vec2 p : c.filled) EXPECT_EQ(Pixel(p), 0xff0000u) << name << " at " << p.x << ", " << p.y;
    for (glm::vec2 p : c.empty) EXPECT_EQ(Pixel(p), 0x000000u) << name << " at " << p.x << ", " << p.y;
  }
}

TEST_F(UiTest, SlicedImagesKeepTheirCornersAndAGroupFadesItsSubtree) {
  // Art of 100x100 units: a 20-unit green frame around a blue middle.
  Content content;
  SpriteLibrary sprites(content);
  content.Put("art/test/frame.svg",
              "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 100 100\"><rect width=\"100\" "
              "height=\"100\" fill=\"#00ff00\"/><rect x=\"20\" y=\"20\" width=\"60\" height=\"60\" "
              "fill=\"#0000ff\"/></svg>");
  UiImage& image = Flat("panel", nullptr, {240, 120}, {0, 0});
  image.sprite = sprites.Get("test/frame");
  image.type = ImageType::Sliced;
  image.slice = {20, 20, 20, 20};
  Frame();
  // The frame stays 20 units wide however far the middle stretches.
  EXPECT_EQ(Pixel({-110, 0}), 0x00ff00u);
  EXPECT_EQ(Pixel({-95, 0}), 0x0000ffu);
  EXPECT_EQ(Pixel({0, 50}), 0x00ff00u);
  EXPECT_EQ(Pixel({0, 35}), 0x0000ffu);
  image.type = ImageType::Simple;  // stretched: the frame is 48 units wide at the sides
  Frame();
  EXPECT_EQ(Pixel({-95, 0}), 0x00ff00u);

  // Half alpha on a group above it: half of the blue over the black.
  Object& group = Rect("group", nullptr, {320, 180}).object();
  image.transform().SetParent(&group.transform(), false);
  group.AddComponent<CanvasGroup>().alpha = 0.5f;
  Frame();
  EXPECT_NEAR(static_cast<int>(Pixel({0, 0}) & 0xff), 128, 2);
}

}  // namespace
}  // namespace engine

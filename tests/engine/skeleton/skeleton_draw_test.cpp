// Drawing skeletons: tint and alpha, a fill toward a flat colour (hit flashes), mirroring, and afterimages
// that fade and never exceed their cap.

#include <gtest/gtest.h>

#include "engine/render/render_fixture.h"
#include "engine/skeleton/skeleton_animation.h"

namespace engine {
namespace {

// Draws a skeleton with a single slot and reads the pixels back. The constructor registers the
// components before adding one, then writes the sprite and the rig that it shows; each test
// changes fields on that component, steps a frame and compares colours. The sprite is blue on the
// left and green on the right, so a mirrored drawing differs from a plain one.
class SkeletonDrawTest : public RenderTest {
 protected:
  SkeletonDrawTest() {
    RegisterSkeletonComponents(Registry::Get());
    Art("test/blue", Flat("#0000ff", "#00ff00"));
    content.Put("rigs/dot.yaml", R"(
bones: {b: {}}
slots: [{name: s, bone: b, sprite: test/blue}]
animations:
  slide: {b: {move: [[0, 0, 0], [1, 4, 0]]}}
)");
    rigs = std::make_unique<RigLibrary>(content, sprites);
    rig = rigs->Get("dot");
    skeleton = &world.CreateObject("dot").AddComponent<SkeletonAnimation>();
    skeleton->rig = rig;
  }

  static int Channel(uint32_t rgb, int shift) { return static_cast<int>((rgb >> shift) & 0xff); }

  // Declared before rig, so it is destroyed after the asset that came from it.
  std::unique_ptr<RigLibrary> rigs;
  Asset<Rig> rig;
  SkeletonAnimation* skeleton = nullptr;
};

TEST_F(SkeletonDrawTest, TintFillAndMirroring) {
  struct Case {
    const char* what;
    float fill, alpha, scaleX;
    uint32_t left, right;  // pixels a little left and right of the centre
  } cases[] = {
      {"plain", 0, 1, 1, 0x0000ff, 0x00ff00},          {"filled", 1, 1, 1, 0xff0000, 0xff0000},
      {"half filled", 0.5f, 1, 1, 0x80007f, 0x807f00}, {"mirrored", 0, 1, -1, 0x00ff00, 0x0000ff},
      {"transparent", 1, 0, 1, 0x000000, 0x000000},
  };
  for (const Case& c : cases) {
    // Fill moves the colour toward fillColor: at 0.5, blue 0000ff and red ff0000 meet at 80007f.
    // Alpha still rules, so a full fill at alpha 0 leaves the black background.
    skeleton->fill = c.fill;
    skeleton->fillColor = Color(1, 0, 0, 1);
    skeleton->color = Color(1, 1, 1, c.alpha);
    skeleton->transform().SetLocalScale(glm::vec3(c.scaleX, 1, 1));
    Step();
    for (auto [x, want] : {std::pair{kWidth / 2 - 3, c.left}, std::pair{kWidth / 2 + 3, c.right}}) {
      const uint32_t got = Pixel(x, kHeight / 2);
      for (int shift : {16, 8, 0})
        EXPECT_NEAR(Channel(got, shift), Channel(want, shift), 2) << c.what << std::hex << got;
    }
  }
}

TEST_F(SkeletonDrawTest, AfterimagesFadeAndKeepToTheirCap) {
  auto& ghosts = skeleton->object().AddComponent<Afterimage>();
  ghosts.maxGhosts = 3;
  ghosts.lifetime = 0.3f;
  ghosts.color = Color(1, 1, 1, 1);
  ghosts.SetEmitting(true);
  skeleton->SetAnimation(0, "slide", true);
  for (int i = 0; i < 20; ++i) {
    Step();
    EXPECT_LE(ghosts.ghostCount(), 3);
  }
  EXPECT_EQ(ghosts.ghostCount(), 3);
  // The ghosts stay where the dot was, behind it, in their flat colour.
  EXPECT_EQ(Pixel(kWidth / 2 + 10, kHeight / 2 - 10), 0u);
  bool sawGhost = false;
  // The dot is blue and green, so strong red can come only from a white ghost.
  for (int x = kWidth / 2; x < kWidth / 2 + 20; ++x) sawGhost |= Channel(Pixel(x, kHeight / 2), 16) > 100;
  EXPECT_TRUE(sawGhost);
  ghosts.SetEmitting(false);
  // Longer than the 0.3 s lifetime, so the last ghosts have time to fade.
  Run(0.4f);
  EXPECT_EQ(ghosts.ghostCount(), 0);
}

}  // namespace
}  // namespace engine

// A world root under a scaled canvas: its camera, sprite and colliders are placed, drawn, found and
// simulated exactly as at the scene's root, and still switch off and go with the canvas.

#include <gtest/gtest.h>

#include "engine/assets/content.h"
#include "engine/physics/physics.h"
#include "engine/physics/physics_components.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/sprite.h"
#include "engine/templates/data.h"
#include "engine/templates/library.h"
#include "ui_fixture.h"

namespace engine {
namespace {

constexpr const char* kScreen = R"(
name: screen
worldRoot: true
children:
  - {name: view, at: [10, 0, -10], Camera: {size: 5, main: true}}
  - {name: crate, at: [14, 2], scale: 2, SpriteRenderer: {}, BoxCollider: {size: [1, 1]}}
  - {name: ball, at: [6, 3], Rigidbody: {}, CircleCollider: {radius: 0.25}}
)";

TEST_F(UiTest, AWorldRootUnderTheCanvasKeepsItsTreeInWorldUnits) {
  RegisterPhysicsComponents(Registry::Get());
  Content content;
  content.Put("art/red.svg",
              R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 100 100"><rect width="100" )"
              R"(height="100" fill="#ff0000"/></svg>)");
  SpriteLibrary sprites{content};
  TemplateLibrary library(world, content);
  DataNode node;
  std::string error;
  ASSERT_TRUE(ParseYaml(kScreen, "screen.yaml", node, error)) << error;
  Object* made = library.BuildFrom(node, "screen");
  ASSERT_NE(made, nullptr);
  world.DestroyImmediate(camera->object());  // the screen brings its own
  Object& screen = world.Instantiate(*made, &canvas->object().transform());
  // The same ball at the scene's root, out of the other's way, to fall beside it.
  Object& twin = world.Instantiate(made->transform().Find("ball")->object());
  twin.transform().SetPosition(glm::vec2(-30, 3));
  Ref<Object> crate = &screen.transform().Find("crate")->object();
  crate->GetComponent<SpriteRenderer>()->sprite = sprites.Get("red");
  Transform& ball = *screen.transform().Find("ball");
  Probe("button", nullptr, {40, 40}, {-120, 0});
  Frame();

  EXPECT_EQ(&canvas->viewCamera()->object(), &screen.transform().Find("view")->object());
  EXPECT_NEAR(canvas->transform().position().x, 10, 1e-5f);  // the canvas stands before the screen's camera
  EXPECT_EQ(glm::vec2(crate->transform().position()), glm::vec2(14, 2));
  EXPECT_EQ(crate->transform().lossyScale(), glm::vec3(2, 2, 1));
  // 18 pixels a unit: the crate spans 2 units about (14, 2), 4 units right of the view's centre.
  EXPECT_EQ(Pixel({72, 36}), 0xff0000u);
  EXPECT_EQ(Pixel({72 + 16, 36 - 16}), 0xff0000u);
  const uint32_t background = Pixel({-60, -60});
  EXPECT_NE(background, 0xff0000u);
  EXPECT_EQ(Pixel({72 + 20, 36}), background);
  EXPECT_EQ(Physics::OverlapPoint({14.9f, 2.9f}).get(), crate->GetComponent<Collider>());
  EXPECT_FALSE(Physics::OverlapPoint({12.8f, 2}));
  // Pressing: the crate is world, not interface; the canvas's own controls still take presses.
  EXPECT_EQ(TargetAt({72, 36}), nullptr);
  EXPECT_EQ(TargetAt({-120, 0}), world.Find("button"));

  // The view moves: the canvas follows it, the world under the root stays.
  screen.transform().Find("view")->SetPosition(glm::vec2(12, 0));
  Run(0.5f);
  EXPECT_EQ(glm::vec2(crate->transform().position()), glm::vec2(14, 2));
  EXPECT_EQ(Pixel({72 - 36, 36}), 0xff0000u);
  EXPECT_EQ(TargetAt({-120, 0}), world.Find("button"));
  // It fell as the ball at the root did, in plain gravity.
  EXPECT_LT(ball.position().y, 2.0f);
  EXPECT_EQ(ball.position().y, twin.transform().position().y);
  EXPECT_EQ(ball.position().x, 6);

  // Switched off and destroyed with the canvas.
  canvas->object().SetActive(false);
  EXPECT_FALSE(crate->activeInHierarchy());
  EXPECT_FALSE(Physics::OverlapPoint({14.9f, 2.9f}));
  canvas->object().SetActive(true);
  EXPECT_TRUE(crate->activeInHierarchy());
  world.Destroy(canvas->object());
  Frame();
  EXPECT_FALSE(crate);
}

}  // namespace
}  // namespace engine

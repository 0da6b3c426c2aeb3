// The gameplay camera: the follow height, offset zones, zooms, shakes, borders, the revival and the season's
// background, on a rig built in code with real sprites.

#include "game/player/camera/camera_movement.h"

#include <gtest/gtest.h>

#include "engine/assets/content.h"
#include "engine/templates/library.h"
#include "game/core/config/game_config.h"
#include "game/core/events/game_controller.h"
#include "game/level/level_fixture.h"

namespace game {
namespace {

// Builds a camera rig in code and drives it as the game would: the tests call GameController's
// static functions or raise its events, let frames pass, and then read the state of the movement,
// the virtual camera, its confiner and the impulse manager. Background supplies the layers both
// for the rig and for the season's template. ParallaxTest inherits that helper but calls a layer's
// Execute itself, with camera positions of its own choosing, so its wraps depend on no rig. Every
// Rig call must follow SetUp, which opens the content that the sprites load from.
class CameraTest : public LevelTest {
 protected:
  void SetUp() override {
    LevelTest::SetUp();
    std::string error;
    ASSERT_TRUE(engine::Content::Game().OpenFolder(VEROV_SOURCE_DIR "/content", error)) << error;
    library = std::make_unique<engine::TemplateLibrary>(world, engine::Content::Game());
    engine::TemplateLibrary::SetCurrent(library.get());
  }
  void TearDown() override {
    // The current library is a plain pointer to an object this fixture owns, so it is cleared
    // before the base tears down and before the member is destroyed.
    engine::TemplateLibrary::SetCurrent(nullptr);
    LevelTest::TearDown();
  }

  /// A background of a far layer (seven copies of a tile, at half the camera's speed) and a sky that moves
  /// with the camera and fits the view's height.
  engine::Object& Background(engine::Object& b) {
    engine::Object& far = world.CreateObject("far", &b.transform());
    // Seven tiles of width 12 reach 42 to either side of the layer's centre, the 3.5 tiles that
    // the wrap tests count on.
    for (int i = -3; i <= 3; ++i) {
      engine::Object& tile = world.CreateObject("tile", &far.transform());
      tile.transform().SetLocalPosition(glm::vec3(i * kTile, 0, 0));
      tile.AddComponent<engine::SpriteRenderer>().sprite = engine::Asset<engine::Sprite>::Load(kSprite);
    }
    far.AddComponent<BackgroundParallax>().m_parallaxEffect = 0.5f;
    engine::Object& sky = world.CreateObject("sky", &b.transform());
    sky.AddComponent<engine::SpriteRenderer>().sprite = engine::Asset<engine::Sprite>::Load(kSprite);
    auto& layer = sky.AddComponent<BackgroundParallax>();
    layer.fitHeight = true;
    return b;
  }

  /// The rig: drawing camera with brain and movement, the gameplay virtual camera with its confiner, the
  /// follow target and a hero.
  STCameraMovement& Rig() {
    engine::Object& root = world.CreateObject("rig");
    // The root stays off while the parts are added and wired, so that nothing in the rig starts
    // with its references still null. It is switched on only after the last field is set.
    root.SetActive(false);
    hero = &world.CreateObject("hero").transform();
    target = &world.CreateObject("camera-target", &root.transform()).transform();
    engine::Object& virt = world.CreateObject("gameplay-camera", &root.transform());
    auto& vc = virt.AddComponent<engine::VirtualCamera>();
    vc.follow = target;
    // This is the resting offset: the zone test expects exactly these values back once no zone
    // holds the camera.
    vc.followOffset = {0, 1, -10};
    virt.AddComponent<engine::CameraConfiner>().points = kBase;
    engine::Object& cam = world.CreateObject("camera", &root.transform());
    cam.transform().SetPosition(glm::vec3(0, 0, -10));
    cam.AddComponent<engine::Camera>().main = true;
    cam.AddComponent<engine::CameraBrain>();
    auto& shaker = cam.AddComponent<engine::ImpulseSource>();
    auto& loop = cam.AddComponent<ContinuousImpulse>();
    auto& movement = cam.AddComponent<STCameraMovement>();
    movement.m_camera = &vc;
    movement.m_cameraFollowTarget = target;
    movement.m_shaker = &shaker;
    movement.m_shakerLoop = &loop;
    movement.m_player = hero;
    movement.m_background = &Background(world.CreateObject("background", &root.transform()));
    root.SetActive(true);
    Step();
    return movement;
  }

  static constexpr const char* kSprite = "scenery/dusk-hills";
  static constexpr float kTile = 12;  // the sprite's width
  const std::vector<glm::vec2> kBase{{-100, -20}, {100, -20}, {100, 40}, {-100, 40}};
  std::unique_ptr<engine::TemplateLibrary> library;
  engine::Ref<engine::Transform> hero, target;
};

// The height moves at once when the hero is below it, but upwards only when he is at least 4 above
// it. The cases share one camera, so their order matters: 3.9 over 0 is ignored and 4 is taken,
// then the fall to 2 is followed, and 5.5 is ignored because it is only 3.5 above 2.
TEST_F(CameraTest, TheFollowHeightIgnoresJumpsButFollowsFallsAndHighClimbs) {
  STCameraMovement& camera = Rig();
  struct Case {
    float heroY, followHeight;
  };
  for (const Case& c : {Case{0, 0}, {3, 0}, {3.9f, 0}, {4, 4}, {2, 2}, {5.5f, 2}, {-1, -1}}) {
    hero->SetPosition(glm::vec2(0, c.heroY));
    Step();
    EXPECT_EQ(camera.targetY(), c.followHeight) << c.heroY;
  }
  hero->SetPosition(glm::vec2(0, 6));
  // The climb from -1 to 6 is 7, enough to set the height to 6 on the next frame. The report comes
  // first, and 6 is then only 0.5 above 5.5, so the reported ground stands.
  GameController::UpdateTargetYCamera(5.5f);  // the hero reports the ground he stands on
  Run(2);
  EXPECT_NEAR(target->position().y, 5.5f, 0.01f);
}

// Zone b is entered while a still holds the camera, so it has to wait and takes over only when a
// is left. A zone's offset replaces x and y, while the depth of -10 stays.
TEST_F(CameraTest, TheZoneEnteredFirstSetsTheOffsetUntilTheHeroLeavesIt) {
  STCameraMovement& camera = Rig();
  engine::VirtualCamera& vc = *camera.m_camera;
  auto& a = world.CreateObject("zone-a").AddComponent<ObjectChangeCameraOffset>();
  a.offset = {3, 2};
  auto& b = world.CreateObject("zone-b").AddComponent<ObjectChangeCameraOffset>();
  b.offset = {-2, 0};
  GameController::ChangeCameraOffset(&a, true);
  GameController::ChangeCameraOffset(&b, true);
  Run(2.1f);
  EXPECT_EQ(vc.followOffset, glm::vec3(3, 2, -10));
  GameController::ChangeCameraOffset(&a, false);
  Run(1);
  // The waiting zone is already current halfway through the move; the offset itself is compared
  // only after 2.1 s, when it must match exactly.
  EXPECT_EQ(camera.currentOffsetChanger(), &b);
  Run(1.1f);
  EXPECT_EQ(vc.followOffset, glm::vec3(-2, 0, -10));
  GameController::ChangeCameraOffset(&b, false);
  Run(2.1f);
  EXPECT_EQ(vc.followOffset, glm::vec3(0, 1, -10));
  EXPECT_EQ(camera.currentOffsetChanger(), nullptr);
}

TEST_F(CameraTest, AZoomOfNoTimeResizesTheViewAndTheFittedLayersAtOnce) {
  STCameraMovement& camera = Rig();
  engine::Transform& sky = *world.Find("sky")->transform().parent()->Find("sky");
  GameController::ZoomCamera(0.5f, 0);
  // The factor multiplies the normal lens size of 7, so 0.5 gives 3.5. The sky fits the view's
  // height and must shrink by the same factor in the same call, without a frame between.
  EXPECT_EQ(camera.m_camera->lensSize, 3.5f);
  EXPECT_EQ(sky.localScale().y, 0.5f);
  EXPECT_TRUE(camera.zoomed());
  GameController::ZoomCamera(1, 1);
  // The flag follows the requested factor, not the running move: it drops at once although the
  // lens still needs a second to return.
  EXPECT_FALSE(camera.zoomed());
  Run(0.5f);
  // Half of the way from 3.5 to 7 is 5.25. The lens moves 3.5 a second, so the tolerance of 0.15
  // allows about 0.04 s of frame rounding.
  EXPECT_NEAR(camera.m_camera->lensSize, 5.25f, 0.15f);  // linear
  Run(0.6f);
  EXPECT_EQ(camera.m_camera->lensSize, 7);
  EXPECT_EQ(sky.localScale().y, 1);
}

TEST_F(CameraTest, ShakesWriteTheirLengthAndShapeAndRunOnRealTime) {
  STCameraMovement& camera = Rig();
  engine::ImpulseManager& impulses = engine::ImpulseManager::Current();
  EXPECT_TRUE(impulses.ignoreTimeScale);
  GameController::ShakeCamera();
  EXPECT_EQ(camera.m_shaker->definition.duration, 0.2f);
  EXPECT_EQ(camera.m_shaker->definition.shape, engine::ImpulseShape::Explosion);
  GameController::VibrateCamera(2);
  EXPECT_EQ(camera.m_shaker->definition.shape, engine::ImpulseShape::Rumble);
  // The custom shake writes only its length into the shared definition, so the shape left by the
  // previous call remains.
  GameController::VibrateCustom({0.2f, 0.2f, 0}, 0.3f);
  EXPECT_EQ(camera.m_shaker->definition.duration, 0.3f);
  EXPECT_EQ(camera.m_shaker->definition.shape, engine::ImpulseShape::Rumble);  // unchanged
  EXPECT_EQ(impulses.count(), 3);
  engine::Time::SetTimeScale(0);  // a hit-stop
  // Game time stands still here, so only real time can end the three impulses.
  Run(0.4f);
  EXPECT_EQ(impulses.count(), 0);
  // The time scale is static and would otherwise stay at zero for the loop below.
  engine::Time::SetTimeScale(1);

  GameController::ShakeCameraLoop(1);
  Run(0.5f);
  EXPECT_GE(impulses.count(), 1);
  Run(1.5f);
  EXPECT_EQ(impulses.count(), 0);
  EXPECT_FALSE(camera.m_shakerLoop->active());
}

// The cave is centred on x = 200, so its points cover 190 to 210 in the world and contain the save
// point at 205. The confiner must receive those world points, not the collider's local ones.
TEST_F(CameraTest, TheRevivalPicksTheBorderOfTheSavePointAndThenCallsForTheHeartOnce) {
  STCameraMovement& camera = Rig();
  auto& cave = world.CreateObject("cave").AddComponent<engine::PolygonCollider>();
  cave.transform().SetPosition(glm::vec2(200, 0));
  cave.SetPoints({{-10, -10}, {10, -10}, {10, 10}, {-10, 10}});
  cave.SetTrigger(true);
  camera.m_borders = {&cave};
  auto* confiner = camera.m_camera->GetComponent<engine::CameraConfiner>();
  int hearts = 0;
  GameController::buffHeartEvent.Add([&](glm::vec2) { ++hearts; });
  MainModel::gameInfo->savePoint = glm::vec2(205, 1);

  GameController::updateRevivalCameraEvent.Raise(glm::vec3(205, 1, 0));
  // The follow height jumps to the revival point within the raise itself, before any frame has
  // passed.
  EXPECT_EQ(camera.targetY(), 1);
  Run(0.45f);
  EXPECT_EQ(hearts, 0);
  while (hearts == 0) Step();
  EXPECT_EQ(confiner->points, kBase);  // three frames with the old border
  Step();
  Step();
  Step();
  // The confiner is off for one frame between the borders and comes back on with the new points.
  EXPECT_FALSE(confiner->enabled());
  Step();
  EXPECT_TRUE(confiner->enabled());
  EXPECT_EQ(confiner->points, (std::vector<glm::vec2>{{190, -10}, {210, -10}, {210, 10}, {190, 10}}));
  // A further second shows that the call for the heart is not repeated once the border has
  // changed.
  Run(1);
  EXPECT_EQ(hearts, 1);
}

TEST_F(CameraTest, ASeasonWithoutBackgroundChangesNothingAndTheNextChangeFadesTheVisibleOne) {
  STCameraMovement& camera = Rig();
  engine::Object& autumn = Background(world.CreateTemplate("autumn"));
  Configuration().m_backgrounds = {{Season::Autumn, &autumn}};
  // The reference turns false when its object is destroyed, which is how the test sees the end of
  // the outgoing background.
  engine::Ref<engine::Object> first = camera.m_background;

  // Only autumn is in the table, so winter finds no entry and must neither replace the background
  // nor begin a fade.
  GameController::ChangeBackground(Season::Winter, 1);
  Run(0.1f);
  EXPECT_EQ(camera.m_background, first);
  EXPECT_EQ(camera.fakeBackground(), nullptr);

  GameController::ChangeBackground(Season::Autumn, 1);
  ASSERT_TRUE(first);
  // The visible background becomes the outgoing one, and a new copy of the template takes its
  // place, starting fully transparent.
  EXPECT_EQ(camera.fakeBackground(), first.get());
  ASSERT_NE(camera.m_background.get(), first.get());
  // This refers to the camera's own list, which now holds the two layers of the incoming copy, the
  // far one and the sky.
  const auto& layers = camera.parallaxes();
  ASSERT_EQ(layers.size(), 2u);
  EXPECT_EQ(layers[0]->renderers.front()->color.a, 0);
  Run(0.5f);
  EXPECT_GT(layers[0]->renderers.front()->color.a, 0.4f);
  EXPECT_LT(layers[0]->renderers.front()->color.a, 0.9f);
  Run(0.6f);
  EXPECT_FALSE(first);
  EXPECT_EQ(camera.fakeBackground(), nullptr);
  EXPECT_EQ(layers[1]->renderers.front()->color.a, 1);

  // A change during a fade drops the older outgoing background at once.
  engine::Ref<engine::Object> second = camera.m_background;
  // Asking for the season already shown still makes a new copy and fades it in. Here second goes
  // out as third comes in; the next change destroys second and makes third the outgoing one.
  GameController::ChangeBackground(Season::Autumn, 1);
  Run(0.3f);
  engine::Ref<engine::Object> third = camera.m_background;
  GameController::ChangeBackground(Season::Autumn, 1);
  EXPECT_FALSE(second);
  EXPECT_EQ(camera.fakeBackground(), third.get());
}

TEST_F(CameraTest, RainTintsTheBackgroundAndOtherWeathersChangeNothing) {
  STCameraMovement& camera = Rig();
  GameController::UpdateWeather(Weather::Rain);
  // Repeating the rain must leave the same tint, not darken it by applying it twice.
  GameController::UpdateWeather(Weather::Rain);
  EXPECT_EQ(world.Find("sky")->GetComponent<engine::SpriteRenderer>()->color,
            engine::Color(STCameraMovement::kRainTint));
  GameController::UpdateWeather(Weather::Sunny);
  EXPECT_EQ(world.Find("sky")->GetComponent<engine::SpriteRenderer>()->color,
            engine::Color(STCameraMovement::kRainTint));
  (void)camera;
}

// The layer's wrap, without a camera: it must cover the view wherever the camera goes, both ways.
class ParallaxTest : public CameraTest {
 protected:
  // Each call makes its own background and searches only inside it, so one test can hold two
  // layers. The factor is set before Init, and both start positions are 0.
  BackgroundParallax& Layer(float factor) {
    engine::Object& b = Background(world.CreateObject("background"));
    auto& far = *b.transform().Find("far")->object().GetComponent<BackgroundParallax>();
    far.m_parallaxEffect = factor;
    far.Init(0, 0);
    return far;
  }
  static constexpr float kSize = 7;
  static constexpr float kHalfWidth = 7 * 21.0f / 9;  // the widest screens
};

TEST_F(ParallaxTest, ALayerWrapsByThreeTilesEachWayAndAlwaysCoversTheView) {
  BackgroundParallax& layer = Layer(0.5f);
  EXPECT_NEAR(layer.length(), 3 * kTile, 0.01f);
  float lowest = 0, highest = 0;
  auto sweep = [&](float from, float to, float step) {
    for (float x = from; step > 0 ? x <= to : x >= to; x += step) {
      layer.Execute(kSize, kHalfWidth, {x, 2, -10});
      // The layer reaches 42 to each side and the view 16.33, so the centre may be at most 25.67
      // from the camera. A wrap of 36 is a whole number of tiles, so the picture stays aligned.
      const float centre = layer.transform().position().x;
      EXPECT_LE(centre - 3.5f * kTile, x - kHalfWidth) << x;
      EXPECT_GE(centre + 3.5f * kTile, x + kHalfWidth) << x;
      lowest = std::min(lowest, layer.startPosX());
      highest = std::max(highest, layer.startPosX());
    }
  };
  sweep(0, 200, 0.25f);
  sweep(200, -200, -0.25f);
  sweep(-200, 0, 0.25f);
  // At x = 200 the camera has moved 100 relative to the layer. Two wraps would leave it 28 from
  // the centre, past the 25.67 to spare; the third leaves 8.
  EXPECT_NEAR(highest, 3 * layer.length(), 0.01f);  // 200 × 0.5 of travel is about three lengths
  EXPECT_NEAR(lowest, -3 * layer.length(), 0.01f);
  EXPECT_EQ(layer.transform().position().y, 2);
  // The layer keeps one unit in front of the camera's depth: -10 + 1.
  EXPECT_EQ(layer.transform().position().z, -9);
}

TEST_F(ParallaxTest, AWrapWaitsForTheCameraToMoveOnAndALayerWithTheCameraNeverWraps) {
  BackgroundParallax& layer = Layer(0.5f);
  int wraps = 0;  // a jump: one length a call, until the layer covers the view
  while (layer.Execute(kSize, kHalfWidth, {200, 0, -10}) && wraps < 10) ++wraps;
  // Execute moves the layer by one length at most and returns true when it did, so the fourth call
  // returns false.
  EXPECT_EQ(wraps, 3);
  const float settled = layer.startPosX();
  EXPECT_EQ(settled, 3 * layer.length());
  EXPECT_FALSE(layer.Execute(kSize, kHalfWidth, {200.9f, 0, -10}));
  EXPECT_EQ(layer.startPosX(), settled);
  wraps = 0;  // and back, as far the other way
  while (layer.Execute(kSize, kHalfWidth, {-200, 0, -10}) && wraps < 20) ++wraps;
  // The start has to go from three lengths on one side to three on the other, hence six wraps.
  EXPECT_EQ(wraps, 6);
  layer.Execute(kSize, kHalfWidth, {-200, 0, -10});
  EXPECT_LE(layer.transform().position().x - 3.5f * kTile, -200 - kHalfWidth);
  EXPECT_GE(layer.transform().position().x + 3.5f * kTile, -200 + kHalfWidth);

  BackgroundParallax& sky = Layer(1);
  // With a factor of 1 the layer travels as far as the camera, so the distance between them never
  // grows enough to wrap, however large the jump.
  for (float x : {100.0f, -300.0f, 1000.0f}) EXPECT_FALSE(sky.Execute(kSize, kHalfWidth, {x, 0, -10}));
  EXPECT_EQ(sky.startPosX(), 0);

  sky.m_pivot = static_cast<BackgroundParallax::SpritePivot>(7);
  sky.Execute(kSize, kHalfWidth, {0, 5, -10});
  // A pivot outside the known values ignores the camera's height of 5 and leaves the layer at 0.
  EXPECT_EQ(sky.transform().position().y, 0);
  sky.m_pivot = BackgroundParallax::SpritePivot::Top;
  sky.Execute(kSize, kHalfWidth, {0, 5, -10});
  // The top pivot puts the layer at the view's upper edge, the camera's 5 plus the half height of
  // 7.
  EXPECT_EQ(sky.transform().position().y, 12);
}

}  // namespace
}  // namespace game

// The areas that ask the camera and the background for something, the rain, and the layout helpers, with
// stand-ins for the hero's colliders.

#include <gtest/gtest.h>

#include <optional>

#include "engine/camera/rig.h"
#include "engine/render/effects.h"
#include "game/core/events/game_controller.h"
#include "game/core/state/hero_hit_points.h"
#include "game/level/camera/camera_areas.h"
#include "game/level/camera/change_camera_offset.h"
#include "game/level/level_fixture.h"
#include "game/level/mechanisms/layout_tools.h"
#include "game/level/zones/background_zones.h"
#include "game/scenes/cutscene_controller.h"

namespace game {
namespace {

class ZoneTest : public LevelTest {
 protected:
  void SetUp() override {
    LevelTest::SetUp();
    // The hit points are static, so a zero left behind by one test would otherwise make the hero
    // count as dead in the next.
    STGameModel::m_hp = 100;
    GameController::changeBackgroundEvent.Add([this](Season s, float fade) {
      seasons.push_back(s);
      fades.push_back(fade);
    });
  }
  /// A trigger box of the given size on its own object, inactive until its components are set.
  engine::Object& Area(glm::vec2 at, glm::vec2 size = {2, 4}) {
    engine::Object& o = world.CreateObject("area");
    o.SetActive(false);
    o.transform().SetPosition(at);
    auto& box = o.AddComponent<engine::BoxCollider>();
    box.SetTrigger(true);
    box.SetSize(size);
    return o;
  }
  /// The hero's body stand-in: a box set higher than his feet.
  engine::Object& Body(glm::vec2 at) {
    engine::Object& o = Hero(at);
    // The raised offset is what marks this box as the body. A box left at offset 0 counts as feet,
    // which some zones ignore.
    o.GetComponent<engine::BoxCollider>()->SetOffset({0, 1.2f});
    return o;
  }
  std::vector<Season> seasons;
  std::vector<float> fades;
};

// ---- Background zones ----

TEST_F(ZoneTest, ACrossingZoneGivesTheEndSeasonGoingRightAndTheStartSeasonComingBack) {
  for (bool older : {true, false}) {
    seasons.clear();
    engine::Object& area = Area({0, 0});
    // The cast gives both branches of the conditional the common type BackgroundZone&; two
    // different derived types would not compile. The same expectations then run against both zone
    // classes.
    BackgroundZone& zone = older ? static_cast<BackgroundZone&>(area.AddComponent<ObjectChangeBackground>())
                                 : area.AddComponent<STObjectChangeBackground>();
    zone.m_startSeason = Season::Spring;
    zone.m_endSeason = Season::Autumn;
    zone.m_fadeTime = 2.5f;
    area.SetActive(true);
    engine::Object& hero = Body({-5, -1});
    auto& feet = hero.AddComponent<engine::CircleCollider>();  // his second collider: one crossing, one ask
    feet.SetOffset({0, 0.4f});
    // The area is 2 wide and centred on 0, so it spans x -1 to 1. The stops are before it, in its
    // left half, in its right half and past it, with a short run at each so that no step jumps
    // over the trigger.
    for (float x : {-1.5f, -0.5f, 0.5f, 3.0f}) {  // walking right through it
      Move(hero, {x, -1});
      Run(0.05f);
    }
    EXPECT_EQ(seasons, std::vector<Season>{Season::Autumn});
    for (float x : {1.5f, 0.5f, -0.5f, -3.0f}) {  // and back
      Move(hero, {x, -1});
      Run(0.05f);
    }
    // The log is not cleared between the two walks, so it also shows that each crossing asked
    // exactly once, although the hero has two colliders.
    EXPECT_EQ(seasons, (std::vector<Season>{Season::Autumn, Season::Spring}));
    EXPECT_EQ(fades.back(), 2.5f);
    // Both objects must go before the second round, or the first zone and hero would still be
    // there to add requests to the log.
    world.DestroyImmediate(area);
    world.DestroyImmediate(hero);
  }
}

TEST_F(ZoneTest, AnAreaZoneGivesTheStartSeasonInsideAndTheEndSeasonOnLeavingUntilTheFinish) {
  engine::Object& area = Area({0, 0});
  auto& zone = area.AddComponent<ObjectChangeBackground>();
  // With this flag the side he comes from no longer matters: entering asks for the start season
  // and leaving asks for the end season.
  zone.m_useArea = true;
  zone.m_startSeason = Season::Winter;
  zone.m_endSeason = Season::Dusk;
  area.SetActive(true);
  engine::Object& hero = Body({5, 0});
  Run(0.1f);
  Move(hero, {0.5f, 0});
  Run(0.1f);
  Move(hero, {5, 0});
  Run(0.1f);
  EXPECT_EQ(seasons, (std::vector<Season>{Season::Winter, Season::Dusk}));
  GameController::Finish({0, 0, 0}, {1, 0, 0});
  // This is the same entry that asked for Winter earlier. After the finish it must add nothing, so
  // the count stays at 2.
  Move(hero, {0.5f, 0});
  Run(0.1f);
  EXPECT_EQ(seasons.size(), 2u);
  EXPECT_TRUE(zone.gameFinished());
}

TEST_F(ZoneTest, NoZoneAsksWhileTheHeroIsDeadByItsFamilysTest) {
  // The older zone: the three-heart health out, until the revival's camera request.
  engine::Object& old = Area({0, 0});
  auto& older = old.AddComponent<ObjectChangeBackground>();
  older.m_useArea = true;
  old.SetActive(true);
  // Raised after the zone is switched on and before the hero exists, so his very first contact
  // already happens while the zone holds him dead.
  GameController::ballHurtEvent.Raise(true);
  engine::Object& hero = Body({0.5f, 0});
  Run(0.1f);
  EXPECT_TRUE(seasons.empty());
  GameController::updateRevivalCameraEvent.Raise({0, 0, 0});
  EXPECT_FALSE(older.ballDead());
  // He was revived while standing inside. The single request counted below covers both the revival
  // and this walk out, so the two together ask only once.
  Move(hero, {5, 0});
  Run(0.1f);
  EXPECT_EQ(seasons.size(), 1u);
  world.DestroyImmediate(old);
  seasons.clear();

  // The newer zone: hit points out, and never the hero's feet.
  engine::Object& area = Area({10, 0});
  area.AddComponent<STObjectChangeBackground>().m_useArea = true;
  area.SetActive(true);
  // Set before he moves in, because entering is the moment that must stay silent. The area spans x
  // 9 to 11, so 10.5 is inside.
  STGameModel::m_hp = 0;
  Move(hero, {10.5f, 0});
  Run(0.1f);
  EXPECT_TRUE(seasons.empty());
  STGameModel::m_hp = 100;
  Move(hero, {20, 0});
  Run(0.1f);
  EXPECT_EQ(seasons.size(), 1u);  // alive again, he leaves it
  seasons.clear();
  // A second hero object, placed inside while the first stands far off at 20. He is alive here, so
  // only the collider's offset can explain the silence.
  engine::Object& feet = Hero({10.5f, 0});  // offset 0: the feet
  Run(0.1f);
  EXPECT_TRUE(seasons.empty());
  (void)feet;
}

TEST_F(ZoneTest, OnlyRainStartsTheWeatherAndItsBand) {
  std::vector<Weather> asked;
  GameController::updateWeatherEvent.Add([&](Weather w) { asked.push_back(w); });
  // Rain comes last, and the log is compared once after the loop, so a request from any of the
  // other three would show up as an extra entry.
  for (Weather w : {Weather::Storm, Weather::Sunny, Weather::None, Weather::Rain}) {
    engine::Object& o = world.CreateObject("weather");
    o.SetActive(false);
    engine::Object& band = world.CreateObject("rain", &o.transform());
    band.SetActive(false);
    auto& drops = world.CreateObject("drops", &band.transform()).AddComponent<engine::ParticleSystem>();
    // With the band inactive and no automatic play, only the weather component can be the reason
    // that the drops are playing later.
    drops.playOnAwake = false;
    auto& weather = o.AddComponent<ObjectWeather>();
    weather.m_weather = w;
    weather.m_rainEff = &drops;
    // Both updates are called for every weather. Without rain they must leave the particle system
    // at its radius of 1 and rate of 10.
    weather.UpdateSize();
    weather.UpdateRate();
    o.SetActive(true);
    Step();
    EXPECT_EQ(band.activeSelf(), w == Weather::Rain);
    EXPECT_EQ(drops.isPlaying(), w == Weather::Rain);
    EXPECT_EQ(drops.radius, w == Weather::Rain ? 50 : 1);
    EXPECT_EQ(drops.rateOverTime, w == Weather::Rain ? 3000 : 10);
  }
  EXPECT_EQ(asked, std::vector<Weather>{Weather::Rain});
}

// ---- Camera areas ----

TEST_F(ZoneTest, CameraZonesAskForTheirOffsetAndZoomWhileTheHeroIsInside) {
  std::vector<std::pair<ObjectChangeCameraOffset*, bool>> offsets;
  GameController::changeCameraOffsetEvent.Add(
      [&](engine::Ref<ObjectChangeCameraOffset> z, bool in) { offsets.emplace_back(z.get(), in); });
  std::vector<std::pair<float, float>> zooms;
  GameController::zoomCameraEvent.Add([&](float ratio, float time) { zooms.emplace_back(ratio, time); });
  engine::Object& a = Area({0, 0});
  // Both components share one trigger box, so a single walk shows how they differ: the zoom
  // accepts the feet, the offset only the body.
  auto& zone = a.AddComponent<ObjectChangeCameraOffset>();
  a.AddComponent<ObjectZoomCamera>();
  a.SetActive(true);
  engine::Object& feet = Hero({0, 0});
  Run(0.1f);
  EXPECT_TRUE(offsets.empty());  // the feet do not count for the offset
  EXPECT_EQ(zooms, (std::vector<std::pair<float, float>>{{1.5f, 2}}));
  engine::Object& body = Body({0, -1});
  Run(0.1f);
  Move(body, {9, 0});
  Move(feet, {9, 0});
  Run(0.1f);
  EXPECT_EQ(offsets,
            (std::vector<std::pair<ObjectChangeCameraOffset*, bool>>{{&zone, true}, {&zone, false}}));
  EXPECT_EQ(zooms.back(), (std::pair<float, float>{1, 2}));
}

TEST_F(ZoneTest, ACameraPathSwitchesItsCameraOnWhileTheHeroIsInsideFollowingTheCameraTarget) {
  engine::Object& target = world.CreateObject("camera-target");
  target.SetTag("camera-follow");
  engine::Object& a = Area({0, 0});
  engine::Object& cam = world.CreateObject("camera", &a.transform());
  auto& vc = cam.AddComponent<engine::VirtualCamera>();
  // The camera object is off when the first step runs, so its follow target has to be set by the
  // path component on the area, which looks for the tagged object.
  cam.SetActive(false);
  a.AddComponent<ObjectCameraPath>().m_virtualCamera = &vc;
  a.SetActive(true);
  Step();
  EXPECT_EQ(vc.follow.get(), &target.transform());
  engine::Object& hero = Hero({0, 0});
  Run(0.1f);
  EXPECT_TRUE(cam.activeSelf());
  Move(hero, {9, 0});
  Run(0.1f);
  EXPECT_FALSE(cam.activeSelf());
}

class ShotTest : public ZoneTest {
 protected:
  STObjectTriggerVirtualCamera& Shot(std::string key) {
    GameController::activeInputEvent.Add([this](bool on) { input = on; });
    GameController::updateBlendTimeEvent.Add([this](float t) { blends.push_back(t); });
    engine::Object& a = Area({0, 0});
    camera = &world.CreateObject("shot-camera", &a.transform());
    // The camera starts switched off, so its blend controller announces nothing until the shot
    // turns the camera on.
    camera->SetActive(false);
    camera->AddComponent<engine::VirtualCamera>();
    auto& blend = camera->AddComponent<CinemachineBlendController>();
    auto& shot = a.AddComponent<STObjectTriggerVirtualCamera>();
    shot.m_key = std::move(key);
    shot.m_blendController = &blend;
    shot.m_virtualCamera = camera;
    a.SetActive(true);
    Step();
    return shot;
  }
  engine::Object* camera = nullptr;
  // Empty means that no request has come since the last reset, which a plain bool could not tell
  // apart from a request to switch the controls off.
  std::optional<bool> input;
  std::vector<float> blends;
};

TEST_F(ShotTest, AShotHoldsTheControlsForItsBlendAndShowThenBlendsBackInASecond) {
  STObjectTriggerVirtualCamera& shot = Shot("");
  Hero({0, 0});
  Run(0.1f);
  EXPECT_TRUE(shot.actived());
  EXPECT_EQ(input, false);
  EXPECT_TRUE(camera->activeSelf());
  EXPECT_EQ(blends, std::vector<float>{3});  // its blend controller announces the shot's blend time
  // The 0.1 already run makes this 5.9 seconds, just short of the six; the next 0.2 passes the
  // end.
  Run(5.8f);
  EXPECT_EQ(input, false);  // six seconds with the defaults
  Run(0.2f);
  EXPECT_EQ(input, true);
  EXPECT_FALSE(camera->activeSelf());
  EXPECT_EQ(blends, (std::vector<float>{3, 1}));
  // Cleared so that any further request, on or off, would be seen after the second trigger.
  input.reset();
  GameController::DoTrigger("", true);  // once a level
  Run(0.1f);
  EXPECT_FALSE(input.has_value());
}

TEST_F(ShotTest, AKeyedShotWaitsForItsKeyWithStateTrueAndAShotEndingInACutsceneKeepsTheControlsOff) {
  STObjectTriggerVirtualCamera& shot = Shot("tower");
  Hero({0, 0});
  Run(0.1f);
  // The hero already stands inside, so neither his presence nor the right key with a false state
  // is enough to start the shot.
  GameController::DoTrigger("tower", false);
  Run(0.1f);
  EXPECT_FALSE(shot.actived());
  GameController::DoTrigger("tower", true);
  EXPECT_TRUE(shot.actived());
  // Set while the shot is running. Its end still switches the camera off, but does not hand the
  // controls back.
  MainModel::inCutscene = true;
  Run(6.1f);
  EXPECT_EQ(input, false);
  EXPECT_FALSE(camera->activeSelf());
}

TEST_F(ShotTest, ABlendControllerSwitchesItsCameraOffWhenACutsceneEndsEarlyOnlyWhenAskedTo) {
  for (bool disable : {false, true}) {
    engine::Object& cam = world.CreateObject("cutscene-camera");
    auto& blend = cam.AddComponent<CinemachineBlendController>();
    blend.m_hasToBeDisable = disable;
    CutSceneController::BeginFinish();
    EXPECT_EQ(cam.activeSelf(), !disable);
    // Removed so that the next round's BeginFinish finds only its own camera.
    world.DestroyImmediate(cam);
  }
}

// ---- Layout helpers ----

TEST_F(ZoneTest, ShapingPutsChildrenEvenlyOnACircleOrAlongAPath) {
  engine::Object& ring = world.CreateObject("ring");
  for (int i = 0; i < 4; ++i) world.CreateObject("child", &ring.transform());
  auto& shaping = ring.AddComponent<ObjectShaping>();
  // Four children stand 90 degrees apart on a radius of 3, the first to the right and the rest
  // anticlockwise.
  shaping.UpdateCirlePosition();
  const glm::vec2 expected[] = {{3, 0}, {0, 3}, {-3, 0}, {0, -3}};
  for (int i = 0; i < 4; ++i) {
    EXPECT_LT(glm::distance(glm::vec2(ring.transform().GetChild(i).localPosition()), expected[i]), 1e-5f);
  }

  engine::Object& path = world.CreateObject("path");
  path.transform().SetPosition(glm::vec2(1, 1));
  for (int i = 0; i < 2; ++i) world.CreateObject("child", &path.transform());
  auto& line = path.AddComponent<ObjectShaping>();
  // Each of the two children takes the middle of its half of the path, at 2.5 and 7.5. The second
  // is 4 along the first leg and 3.5 up the next, at local (4, 3.5). The path object's position
  // (1, 1) is added, giving (5, 4.5).
  line.localNodes = {{0, 0, 0}, {4, 0, 0}, {4, 6, 0}};  // 4 + 6 = 10 long, round a corner
  line.UpdatePolygonPosition();
  EXPECT_EQ(line.pathLength, 10);
  EXPECT_LT(glm::distance(glm::vec2(path.transform().GetChild(0).position()), glm::vec2(3.5f, 1)), 1e-5f);
  EXPECT_LT(glm::distance(glm::vec2(path.transform().GetChild(1).position()), glm::vec2(5, 4.5f)), 1e-5f);
}

TEST_F(ZoneTest, AWoodenCloudCutsItsMiddleToWholeUnitsAndFitsItsEndsAndCollider) {
  engine::Object& o = world.CreateObject("cloud");
  auto& cloud = o.AddComponent<ObjectWoodCloud>();
  auto part = [&](const char* name) {
    return &world.CreateObject(name, &o.transform()).AddComponent<engine::SpriteRenderer>();
  };
  cloud.m_refSizeRenderer = part("middle");
  cloud.m_leftPart = part("left");
  cloud.m_rightPart = part("right");
  cloud.m_collider = &o.AddComponent<engine::BoxCollider>();
  // The width is cut down, not rounded: 4.7 becomes 4. Each end then sits at half of that plus
  // half a unit, 2.5 from the centre, and the collider is 4 + 2 = 6 wide.
  cloud.m_refSizeRenderer->size = {4.7f, 0.6f};
  cloud.UpdateSize();
  EXPECT_EQ(cloud.m_refSizeRenderer->size, glm::vec2(4, 1));
  EXPECT_EQ(cloud.m_leftPart->transform().localPosition().x, -2.5f);
  EXPECT_EQ(cloud.m_rightPart->transform().localPosition().x, 2.5f);
  EXPECT_EQ(cloud.m_collider->size(), glm::vec2(6, 0.8f));

  cloud.m_refSizeRenderer = nullptr;
  // The expected error is announced before the call that raises it. Without its middle piece the
  // cloud leaves the collider as it was.
  engine::ExpectError("needs its middle piece");
  cloud.UpdateSize();
  EXPECT_EQ(cloud.m_collider->size(), glm::vec2(6, 0.8f));
}

TEST_F(ZoneTest, ALitSeesawPlacesItsLampsHalfAUnitInFromTheEndsOfItsCollider) {
  engine::Object& o = world.CreateObject("seesaw");
  // Kept inactive until the parts and the size are assigned, because the seesaw sizes itself from
  // them on its first frame.
  o.SetActive(false);
  auto& seesaw = o.AddComponent<ObjectSeeSawLight>();
  seesaw.m_floor = &world.CreateObject("plank", &o.transform()).AddComponent<engine::SpriteRenderer>();
  seesaw.m_floor->size = {3, 0.5f};
  seesaw.m_floorCollider = &o.AddComponent<engine::BoxCollider>();
  seesaw.m_leftLight = &world.CreateObject("left", &o.transform()).AddComponent<engine::PointLight>();
  seesaw.m_rightLight = &world.CreateObject("right", &o.transform()).AddComponent<engine::PointLight>();
  seesaw.m_size = 6;
  o.SetActive(true);
  Step();  // it sizes itself on its first frame
  EXPECT_EQ(seesaw.m_floor->size, glm::vec2(6, 0.5f));
  EXPECT_NEAR(seesaw.m_floorCollider->size().x, 5.82f, 1e-5f);
  EXPECT_NEAR(seesaw.m_floorCollider->size().y, 0.25f, 1e-5f);
  // Half of the collider's 5.82 is 2.91, and half a unit in from there is 2.41.
  EXPECT_NEAR(seesaw.m_leftLight->transform().localPosition().x, -2.41f, 1e-5f);
  EXPECT_NEAR(seesaw.m_rightLight->transform().localPosition().x, 2.41f, 1e-5f);
  seesaw.UpdateLightSize();
  EXPECT_EQ(seesaw.m_leftLight->radius, 3);
  EXPECT_EQ(seesaw.m_rightLight->innerRadius, 1);
}

}  // namespace
}  // namespace game

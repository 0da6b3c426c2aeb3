// The moving pieces built in code on the real engine: the spreading platform's cycles, the rotators' swings,
// turns and triggers, the gear, the circular movers and the conveyor's pattern.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/assets/content.h"
#include "engine/render/renderers.h"
#include "engine/templates/library.h"
#include "game/core/events/game_controller.h"
#include "game/level/level_fixture.h"
#include "game/level/mechanisms/circular_move.h"
#include "game/level/mechanisms/conveyor.h"
#include "game/level/mechanisms/rotators.h"
#include "game/level/mechanisms/spread_platform.h"

namespace game {
namespace {

/// Degrees in [0, 360).
float Wrapped(float degrees) {
  // The remainder keeps the sign of its input, so -90 stays -90 and needs a full turn added to
  // become 270.
  const float a = std::fmod(degrees, 360.0f);
  return a < 0 ? a + 360 : a;
}

/// The angle between two directions, whichever way round.
float Apart(float a, float b) {
  // For 350 and 10 the wrapped difference is 340, and the shorter way round is 360 - 340 = 20.
  const float d = Wrapped(a - b);
  return std::min(d, 360 - d);
}

// The rotators take their limits as directions, not angles, so 90 degrees becomes about (0, 1).
glm::vec2 Toward(float degrees) { return {std::cos(glm::radians(degrees)), std::sin(glm::radians(degrees))}; }

class MechanismTest : public LevelTest {
 protected:
  ObjectPlatformScaleUpDown& Platform(int blocks, glm::vec3 end) {
    engine::Object& o = world.CreateObject("platform");
    // The object stays inactive until the component has its references and values, so that it
    // wakes with them in place. UpdateQuantity needs the block template, the container and the
    // quantity, and so comes after them.
    o.SetActive(false);
    auto& body = o.AddComponent<engine::Rigidbody>();
    body.bodyType = engine::BodyType::Kinematic;
    auto& box = o.AddComponent<engine::BoxCollider>();
    engine::Object& container = world.CreateObject("blocks", &o.transform());
    engine::Object& block = world.CreateTemplate("block");
    block.AddComponent<engine::SpriteRenderer>();
    auto& p = o.AddComponent<ObjectPlatformScaleUpDown>();
    p.m_blockPrefab = &block;
    p.m_blockContainer = &container.transform();
    p.m_box = &box;
    p.m_rigibody = &body;
    p.m_quantity = blocks;
    p.endPosition = end;
    p.UpdateQuantity();
    o.SetActive(true);
    return p;
  }

  ObjectRotate& Rotator(float from, float to, bool clockwise, std::string key = "") {
    engine::Object& o = world.CreateObject("rotator");
    o.SetActive(false);
    auto& r = o.AddComponent<ObjectRotate>();
    r.m_minAngle = Toward(from);
    r.m_maxAngle = Toward(to);
    r.m_clockwise = clockwise;
    r.m_key = std::move(key);
    o.SetActive(true);
    return r;
  }
};

// ---- Spreading platform ----

TEST_F(MechanismTest, ASpreadingPlatformShowsOneBlockThenSpreadsAndTravelsWithRestsAtTheEnds) {
  ObjectPlatformScaleUpDown& p = Platform(3, {0, 4, 0});
  // The row fills outwards from the middle, right before left. Drawn in, all the blocks lie at 0
  // and the collider covers just one.
  const std::vector<float> laidOut = {0, 1, -1};
  for (size_t i = 0; i < 3; ++i) EXPECT_EQ(p.blocks[i]->transform().localPosition().x, laidOut[i]);
  Run(1.9f);
  EXPECT_EQ(p.m_box->size(), glm::vec2(1, 1));
  for (const auto& block : p.blocks) EXPECT_EQ(block->transform().localPosition(), glm::vec3(0));
  EXPECT_EQ(p.m_rigibody->velocity(), glm::vec2(0));

  // The first rest ends at 2 s and the travel takes one second, so four units need a speed of 4.
  // This check falls at 2.5 s, when the width is about halfway from 1 to 3, and the next at 3.1 s,
  // after arrival.
  Run(0.6f);  // spreading and travelling
  EXPECT_GT(p.m_box->size().x, 1.5f);
  EXPECT_NEAR(p.m_rigibody->velocity().y, 4, 1e-4f);
  Run(0.6f);
  EXPECT_EQ(p.m_box->size(), glm::vec2(3, 1));
  for (size_t i = 0; i < 3; ++i) EXPECT_EQ(p.blocks[i]->transform().localPosition().x, laidOut[i]);
  // At the end: still for the rest, exactly.
  for (int i = 0; i < 4; ++i) {
    Run(1);
    EXPECT_EQ(p.m_rigibody->velocity(), glm::vec2(0));
  }
  EXPECT_NEAR(p.transform().position().y, 4, 0.15f);
  // The rest at the end lasts from 3 s to 8 s. This brings the clock to about 8.7 s, well into the
  // way back.
  Run(1.6f);  // the rest is over: back down, drawing in
  EXPECT_LT(p.m_rigibody->velocity().y, -3.9f);
  EXPECT_LT(p.m_box->size().x, 3);
}

TEST_F(MechanismTest, AnEvenRowShiftsItsColliderWithTheRowAndAPlatformWithoutTravelStaysPut) {
  ObjectPlatformScaleUpDown& p = Platform(4, {0, 0, 0});
  Run(1);
  EXPECT_EQ(p.m_box->offset(), glm::vec2(0, 0));
  Run(2.1f);
  EXPECT_EQ(p.m_box->size(), glm::vec2(4, 1));
  // Four blocks stand at 0, 1, -1 and 2, so the middle of the row is at 0.5 and the collider has
  // to move there to cover them. Drawn in to one block, it returns to 0.
  EXPECT_EQ(p.m_box->offset(), glm::vec2(0.5f, 0));
  Run(6);  // drawn in again
  EXPECT_EQ(p.m_box->size(), glm::vec2(1, 1));
  EXPECT_EQ(p.m_box->offset(), glm::vec2(0, 0));
  EXPECT_EQ(p.transform().position(), glm::vec3(0));
}

// ---- Rotators ----

TEST_F(MechanismTest, ASwingTakesTheWayItsDirectionSays) {
  struct Case {
    float from, to;
    bool clockwise;
    float middle;  // where it stands halfway
  };
  // The same two limits give different arcs. From 350 to 10 anticlockwise is 20 degrees through 0,
  // while clockwise it is 340 degrees through 180, so the angle halfway tells them apart.
  for (const Case& c : {Case{350, 10, false, 0}, Case{10, 350, true, 0}, Case{350, 10, true, 180},
                        Case{30, 120, false, 75}}) {
    ObjectRotate& r = Rotator(c.from, c.to, c.clockwise);
    r.m_timeRotate = 2;
    EXPECT_LT(Apart(r.angle(), c.from), 0.01f);
    // The extra 0.02 s leaves room for the first step. On the longest arc, 340 degrees in 2 s, it
    // adds 3.4 degrees, which the tolerance of 4 still allows.
    Run(1.02f);
    EXPECT_LT(Apart(r.angle(), c.middle), 4) << c.from << " to " << c.to;
    Run(1.1f);
    EXPECT_LT(Apart(r.angle(), c.to), 0.01f) << c.from << " to " << c.to;
    EXPECT_TRUE(r.tweenerKilled());
    world.Destroy(r.object());
  }
}

TEST_F(MechanismTest, AKeyedRotatorStartsPausesAndResumesOnEveryTriggerWhateverItsState) {
  ObjectRotate& r = Rotator(0, 90, false, "lever");
  r.m_timeRotate = 2;
  Run(0.5f);
  EXPECT_EQ(r.angle(), 0);
  GameController::DoTrigger("other", true);
  Run(0.5f);
  EXPECT_EQ(r.angle(), 0);
  GameController::DoTrigger("lever", false);  // the state is not looked at
  Run(1);
  const float moved = r.angle();
  // Ninety degrees in two seconds is 45 a second. The same rate gives the 22.5 for the half second
  // after the pause.
  EXPECT_NEAR(moved, 45, 2);
  GameController::DoTrigger("lever", true);
  Run(0.5f);
  EXPECT_EQ(r.angle(), moved);
  GameController::DoTrigger("lever", true);
  Run(0.5f);
  EXPECT_NEAR(r.angle(), moved + 22.5f, 2);
}

TEST_F(MechanismTest, AnInvertedSwingReturnsAlongItsOwnArcAndGoesForwardAgain) {
  // The second swing crosses 0: its return must neither jump nor take the long way round.
  for (auto [from, to] : {std::pair{30.0f, 120.0f}, std::pair{350.0f, 10.0f}}) {
    ObjectRotate& r = Rotator(from, to, false);
    r.m_canInvert = true;
    Run(1.1f);
    ASSERT_LT(Apart(r.angle(), to), 0.01f);
    for (int leg = 0; leg < 3; ++leg) {
      // Even legs run back from the far limit and odd legs run forward again, so three legs cover
      // a return, a repeat and a second return.
      const float start = leg % 2 == 0 ? to : from, end = leg % 2 == 0 ? from : to;
      GameController::DoTrigger("", true);
      // A single step is enough to show a jump, since the angle must still be within 2 degrees of
      // where the leg began.
      Step();
      EXPECT_LT(Apart(r.angle(), start), 2) << from << " leg " << leg;
      Run(0.5f);
      // Halfway is measured along the arc from its start. For 350 to 10 that is 350 + 20 / 2 =
      // 360, or 0, where the plain average of the limits would give 180, on the wrong side.
      const float halfway = Wrapped(from + Wrapped(to - from) / 2);
      EXPECT_LT(Apart(r.angle(), halfway), 3) << from << " leg " << leg;
      Run(0.6f);
      EXPECT_LT(Apart(r.angle(), end), 0.01f) << from << " leg " << leg;
    }
    // The old rotator has the same empty key as the next one, so it must be gone before the next
    // trigger is sent.
    world.Destroy(r.object());
    Step();
  }
}

TEST_F(MechanismTest, AFullTurnGoesOnWithItsBodyAndAGearTurnsItsRate) {
  engine::Object& wheel = world.CreateObject("wheel");
  wheel.SetActive(false);
  wheel.AddComponent<engine::Rigidbody>().bodyType = engine::BodyType::Kinematic;
  auto& r = wheel.AddComponent<ObjectRotate>();
  r.m_useLimits = false;
  r.m_clockwise = true;
  r.m_timeRotate = 4;
  r.m_loop = true;
  r.m_loopType = engine::LoopType::Restart;
  wheel.SetActive(true);

  engine::Object& cog = world.CreateObject("gear");
  cog.AddComponent<engine::Rigidbody>();
  auto& gear = cog.AddComponent<ObjectGear>();
  gear.m_time = 2;
  EXPECT_EQ(cog.GetComponent<engine::Rigidbody>()->bodyType, engine::BodyType::Kinematic);
  Run(1);
  EXPECT_NEAR(gear.angle(), 180, 0.01f);
  EXPECT_NEAR(Wrapped(r.angle()), 270, 4);
  Run(4);
  // After five seconds the wheel has made one and a quarter clockwise turns, -450 degrees, which
  // wraps to 270. The gear's angle is not wrapped: at 180 degrees a second it reads 900.
  EXPECT_NEAR(Wrapped(r.angle()), 270, 4);  // a turn later
  EXPECT_NEAR(gear.angle(), 900, 0.05f);
}

TEST_F(MechanismTest, ARotatorGoneInMidSwingLeavesNothingRunning) {
  ObjectRotate& r = Rotator(0, 90, false);
  r.m_loop = true;
  engine::Object& o = r.object();
  Run(0.3f);
  world.Destroy(o);
  Run(0.5f);
  GameController::DoTrigger("", true);
  EXPECT_FALSE(GameController::triggerEvent.HasHandlers());
}

// ---- Circular movers ----

TEST_F(MechanismTest, ACircularMoverSweepsAnArcToItsPlaceAndStaysThere) {
  engine::Object& o = world.CreateObject("stone");
  o.transform().SetPosition(glm::vec2(10, 0));
  // The place it holds on waking is where the arc ends, so the position is set before it is
  // activated. Its start is that place plus localStartPos: (10, 0) + (-4, 4) = (6, 4).
  o.SetActive(false);
  auto& mover = o.AddComponent<ObjectCircularMove>();
  mover.localStartPos = {-4, 4, 0};
  mover.m_speed = 1;
  o.SetActive(true);
  EXPECT_FALSE(o.activeSelf());  // hidden at its start
  EXPECT_EQ(o.transform().position(), glm::vec3(6, 4, 0));

  mover.StartMove();
  Run(0.5f);
  // The chord from (6, 4) to (10, 0) has its middle at (8, 2), and the centre lies off it at (11,
  // 5), which is √26 from both ends. The arc passes about 5.10 - 4.24 = 0.86 from the chord's
  // middle, so 0.8 separates it from a straight move.
  const glm::vec2 centre = glm::vec2(8, 2) + glm::vec2(3, 3);
  const glm::vec2 at = glm::vec2(o.transform().position());
  EXPECT_NEAR(glm::distance(at, centre), std::sqrt(26.0f), 0.01f);  // on the circle, off the chord
  EXPECT_GT(glm::distance(at, glm::vec2(8, 2)), 0.8f);
  Run(0.6f);
  EXPECT_LT(glm::distance(o.transform().position(), glm::vec3(10, 0, 0)), 1e-4f);
  EXPECT_FALSE(mover.actived());
  mover.StartMove();  // its clock is never reset: it stays
  Run(0.5f);
  EXPECT_LT(glm::distance(o.transform().position(), glm::vec3(10, 0, 0)), 1e-4f);
}

TEST_F(MechanismTest, TheArcTriggerStartsItsMoversOnceAndAStillMoverNeverLeaves) {
  auto mover = [&](const char* name, float speed) -> ObjectCircularMove& {
    engine::Object& o = world.CreateObject(name);
    o.transform().SetPosition(glm::vec2(5, 0));
    o.SetActive(false);
    auto& m = o.AddComponent<ObjectCircularMove>();
    m.m_speed = speed;
    o.SetActive(true);
    return m;
  };
  ObjectCircularMove& moving = mover("moving", 0);
  ObjectCircularMove& still = mover("still", 0);
  engine::Object& area = Pickup("area", {0, 0}, 1);
  auto& trigger = area.AddComponent<ObjectCircularMoveTrigger>();
  trigger.m_childs = {&moving, &still};
  trigger.m_childUseMyParams = false;
  // The speed is set after the mover has woken, and the trigger is told not to pass on its own
  // values, so this is the one that counts. At speed 2 the arc takes half a second.
  moving.m_speed = 2;
  engine::Object& hero = Hero({0, 0});
  Run(0.6f);
  EXPECT_TRUE(trigger.actived());
  EXPECT_TRUE(still.object().activeSelf());
  EXPECT_EQ(moving.transform().position(), glm::vec3(5, 0, 0));
  EXPECT_EQ(still.transform().position(), moving.startPosition());
  Move(hero, {20, 0});
  Run(0.2f);
  // The mover is put somewhere it would never go by itself. If the second entry started it again,
  // it would leave this spot.
  moving.transform().SetPosition(glm::vec2(0, 9));
  Move(hero, {0, 0});
  Run(0.5f);  // a second entry starts nothing
  EXPECT_EQ(moving.transform().position(), glm::vec3(0, 9, 0));
}

// ---- Conveyor ----

class ConveyorTest : public MechanismTest {
 protected:
  void SetUp() override {
    MechanismTest::SetUp();
    std::string error;
    // The belt's pattern is loaded by name from the game's content, so the folder must be open
    // before a test asks for it.
    ASSERT_TRUE(engine::Content::Game().OpenFolder(VEROV_SOURCE_DIR "/content", error)) << error;
  }
};

TEST_F(ConveyorTest, TheBeltScrollsAndTurnsItsGearsByItsSpeedAndStandsWithoutAPattern) {
  for (bool pattern : {true, false}) {
    engine::Object& o = world.CreateObject("belt");
    o.SetActive(false);
    auto& belt = o.AddComponent<ObjectConveyor>();
    auto& line = world.CreateObject("line", &o.transform()).AddComponent<engine::SpriteRenderer>();
    belt.m_line = &line;
    belt.m_effector = &line.object().AddComponent<engine::SurfaceEffector>();
    belt.m_gearStart = &world.CreateObject("gear-a", &o.transform()).transform();
    belt.m_gearEnd = &world.CreateObject("gear-b", &o.transform()).transform();
    belt.m_speed = 24;
    // Without the pattern the belt does nothing at all: the gears stand still and the effector
    // keeps a speed of 1 instead of taking the belt's 24.
    if (pattern) belt.m_shader = engine::Asset<engine::Sprite>::Load("mechanisms/belt");
    o.SetActive(true);
    Step();
    Run(1);
    EXPECT_NEAR(belt.offsetX(), pattern ? -1 : 0, 0.02f);
    EXPECT_NEAR(belt.m_gearStart->rotation(), pattern ? -200 : 0, 4);
    EXPECT_EQ(belt.m_effector->speed, pattern ? 24 : 1);
    if (pattern) {
      // The tile offset is the scroll offset times the sprite's width with the sign turned, so an
      // offset of -1 moves the pattern by one whole width.
      EXPECT_NEAR(line.tileOffset.x, line.sprite.get()->size.x, 0.02f);
    }
    world.Destroy(o);
    Step();
  }
}

}  // namespace
}  // namespace game

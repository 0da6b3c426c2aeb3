// The camera rig: which virtual camera is live, blends between them, following, the confiner at the
// aspects the game supports, and impulses.

#include <gtest/gtest.h>

#include "engine/camera/confiner.h"
#include "engine/camera/impulse.h"
#include "engine/camera/rig.h"
#include "engine/render/camera.h"
#include "engine/scene/time.h"
#include "engine/tween/ease.h"
#include "support/world_fixture.h"

namespace engine {
namespace {

class RigTest : public WorldTest {
 protected:
  RigTest() {
    Object& o = world.CreateObject("camera");
    camera = &o.AddComponent<Camera>();
    brain = &o.AddComponent<CameraBrain>();
    brain->defaultBlendTime = 0;
  }
  VirtualCamera& Virtual(const char* name, int priority, glm::vec2 at, float size = 7) {
    Object& o = world.CreateObject(name);
    o.transform().SetPosition(glm::vec3(at, -10));
    auto& v = o.AddComponent<VirtualCamera>();
    v.priority = priority;
    v.lensSize = size;
    return v;
  }
  glm::vec2 shown() const { return glm::vec2(camera->transform().position()); }

  Camera* camera;
  CameraBrain* brain;
};

TEST_F(RigTest, TheHighestPriorityWinsAndTiesGoToTheOneEnabledLast) {
  VirtualCamera& a = Virtual("a", 10, {1, 0});
  VirtualCamera& b = Virtual("b", 20, {2, 0});
  VirtualCamera& c = Virtual("c", 20, {3, 0});
  std::vector<std::pair<std::string, std::string>> events;
  auto name = [](const Ref<VirtualCamera>& v) { return v ? v->object().name() : std::string("-"); };
  brain->cameraActivated.Add([&](Ref<VirtualCamera> now, Ref<VirtualCamera> before) {
    events.emplace_back(name(now), name(before));
  });
  struct Case {
    const char* what;
    std::function<void()> change;
    const char* live;
    float x;
  };
  const Case cases[] = {
      {"all enabled: of the equals, the last", [] {}, "c", 3},
      {"c off", [&] { c.SetEnabled(false); }, "b", 2},
      {"c on again is now the last", [&] { c.SetEnabled(true); }, "c", 3},
      {"b's object switched off and on",
       [&] {
         b.object().SetActive(false);
         b.object().SetActive(true);
       },
       "b", 2},
      {"a raised above them", [&] { a.priority = 30; }, "a", 1},
      {"a destroyed", [&] { world.DestroyImmediate(a.object()); }, "b", 2},
  };
  for (const Case& k : cases) {
    k.change();
    Step();
    ASSERT_TRUE(brain->activeCamera()) << k.what;
    EXPECT_EQ(brain->activeCamera()->object().name(), k.live) << k.what;
    EXPECT_FLOAT_EQ(shown().x, k.x) << k.what;  // a blend time of 0 cuts
  }
  const std::vector<std::pair<std::string, std::string>> expected = {{"c", "-"}, {"b", "c"}, {"c", "b"},
                                                                     {"b", "c"}, {"a", "b"}, {"b", "-"}};
  EXPECT_EQ(events, expected);  // the camera left is gone in the last: its handle tests false
}

TEST_F(RigTest, BlendsMoveThePositionAndSizeAlongTheStylesCurve) {
  struct Case {
    BlendStyle style;
    float time;
    float halfway;  // the share of the way covered at half the blend time
  };
  const Case cases[] = {
      {BlendStyle::EaseInOut, 1, 0.5f},
      {BlendStyle::Linear, 1, 0.5f},
      {BlendStyle::EaseIn, 1, EaseValue(Ease::InSine, 0.5f)},
      {BlendStyle::EaseOut, 2, EaseValue(Ease::OutSine, 0.5f)},
      {BlendStyle::Cut, 1, 1},
      {BlendStyle::EaseInOut, 0, 1},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << "style " << static_cast<int>(k.style) << ", time " << k.time);
    VirtualCamera& from = Virtual("from", 10, {0, 0}, 5);
    brain->defaultBlendTime = k.time;
    brain->defaultBlendStyle = k.style;
    Step();  // the first live camera is cut to
    EXPECT_EQ(shown(), glm::vec2(0, 0));
    VirtualCamera& to = Virtual("to", 20, {10, 4}, 3);
    Step();  // the blend begins where the view stands
    const bool blends = k.halfway < 1;
    EXPECT_EQ(brain->isBlending(), blends);
    Run(k.time / 2);
    EXPECT_NEAR(shown().x, 10 * k.halfway, 1e-4f);
    EXPECT_NEAR(shown().y, 4 * k.halfway, 1e-4f);
    EXPECT_NEAR(camera->size, 5 - 2 * k.halfway, 1e-4f);
    if (blends) {
      // Back to the first camera midway: the view goes on from where it stands, with no jump.
      const glm::vec2 midway = shown();
      to.SetEnabled(false);
      Step();
      EXPECT_NEAR(glm::distance(shown(), midway), 0, 1e-4f);
      EXPECT_EQ(brain->activeCamera(), &from);
      Run(k.time + 0.1f);
      EXPECT_FALSE(brain->isBlending());
      EXPECT_EQ(shown(), glm::vec2(0, 0));
    }
    world.DestroyImmediate(from.object());
    world.DestroyImmediate(to.object());
  }
}

TEST_F(RigTest, AVirtualCameraFollowsItsTargetAtItsOffsetWithDamping) {
  Object& hero = world.CreateObject("hero");
  VirtualCamera& v = Virtual("follow", 10, {50, 50});
  v.follow = &hero.transform();
  v.followOffset = {0, 1, -10};
  v.damping = {0.5f, 0};
  Step();  // the first follow snaps, wherever the camera stood
  EXPECT_EQ(shown(), glm::vec2(0, 1));
  hero.transform().SetPosition(glm::vec2(4, 2));
  Step();
  const float share = 1 - std::exp(-(1.0f / 60) / 0.5f);
  EXPECT_NEAR(shown().x, 4 * share, 1e-5f);  // damped
  EXPECT_FLOAT_EQ(shown().y, 3);             // no damping in y
  EXPECT_FLOAT_EQ(camera->transform().position().z, -10);
  v.SnapToTarget();
  EXPECT_FLOAT_EQ(v.transform().position().x, 4);
}

/// Whether a view of these half extents about `c` lies inside the polygon, checked apart from the confiner:
/// its corners inside, and no corner of the polygon inside it.
bool Fits(const std::vector<glm::vec2>& poly, glm::vec2 c, glm::vec2 half) {
  auto inside = [&poly](glm::vec2 p) {
    bool in = false;
    for (size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
      if ((poly[i].y > p.y) != (poly[j].y > p.y) &&
          p.x < (poly[j].x - poly[i].x) * (p.y - poly[i].y) / (poly[j].y - poly[i].y) + poly[i].x)
        in = !in;
    }
    return in;
  };
  const glm::vec2 shrink = half - 1e-3f;  // the confiner may land a hair outside
  for (float sx : {-1.0f, 1.0f}) {
    for (float sy : {-1.0f, 1.0f}) {
      if (!inside(c + glm::vec2(sx, sy) * shrink)) return false;
    }
  }
  for (glm::vec2 p : poly) {
    if (std::abs(p.x - c.x) < shrink.x && std::abs(p.y - c.y) < shrink.y) return false;
  }
  return true;
}

TEST_F(RigTest, TheConfinerKeepsTheWholeViewInsideAtEveryAspect) {
  const std::vector<glm::vec2> box = {{0, 0}, {40, 0}, {40, 20}, {0, 20}};
  const std::vector<glm::vec2> ell = {{0, 0}, {40, 0}, {40, 12}, {14, 12}, {14, 40}, {0, 40}};
  VirtualCamera& v = Virtual("confined", 10, {0, 0}, 5);
  auto& confiner = v.object().AddComponent<CameraConfiner>();
  auto viewAt = [&](glm::vec2 wanted) {
    v.transform().SetPosition(glm::vec3(wanted, -10));
    Step();
    return shown();
  };
  for (float aspect : {4.0f / 3, 16.0f / 9, 21.0f / 9}) {
    SCOPED_TRACE(testing::Message() << "aspect " << aspect);
    camera->SetAspect(aspect);
    v.lensSize = 5;
    const glm::vec2 half(5 * aspect, 5);
    confiner.points = box;
    // Corners and edges of a box: the view stops at the border; inside, it is left alone.
    const std::pair<glm::vec2, glm::vec2> boxCases[] = {
        {{-100, -100}, half},
        {{100, 100}, glm::vec2(40, 20) - half},
        {{20, -3}, {20, 5}},
        {{20, 10}, {20, 10}},
    };
    for (const auto& [wanted, expected] : boxCases) {
      const glm::vec2 got = viewAt(wanted);
      EXPECT_NEAR(got.x, expected.x, 1e-3f) << wanted.x << ", " << wanted.y;
      EXPECT_NEAR(got.y, expected.y, 1e-3f) << wanted.x << ", " << wanted.y;
    }
    // A view taller than the box centres on its height, and on its width too when it is wider; else it is
    // kept inside along the width.
    v.lensSize = 12;
    const glm::vec2 tall = viewAt({-100, 3});
    EXPECT_NEAR(tall.y, 10, 1e-3f);
    EXPECT_NEAR(tall.x, std::min(12 * aspect, 20.0f), 1e-3f);
    // A concave border: wherever the camera wants to be, the view ends up inside, and a view that fits
    // already is left where it is.
    v.lensSize = 5;
    confiner.points = ell;
    for (float x = -10; x <= 50; x += 3.7f) {
      for (float y = -10; y <= 50; y += 3.7f) {
        const glm::vec2 got = viewAt({x, y});
        ASSERT_TRUE(Fits(ell, got, half)) << "wanted " << x << ", " << y << " got " << got.x << ", " << got.y;
        if (Fits(ell, {x, y}, half + 2e-3f)) {
          EXPECT_NEAR(glm::distance(got, glm::vec2(x, y)), 0, 1e-3f) << x << ", " << y;
        }
      }
    }
    // In the notch of the L, the nearest place is below it, in the long arm.
    const glm::vec2 notch = viewAt({30, 25});
    EXPECT_NEAR(notch.x, std::min(30.0f, 40 - half.x), 1e-3f);
    EXPECT_NEAR(notch.y, 12 - 5, 1e-3f);
  }
}

class ImpulseTest : public RigTest {
 protected:
  ImpulseTest() {
    Virtual("still", 10, {0, 0});
    Step();
  }
  ImpulseSource& Source(ImpulseShape shape, float duration, glm::vec3 velocity) {
    auto& s = world.CreateObject("shaker").AddComponent<ImpulseSource>();
    s.definition.shape = shape;
    s.definition.duration = duration;
    s.defaultVelocity = velocity;
    return s;
  }
};

TEST_F(ImpulseTest, ImpulsesAreSummedIntoTheViewAndClearedAtOnce) {
  ImpulseSource& bump = Source(ImpulseShape::Bump, 0.5f, {0, -1, 0});
  ImpulseSource& rumble = Source(ImpulseShape::Rumble, 1, {0.5f, 0, 0});
  rumble.definition.decay = 0.2f;
  bump.GenerateImpulse();
  rumble.GenerateImpulseWithForce(2);
  Run(0.25f);
  const float t = 15.0f / 60;
  const glm::vec3 expected =
      bump.definition.Displacement(t, {0, -1, 0}) + rumble.definition.Displacement(t, {1, 0, 0});
  EXPECT_NEAR(shown().x, expected.x, 1e-5f);
  EXPECT_NEAR(shown().y, expected.y, 1e-5f);
  EXPECT_EQ(ImpulseManager::Current().count(), 2);
  brain->impulseGain = 0.5f;
  Step();
  const glm::vec3 half = 0.5f * ImpulseManager::Current().Sum();
  EXPECT_NEAR(shown().x, half.x, 1e-6f);
  ImpulseManager::Current().Clear();
  Step();
  EXPECT_EQ(shown(), glm::vec2(0, 0));
  EXPECT_EQ(ImpulseManager::Current().count(), 0);
  // Each ends by itself after its duration.
  bump.GenerateImpulse();
  Run(0.55f);
  EXPECT_EQ(ImpulseManager::Current().count(), 0);
  EXPECT_EQ(shown(), glm::vec2(0, 0));
}

TEST_F(ImpulseTest, AtTimeScaleZeroImpulsesHoldUnlessTheyIgnoreTheTimeScale) {
  for (bool ignore : {false, true}) {
    SCOPED_TRACE(ignore ? "ignoring the time scale" : "on game time");
    ImpulseManager::Current().ignoreTimeScale = ignore;
    Source(ImpulseShape::Explosion, 0.5f, {0.4f, 0.4f, 0}).GenerateImpulse();
    Run(0.1f);
    Time::SetTimeScale(0);
    const glm::vec2 before = shown();
    EXPECT_NE(before, glm::vec2(0, 0));
    Step();
    EXPECT_EQ(shown() != before, ignore);
    Run(0.5f);
    EXPECT_EQ(ImpulseManager::Current().count(), ignore ? 0 : 1);
    if (!ignore) {
      EXPECT_EQ(shown(), before);  // held mid-shake
    }
    Time::SetTimeScale(1);
    Run(0.5f);
    EXPECT_EQ(ImpulseManager::Current().count(), 0);
    EXPECT_EQ(shown(), glm::vec2(0, 0));
  }
}

}  // namespace
}  // namespace engine

// Shapes that Box2D would abort on or turn into NaN are dropped or mended, and a concave polygon is solid.

#include <cmath>

#include "engine/physics/physics_fixture.h"

namespace engine::test {
namespace {

// One collider set-up to try. The name becomes the suffix of the generated test's name, so it must
// be unique in the list and made of letters and digits.
struct BadShape {
  const char* name;
  std::function<void(Object&)> make;
};

class BadShapes : public PhysicsTest, public testing::WithParamInterface<BadShape> {};

// The body is added before the shape, so each shape is built with a body already there. No resting
// height is checked, because a shape may be mended or dropped; what remains must keep its numbers
// finite.
TEST_P(BadShapes, NoAbortAndNoNaN) {
  Ground();
  Object& o = world.CreateObject("thing");
  o.transform().SetPosition(glm::vec2(0, 2));
  o.AddComponent<Rigidbody>();
  GetParam().make(o);
  Box("faller", {0, 4}, {0.5f, 0.5f}, Holder::Dynamic);  // lands on whatever is left of it
  Run(1.5f);
  const glm::vec3 p = o.transform().position();
  EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y)) << p.x << ", " << p.y;
  EXPECT_TRUE(std::isfinite(o.transform().rotation()));
  for (Collider* c : o.GetComponents<Collider>()) {
    const Bounds b = c->bounds();
    EXPECT_TRUE(std::isfinite(b.center.x) && std::isfinite(b.extents.y));
  }
  // A miss passes, as a dropped shape leaves nothing to hit; a hit must give a finite point.
  const RaycastHit hit = Physics::Raycast({-5, p.y}, {1, 0});
  EXPECT_TRUE(!hit || std::isfinite(hit.point.x));
}

template <class T>
std::function<void(Object&)> Polygon(std::vector<glm::vec2> points) {
  // Captures the points by value, since the function runs after the braced list that filled them
  // is gone.
  return [points](Object& o) { o.AddComponent<T>().SetPoints(points); };
}

INSTANTIATE_TEST_SUITE_P(
    Physics, BadShapes,
    testing::Values(BadShape{"CollinearPolygon", Polygon<PolygonCollider>({{0, 0}, {1, 0}, {2, 0}})},
                    BadShape{"RepeatedPoints",
                             Polygon<PolygonCollider>({{0, 0}, {0, 0}, {0, 0}, {1e-4f, 0}})},
                    BadShape{"SelfCrossing", Polygon<PolygonCollider>({{0, 0}, {1, 1}, {1, 0}, {0, 1}})},
                    BadShape{"TooFewPoints", Polygon<PolygonCollider>({{0, 0}, {1, 1}})},
                    BadShape{"NaNPoint", Polygon<PolygonCollider>({{0, 0}, {1, 0}, {NAN, 1}})},
                    BadShape{"ManyPointsCircle",
                             [](Object& o) {
                               std::vector<glm::vec2> p;
                               // 40 steps of 0.157 radians make 6.28, a full turn, so the last
                               // point stops one step short of the first instead of repeating it.
                               // Box2D takes at most 8 vertices in one polygon, so this outline
                               // can't go in whole.
                               for (int i = 0; i < 40; ++i)
                                 p.push_back({std::cos(i * 0.157f), std::sin(i * 0.157f)});
                               o.AddComponent<PolygonCollider>().SetPoints(p);
                             }},
                    BadShape{"TinyBox",
                             [](Object& o) {
                               o.AddComponent<BoxCollider>().SetSize({1e-4f, 1e-4f});
                             }},
                    BadShape{"NegativeSize",
                             [](Object& o) {
                               o.AddComponent<BoxCollider>().SetSize({-1, -2});
                             }},
                    BadShape{"ZeroScale",
                             [](Object& o) {
                               o.AddComponent<BoxCollider>();
                               o.AddComponent<CircleCollider>();
                               // Scaled after the colliders are added, so the change has to reach
                               // components that began at full scale.
                               o.transform().SetLocalScale(glm::vec3(0, 0, 0));
                             }},
                    BadShape{"ZeroXScale",
                             [](Object& o) {
                               o.AddComponent<BoxCollider>();
                               o.transform().SetLocalScale(glm::vec3(0, 1, 1));
                             }},
                    BadShape{"NegativeScale",
                             [](Object& o) {
                               o.AddComponent<PolygonCollider>();
                               // Negating both axes amounts to a half turn, so the winding is
                               // kept; the z scale of 0 lies outside the plane.
                               o.transform().SetLocalScale(glm::vec3(-2, -1, 0));
                             }},
                    BadShape{"EdgeOfOnePoint", Polygon<EdgeCollider>({{0, 0}, {0, 0}})},
                    BadShape{"ZeroRadius", [](Object& o) { o.AddComponent<CircleCollider>().SetRadius(0); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsTest, ConcavePolygonIsSolidWhereItsOutlineIs) {
  // A U shape: a ball dropped into the middle comes to rest in the hollow, not on a hull over it.
  PolygonCollider& u = world.CreateObject("u").AddComponent<PolygonCollider>();
  u.SetPoints({{-2, 0}, {2, 0}, {2, 3}, {1, 3}, {1, 1}, {-1, 1}, {-1, 3}, {-2, 3}});
  Object& ball = world.CreateObject("ball");
  ball.transform().SetPosition(glm::vec2(0, 4));
  ball.AddComponent<Rigidbody>();
  ball.AddComponent<CircleCollider>().SetRadius(0.4f);
  Run(2);
  // The floor of the hollow is at y 1, so a ball of radius 0.4 rests at 1.4. On a convex hull,
  // whose top is at y 3, it would stop at 3.4.
  EXPECT_NEAR(ball.transform().position().y, 1.4f, 0.03f);
  EXPECT_TRUE(u.OverlapPoint({1.5f, 2}));
  EXPECT_FALSE(u.OverlapPoint({0, 2}));
}

}  // namespace
}  // namespace engine::test

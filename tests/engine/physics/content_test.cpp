// Physics components placed by content: fields, layer masks by name and contact filters as records, kept
// through a copy.

#include "engine/assets/content.h"
#include "app/components.h"
#include "engine/physics/physics_fixture.h"
#include "engine/scene/layers.h"
#include "engine/templates/library.h"

namespace engine::test {
namespace {

/// A hero-like sensor whose filter and mask come from content.
class Feet : public Component {
 public:
  ContactFilter ground;
  LayerMask walls;
  FIELDS(ground, walls)
};

TEST_F(PhysicsTest, TemplatesSetBodiesCollidersMasksAndFilters) {
  app::RegisterComponents();
  static bool registered = [] {
    Registry& registry = Registry::Get();
    REGISTER(Feet);
    return true;
  }();
  (void)registered;
  Layers::Define({"ground", "player", "wall"});
  Content content;
  content.Put("templates/hero.yaml", R"(
name: hero
layer: player
Rigidbody: {gravityScale: 5, freezeRotation: true, mass: 2}
BoxCollider: {size: [0.9, 1.2], offset: [0, 1.1], material: {friction: 0}}
Feet: {ground: {useLayerMask: true, layerMask: [ground, wall]}, walls: wall}
children:
  - {name: feet, CircleCollider: {radius: 0.45, offset: [0, 0.45]}}
  - name: magnet
    tag: magnet
    CircleCollider: {isTrigger: true, radius: 3}
)");
  content.Put("templates/floor.yaml", "name: floor\nlayer: ground\nBoxCollider: {size: [20, 1]}\n");
  TemplateLibrary library(world, content);
  ASSERT_NE(library.Get("hero"), nullptr);
  Object& floor = world.Instantiate(*library.Get("floor"), glm::vec3(0, -0.5f, 0));
  Object& hero = world.Instantiate(*library.Get("hero"), glm::vec3(0, 1, 0));

  Rigidbody& rb = *hero.GetComponent<Rigidbody>();
  EXPECT_EQ(rb.gravityScale, 5);
  EXPECT_EQ(rb.mass, 2);
  const Feet& feet = *hero.GetComponent<Feet>();
  EXPECT_EQ(feet.ground.layerMask, LayerMask::Of({"ground", "wall"}));
  EXPECT_EQ(feet.walls, LayerMask::Of({"wall"}));
  // The child colliders join the hero's body and keep their own object, tag and offset.
  CircleCollider& magnet = *hero.transform().Find("magnet")->object().GetComponent<CircleCollider>();
  EXPECT_EQ(magnet.attachedRigidbody(), &rb);
  EXPECT_EQ(magnet.object().tag(), "magnet");
  CircleCollider& sole = *hero.transform().Find("feet")->object().GetComponent<CircleCollider>();
  EXPECT_EQ(sole.offset().y, 0.45f);
  EXPECT_EQ(rb.attachedColliders().size(), 3u);

  Run(1);
  EXPECT_NEAR(hero.transform().position().y, 0, 0.02f);
  EXPECT_TRUE(sole.IsTouching(*floor.GetComponent<BoxCollider>()));
  EXPECT_FALSE(sole.Overlap(feet.ground).empty());
  EXPECT_TRUE(sole.Overlap(ContactFilter::ForLayers(feet.walls)).empty());
}

}  // namespace
}  // namespace engine::test

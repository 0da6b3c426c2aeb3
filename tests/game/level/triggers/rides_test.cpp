// The cart and the balance scale with the real hero on them.

#include "game/level/triggers/rides.h"

#include <gtest/gtest.h>

#include "game/player/combat/combat_fixture.h"

namespace game {
namespace {

// Puts the hero or plain weights on a ride by setting positions, lets time run, and compares how
// far the ride moved with its speed times the time. The cart answers to held direction keys while
// the hero is aboard. The scale answers to the number of colliders on each floor, and its two
// floors move by equal and opposite amounts.
class RideTest : public CombatTest {};

TEST_F(RideTest, TheHeroDrivesTheCartAlongItsRailBetweenItsEndsWhileHeHoldsADirection) {
  engine::Object& o = Spawn("rides/cart", {-9, 0.5f});
  ObjectCar& cart = *o.GetComponent<ObjectCar>();
  EXPECT_FLOAT_EQ(cart.m_speed, 9);  // the hero's run: he keeps up with it
  EXPECT_FLOAT_EQ(cart.TravelLength(), 10);
  engine::Transform& truckle = cart.m_truckle->transform();
  const float start = truckle.position().x;
  hero->transform().SetPosition(glm::vec2(-9, 1.3f));
  Run(0.3f);
  Hold("left");  // at the start already
  Run(0.1f);
  // The cart stands at the near end of its rail, so driving left must not move it at all.
  EXPECT_FLOAT_EQ(truckle.position().x, start);
  Release("left");
  Hold("right");
  Run(0.5f);
  // Half a second at 9 units a second is 4.5 units; the slack of 0.25 is about 0.03 s of travel.
  EXPECT_NEAR(truckle.position().x, start + 4.5f, 0.25f);
  // In all 1.2 s of driving would cover 10.8 units, more than the rail's 10, so stopping exactly
  // at 10 shows that the end holds the cart.
  Run(0.7f);
  EXPECT_NEAR(truckle.position().x, start + 10, 1e-4f);  // held at the far end
  EXPECT_GT(HeroPosition().y, 1);                        // still aboard
  Release("right");
  Run(0.1f);
  EXPECT_FALSE(cart.driving());

  Hold("left");
  Run(0.2f);
  EXPECT_TRUE(cart.driving());
  hero->transform().SetPosition(glm::vec2(4, 0));  // out of the cart, the key still held
  Run(0.05f);
  // Read after a short run, so the cart has had time to notice that the hero is gone; from here on
  // it must stand still though the key is still down.
  const float left = truckle.position().x;
  EXPECT_FALSE(cart.driving());
  Run(0.3f);
  EXPECT_FLOAT_EQ(truckle.position().x, left);
}

TEST_F(RideTest, TheScaleSinksTheHerosFloorUntilTheOtherIsAtItsTopAndBringsBothBackWhenHeLeaves) {
  engine::Object& o = Spawn("rides/scale", {0, 7});
  ObjectIslandScale& scale = *o.GetComponent<ObjectIslandScale>();
  engine::Transform& left = scale.m_leftFloor->transform();
  engine::Transform& right = scale.m_rightFloor->transform();
  hero->transform().SetPosition(glm::vec2(-3, 4.2f));
  ASSERT_TRUE(RunUntil([&] { return scale.m_leftFloor->childCount > 0; }, 1));
  EXPECT_EQ(scale.m_leftFloor->childCount, 1);  // the feet cross the line, the body does not
  const float l0 = left.localPosition().y, r0 = right.localPosition().y;
  const float pulley0 = scale.m_leftCircle->localRotation();
  Run(1);
  // One collider sinks its floor by half a unit in the first second and lifts the other by as
  // much, while the pulley turns 50 degrees.
  EXPECT_NEAR(left.localPosition().y, l0 - 0.5f, 0.03f);
  EXPECT_NEAR(right.localPosition().y, r0 + 0.5f, 0.03f);
  EXPECT_NEAR(scale.m_leftCircle->localRotation() - pulley0, 50, 1.5f);
  // The floors start at -3. The right one needs 2.5 units to reach -0.5, which is 5 s at half a
  // unit a second, so 6 s in all is enough; the left one has then sunk by the same 2.5 to -5.5.
  Run(5);
  EXPECT_NEAR(right.localPosition().y, -0.5f, 0.02f);  // the lighter floor at its top
  EXPECT_NEAR(left.localPosition().y, -5.5f, 0.05f);

  hero->transform().SetPosition(glm::vec2(10, 0));
  Run(1);
  EXPECT_NEAR(left.localPosition().y, -5.3f, 0.03f);  // back at a fifth of a unit a second
  // The whole way back is 2.5 units at 0.2 a second, or 12.5 s, and 15 s have passed by the end of
  // this run.
  Run(14);
  EXPECT_NEAR(left.localPosition().y, -3, 0.01f);
  EXPECT_NEAR(right.localPosition().y, -3, 0.01f);
}

TEST_F(RideTest, EqualWeightsKeepTheScaleLevelAndABodyOfTwoCollidersWeighsTwo) {
  engine::Object& o = Spawn("rides/scale", {0, 7});
  ObjectIslandScale& scale = *o.GetComponent<ObjectIslandScale>();
  // Makes a kinematic body without a collider of its own and hangs the given number of trigger
  // boxes under it, half a unit apart, so that body count and collider count can differ.
  auto weight = [&](const char* name, float x, int colliders) {
    engine::Object& w = world.CreateObject(name, &level->transform());
    w.transform().SetPosition(glm::vec2(x, 4.1f));
    w.AddComponent<engine::Rigidbody>().bodyType = engine::BodyType::Kinematic;
    w.SetLayer(engine::Layers::Find("pickup"));
    for (int i = 0; i < colliders; ++i) {
      engine::Object& part = world.CreateObject("part", &w.transform());
      part.transform().SetLocalPosition(glm::vec2(0.5f * static_cast<float>(i), 0));
      part.SetLayer(w.layer());
      auto& box = part.AddComponent<engine::BoxCollider>();
      box.SetSize({0.3f, 0.4f});
      box.SetTrigger(true);
    }
  };
  weight("a", -3.5f, 1);
  weight("b", -2.5f, 1);
  weight("c", 3, 2);
  Run(1);
  EXPECT_EQ(scale.m_leftFloor->childCount, 2);
  // One body with two boxes counts the same as the two single-box bodies on the left, so the
  // floors stay at -3.
  EXPECT_EQ(scale.m_rightFloor->childCount, 2);
  EXPECT_EQ(scale.weightRate(), 0);
  EXPECT_NEAR(scale.m_leftFloor->transform().localPosition().y, -3, 1e-4f);
}

}  // namespace
}  // namespace game

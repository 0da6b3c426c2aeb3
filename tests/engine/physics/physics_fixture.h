#pragma once
// Small scenes for the physics tests: boxes with or without bodies, and a component that writes down every
// contact it hears.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/physics/physics_components.h"
#include "engine/scene/world.h"
#include "support/world_fixture.h"

namespace engine::test {

/// Writes "enter a", "stay a", "exit a" for each trigger (t-) or collision (c-) call, naming the other side.
class ContactLog : public Component {
 public:
  std::vector<std::string> lines;
  std::vector<Collision> collisions;  // enters, as heard
  std::function<void(const std::string&, Collider&)> onEvent;

  int Count(const std::string& line) const {
    return static_cast<int>(std::count(lines.begin(), lines.end(), line));
  }

 protected:
  void Add(const std::string& what, Collider& other) {
    lines.push_back(what + " " + other.object().name());
    if (onEvent) onEvent(what, other);
  }
  void OnTriggerEnter(Collider& o) override { Add("t-enter", o); }
  void OnTriggerStay(Collider& o) override { Add("t-stay", o); }
  void OnTriggerExit(Collider& o) override { Add("t-exit", o); }
  void OnCollisionEnter(const Collision& c) override {
    collisions.push_back(c);
    Add("c-enter", *c.otherCollider);
  }
  void OnCollisionStay(const Collision& c) override { Add("c-stay", *c.otherCollider); }
  void OnCollisionExit(const Collision& c) override { Add("c-exit", *c.otherCollider); }
};

enum class Holder { None, Static, Kinematic, Dynamic };

class PhysicsTest : public WorldTest {
 protected:
  void TearDown() override { Physics::ResetLayerCollisions(); }

  /// A box collider on a new object, with a body of the given kind (or none).
  BoxCollider& Box(const std::string& name, glm::vec2 at, glm::vec2 size, Holder holder = Holder::None,
                   Transform* parent = nullptr) {
    Object& o = world.CreateObject(name, parent);
    o.transform().SetPosition(at);
    if (holder != Holder::None) {
      Rigidbody& rb = o.AddComponent<Rigidbody>();
      rb.bodyType = holder == Holder::Dynamic     ? BodyType::Dynamic
                    : holder == Holder::Kinematic ? BodyType::Kinematic
                                                  : BodyType::Static;
    }
    BoxCollider& box = o.AddComponent<BoxCollider>();
    box.SetSize(size);
    return box;
  }
  /// Ground whose top is at height `top`.
  BoxCollider& Ground(float top = 0, float width = 40) { return Box("ground", {0, top - 0.5f}, {width, 1}); }
  static Rigidbody& Body(Component& c) { return *c.object().GetComponent<Rigidbody>(); }
  static ContactLog& Log(Component& c) { return c.object().AddComponent<ContactLog>(); }
};

}  // namespace engine::test

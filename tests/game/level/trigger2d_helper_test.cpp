// The contact relay: which contacts reach which receivers, and with what.

#include "game/core/util/trigger2d_helper.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/scene/layers.h"
#include "game/level/level_fixture.h"

namespace game {
namespace {

/// Records what the relay sent it.
class RelayReceiver : public engine::Component {
 public:
  METHODS(OnEnter, OnData, OnNothing)
  void OnEnter(engine::Ref<engine::Collider> other) { calls.push_back("enter " + other->object().name()); }
  void OnData(CollisionData data) {
    // Sender first, then the collider's object: "data right hero" means that the relay named right
    // was touched by the hero.
    calls.push_back("data " + data.sender->name() + " " + data.collider->object().name());
  }
  void OnNothing() { calls.push_back("nothing"); }
  std::vector<std::string> calls;
};

class RelayTest : public LevelTest {
 protected:
  void SetUp() override {
    LevelTest::SetUp();
    // The registry outlives a single test, so the flag keeps the later SetUp calls from
    // registering the type again.
    static bool registered = false;
    if (!registered) {
      engine::Registry& registry = engine::Registry::Get();
      REGISTER(RelayReceiver);
      registered = true;
    }
  }
  RelayReceiver& Receiver(std::string name) {
    return world.CreateObject(std::move(name)).AddComponent<RelayReceiver>();
  }
  /// A trigger child with a relay, under a parent object.
  Trigger2DHelper& Relay(std::string name) {
    engine::Object& o = Pickup(std::move(name), {0, 0}, 0.5f);
    return o.AddComponent<Trigger2DHelper>();
  }
};

// Both relays sit at the origin, so each visitor touches both at once and only the mask can make
// their records differ. The relay named open keeps its default mask and passes on the monster and
// the hero alike.
TEST_F(RelayTest, TheMaskChoosesTheLayersAndEveryHandlerIsCalledInOrder) {
  RelayReceiver& a = Receiver("a");
  RelayReceiver& b = Receiver("b");
  RelayReceiver& c = Receiver("c");
  Trigger2DHelper& open = Relay("open");
  // An entry holds a sender, the receiving object and the name of the method to call. With a null
  // sender the method gets the bare collider, and one without parameters, such as OnNothing, can
  // be bound as well.
  open.m_onTriggerEnter2D = {{nullptr, &a.object(), "OnEnter"}, {nullptr, &b.object(), "OnNothing"}};
  Trigger2DHelper& heroOnly = Relay("hero-only");
  heroOnly.m_layerMask = engine::LayerMask::Of({"player"});
  heroOnly.m_onTriggerEnter2D = {{nullptr, &c.object(), "OnEnter"}};

  engine::Object& monster = Box("monster", "monster", {5, 0});
  // The mask looks at layers, so the layer is set apart from the name and tag given to the box.
  monster.SetLayer(engine::Layers::Find("monster"));
  engine::Object& hero = Hero({-5, 0});
  hero.SetLayer(engine::Layers::Find("player"));
  Run(0.05f);
  Move(monster, {0, 0});
  Run(0.05f);
  Move(hero, {0, 0});
  Run(0.05f);
  EXPECT_EQ(a.calls, (std::vector<std::string>{"enter monster", "enter hero"}));
  EXPECT_EQ(b.calls, (std::vector<std::string>{"nothing", "nothing"}));
  EXPECT_EQ(c.calls, (std::vector<std::string>{"enter hero"}));  // the monster is on another layer
}

TEST_F(RelayTest, ASenderWrapsTheContactSoThatOneReceiverTellsItsRelaysApart) {
  RelayReceiver& burst = Receiver("burst");
  for (const char* name : {"left", "right"}) {
    Trigger2DHelper& piece = Relay(name);
    piece.transform().SetPosition(glm::vec2(name[0] == 'l' ? -3 : 3, 0));
    // With a sender set, the receiver gets a CollisionData holding that sender and the collider,
    // which is how burst can tell left from right.
    piece.m_onTriggerEnter2D = {{&piece.object(), &burst.object(), "OnData"}};
    // The exit is bound to OnEnter with no sender, so an "enter hero" in the record below stands
    // for the hero leaving a piece.
    piece.m_onTriggerExit2D = {{nullptr, &burst.object(), "OnEnter"}};
  }
  engine::Object& hero = Hero({0, 5});
  Run(0.05f);
  Move(hero, {3, 0});
  Run(0.05f);
  // One move leaves the right piece and enters the left one. The exit is recorded before the
  // entry, and the hero stays in the left piece, so no second exit follows.
  Move(hero, {-3, 0});
  Run(0.05f);
  EXPECT_EQ(burst.calls, (std::vector<std::string>{"data right hero", "enter hero", "data left hero"}));
}

}  // namespace
}  // namespace game

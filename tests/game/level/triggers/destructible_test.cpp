// The heart family's destructible on its shipped template: the bar's widths, the hit animation and the death.

#include "game/level/triggers/destructible.h"

#include <gtest/gtest.h>

#include "game/player/combat/combat_fixture.h"

namespace game {
namespace {

class DestructibleTest : public CombatTest {
 protected:
  ObjectBase& Urn(int health) {
    // Written to the template before the spawn, so the new urn starts with this health. The change
    // stays on the template, and each call sets it anew.
    library->Get("destructibles/urn")->GetComponent<ObjectBase>()->health = health;
    return *Spawn("destructibles/urn", {3, 0.5f}).GetComponent<ObjectBase>();
  }
  // A disabled bar counts as width 0, because an emptied bar may be switched off and keep its last
  // draw size.
  static float Width(const engine::SpriteRenderer& bar) { return bar.enabled() ? bar.drawSize().x : 0; }
  static std::string Playing(const ObjectBase& o) { return o.spine->state().GetCurrent(0)->name(); }
};

// The full bar is 0.78125 wide, so with 4 hit points each hit takes 0.1953125 off it. The front
// bar changes at once; the white one still waits 0.25 s after the hit and has caught up by 0.55 s.
TEST_F(DestructibleTest, EachHitNarrowsTheBarAndTheTrailingBarFollowsLater) {
  ObjectBase& urn = Urn(4);
  const engine::SpriteRenderer& front = *urn.healthProgress;
  const engine::SpriteRenderer& white = *front.object()
                                             .parent()
                                             ->transform()
                                             .Find("hp-progress-white")
                                             ->object()
                                             .GetComponent<engine::SpriteRenderer>();
  Frames(1);
  EXPECT_FLOAT_EQ(Width(front), 0.78125f);
  for (float expected : {0.5859375f, 0.390625f, 0.1953125f}) {
    const float before = Width(white);
    urn.Hurt(1);
    EXPECT_FLOAT_EQ(Width(front), expected);
    Run(0.25f);
    EXPECT_FLOAT_EQ(Width(white), before);  // still waiting
    Run(0.3f);
    EXPECT_FLOAT_EQ(Width(white), expected);
  }
}

TEST_F(DestructibleTest, HitsResumeTheAnimationBeforeTheFirstHitAndAnOverkillEmptiesTheBarOnce) {
  ObjectBase& urn = Urn(3);
  int deaths = 0;
  GameController::monsterDeadEvent.Add([&](engine::Ref<engine::Object>) { ++deaths; });
  Frames(1);
  EXPECT_EQ(Playing(urn), "idle");
  urn.Hurt(1);
  EXPECT_EQ(Playing(urn), "hit");
  Run(0.1f);
  // The current animation is now "hit" itself, so it must not be taken as the one to resume. The
  // restart also keeps "hit" playing 0.3 s after the first blow.
  urn.Hurt(1);  // during the hit: restarted
  Run(0.2f);
  EXPECT_EQ(Playing(urn), "hit");
  Run(0.2f);
  EXPECT_EQ(Playing(urn), "idle");

  urn.Hurt(5);
  EXPECT_TRUE(urn.isDead());
  EXPECT_EQ(deaths, 1);
  EXPECT_EQ(Width(*urn.healthProgress), 0);
  urn.Hurt(1);  // nothing more
  // One hit point was left, so 1 - 5 = -4; the blow after death is not subtracted.
  EXPECT_EQ(urn.currentHp(), -4);
  EXPECT_EQ(deaths, 1);
  Run(0.6f);
  EXPECT_FALSE(urn.healthProgress->object().parent()->activeSelf());  // the bar hides once the trail ends
  EXPECT_FALSE(urn.Transform());
}

}  // namespace
}  // namespace game

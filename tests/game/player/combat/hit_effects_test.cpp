// The hit flash on a renderer's fill, and the looping camera shake, stepped by hand.

#include <gtest/gtest.h>

#include "engine/render/renderers.h"
#include "engine/scene/time.h"
#include "game/core/util/continuous_impulse.h"
#include "game/player/combat/hurt_flash_effect.h"
#include "support/world_fixture.h"

namespace game {
namespace {

// Steps the hurt flash and the looping shake in small amounts of time and reads the renderer's
// fill and the number of live impulses. Each Flashing call makes a new object and points the
// shared renderer at it, so that pointer always belongs to the latest flash.
class HitEffectsTest : public WorldTest {
 protected:
  HurtFlashEffect& Flashing() {
    engine::Object& o = world.CreateObject("skeleton");
    renderer = &o.AddComponent<engine::SpriteRenderer>();
    return o.AddComponent<HurtFlashEffect>();
  }
  engine::SpriteRenderer* renderer = nullptr;
};

TEST_F(HitEffectsTest, AFlashBurstTurnsTheFillOnAndOffItsCountOfTimes) {
  // A count of zero gives no flash at all, while a negative one falls back to the default count.
  for (int count : {3, 0, -1}) {
    HurtFlashEffect& flash = Flashing();
    flash.flashCount = count;
    flash.interval = 0.05f;
    int ons = 0;
    bool was = false;
    flash.Flash();
    for (int i = 0; i < 60; ++i) {
      const bool on = renderer->fill > 0.5f;
      // Flashes are counted by their rising edge. The fill is read before each step, so one that
      // Flash turns on at once is counted too.
      if (on && !was) ++ons;
      was = on;
      Step(0.01f);
    }
    EXPECT_EQ(ons, count < 0 ? HurtFlashEffect::DefaultFlashCount : count) << count;
    EXPECT_EQ(renderer->fill, 0) << count;
  }
}

TEST_F(HitEffectsTest, ASecondFadeStartsAgainFromFull) {
  HurtFlashEffect& flash = Flashing();
  flash.fadeTime = 1;
  flash.Fade(0);
  EXPECT_EQ(renderer->fill, 1);
  Run(0.5f);
  EXPECT_NEAR(renderer->fill, 0.5f, 0.05f);
  flash.Fade(0);
  // The second call does not continue from the half-faded value but sets the fill back to full.
  EXPECT_EQ(renderer->fill, 1);
  Run(1.2f);
  EXPECT_LT(renderer->fill, 0.05f);  // the last positive share stays
}

TEST_F(HitEffectsTest, TheShakeRepeatsItsImpulseUntilItsTimeAndStopsAtOnce) {
  auto& shake = world.CreateObject("camera").AddComponent<ContinuousImpulse>();
  shake.m_impulseDefinition.attack = 0.1f;
  shake.m_impulseDefinition.decay = 0.5f;  // each impulse sustains for its duration less 0.6 s
  auto& impulses = engine::ImpulseManager::Current();
  shake.Active(true, 0.8f);
  Step();
  EXPECT_EQ(impulses.count(), 1);
  Run(0.35f);
  // The sustain is 0.8 - 0.1 - 0.5 = 0.2 s, so the second impulse comes at 0.3 s while the first
  // is still decaying, and both count.
  EXPECT_EQ(impulses.count(), 2);  // again after attack and sustain (0.3 s)
  shake.Active(true, 3);
  Run(1);
  // Two of the three seconds are still to run, so only this call can end the loop.
  shake.Active(false, 0);
  const int before = impulses.count();
  Run(3);
  EXPECT_FALSE(shake.m_active);
  EXPECT_LE(impulses.count(), before);  // none raised since
}

}  // namespace
}  // namespace game

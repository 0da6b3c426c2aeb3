// Spike strips, falling spikes and thorn rows against the real hero and monsters.

#include <gtest/gtest.h>

#include "engine/physics/effectors.h"
#include "engine/scene/layers.h"
#include "game/level/hazards/hazard_fixture.h"
#include "game/level/hazards/spikes.h"
#include "game/player/combat/deal_damage.h"

namespace game {
namespace {

// Spawns hazard templates near the hero and checks what touching them costs him or a monster, and
// what becomes of the hazard. A test steps a frame or two after spawning so the hazard is set up,
// teleports the hero, then steps again so the contact is handled. Hit points are read before that
// move, since the expected damage is a difference. A spike that must vanish is watched through a
// Ref, which turns false once the object is destroyed.
class SpikesTest : public HazardTest {};

TEST_F(SpikesTest, AStripHitsTheHeroAndLetsHimBeWhileHeIsImmune) {
  engine::Object& strip = Spawn("hazards/spikes", {3, 0.5f});
  auto& push = *strip.transform().Find("left")->object().GetComponent<engine::AreaEffector>();
  const int player = engine::Layers::Find("player");
  Frames(2);
  const int hp = HeroHp();
  PlaceHero({2, 0});
  Frames(2);
  EXPECT_EQ(HeroHp(), hp - 20);
  // While he is immune his layer is out of the effector's mask, so the strip does not act on him.
  // It has to come back when the immunity ends, or the strip would ignore him from then on.
  EXPECT_FALSE(push.colliderMask.Contains(player));
  ASSERT_TRUE(RunUntil([] { return !STGameModel::immunity; }, 4));
  EXPECT_TRUE(push.colliderMask.Contains(player));
}

TEST_F(SpikesTest, TheLayoutSizesTheStripAndAnOlderInstantStripTakesEveryHeart) {
  engine::Object& strip = Spawn("hazards/spikes-heart", {3, 0.5f});
  auto& flax = *strip.GetComponent<ObjectFlax>();
  flax.m_width = 6;
  flax.m_instantKill = true;
  // The fields were changed after spawning, so the new width must be laid out by hand. A width of
  // 6 makes two halves of 3, with the right one centred at 6 / 4 = 1.5.
  flax.ResizeWidth();
  EXPECT_FLOAT_EQ(flax.m_left->size().x, 3);
  EXPECT_FLOAT_EQ(flax.m_right->transform().localPosition().x, 1.5f);
  EXPECT_FLOAT_EQ(flax.m_item->size.x, 6);
  Frames(1);
  PlaceHero({2, 0});
  Frames(2);
  EXPECT_LE(Hearts(), 0);
}

TEST_F(SpikesTest, AFallingSpikeDropsAfterItsDelayThroughACoinAndShattersHarmlesslyOnTheGround) {
  Spawn("pickups/coin", {6, 1});
  engine::Object& spike = Spawn("hazards/falling-spike", {6, 6});
  engine::Ref<engine::Object> alive = &spike;
  auto& fall = *spike.GetComponent<STObjectFlaxFall>();
  Frames(2);
  EXPECT_NEAR(fall.m_bodyBox->size().y, 6, 0.01f);  // down to the ground
  const int hp = HeroHp();
  PlaceHero({5.5f, 0});
  Frames(2);
  // Two frames of contact are enough to set it off. Leaving does not cancel the fall, and it keeps
  // him clear of the landing, so his hit points must not change.
  PlaceHero({0, 0});
  EXPECT_TRUE(fall.IsFall());
  Run(0.4f);
  EXPECT_NEAR(spike.transform().position().y, 6, 0.01f);  // it shivers first
  ASSERT_TRUE(RunUntil([&] { return !alive; }, 3));
  EXPECT_EQ(HeroHp(), hp);
  EXPECT_EQ(world.FindComponents<STObjectFlaxFall>().size(), 0u);
}

TEST_F(SpikesTest, AFallingSpikeHitsWhatItLandsOn) {
  STObjectInteractive& monster = AddTarget(-6, true);
  engine::Object& onMonster = Spawn("hazards/falling-spike", {-6, 5});
  onMonster.GetComponent<STObjectFlaxFall>()->m_timeDelay = 0;
  engine::Object& onHero = Spawn("hazards/falling-spike", {0, 5});
  onHero.GetComponent<STObjectFlaxFall>()->m_timeDelay = 0;
  const int hp = HeroHp();
  Frames(2);
  PlaceHero({-6, 0});  // under the first: it drops on the monster
  Frames(2);
  PlaceHero({0, 0});
  ASSERT_TRUE(RunUntil([&] { return monster.currentHP() < 1000; }, 2));
  EXPECT_FLOAT_EQ(monster.currentHP(), 990);
  ASSERT_TRUE(RunUntil([] { return HeroHp() < STGameModel::maxHp(); }, 2));
  EXPECT_EQ(HeroHp(), hp - 20);
}

TEST_F(SpikesTest, AnOlderFallingSpikeShattersOnTheFirstThingItTouches) {
  engine::Object& coin = Spawn("pickups/coin", {6, 2});
  engine::Object& spike = Spawn("hazards/falling-spike-heart", {6, 6});
  engine::Ref<engine::Object> alive = &spike;
  Frames(2);
  PlaceHero({6, 0});
  Frames(2);
  PlaceHero({0, 0});
  float lastY = 6;
  ASSERT_TRUE(RunUntil(
      [&] {
        // The height is sampled while the spike still exists, so lastY keeps the last height seen
        // before it shattered.
        if (alive) lastY = alive->transform().position().y;
        return !alive;
      },
      3));
  EXPECT_GT(lastY, 0);  // it shattered on the coin, above the ground
  EXPECT_EQ(Hearts(), 3);
  (void)coin;
}

TEST_F(SpikesTest, ThornsHurtByTouchUntilBrokenAndThenRestAsStumps) {
  engine::Object& row = Spawn("hazards/thorns", {2, 0.5f});
  auto& thorns = *row.GetComponent<ObjectThorn>();
  ASSERT_EQ(thorns.thorns.size(), 3u);
  EXPECT_FLOAT_EQ(thorns.thorns[2]->transform().localPosition().x, 2);
  auto& first = *thorns.thorns[0]->GetComponent<ObjectThornChild>();
  Frames(2);
  const int damage = thorns.thorns[0]->GetComponent<STObjectDealDamage>()->m_damage;
  int hp = HeroHp();
  PlaceHero({2, 0});
  Frames(2);
  EXPECT_EQ(HeroHp(), hp - damage);

  // The immunity from the first touch must run out before he returns. Otherwise the unchanged hit
  // points at the end would prove nothing about the broken thorn.
  PlaceHero({-6, 0});
  ASSERT_TRUE(RunUntil([] { return !STGameModel::immunity; }, 4));
  Hit(first.object(), 1000);
  Run(1);
  ASSERT_NE(first.spine->state().GetCurrent(0), nullptr);
  EXPECT_EQ(first.spine->state().GetCurrent(0)->name(), ObjectThornChild::ANIM_BROKEN);
  hp = HeroHp();
  PlaceHero({2, 0});
  Frames(3);
  EXPECT_EQ(HeroHp(), hp);
}

}  // namespace
}  // namespace game

// The damageable base on the real bone pig and on plain targets: hit points and the bar, the death with its
// effect, report and drops, the knockback's side, the hit reaction, and damage numbers.

#include <gtest/gtest.h>

#include "engine/render/effects.h"
#include "game/core/config/remote_config.h"
#include "game/core/events/game_controller.h"
#include "game/monsters/bone_pig.h"
#include "game/player/combat/combat_fixture.h"
#include "game/player/combat/monster.h"

namespace game {
namespace {

// Sends hits to a real bone pig, which has a health bar and reports its death, and to bare
// targets, which have neither a bar nor a monster's behaviour. Most hits go through the fixture's
// Hit, with the hero or a trap as attacker; where the attacker must already be gone, the message
// is built by hand. The tests then read hit points, velocities, animations and the objects left in
// the level. A target without a bar does not go through the full death, and several tests depend
// on that difference.
class InteractiveTest : public CombatTest {
 protected:
  /// A pig far from the hero, where it only patrols.
  STMonsterBonePig& Pig() { return *Spawn("monsters/bone-pig", {-14, 0}).GetComponent<STMonsterBonePig>(); }
  // A switched-off bar counts as having no width, whatever size its renderer still holds.
  static float Width(const engine::Ref<engine::SpriteRenderer>& bar) {
    return bar->enabled() ? bar->drawSize().x : 0;
  }
  /// A damageable object with a body and no bar, gravity off: boxes, levers.
  STObjectInteractive& Target(glm::vec2 at, engine::BodyType type = engine::BodyType::Dynamic) {
    engine::Object& o = world.CreateObject("target", &level->transform());
    o.transform().SetPosition(at);
    auto& body = o.AddComponent<engine::Rigidbody>();
    // Without gravity the velocity read after a hit is the knockback alone.
    body.gravityScale = 0;
    body.bodyType = type;
    auto& target = o.AddComponent<STObjectInteractive>();
    target.knockbackStrength = 2;
    return target;
  }
};

TEST_F(InteractiveTest, AHitTakesHitPointsAndTheWhiteBarFollowsThenTheBarHides) {
  STMonsterBonePig& pig = Pig();
  Frames(1);
  const float max = pig.maxHP;
  engine::Object& group = *pig.healthProgress->object().parent();
  engine::Ref<engine::SpriteRenderer> white =
      group.transform().Find("hp-progress-white")->object().GetComponent<engine::SpriteRenderer>();
  // The bar's group stays hidden until the first hit.
  EXPECT_FALSE(group.activeSelf());
  EXPECT_FLOAT_EQ(Width(pig.healthProgress), STObjectInteractive::MAX_WIDTH_PROGRESS);

  Hit(pig.object(), 15);
  EXPECT_FLOAT_EQ(pig.currentHP(), max - 15);
  EXPECT_TRUE(group.activeSelf());
  // With a maximum of 60, a hit of 15 leaves 45, so the bar shows three quarters of its full
  // width. The front bar has this width at once, the white one only after its wait and slide.
  const float shown = STObjectInteractive::MAX_WIDTH_PROGRESS * (max - 15) / max;
  EXPECT_FLOAT_EQ(Width(pig.healthProgress), shown);
  Run(0.25f);
  EXPECT_FLOAT_EQ(Width(white), STObjectInteractive::MAX_WIDTH_PROGRESS);  // it waits 0.3 s
  Run(0.35f);
  EXPECT_NEAR(Width(white), shown, 1e-4f);
  Run(1);
  EXPECT_FALSE(group.activeSelf());
}

TEST_F(InteractiveTest, TheKillingHitReportsShakesDropsAndTheDeathLeavesItsEffect) {
  STMonsterBonePig& pig = Pig();
  engine::Object& drop = world.CreateTemplate("drop");
  // With gravity off, the upward speed of 13 is still exact when it is read.
  drop.AddComponent<engine::Rigidbody>().gravityScale = 0;
  drop.AddComponent<engine::CircleCollider>().SetTrigger(true);
  // Each entry of the list gives one drop, so the same template listed twice gives two.
  pig.deadDropItems = {&drop, &drop};
  int shakes = 0, reports = 0;
  GameController::shakeCameraEvent.Add([&] { ++shakes; });
  GameController::monsterDeadEvent.Add([&](engine::Ref<engine::Object> who) {
    EXPECT_EQ(who.get(), &pig.object());
    ++reports;
  });
  Frames(1);

  Hit(pig.object(), static_cast<int>(pig.maxHP) + 5);
  EXPECT_TRUE(pig.isDead());
  // The hit is 5 more than the pig has, yet the value stops at 0. A target without a bar does go
  // below zero.
  EXPECT_EQ(pig.currentHP(), 0);  // never below
  EXPECT_EQ(shakes, 1);
  EXPECT_EQ(reports, 1);
  int drops = 0;
  for (const auto& child : level->children()) {
    if (child->name() != "drop") continue;
    ++drops;
    const glm::vec2 v = child->GetComponent<engine::Rigidbody>()->velocity();
    EXPECT_GE(v.x, -8);
    EXPECT_LE(v.x, 7);
    EXPECT_FLOAT_EQ(v.y, 13);
  }
  EXPECT_EQ(drops, 2);
  // Both ways into the death are tried again, a further hit and a bar update, and neither may
  // report it a second time.
  Hit(pig.object(), 10);       // the dead take no more
  pig.UpdateHealthProgress();  // nor die twice
  EXPECT_EQ(reports, 1);

  engine::Ref<engine::Object> corpse = &pig.object();
  // The corpse stays until its death has played, and the effect is looked for only after it has
  // gone.
  ASSERT_TRUE(RunUntil([&] { return !corpse; }, 2));
  engine::Transform* puff = level->transform().Find("death-puff");
  ASSERT_NE(puff, nullptr);
  engine::Ref<engine::Object> effect = &puff->object();
  // The effect belongs to the level, not to the corpse, so it outlives the pig and has to end by
  // itself.
  Run(1.6f);
  EXPECT_FALSE(effect);  // it has a lifetime of its own
}

TEST_F(InteractiveTest, AKillByATrapOrAGoneBulletShakesNothingButStillCounts) {
  int shakes = 0, reports = 0;
  GameController::shakeCameraEvent.Add([&] { ++shakes; });
  GameController::monsterDeadEvent.Add([&](engine::Ref<engine::Object>) { ++reports; });
  STMonsterBonePig& first = Pig();
  STMonsterBonePig& second = *Spawn("monsters/bone-pig", {-8, 0}).GetComponent<STMonsterBonePig>();
  Frames(1);
  Hit(first.object(), 1000, false, &Trap({-15, 0}));

  engine::Transform& bullet = Trap({-9, 0});
  // Hit would put a live attacker in, so the message is made by hand and the bullet destroyed
  // before it is sent; the receiver finds an empty reference.
  auto hit = std::make_shared<DamageDealerInfo>();
  hit->damage = 1000;
  hit->attacker = &bullet;
  world.DestroyImmediate(bullet.object());  // it exploded as it struck
  second.object().SendMessage("OnHit", std::any(hit), true);

  EXPECT_TRUE(first.isDead());
  EXPECT_TRUE(second.isDead());
  EXPECT_EQ(shakes, 0);
  EXPECT_EQ(reports, 2);
}

TEST_F(InteractiveTest, KnockbackPushesUpAndAwayFromTheAttackersSide) {
  struct Case {
    glm::vec2 attacker;
    bool onlyUp;
    glm::vec2 direction;  // signs of the push
  };
  const Case cases[] = {
      {{-1, 0}, true, {1, 1}},    // from the left: up and to the right
      {{1, 0}, true, {-1, 1}},    // from the right: up and to the left
      {{0, 0}, true, {-1, 1}},    // exactly above the centre's x counts as from the right
      {{-1, 1}, true, {1, 1}},    // from above, pushed up all the same
      {{-1, 1}, false, {1, -1}},  // from above when allowed: down and away
      {{1, 1}, false, {-1, -1}},
  };
  for (const Case& c : cases) {
    STObjectInteractive& target = Target({-10, 5});
    target.onlyKnockbackUp = c.onlyUp;
    Frames(1);
    // The damage is 0: the push does not depend on the hit points taken. The trap is placed
    // relative to the target, so its offset gives the side.
    Hit(target.object(), 0, false, &Trap(glm::vec2(-10, 5) + c.attacker));
    const glm::vec2 v = target.GetComponent<engine::Rigidbody>()->velocity();
    // The length equals the target's knockbackStrength of 2 whatever the direction, so the push is
    // not split between the axes.
    EXPECT_NEAR(glm::length(v), 2, 1e-4f) << c.attacker.x << "," << c.attacker.y;
    EXPECT_GT(v.x * c.direction.x, 0) << c.attacker.x << "," << c.attacker.y;
    EXPECT_GT(v.y * c.direction.y, 0) << c.attacker.x << "," << c.attacker.y;
    // The next target is created at the same spot and must not meet this one.
    world.DestroyImmediate(target.object());
  }
}

// Two reasons for no push are covered: a kinematic body is not thrown, and an attacker that no
// longer exists has no side to be pushed from. Either way 5 of the 100 hit points are lost.
TEST_F(InteractiveTest, KinematicBodiesAndGoneAttackersPushNothingWhileTheDamageStands) {
  STObjectInteractive& kinematic = Target({-10, 5}, engine::BodyType::Kinematic);
  STObjectInteractive& dynamic = Target({-6, 5});
  Frames(1);
  Hit(kinematic.object(), 5, false, &Trap({-11, 5}));
  engine::Transform& gone = Trap({-7, 5});
  auto hit = std::make_shared<DamageDealerInfo>();
  hit->damage = 5;
  hit->attacker = &gone;
  world.DestroyImmediate(gone.object());
  dynamic.object().SendMessage("OnHit", std::any(hit), true);

  EXPECT_EQ(kinematic.GetComponent<engine::Rigidbody>()->velocity(), glm::vec2(0));
  EXPECT_EQ(dynamic.GetComponent<engine::Rigidbody>()->velocity(), glm::vec2(0));
  EXPECT_FLOAT_EQ(kinematic.currentHP(), 95);
  EXPECT_FLOAT_EQ(dynamic.currentHP(), 95);
  // The hit is remembered as the same shared object even though its attacker is gone.
  EXPECT_EQ(dynamic.AttackerCache(), hit);
}

// After a hit the target returns to idle with a delay, and what happened in between decides
// whether it still may. An attack or a death that began meanwhile must keep its animation.
TEST_F(InteractiveTest, TheHitReactionResumesIdleUnlessAnAttackOrADeathCameMeanwhile) {
  struct Case {
    std::string hitAnimation;
    int interruption;  // 0 none, 1 an attack begins, 2 a second hit takes the rest
    std::string after;
  };
  const Case cases[] = {
      {"", 0, "idle"}, {"", 1, "walk"}, {"", 2, "walk"}, {"walk", 0, "idle"}, {"walk", 1, "walk"},
  };
  for (const Case& c : cases) {
    STObjectInteractive& target = Target({-10, 5});
    engine::Object& skeleton = world.CreateObject("skeleton", &target.transform());
    auto& spine = skeleton.AddComponent<engine::SkeletonAnimation>();
    spine.rig = engine::Asset<engine::Rig>::Load("sporespike");
    // The target starts in a looping walk, so a return to idle shows as a change and a suppressed
    // one as walk.
    ASSERT_NE(spine.SetAnimation(0, "walk", true), nullptr);
    target.spine = &spine;
    target.hitAnimation = c.hitAnimation;
    Frames(1);
    Hit(target.object(), 5);
    Run(0.2f);
    // The interruption comes 0.2 s after the hit, before the return to idle; the 1.2 s that follow
    // are enough for that return to happen if nothing stops it.
    if (c.interruption == 1) target.bodyState = STObjectInteractive::State::Attacking;
    if (c.interruption == 2) Hit(target.object(), 500);  // without a bar nothing calls Dead
    Run(1.2f);
    ASSERT_NE(spine.state().GetCurrent(0), nullptr);
    EXPECT_EQ(spine.state().GetCurrent(0)->name(), c.after) << c.hitAnimation << " " << c.interruption;
    world.DestroyImmediate(target.object());
  }
}

TEST_F(InteractiveTest, DamageNumbersShowForTheHerosHitsOnMonstersOnly) {
  STMonsterBonePig& pig = Pig();
  STObjectInteractive& box = Target({-6, 5});
  Frames(1);
  const auto numbers = [&] { return world.FindComponents<engine::DamageNumber>().size(); };
  // Each of these two hits fails one condition: the box is no monster, and the trap is not the
  // hero. The critical hit below meets both.
  Hit(box.object(), 5);
  Hit(pig.object(), 5, false, &Trap({-15, 0}));
  EXPECT_EQ(numbers(), 0u);

  Hit(pig.object(), 7, true);
  ASSERT_EQ(numbers(), 1u);
  engine::DamageNumber& number = *world.FindComponent<engine::DamageNumber>();
  // The number appears 2 units above the monster's position.
  EXPECT_NEAR(number.transform().position().y, pig.transform().position().y + 2, 0.01f);
  EXPECT_EQ(number.transform().Find("text-left")->object().GetComponent<engine::TextRenderer>()->text,
            "<sprite=0>");
  Run(0.15f);
  EXPECT_GT(number.transform().GetChild(1).localScale().x, 0.5f);  // the flares punch
  Run(1);
  EXPECT_EQ(numbers(), 0u);  // gone by itself
}

TEST_F(InteractiveTest, MonstersGainTheRemoteHitPointsInNormalPlayOnly) {
  // The 30 raises the hit points and the 50 the body damage, both in percent: 60 becomes 78 and 10
  // becomes 15.
  RemoteConfig::levelsUpMonsterPower.data = {{0, 1000, 30, 50}};
  STMonsterBonePig& normal = Pig();
  EXPECT_FLOAT_EQ(normal.maxHP, 60 * 1.3f);
  // The current hit points are raised along with the maximum, so the pig starts full and its bar
  // has the whole width.
  EXPECT_FLOAT_EQ(normal.currentHP(), normal.maxHP);
  EXPECT_FLOAT_EQ(normal.healthProgress->drawSize().x, STObjectInteractive::MAX_WIDTH_PROGRESS);
  EXPECT_EQ(normal.m_bodyDamageDealer->m_damage, 15);

  // The mode is switched before the second pig is made, because the raise is applied while a
  // monster is being created.
  MainModel::gameInfo->playMode = PlayMode::Boss;
  STMonsterBonePig& boss = Pig();
  EXPECT_FLOAT_EQ(boss.maxHP, 60);
  EXPECT_EQ(boss.m_bodyDamageDealer->m_damage, 10);
}

}  // namespace
}  // namespace game

namespace game {
namespace {

TEST_F(InteractiveTest, AMonsterAheadOfTheHeroInItsLevelsTreeFindsHimAllTheSame) {
  // The arena's own hero has to go, or the pig could find him instead of the one in its room.
  world.DestroyImmediate(hero->object());
  // A level whose monster comes before the hero: the monster is created while he is not yet switched on.
  engine::Object& room = world.CreateTemplate("room");
  // The order is the point of the test: the pig is placed before the hero, so it comes first in
  // the tree of every copy.
  world.Instantiate(*library->Get("monsters/bone-pig"), &room.transform());
  world.Instantiate(*library->Get("hero/hero"), &room.transform());
  engine::Object& copy = world.Instantiate(room);
  auto* pig = copy.GetComponentInChildren<STMonsterBonePig>();
  ASSERT_NE(pig, nullptr);
  // No frame runs between the copy and this check, so the reference must already be set when
  // Instantiate returns, and to the copy's hero, not the template's.
  EXPECT_EQ(pig->player.get(), copy.GetComponentInChildren<STPlayerStats>());
}

}  // namespace
}  // namespace game

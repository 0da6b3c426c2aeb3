// Hearts, heal orbs, heal potions and stars: each is taken once, by the hero only.

#include <gtest/gtest.h>

#include "game/core/events/game_controller.h"
#include "game/core/state/hero_hit_points.h"
#include "game/core/util/trigger2d_helper.h"
#include "game/level/level_fixture.h"
#include "game/level/pickups/hearts.h"
#include "game/level/pickups/star.h"
#include "game/player/hero/player_controller.h"

namespace game {
namespace {

class HeartsTest : public LevelTest {
 protected:
  /// A stand-in for the hero's body that carries the hero controller, switched off.
  engine::Object& HeroWithController(glm::vec2 at) {
    engine::Object& o = Hero(at);
    // The controller is added while the object is inactive, so it is already switched off when the
    // object comes alive. Added to an active object it would be enabled for a moment.
    o.SetActive(false);
    o.AddComponent<STPlayerController>().SetEnabled(false);
    o.SetActive(true);
    return o;
  }
};

TEST_F(HeartsTest, ALooseHeartAddsOneToTheSavedHeartsAndAPotionRestoresHitPoints) {
  const int hearts = MainModel::totalHeart;
  engine::Object& heart = Pickup("heart", {0, 0});
  heart.AddComponent<ObjectSingleHeartPhysics>();
  auto& relay = heart.AddComponent<Trigger2DHelper>();
  relay.m_onTriggerEnter2D = {{nullptr, &heart, "OnTrigger"}};
  std::optional<glm::vec3> from;
  GameController::updateHeartEvent.Add([&](int, std::optional<glm::vec3> at) { from = at; });

  engine::Object& potion = Pickup("potion", {4, 0});
  potion.AddComponent<STObjectHealPotion>().m_healthPoints = 30;
  potion.AddComponent<Trigger2DHelper>().m_onTriggerEnter2D = {{nullptr, &potion, "OnTrigger"}};
  // The call takes a change, not a value, so this lands on 50 whatever he had. The potion's 30
  // then gives 80, or the maximum if that is lower.
  STGameController::UpdatePlayerHp(-STGameModel::hp() + 50);

  Box("monster", "monster", {0, 0});
  Box("monster", "monster", {4, 0});
  Run(0.1f);
  EXPECT_EQ(MainModel::totalHeart, hearts);
  engine::Object& hero = Hero({0, 0});
  Run(0.05f);
  EXPECT_EQ(MainModel::totalHeart, hearts + 1);
  EXPECT_EQ(from, glm::vec3(0, 0, 0));
  Move(hero, {4, 0});
  Run(0.05f);
  EXPECT_EQ(STGameModel::hp(), std::min(80, STGameModel::maxHp()));
  Run(0.1f);
  EXPECT_EQ(world.FindComponent<ObjectSingleHeartPhysics>(), nullptr);
  EXPECT_EQ(world.FindComponent<STObjectHealPotion>(), nullptr);
}

TEST_F(HeartsTest, TheHealOrbRisesThenHomesOnItsTargetAndHealsOnlyOutsideTheImmortalWindow) {
  MainModel::gameInfo->health = 1;
  engine::Object& hero = Hero({3, 0});
  engine::Object& orbObject = Pickup("orb", {0, 0}, 0.3f);
  // Both colliders start disabled, so nothing can touch the orb while it rises.
  orbObject.GetComponent<engine::CircleCollider>()->SetEnabled(false);
  auto& box = orbObject.AddComponent<engine::BoxCollider>();
  box.SetTrigger(true);
  box.SetSize({0.6f, 0.6f});
  box.SetEnabled(false);
  auto& orb = orbObject.AddComponent<ObjectHeal>();
  engine::Ref<engine::Object> alive = &orbObject;
  orb.Init(2, {0, 0, 0}, &hero.transform());
  Run(1);
  EXPECT_GT(orbObject.transform().position().y, 1);
  EXPECT_FALSE(orb.m_target);  // still rising, and not to be taken yet
  Run(3);
  EXPECT_FALSE(alive);
  EXPECT_EQ(MainModel::gameInfo->health, 3);

  // Within half a second of the last change of health, an orb heals nothing but still goes.
  GameController::UpdateHealth(-1);
  // This orb lies on the hero and is never given to Init, so it is taken at once. Health went from
  // 3 to 2 just before and must stay 2; a heal would make it 3 again.
  engine::Object& second = Pickup("orb2", {3, 0});
  second.AddComponent<ObjectHeal>().m_healValue = 1;
  Run(0.05f);
  EXPECT_EQ(MainModel::gameInfo->health, 2);
  EXPECT_EQ(world.Find("orb2"), nullptr);
}

TEST_F(HeartsTest, AStarCountsOnceForTheHeroAloneAndFlies500TheWayHeFaces) {
  engine::Object& star = Pickup("star", {0, 0});
  star.AddComponent<STObjectStar>().m_text = &Text(star, "score");
  engine::Ref<engine::Object> text = &star.transform().Find("score")->object();
  int direction = 0;
  GameController::updatePointEvent.Add([&](int, std::optional<glm::vec3>, int d) { direction = d; });

  engine::Object& standIn = Hero({0, 0});  // tagged "Player" but without a hero controller
  Run(0.1f);
  EXPECT_EQ(MainModel::levelResult->point, 0);
  ASSERT_NE(world.FindComponent<STObjectStar>(), nullptr);
  world.DestroyImmediate(standIn);

  engine::Object& hero = HeroWithController({3, 0});
  // With a second collider the hero can touch the star twice in one visit, yet the point total
  // must be 1.
  hero.AddComponent<engine::CircleCollider>().SetOffset({0, -0.6f});
  hero.transform().SetLocalScale(glm::vec3(-1, 1, 1));  // facing left
  Run(0.05f);
  Move(hero, {0, 0});
  Run(0.05f);
  EXPECT_EQ(MainModel::levelResult->point, 1);
  EXPECT_EQ(direction, -1);
  EXPECT_EQ(world.FindComponent<STObjectStar>(), nullptr);
  // The text began as the star's child but must outlive it, so the star has to let go of it before
  // it is destroyed.
  ASSERT_TRUE(text);
  EXPECT_EQ(TextOf(*text), "500");
  Run(0.55f);
  EXPECT_NEAR(text->transform().position().y, 0.5f, 0.01f);
  Run(0.6f);
  EXPECT_FALSE(text);
}

}  // namespace
}  // namespace game

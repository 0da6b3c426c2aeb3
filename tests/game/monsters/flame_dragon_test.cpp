// The flame dragon in the arena with the real hero: hovering with its fly loop from the first frame, the
// first flight only a follow time after the hero came, curved flights to points of its arc, the aimed shot
// that stops it and hurts him for the bullet's damage, and a flight that has nowhere to go.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/audio/audio.h"
#include "game/level/projectiles/enemy_bullet.h"
#include "game/monsters/flame_dragon.h"
#include "game/player/combat/combat_fixture.h"

namespace game {
namespace {

class FlameDragonTest : public CombatTest {
 protected:
  STMonsterFlameDragon& Dragon(glm::vec2 at, float facing = 1) {
    return *Spawn("monsters/flame-dragon", at, facing).GetComponent<STMonsterFlameDragon>();
  }
  static std::string Anim(STMonsterFlameDragon& d) { return d.spine->state().GetCurrent(0)->name(); }
  static glm::vec2 At(STMonsterFlameDragon& d) { return glm::vec2(d.transform().position()); }
};

TEST_F(FlameDragonTest, HoversUntilTheHeroComesAndFliesItsFirstFlightAFollowTimeLater) {
  hero->transform().SetPosition(glm::vec2(-18, 0));
  STMonsterFlameDragon& dragon = Dragon({2, 4});
  Run(1);
  EXPECT_EQ(Anim(dragon), "idle");
  EXPECT_TRUE(dragon.object().GetComponentInChildren<engine::AudioSource>(true));  // its loop plays anyway
  EXPECT_EQ(At(dragon), glm::vec2(2, 4));

  hero->transform().SetPosition(glm::vec2(0, 0));
  Frames(2);
  EXPECT_TRUE(dragon.playerInRange());
  EXPECT_TRUE(dragon.moving());
  EXPECT_EQ(dragon.direction(), -1);  // more than a unit to his right
  const glm::vec2 offset = dragon.destinationOffset();
  EXPECT_NEAR(glm::length(offset), dragon.m_outerFollowRange, 1e-4f);
  EXPECT_GE(offset.y, dragon.m_heightFromPlayer);
  Run(dragon.m_changeFollowPositionDuration - 0.2f);
  EXPECT_FALSE(dragon.flying());  // not at once
  EXPECT_NEAR(glm::distance(At(dragon), glm::vec2(2, 4)), 0, 0.01f);
  ASSERT_TRUE(RunUntil([&] { return dragon.flying(); }, 0.4f));
  // The flight bends above the straight line to its point.
  const glm::vec2 from = At(dragon), to = HeroPosition() + dragon.destinationOffset();
  float above = 0;
  ASSERT_TRUE(RunUntil(
      [&] {
        const glm::vec2 p = At(dragon);
        const float t = glm::clamp((p.x - from.x) / (to.x - from.x), 0.0f, 1.0f);
        above = std::max(above, p.y - (from.y + (to.y - from.y) * t));
        return !dragon.flying();
      },
      dragon.m_changeFollowPositionDuration + 0.1f));
  if (glm::distance(from, to) > 1) {
    EXPECT_GT(above, 0.05f);
  }
}

TEST_F(FlameDragonTest, StopsToBreatheAnAimedFireBulletThatHurtsTheHero) {
  STMonsterFlameDragon& dragon = Dragon({4, 4});
  const int hp = HeroHp();
  ASSERT_TRUE(RunUntil([&] { return dragon.bodyState == STObjectInteractive::State::Attacking; },
                       dragon.m_shootDuration + 0.1f));
  EXPECT_EQ(Anim(dragon), "attack");
  EXPECT_FALSE(dragon.moving());
  EXPECT_FALSE(dragon.flying());
  Frames(1);
  EXPECT_EQ(dragon.GetComponent<engine::Rigidbody>()->velocity(), glm::vec2(0, 0));
  ASSERT_TRUE(
      RunUntil([&] { return dragon.lastBullet() != nullptr; }, 0.6f));  // the wind-up, then the breath
  engine::Object& bullet = *dragon.lastBullet();
  const STEnemyBullet& shot = *bullet.GetComponent<STEnemyBullet>();
  const glm::vec2 aim = HeroPosition() - glm::vec2(dragon.m_shotPoint->position());
  EXPECT_NEAR(glm::dot(shot.direction(), glm::normalize(aim)), 1, 1e-3f);
  EXPECT_FLOAT_EQ(shot.speed(), dragon.m_bulletSpeed);
  EXPECT_EQ(bullet.GetComponent<STObjectDealDamage>()->m_damage, dragon.m_bulletDamage);
  EXPECT_EQ(bullet.parent(), dragon.object().parent());
  ASSERT_TRUE(RunUntil([&] { return HeroHp() < hp; }, 1.5f));
  EXPECT_EQ(HeroHp(), hp - dragon.m_bulletDamage);
  ASSERT_TRUE(RunUntil([&] { return dragon.bodyState == STObjectInteractive::State::Normal; }, 1));
  EXPECT_TRUE(dragon.moving());  // following again; its next flight waits for the follow time
}

TEST_F(FlameDragonTest, AFlightToWhereItAlreadyIsEndsAtOnce) {
  // An arc whose lowest point is its top: no draw qualifies, so the point is straight above the hero, where
  // the dragon already hovers.
  STMonsterFlameDragon& dragon = Dragon(HeroPosition() + glm::vec2(0, 2));
  dragon.m_outerFollowRange = 2;
  dragon.m_heightFromPlayer = 2;
  dragon.m_shootDuration = 100;
  dragon.m_bodyDamageDealer->object().SetActive(false);  // so that no blow moves the hero
  ASSERT_TRUE(RunUntil([&] { return dragon.moving(); }, 0.5f));
  Run(dragon.m_changeFollowPositionDuration + 0.1f);
  EXPECT_EQ(dragon.destinationOffset(), glm::vec2(0, 2));
  EXPECT_FALSE(dragon.flying());
  const glm::vec2 v = dragon.GetComponent<engine::Rigidbody>()->velocity();
  EXPECT_TRUE(std::isfinite(v.x) && std::isfinite(v.y));
  EXPECT_TRUE(std::isfinite(At(dragon).x) && std::isfinite(At(dragon).y));
}

}  // namespace
}  // namespace game

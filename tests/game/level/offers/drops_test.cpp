// Cracking boxes, item drops, the rolling ball and the dash orb, met by the real hero in the arena.

#include <gtest/gtest.h>

#include "engine/physics/rigidbody.h"
#include "engine/scene/time.h"
#include "game/level/offers/cracking_box.h"
#include "game/level/offers/dash_orb.h"
#include "game/level/offers/item_dropper.h"
#include "game/level/offers/rolling_ball.h"
#include "game/level/pickups/coin.h"
#include "game/level/pickups/hearts.h"
#include "game/player/arena_fixture.h"

namespace game {
namespace {

// Each test spawns library objects around the hero, who starts at x 0, and steers him with held
// keys while the world steps until a condition holds or a time limit runs out. Outcomes are read
// from the objects' own members and from MainModel's totals. The hero can pick up what is thrown
// on him, so items still lying about and items already counted must be added together to give a
// steady number. A few tests replace the hero with a hand-built body or call a method directly,
// where walking could not produce the exact contact.
class DropsTest : public ArenaTest {
 protected:
  engine::Object& Spawn(const std::string& name, glm::vec2 at) {
    engine::Object* original = library->Get(name);
    EXPECT_NE(original, nullptr) << name;
    return world.Instantiate(*original, glm::vec3(at, 0), &level->transform());
  }
  /// A monster standing on the ground at x, with these hit points.
  STObjectInteractive& Monster(float x, float hp) {
    engine::Object& o = world.CreateObject("monster", &level->transform());
    // The object stays inactive while it is put together, so that its layer, trigger box and maxHP
    // are all in place before the monster first becomes active.
    o.SetActive(false);
    o.SetLayer(engine::Layers::Find("monster"));
    o.transform().SetPosition(glm::vec2(x, 0));
    auto& box = o.AddComponent<engine::BoxCollider>();
    box.SetTrigger(true);
    box.SetOffset({0, 1});
    box.SetSize({1, 2});
    auto& monster = o.AddComponent<STObjectMonster>();
    monster.maxHP = hp;
    o.SetActive(true);
    return monster;
  }
  // Counts the T components whose object has not been asked to go. A coin taken in this very frame
  // may still be found in the world, and counting it here as well as in the totals would make the
  // sums one too high.
  template <class T>
  int Live() const {
    int n = 0;
    for (T* t : world.FindComponents<T>()) n += !t->object().destroyRequested();
    return n;
  }
};

TEST_F(DropsTest, TheHerosBumpBreaksABoxOnceAfterItsDelayAndThrowsEachWinningRow) {
  engine::Object& box = Spawn("offers/cracking-box", {2.5f, 0});
  auto& cracking = *box.GetComponent<ObjectCrackingBox>();
  engine::Ref<engine::Object> alive = &box;
  // The delay is short but longer than the 0.1 seconds run after the bump, so the box can be seen
  // whole at 0.1 and broken at 0.4.
  cracking.m_brokenDelay = 0.3f;
  // A rate of 99 or more wins every draw, which makes the outcome certain: 3 coins and 1 for the
  // potion row give 4, and the second row gives 2 hearts. The rows with no copies or a rate of -1
  // add nothing.
  cracking.m_rewards = {{CrackingChestRewardType::Coin, 3, 99},
                        {CrackingChestRewardType::Heart, 2, 150},
                        {CrackingChestRewardType::HealPotionLarge, 1, 99},  // a coin too
                        {CrackingChestRewardType::Coin, 0, 99},             // no copies
                        {CrackingChestRewardType::Heart, 5, -1}};           // never
  Frames(2);
  ASSERT_EQ(cracking.m_spine->state().GetCurrent(0)->name(), "idle");
  const int hearts = MainModel::totalHeart;

  Hold("right");  // his feet and body both strike the box
  // Low speed alone would already hold at the start, before he has moved. Asking for x beyond 1.5
  // as well means that it is the box that has stopped him.
  ASSERT_TRUE(RunUntil([&] { return HeroPosition().x > 1.5f && HeroVelocity().x < 1; }, 2));
  Release("right");
  Run(0.1f);
  EXPECT_FALSE(cracking.m_broken);  // bumped, still within the delay
  Run(0.3f);
  EXPECT_TRUE(cracking.m_broken);
  EXPECT_EQ(cracking.m_spine->state().GetCurrent(0)->name(), "broken2");
  EXPECT_FALSE(cracking.m_collider->enabled());
  // Thrown on him, some may be taken at once.
  EXPECT_EQ(Live<ObjectSingleCoinPhysics>() + MainModel::gameInfo->levelCoin, 4);
  // Hearts carry a total from before the level, so only the gain since the bump is added to those
  // still lying about.
  EXPECT_EQ(Live<ObjectSingleHeartPhysics>() + MainModel::totalHeart - hearts, 2);
  Run(1.1f);
  EXPECT_FALSE(alive);
}

TEST_F(DropsTest, ATriggerContactBreaksNoBoxAndABoxWithoutRowsThrowsNothing) {
  // As a trigger, this box touches the hero without stopping him, so its contact arrives as a
  // trigger contact and not as a collision.
  engine::Object& ghost = Spawn("offers/cracking-box", {2.5f, 0});
  ghost.GetComponent<engine::BoxCollider>()->SetTrigger(true);
  engine::Object& empty = Spawn("offers/cracking-box", {-2.5f, 0});
  empty.GetComponent<ObjectCrackingBox>()->m_rewards.clear();
  Hold("right");
  Run(0.8f);
  Release("right");
  EXPECT_GT(HeroPosition().x, 3.5f);  // through it
  EXPECT_FALSE(ghost.GetComponent<ObjectCrackingBox>()->m_broken);

  Hold("left");
  // He turns back from beyond x 3.5 and has to cross to the box at -2.5, about six units, hence
  // the longer limit.
  ASSERT_TRUE(RunUntil([&] { return empty.GetComponent<ObjectCrackingBox>()->m_broken; }, 3));
  Release("left");
  Run(0.1f);
  EXPECT_EQ(Live<ObjectSingleCoinPhysics>() + Live<ObjectSingleHeartPhysics>(), 0);
}

// The contact of each collider is reported separately, so a box that did not remember its first
// strike would throw its row twice, 6 coins instead of 3.
TEST_F(DropsTest, TwoCollidersOfOneBodyBreakABoxOnce) {
  engine::Object& box = Spawn("offers/cracking-box", {-5, 0});
  box.GetComponent<ObjectCrackingBox>()->m_rewards = {{CrackingChestRewardType::Coin, 3, 99}};
  engine::Object& twin = world.CreateObject("twin", &level->transform());
  twin.SetTag("Player");
  twin.transform().SetPosition(glm::vec2(-7, 0.1f));
  auto& body = twin.AddComponent<engine::Rigidbody>();
  // Without gravity the body keeps its height of 0.1 on the way, so neither part drags on the
  // ground and both arrive together.
  body.gravityScale = 0;
  for (float y : {0.25f, 0.75f}) {
    auto& part = twin.AddComponent<engine::BoxCollider>();
    // The parts are half a unit high and centred at 0.25 and 0.75, so they stack from 0 to 1 with
    // their front edges in line.
    part.SetOffset({0, y});
    part.SetSize({0.5f, 0.5f});
  }
  Frames(1);
  body.SetVelocity({4, 0});  // both parts strike the box's side in the same step
  Run(0.5f);
  EXPECT_TRUE(box.GetComponent<ObjectCrackingBox>()->m_broken);
  EXPECT_EQ(Live<ObjectSingleCoinPhysics>() + MainModel::gameInfo->levelCoin, 3);
}

// The draw has 100 equally likely values, 0 to 99, and a row wins when its rate is not below it.
// Rate 0 therefore still wins on a draw of 0, about 100 times in 10000, and rate 49 wins on 50
// values, about 5000 times. The bounds leave room for chance; only 99 and above, or a negative
// rate, give an exact count.
TEST_F(DropsTest, ARowThrowsWhenItsRateIsAtLeastTheDraw) {
  const struct {
    int rate;
    int least, most;  // throws of 10000 draws
  } cases[] = {{0, 60, 140}, {49, 4700, 5300}, {99, 10000, 10000}, {150, 10000, 10000}, {-1, 0, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.rate);
    const CrackingChestReward row{CrackingChestRewardType::Coin, 1, c.rate};
    int throws = 0;
    for (int i = 0; i < 10000; ++i) throws += row.Throws();
    EXPECT_GE(throws, c.least);
    EXPECT_LE(throws, c.most);
  }
}

TEST_F(DropsTest, ADropperThrowsOneCopyARowWithItsKeysAndPushesOnlyBodies) {
  engine::Object& heavy = world.CreateTemplate("heavy");
  heavy.AddComponent<Dropable>();
  // With no gravity, the upward push is still there to be read as velocity after the three frames.
  heavy.AddComponent<engine::Rigidbody>().gravityScale = 0;
  heavy.AddComponent<engine::CircleCollider>().SetRadius(0.2f);
  engine::Object& light = world.CreateTemplate("light");
  light.AddComponent<Dropable>();

  engine::Object& holder = world.CreateObject("holder", &level->transform());
  auto& dropper = world.CreateObject("dropper", &holder.transform()).AddComponent<ItemDropper>();
  // The amounts, 5 and 0, are chosen to differ from the single copy that each row throws. The
  // second row has a push of 50 too, but its original has no body to take it.
  dropper.itemList = {{&heavy, 5, 0, 400, "door", "gate", false}, {&light, 0, 50, 50, "", "", true}};
  engine::Object& collector = world.CreateObject("collector");
  dropper.Drop({-4, 3, 0}, &collector);
  Frames(3);

  std::vector<Dropable*> copies;
  for (Dropable* d : world.FindComponents<Dropable>()) {
    // Copies are put beside the dropper, under its parent, which tells them apart from the two
    // originals.
    if (&d->transform().parent()->object() == &holder) copies.push_back(d);
  }
  ASSERT_EQ(copies.size(), 2u);  // whatever the amounts say
  // The order in which the world lists components is not relied on; the rigidbody tells which copy
  // is which.
  Dropable& pushed = copies[0]->GetComponent<engine::Rigidbody>() ? *copies[0] : *copies[1];
  Dropable& still = &pushed == copies[0] ? *copies[1] : *copies[0];
  EXPECT_EQ(pushed.keyTrigger, "door");
  EXPECT_EQ(pushed.secondKeyTrigger, "gate");
  EXPECT_FALSE(pushed.hasAds);
  EXPECT_EQ(pushed.collector.get(), &collector);
  EXPECT_EQ(pushed.GetComponent<engine::Rigidbody>()->velocity().x, 0);
  EXPECT_GT(pushed.GetComponent<engine::Rigidbody>()->velocity().y, 0);  // drawn from 300 to 400
  EXPECT_TRUE(still.hasAds);
  // A copy starts one unit above the drop point, so (-4, 3) becomes (-4, 4), and without a body it
  // stays exactly there.
  EXPECT_EQ(glm::vec2(still.transform().position()), glm::vec2(-4, 4));
}

TEST_F(DropsTest, TheBallRollsThroughTheHeroAndStrikesEveryMonsterItTouches) {
  engine::Object& ball = Spawn("offers/rolling-ball", {-4, 0});
  auto& rolling = *ball.GetComponent<STObjectBallBigMike>();
  STObjectInteractive& monster = AddTarget(4, true);
  STObjectInteractive& dummy = AddTarget(6, false);
  Run(0.5f);
  EXPECT_TRUE(rolling.m_canMove);
  EXPECT_EQ(rolling.hit()->damage, 1000);

  float lastX = ball.transform().position().x;
  float fastest = 0;
  bool passedHero = false;
  for (int i = 0; i < 12; ++i) {
    Run(0.25f);
    const float x = ball.transform().position().x;
    const float speed = rolling.m_rigidbody->velocity().x;
    // Past x 6 the ball nears the wall and must slow down, so its progress is checked only before
    // that. The half unit of slack in the speed allows for small dips at contacts.
    if (x < 6) {
      EXPECT_GT(x, lastX);  // never held back, by the hero least of all
      EXPECT_GE(speed, fastest - 0.5f);
    }
    fastest = std::max(fastest, speed);
    passedHero |= x > 1;
    lastX = x;
  }
  EXPECT_TRUE(passedHero);
  EXPECT_NEAR(HeroPosition().x, 0, 0.05f);
  EXPECT_TRUE(monster.isDead());
  EXPECT_FALSE(dummy.isDead());
  EXPECT_TRUE(rolling.m_canMove);  // pressed on the wall, still pushing
  EXPECT_NEAR(ball.transform().position().x, kWallX - 0.8f, 0.1f);

  // Every touch that the relay reports strikes again.
  STObjectInteractive& tough = Monster(-6, 2500);
  Frames(1);
  // With 2500 hit points the monster outlives both strikes of 1000, so the loss can be read as
  // exactly 2000. A weaker one would die at the first and hide whether the second counted.
  const float before = tough.currentHP();
  for (int i = 0; i < 2; ++i) {
    rolling.OnHitMonster(tough.GetComponent<engine::BoxCollider>());
    Run(0.6f);
  }
  EXPECT_EQ(tough.currentHP(), before - 2000);
}

TEST_F(DropsTest, TheDashOrbArmsTheDashDashesTheHerosBodyAtOnceAndComesBack) {
  engine::Object& orb = Spawn("offers/dash-orb", {2, 1.2f});
  engine::Object& low = Spawn("offers/dash-orb", {-2, -0.3f});  // within reach of his feet only
  auto& dash = *orb.GetComponent<ObjectDashCollectible>();
  Frames(1);
  EXPECT_TRUE(hero->activeDash());
  EXPECT_TRUE(dash.m_ready);

  Hold("left");
  // Half a second to the left takes him over the low orb. His feet meet it but his body does not,
  // so it neither dashes him nor is used up.
  Run(0.5f);
  Release("left");
  EXPECT_NE(State(), STPlayerState::Dash);
  EXPECT_TRUE(low.GetComponent<ObjectDashCollectible>()->m_ready);

  Hold("right");
  ASSERT_TRUE(RunUntil([&] { return !dash.m_ready; }, 2));
  // The moment of use is kept in engine time, because the orb's return is measured on that clock
  // and not by the length of the run.
  const float used = engine::Time::time();
  EXPECT_EQ(State(), STPlayerState::Dash);
  EXPECT_FALSE(dash.m_ui->activeSelf());
  Release("right");
  ASSERT_TRUE(RunUntil([&] { return dash.m_ready; }, 10));  // the dash's slow motion stretches it
  EXPECT_NEAR(engine::Time::time() - used, dash.m_duration, 0.05f);
  EXPECT_TRUE(dash.m_ui->activeSelf());
}

}  // namespace
}  // namespace game

// The real hero with the mechanisms' templates: spring pads, the cloud's updraft, hidden tiles, door keys
// and the quest egg, and a level left while they are all in motion.

#include <gtest/gtest.h>

#include "engine/render/tile_map.h"
#include "game/core/events/game_controller.h"
#include "game/level/mechanisms/conveyor.h"
#include "game/level/mechanisms/springs.h"
#include "game/level/pickups/key.h"
#include "game/level/zones/hidden_tiles.h"
#include "game/player/arena_fixture.h"

namespace game {
namespace {

// Copies the game's templates into the level and brings the real hero to them, by held controls or
// by setting his position, then reads his motion and the state of the piece. The copies are
// children of the level, so destroying it removes them too. Pads of one class, keys and doors talk
// through static events that outlive any level, so the last test checks that no handler stays
// behind. Most waits are placed just before or after a moment when something should change.
class HeroMechanismTest : public ArenaTest {
 protected:
  engine::Object& Spawn(const char* name, glm::vec2 at, float rotation = 0) {
    engine::Object* original = library->Get(name);
    EXPECT_NE(original, nullptr) << name;
    engine::Object& o = world.Instantiate(*original, glm::vec3(at, 0), &level->transform());
    o.transform().SetRotation(rotation);
    return o;
  }
  /// Puts the hero there at rest.
  void Drop(glm::vec2 at) {
    hero->transform().SetPosition(at);
    // Setting the position leaves the speed as it was, so a hero still flying from a throw would
    // carry on from the new place.
    hero->m_physicBody->SetVelocity({0, 0});
  }
  /// Runs until the hero is thrown up faster than `speed` (true) or the time is up.
  bool Thrown(float seconds, glm::vec2 direction = {0, 1}, float speed = 20) {
    // The dot product takes the part of the velocity along the direction. With {-1, 0}, a velocity
    // of (-24, 3) counts as 24.
    return RunUntil([&] { return glm::dot(HeroVelocity(), direction) > speed; }, seconds);
  }
  static std::string Playing(engine::Object& pad) {
    auto* spine = pad.GetComponentInChildren<engine::SkeletonAnimation>();
    engine::TrackEntry* entry = spine ? spine->state().GetCurrent(0) : nullptr;
    return entry ? entry->name() : "";
  }
};

// ---- Spring pads ----

TEST_F(HeroMechanismTest, APadThrowsTheLandingHeroAboutSixUnitsUpAndPlaysItsThrow) {
  for (auto [name, animation] :
       {std::pair{"springs/pad", "activated"}, std::pair{"springs/pad-trigger", "touch"}}) {
    engine::Object& pad = Spawn(name, {3, 0.5f});
    Drop({3, 2});
    ASSERT_TRUE(Thrown(1)) << name;
    EXPECT_NEAR(HeroVelocity().y, 24, 0.5f) << name;
    EXPECT_EQ(Playing(pad), animation);
    const float from = HeroPosition().y;
    float peak = from;
    for (int i = 0; i < 60; ++i) {
      Frames(1);
      // The highest point is kept as he goes, because his height after the last frame does not
      // tell how far he rose.
      peak = std::max(peak, HeroPosition().y);
    }
    EXPECT_NEAR(peak - from, 5.9f, 0.4f) << name;
    world.DestroyImmediate(pad);
    // He waits aside until he is at rest, so the second pad's throw is not mixed with what is left
    // of the first.
    Drop({-3, 0.1f});
    Run(0.6f);
  }
}

TEST_F(HeroMechanismTest, APadThrowsOneBodyAtMostOnceInHalfASecond) {
  engine::Object& pad = Spawn("springs/pad", {3, 0.5f});
  Drop({3, 1.6f});
  ASSERT_TRUE(Thrown(1));
  Run(0.1f);
  // The throw was 0.1 s ago and the next check lasts 0.25 s, so it ends at 0.35 s, inside the
  // lock. The further 0.3 s brings it to 0.65 s, when the pad must throw again.
  Drop({3, 1.25f});  // back on it well inside the half second
  EXPECT_FALSE(Thrown(0.25f));
  EXPECT_NEAR(HeroPosition().y, 0.94f, 0.1f);  // standing on the pad
  Run(0.3f);
  Drop({3, 1.6f});
  EXPECT_TRUE(Thrown(0.5f));
  EXPECT_EQ(Playing(pad), "activated");
}

TEST_F(HeroMechanismTest, APadLockedByItsClassThrowsNothingAndOneThrowLocksThemAll) {
  engine::Object& a = Spawn("springs/pad", {3, 0.5f});
  engine::Object& b = Spawn("springs/pad", {-4, 0.5f});
  Frames(1);
  auto& padB = *b.GetComponent<ObjectSpringsEffect>();
  int locks = 0;
  ObjectSpringsEffect::m_triggerEvent.Add([&](bool locked) { locks += locked ? 1 : 0; });
  Drop({3, 1.6f});
  ASSERT_TRUE(Thrown(1));
  EXPECT_EQ(locks, 1);

  // The lock from the first throw runs out here, so the one raised next is the only thing that can
  // hold pad b.
  Run(1.5f);
  ObjectSpringsEffect::m_triggerEvent.Raise(true);  // as while another body holds a pad down
  EXPECT_TRUE(padB.locked());
  Drop({-4, 1.6f});
  EXPECT_FALSE(Thrown(0.6f));
  EXPECT_EQ(Playing(b), "idle");
  // The newer pads keep a lock of their own.
  engine::Object& c = Spawn("springs/pad-trigger", {-8, 0.5f});
  Drop({-8, 1.8f});
  EXPECT_TRUE(Thrown(0.6f));
  (void)a;
  (void)c;
}

TEST_F(HeroMechanismTest, AnOlderPadTouchedFromTheSideThrowsNothingAndATurnedOneThrowsSideways) {
  engine::Object& pad = Spawn("springs/pad", {2, 0.5f});
  Hold("right");
  // The limit is 5 instead of the usual 20, so even a weak push upwards would fail the check.
  EXPECT_FALSE(Thrown(1.2f, {0, 1}, 5));
  Release("right");
  EXPECT_LT(HeroPosition().x, 2);  // stopped by its side
  EXPECT_EQ(Playing(pad), "idle");
  world.DestroyImmediate(pad);

  Spawn("springs/pad-trigger", {-3, 0.5f}, 90);  // its up is to the left, its area on that side
  Drop({-3.6f, 2});
  EXPECT_TRUE(Thrown(1, {-1, 0}));
}

// ---- The spreading platform ----

TEST_F(HeroMechanismTest, TheHeroRidesASpreadingPlatformUpItsTravelAndDownAgainAfterTheRest) {
  engine::Object& platform = Spawn("platforms/spreading", {3, 1});
  auto& box = *platform.GetComponent<engine::BoxCollider>();
  // The cycle is two seconds each of rest, rise, rest and descent, and the checks fall at about
  // 1.9, 4.2, 5.9 and 8.3 s. The block is one unit high and centred at y 1, so he stands at 1.5,
  // and three units of travel take him to 4.5.
  Drop({3, 1.6f});
  Run(1.9f);
  EXPECT_EQ(box.size(), glm::vec2(1, 1));  // one block, the hero on it
  EXPECT_NEAR(HeroPosition().y, 1.5f, 0.05f);
  Run(2.3f);  // two seconds up, three units
  EXPECT_EQ(box.size(), glm::vec2(3, 1));
  EXPECT_NEAR(HeroPosition().y, 4.5f, 0.15f);
  Run(1.7f);
  EXPECT_NEAR(HeroPosition().y, 4.5f, 0.15f);  // resting at the top
  Run(2.4f);
  EXPECT_NEAR(HeroPosition().y, 1.5f, 0.15f);
}

// ---- The cloud's updraft ----

TEST_F(HeroMechanismTest, TheCloudWakesOnceAndItsUpdraftGrowsToItsHeightInItsTimeAndLiftsTheHero) {
  engine::Object& fan = Spawn("fans/cloud", {3, 0.5f});
  auto& cloud = *fan.GetComponent<ObjectCloudFan>();
  auto& area = *fan.GetComponent<engine::BoxCollider>();
  Frames(1);
  EXPECT_FALSE(cloud.awake());
  Hold("right");
  ASSERT_TRUE(RunUntil([&] { return cloud.awake(); }, 2));
  Release("right");
  // The area grows evenly from a height of 1 to 7 in two seconds, so after one second it is 4. Its
  // offset stays at half the height, 2 here, which keeps the lower edge in place while the top
  // rises.
  Run(1);
  EXPECT_NEAR(area.size().y, 4, 0.1f);
  EXPECT_NEAR(area.offset().y, 2, 0.05f);
  Run(1.05f);
  EXPECT_EQ(area.size().y, 7);
  EXPECT_EQ(fan.GetComponent<engine::BuoyancyEffector>()->surfaceLevel, 7);
  EXPECT_GT(HeroPosition().y, 3);
  EXPECT_EQ(Playing(fan), "wake_up");
  // Out and in again: it does not grow again.
  area.SetSize({2, 3});
  Drop({-6, 0.1f});
  Run(0.3f);
  Drop({3, 0.1f});
  Run(1);
  EXPECT_EQ(area.size().y, 3);
}

// ---- Hidden tiles ----

TEST_F(HeroMechanismTest, HiddenTilesFadeWhileTheHeroIsInsideAndComeBackFromWhereTheyStood) {
  engine::Object& hidden = Spawn("zones/hidden-tiles", {3, 0});
  auto& tiles = *hidden.GetComponentInChildren<engine::TileMap>();
  tiles.color = engine::Color{1, 0.2f, 0.2f, 1};  // tinted in the template
  engine::Object& stranger = world.CreateObject("stranger", &level->transform());
  stranger.SetTag("Player");  // tagged as the hero, but not him
  stranger.transform().SetPosition(glm::vec2(4, 1));
  stranger.AddComponent<engine::BoxCollider>().SetTrigger(true);
  Run(0.5f);
  EXPECT_EQ(tiles.color.a, 1);
  EXPECT_EQ(tiles.color.g, 0.2f);

  Drop({4, 0.1f});
  Run(0.5f);
  const float reached = tiles.color.a;
  EXPECT_GT(reached, 0.05f);
  EXPECT_LT(reached, 0.6f);
  EXPECT_EQ(glm::vec3(tiles.color), glm::vec3(1));  // plain white from the first fade
  Drop({-6, 0.1f});
  // A fade lasts one second from any starting value. From an alpha of 0.5, half a second back
  // gives about 0.75, where a fixed rate would already have reached 1.
  Run(0.5f);
  EXPECT_GT(tiles.color.a, reached);
  EXPECT_LT(tiles.color.a, 1);  // a full second, whatever it starts from
  Run(0.55f);
  EXPECT_EQ(tiles.color.a, 1);
}

// ---- Keys ----

class KeyTest : public HeroMechanismTest {
 protected:
  STObjectKey& Key(glm::vec2 at, std::string name = "gate") {
    engine::Object& o = Spawn("pickups/key", at);
    auto& key = *o.GetComponent<STObjectKey>();
    key.m_key = std::move(name);
    return key;
  }
  // The list can hold a name more than once, so this counts entries instead of only looking for
  // one.
  static int Held(std::string_view name) {
    return static_cast<int>(
        std::count(MainModel::gameInfo->keys.begin(), MainModel::gameInfo->keys.end(), name));
  }
};

TEST_F(KeyTest, KeysFollowTheHeroInTheOrderTakenEachOnePlaceFurtherBackAndSlower) {
  STObjectKey& first = Key({2, 1});
  STObjectKey& second = Key({4, 1});
  // The same long smoothing time on both keys leaves their place in the row as the reason one
  // closes in faster.
  first.m_smoothTime = second.m_smoothTime = 3;
  Hold("right");
  ASSERT_TRUE(RunUntil([&] { return second.stopped(); }, 3));
  Release("right");
  EXPECT_EQ(first.index, 1);
  EXPECT_EQ(second.index, 2);
  EXPECT_EQ(first.target(), hero);
  Run(3);
  // From here on this local name hides the fixture's hero pointer and stands for his position.
  const glm::vec2 hero = HeroPosition();
  const auto gap = [&](STObjectKey& key, float back) {
    // A key's place is its index in units to the left of him and two units up, so index 2 belongs
    // at his position plus (-2, 2).
    return glm::distance(glm::vec2(key.transform().position()), hero + glm::vec2(-back, 2));
  };
  EXPECT_LT(gap(first, 1), gap(second, 2));  // the first closes faster
  Run(25);
  EXPECT_LT(gap(first, 1), 0.05f);
  EXPECT_LT(gap(second, 2), 0.05f);
}

TEST_F(KeyTest, ADoorFindsAKeyOnlyOnceItsEffectHasPlayedThenItFliesInAndFiresItsTrigger) {
  STObjectKey& key = Key({1, 1});
  std::vector<std::string> fired;
  GameController::triggerEvent.Add([&](std::string_view k, bool state, engine::Ref<engine::Object>) {
    if (state) fired.emplace_back(k);
  });
  Run(0.3f);
  ASSERT_TRUE(key.stopped());
  GameController::ActiveKey("gate", {6, 3});  // during the collect effect: nothing held yet
  Run(0.1f);
  EXPECT_FALSE(key.spent());
  EXPECT_EQ(Held("gate"), 0);
  ASSERT_TRUE(RunUntil([&] { return Held("gate") == 1; }, 2));

  engine::Ref<engine::Object> object = &key.object();
  GameController::ActiveKey("gate", {6, 3});
  EXPECT_EQ(Held("gate"), 0);
  // The key leaves the held list as soon as the door calls, but the trigger waits for the flight
  // to end. Nothing may fire at 0.3 s, and by 0.55 s it must have fired exactly once.
  Run(0.3f);
  EXPECT_TRUE(fired.empty());
  Run(0.25f);
  EXPECT_EQ(fired, std::vector<std::string>{"gate"});
  EXPECT_FALSE(object);
}

TEST_F(KeyTest, EveryLiveKeyOfTheNameAnswersADoorTakenOrNot) {
  Key({1, 1});
  STObjectKey& waiting = Key({-6, 1});
  Key({2, 1}, "other");
  int fired = 0;
  GameController::triggerEvent.Add(
      [&](std::string_view k, bool, engine::Ref<engine::Object>) { fired += k == "gate" ? 1 : 0; });
  ASSERT_TRUE(RunUntil([&] { return Held("gate") == 1; }, 2));
  engine::Ref<engine::Object> far = &waiting.object();
  GameController::ActiveKey("gate", {6, 3});
  Run(0.6f);
  // One trigger comes from the key he holds and one from the key at x -6 that he never reached.
  // The key named "other" does not answer and is the one left in the world.
  EXPECT_EQ(fired, 2);
  EXPECT_FALSE(far);
  EXPECT_EQ(world.FindComponents<STObjectKey>().size(), 1u);
}

TEST_F(KeyTest, TheEggGoesAtTheFirstTouchOfAnything) {
  engine::Object& egg = Spawn("pickups/dragon-egg", {-5, 0.5f});
  engine::Object& rock = world.CreateObject("rock", &level->transform());
  // The rock has no hero tag or controller and simply falls on the egg, so its touch shows that
  // the egg does not ask who touches it.
  rock.transform().SetPosition(glm::vec2(-5, 3));
  rock.AddComponent<engine::Rigidbody>();
  rock.AddComponent<engine::CircleCollider>().SetRadius(0.3f);
  engine::Ref<engine::Object> ref = &egg;
  Run(1);
  EXPECT_FALSE(ref);
}

// ---- Leaving ----

TEST_F(HeroMechanismTest, ALevelLeftInMidMotionLeavesNoHandlerLoopOrError) {
  for (const char* name : {"platforms/spreading", "rotators/beam", "rotators/wheel", "rotators/gear",
                           "springs/pad", "springs/pad-trigger", "conveyors/belt", "fans/cloud",
                           "zones/hidden-tiles", "camera/shot", "pickups/key"}) {
    Spawn(name, {2, 0.5f});
  }
  Hold("right");
  Run(3.5f);  // the platform travels, the cloud blows, the key follows, the shot holds the controls
  Release("right");
  world.Destroy(*level);
  Run(1);
  // A door calls after all the keys are gone. A handler left on the static event would run here
  // for a destroyed object.
  GameController::ActiveKey("door", {0, 0});
  EXPECT_FALSE(GameController::triggerEvent.HasHandlers());
  EXPECT_FALSE(GameController::keyActiveEvent.HasHandlers());
  EXPECT_FALSE(ObjectSpringsEffect::m_triggerEvent.HasHandlers());
  EXPECT_FALSE(STObjectSprings::m_triggerEvent.HasHandlers());
  EXPECT_FALSE(ObjectFollowable::followableObjectCollectEvent.HasHandlers());
}

}  // namespace
}  // namespace game

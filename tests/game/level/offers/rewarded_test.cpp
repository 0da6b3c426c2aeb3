// Rewarded pickups met by the real hero: a video first (unless free), the reward only once the video has
// rewarded and the wings have closed, once however many of his colliders touch, and nothing for a video
// closed early or none available.

#include <gtest/gtest.h>

#include "engine/scene/time.h"
#include "game/core/events/main_controller.h"
#include "game/core/util/enum_text.h"
#include "game/level/offers/ads_pickup.h"
#include "game/level/offers/item_dropper.h"
#include "game/level/offers/rolling_ball.h"
#include "offers_fixture.h"

namespace game {
namespace {

// The tests take a pickup through its whole course: the hero's touch, the video, the closing wings
// and the payment. Each compares totals taken before the touch with those after it, since the
// payment comes later than the video's end. Listeners on separate objects record events such as
// notices, magnets and teleports. Tests that need a video call StartAds first, while those of
// flights, tokens and the free teleport run without the ads service.
class RewardedTest : public OffersTest {
 protected:
  /// Walks right until the pickup's trigger is off (it was taken) or the time is up.
  void WalkInto(engine::Object& pickup, float seconds = 1.5f) {
    auto* box = pickup.GetComponent<engine::BoxCollider>();
    Hold("right");
    // A video stops the walk for a paid pickup, and a switched-off trigger stops it for one
    // already taken. Running out of time is no failure here; the caller checks what came of it.
    RunUntil([&] { return Videos() > 0 || !box->enabled(); }, seconds);
    Release("right");
  }
};

TEST_F(RewardedTest, AWatchedVideoPaysOnceAfterTheWingsHaveClosed) {
  StartAds();
  engine::Object& pickup = Spawn("offers/ads-heart", {2.5f, 1.3f});
  // This local name hides the fixture's ads service, so below it means the pickup.
  auto& ads = *pickup.GetComponent<ObjectAds>();
  engine::Ref<engine::Object> alive = &pickup;
  Run(0.1f);
  EXPECT_EQ(ads.m_text->text, "+2");
  EXPECT_EQ(ads.m_background->state().GetCurrent(0)->name(), "Try-form");
  EXPECT_TRUE(ads.m_iconAds->activeSelf());
  EXPECT_TRUE(ads.m_adsTokenIcon->activeSelf());
  const int hearts = MainModel::totalHeart;

  WalkInto(pickup);
  ASSERT_EQ(Videos(), 1);
  // His other collider and his further steps touch the pickup again while the first video is
  // showing, and none of them may ask for a second.
  Hold("right");  // he walks on through it while the video plays
  Run(0.5f);
  Release("right");
  EXPECT_EQ(Videos(), 1);
  Watch();
  Frames(1);
  EXPECT_EQ(MainModel::totalHeart, hearts);  // the reward has come; the wings are closing
  EXPECT_FALSE(ads.m_boxCollider2D->enabled());
  EXPECT_EQ(ads.m_background->state().GetCurrent(0)->name(), "close-wings");
  ASSERT_TRUE(RunUntil([&] { return !alive; }, 2));
  EXPECT_EQ(MainModel::totalHeart, hearts + 2);
  // Time for a late second payment to show itself after the pickup has gone.
  Run(0.5f);
  EXPECT_EQ(MainModel::totalHeart, hearts + 2);
  EXPECT_EQ(Sent("WATCH_AD_INGAME_LIVE"), 1);
}

TEST_F(RewardedTest, APathPickupTouchedByBothCollidersAsksForOneVideoAndPaysOnce) {
  StartAds();
  engine::Object& pickup = Spawn("offers/ads-path", {2.5f, 0.8f});  // his feet and body both reach it
  auto& path = *pickup.GetComponent<ObjectAdsPath>();
  // For coins the label shows five times the quantity, so 4 reads "+20", while levelCoin grows by
  // the plain 4.
  path.m_quantity = 4;
  pickup.transform().Find("vision")->object().SetActive(false);  // it stays put
  Run(0.1f);
  EXPECT_EQ(path.m_text->text, "+20");
  EXPECT_EQ(path.m_sprite->sprite.name(), "pickups/coin");

  WalkInto(pickup);
  // Gives the slower of his two colliders time to arrive before the videos are counted.
  Run(0.3f);
  EXPECT_EQ(Videos(), 1);
  Watch();
  Run(1);
  EXPECT_EQ(MainModel::gameInfo->levelCoin, 4);
  EXPECT_EQ(Sent("WATCH_AD_INGAME_COIN"), 1);
}

TEST_F(RewardedTest, NoRewardForAVideoClosedEarlyOrNoneAvailableUntilTheHeroTouchesAgain) {
  for (bool videos : {true, false}) {
    SCOPED_TRACE(videos ? "closed early" : "no video");
    std::vector<std::string> notices;
    engine::Component& ear = world.CreateObject("ear").AddComponent<engine::Component>();
    ear.Listen(MainController::noticeEvent, [&](std::string text) { notices.push_back(text); });
    // On the second pass this takes down the first pass's services and starts them anew without
    // videos.
    StartAds(videos);
    engine::Object& pickup = Spawn("offers/ads-heart", {2.5f, 1.3f});
    engine::Ref<engine::Object> alive = &pickup;
    auto& box = *pickup.GetComponent<engine::BoxCollider>();
    const int hearts = MainModel::totalHeart;
    Run(0.1f);

    WalkInto(pickup);
    if (videos) CloseEarly();
    Run(1);
    EXPECT_EQ(MainModel::totalHeart, hearts);
    EXPECT_TRUE(box.enabled());
    // Only the lack of a video is announced to the player; closing one early passes without a
    // notice.
    EXPECT_EQ(notices.size(), videos ? 0u : 1u);
    EXPECT_EQ(Videos(), 0);
    Run(1);
    EXPECT_EQ(Videos(), 0);  // still inside: no second asking

    // A refused pickup can be asked again, but only by a new entry into its trigger, so he has to
    // step out first.
    if (videos) {  // he leaves and comes back
      Hold("left");
      Run(0.6f);
      Release("left");
      WalkInto(pickup);
      Watch();
      Run(1);
      EXPECT_EQ(MainModel::totalHeart, hearts + 2);
    }
    if (alive) world.DestroyImmediate(*alive);
    // The listener holds a reference to this pass's notices, so it must go before that vector
    // does, or the next pass's notice would be written into a dead one.
    world.DestroyImmediate(ear.object());
    hero->transform().SetPosition(glm::vec2(0, 0));
    Run(0.3f);
  }
}

TEST_F(RewardedTest, AFreePickupPaysItsRewardAtTheTouchOfTheHerosBodyOnly) {
  StartAds();
  int magnets = 0;
  // Everything is counted as a difference, because hearts, coins and magnets add up from case to
  // case. BigMike comes last: the ball it drops stays in the world and would upset the count of
  // zero balls in any case after it.
  engine::Component& ear = world.CreateObject("ear").AddComponent<engine::Component>();
  ear.Listen(GameController::activeMagnetEvent, [&] { ++magnets; });
  const struct {
    ObjectAds::Type type;
    int quantity;
    const char* label;
  } cases[] = {{ObjectAds::Type::Heart, 3, "+3"},
               {ObjectAds::Type::Coin, 4, "+20"},
               {ObjectAds::Type::Magnet, 1, ""},
               {ObjectAds::Type::BigMike, 1, ""}};
  for (const auto& c : cases) {
    SCOPED_TRACE(EnumName(c.type));
    const int hearts = MainModel::totalHeart, coins = MainModel::gameInfo->levelCoin, magnetsBefore = magnets;
    engine::Object& low = Spawn("offers/ads-heart", {-2, -0.1f});  // within reach of his feet only
    engine::Object& pickup = Spawn("offers/ads-heart", {0, 1.3f});
    auto& ads = *pickup.GetComponent<ObjectAds>();
    // The fields are set before the pickup's first frame, so its label, wings and icons are built
    // from them.
    ads.m_isFree = true;
    ads.m_spriteType = c.type;
    ads.m_quantity = c.quantity;
    low.GetComponent<ObjectAds>()->m_isFree = true;
    // This reward is thrown by an ItemDropper on the same object, which the heart pickup from the
    // library has to be given here.
    if (c.type == ObjectAds::Type::BigMike) {
      pickup.AddComponent<ItemDropper>().itemList = {
          {library->Get("offers/rolling-ball"), 1, 0, 0, "", "", false}};
    }
    hero->transform().SetPosition(glm::vec2(-3, 0));
    Frames(4);
    EXPECT_EQ(ads.m_text->text, c.label);
    EXPECT_EQ(ads.m_background->state().GetCurrent(0)->name(), "Free-form");
    EXPECT_FALSE(ads.m_iconAds->activeSelf());
    EXPECT_FALSE(ads.m_adsTokenIcon->activeSelf());
    Hold("right");
    Run(0.5f);
    Release("right");
    EXPECT_EQ(Videos(), 0);
    // Two pickups still there means that neither has been removed, and only then is ads read. Once
    // its object is gone the count is 1 and the test stops short of touching it. A pickup that is
    // merely asked to go also passes.
    EXPECT_FALSE(world.FindComponents<ObjectAds>().size() == 2 && !ads.object().destroyRequested());
    EXPECT_TRUE(low.GetComponent<engine::BoxCollider>()->enabled());  // his feet went through it
    EXPECT_EQ(MainModel::totalHeart - hearts, c.type == ObjectAds::Type::Heart ? c.quantity : 0);
    EXPECT_EQ(MainModel::gameInfo->levelCoin - coins, c.type == ObjectAds::Type::Coin ? c.quantity : 0);
    EXPECT_EQ(magnets - magnetsBefore, c.type == ObjectAds::Type::Magnet ? 1 : 0);
    EXPECT_EQ(world.FindComponents<STObjectBallBigMike>().size(),
              c.type == ObjectAds::Type::BigMike ? 1u : 0u);
    // Clears the untouched low pickup, so that the next case again starts with just two.
    world.DestroyImmediate(low);
  }
}

TEST_F(RewardedTest, APathPickupFliesOnePointAtATimeWithItsCamera) {
  engine::Object& pickup = Spawn("offers/ads-path", {4, 1.5f});
  auto& path = *pickup.GetComponent<ObjectAdsPath>();
  path.m_path = {{12, 4, 0}, {14, 4, 0}};
  // A flight of 2 seconds is longer than the camera's delay of 1 second, so the camera is off at
  // 0.9, on at 1.1 and off again after landing at 2.1.
  path.m_moveTime = 2;
  Run(0.1f);
  EXPECT_TRUE(path.m_vision->activeSelf());

  Hold("right");  // into its ring of vision
  ASSERT_TRUE(RunUntil([&] { return path.flying(); }, 1));
  Release("right");
  // If this call counted, the pickup would head for (14, 4) and its index would not be 1 on
  // landing.
  path.MoveToNextPoint();  // a second call on the way skips nothing
  EXPECT_FALSE(path.m_vision->activeSelf());
  Run(0.9f);
  EXPECT_FALSE(path.m_virtualCam->activeSelf());
  Run(0.2f);
  EXPECT_TRUE(path.m_virtualCam->activeSelf());
  Run(1);
  EXPECT_EQ(glm::vec2(pickup.transform().position()), glm::vec2(12, 4));
  EXPECT_EQ(path.m_pointIndex, 1);
  EXPECT_TRUE(path.m_vision->activeSelf());
  EXPECT_FALSE(path.m_virtualCam->activeSelf());

  // A flight shorter than the camera's delay: the camera shows after it and stays until the next one ends.
  path.m_moveTime = 0.5f;
  path.MoveToNextPoint();
  // The flight ends at 0.5 and the camera comes on at 1, so at 1.2 it is showing over a pickup
  // that has already landed.
  Run(1.2f);
  EXPECT_EQ(glm::vec2(pickup.transform().position()), glm::vec2(14, 4));
  EXPECT_TRUE(path.m_virtualCam->activeSelf());
  path.MoveToNextPoint();  // past the last point: it stays
  Run(0.6f);
  // The index stops at 2, the number of points, which lets a point added later be the next one
  // flown to.
  EXPECT_EQ(path.m_pointIndex, 2);
  EXPECT_TRUE(path.m_vision->activeSelf());

  // Going mid-flight ends its flight and camera with it.
  path.m_path.push_back({20, 4, 0});
  path.m_moveTime = 2;
  path.MoveToNextPoint();
  Run(0.5f);
  world.DestroyImmediate(pickup);
  // Covers what was left at 0.5 seconds, both the camera's start at 1 and the landing at 2, so a
  // step that outlived the pickup would run here.
  Run(2.5f);
}

TEST_F(RewardedTest, AFreeTeleportOnAPathSendsTheHeroToItsDestinationAtHisFeetsTouch) {
  engine::Object& pickup = Spawn("offers/ads-teleport", {2.5f, 0.3f});  // a path pickup tests no height
  auto& path = *pickup.GetComponent<ObjectAdsPath>();
  path.m_isFree = true;
  path.m_destination = {-10, 4, 0};
  pickup.transform().Find("vision")->object().SetActive(false);
  std::vector<glm::vec3> teleports;
  engine::Component& ear = world.CreateObject("ear").AddComponent<engine::Component>();
  ear.Listen(GameController::teleportEvent, [&](glm::vec3 to) { teleports.push_back(to); });
  Run(0.1f);
  EXPECT_EQ(path.m_sprite->sprite.name(), "offers/icon-teleport");
  EXPECT_EQ(path.m_text->text, "");
  Hold("right");
  Run(0.6f);
  Release("right");
  // The whole list is compared, so a second teleport from his other collider would fail as surely
  // as a wrong destination.
  EXPECT_EQ(teleports, std::vector<glm::vec3>{glm::vec3(-10, 4, 0)});
}

TEST_F(RewardedTest, APickupGoneWhileItsVideoPlaysPaysNothing) {
  StartAds();
  engine::Object& pickup = Spawn("offers/ads-heart", {2.5f, 1.3f});
  const int hearts = MainModel::totalHeart;
  Run(0.1f);
  WalkInto(pickup);
  ASSERT_EQ(Videos(), 1);
  world.DestroyImmediate(pickup);
  // The video outlives the pickup that asked for it and still plays to its reward, which then has
  // no one to pay it out.
  Watch();
  Run(1);
  EXPECT_EQ(MainModel::totalHeart, hearts);
}

TEST_F(RewardedTest, ATokenGoesAtTheHerosFirstTouch) {
  engine::Object& token = Spawn("offers/ads-token", {2, 0.5f});
  engine::Ref<engine::Object> alive = &token;
  Hold("right");
  ASSERT_TRUE(RunUntil([&] { return !alive; }, 1.5f));
}

}  // namespace
}  // namespace game

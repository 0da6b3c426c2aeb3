// The game screen on the real template: its counters follow the run's events, the pause button's
// threshold and the interface handed back after a cutscene, the boss bar over bosses that may be gone,
// the rains of the in-level offers with their sound, and the way out by the quit's reason.

#include "game_screen_fixture.h"

#include "engine/audio/audio.h"
#include "engine/render/display.h"
#include "engine/render/draw_pass.h"
#include "engine/scene/time.h"
#include "game/core/config/remote_config.h"
#include "game/core/events/game_controller.h"
#include "game/core/state/hero_hit_points.h"
#include "game/core/state/run_records.h"
#include "game/scenes/cutscene_controller.h"

namespace game {
namespace {

std::string SpriteName(const engine::UiImage& image) { return std::string(image.sprite.name()); }

int ActiveCopies(const engine::Object& parent, std::string_view name) {
  int count = 0;
  for (const auto& child : parent.children()) count += child->name() == name && child->activeSelf();
  return count;
}

int LoopsPlaying(engine::World& world) {
  int count = 0;
  for (const engine::AudioSource* source : world.FindComponents<engine::AudioSource>()) {
    count += source->loop && source->isPlaying();
  }
  return count;
}

TEST_F(GameScreenTest, TheCountersFollowTheRunsEvents) {
  PlayAt(0, 1, 0, 1);
  MainModel::totalHeart = 4;
  Screen();
  EXPECT_EQ(Text("safe/live-stick/level-coin/level-coin-text").text, "0");
  EXPECT_EQ(Text("safe/live-stick/heart-display/lb-heart-value").text, "4");
  engine::UiImage& first = Image("safe/live-stick/points/points/star-1");
  EXPECT_EQ(SpriteName(first), "ui/game/star-slot-empty");
  EXPECT_FLOAT_EQ(first.transform().localScale().x, 1.5f);

  // Coins show five for each picked; a pick during the count goes on from the number on screen.
  GameController::UpdateCoin(3);
  Frames(0.2f);
  const int shown = screen->coinDisplay();
  EXPECT_GT(shown, 0);
  EXPECT_LT(shown, 15);
  GameController::UpdateCoin(2);
  Frame();
  EXPECT_GE(screen->coinDisplay(), shown);
  Frames(0.5f);
  EXPECT_EQ(Text("safe/live-stick/level-coin/level-coin-text").text, "25");

  GameController::UpdateHeart(2);
  EXPECT_EQ(Text("safe/live-stick/heart-display/lb-heart-value").text, "6");

  GameController::UpdateHealth(-1);
  EXPECT_FALSE(Image("safe/health/heart-2").grey);
  EXPECT_TRUE(Image("safe/health/heart-3").grey);

  // Stars: the hub pushes how many are left; a star with a source flies to its slot first.
  screen->InitUI(3);
  GameController::updatePointEvent.Raise(2, std::nullopt, 0);
  EXPECT_EQ(SpriteName(first), "ui/game/star-slot");
  engine::Object& flights = Child("safe/live-stick/points/point-temp-parent");
  GameController::updatePointEvent.Raise(1, glm::vec3(2, 1, 0), 1);
  EXPECT_EQ(flights.children().size(), 1u);
  EXPECT_EQ(SpriteName(Image("safe/live-stick/points/points/star-2")), "ui/game/star-slot-empty");
  Frames(0.85f);
  EXPECT_EQ(SpriteName(Image("safe/live-stick/points/points/star-2")), "ui/game/star-slot");
  EXPECT_TRUE(flights.children().empty());
  GameController::updatePointEvent.Raise(-1, glm::vec3(2, 1, 0), 1);  // a fourth star has no slot
  EXPECT_TRUE(flights.children().empty());

  // The hit points: the bar's fill and the model's numbers as text, whatever the event says.
  const int maximum = STGameModel::m_maxHpByUpgrade;
  ASSERT_GT(maximum, 10);
  STGameController::UpdatePlayerHp(-10);
  Frames(0.55f);
  EXPECT_NEAR(Image("safe/live-stick/hp/fill").fillAmount, static_cast<float>(STGameModel::m_hp) / maximum,
              1e-4f);
  STGameController::updatePlayerHpEvent.Raise(1, 2);
  EXPECT_EQ(Text("safe/live-stick/hp/text").text,
            std::to_string(STGameModel::m_hp) + "/" + std::to_string(maximum));
  // A blow past zero leaves the model one below it (the mark of such a death); the text says 0.
  STGameController::UpdatePlayerHp(-10 * maximum);
  EXPECT_EQ(STGameModel::m_hp, -1);
  EXPECT_EQ(Text("safe/live-stick/hp/text").text, "0/" + std::to_string(maximum));

  // A treasure key: its slot fills when the flight lands, and the row shows around it.
  GameController::UpdateKeyTreasure(1, glm::vec3(-3, 0, 0), -1);
  EXPECT_EQ(SpriteName(Image("safe/treasure/keys/key-1")), "ui/game/key-empty");
  Frames(1);
  EXPECT_EQ(SpriteName(Image("safe/treasure/keys/key-1")), "ui/game/key");
  EXPECT_FLOAT_EQ(Child("safe/treasure").GetComponent<engine::CanvasGroup>()->alpha, 1);
  Frames(6.5f);
  EXPECT_FLOAT_EQ(Child("safe/treasure").GetComponent<engine::CanvasGroup>()->alpha, 0);
}

TEST_F(GameScreenTest, TheRevivalsHeartFliesToTheCheckpointBeforeTheHeroIsBack) {
  PlayAt(0, 1, 0, 1);
  GameController::SavePoint({6, 1});
  Screen();
  int back = 0;
  ear->Listen(GameController::loadSavePointEvent, [&](std::optional<glm::vec2>) { ++back; });
  GameController::BuffHeart();
  engine::Object& heart = Child("safe/live-stick/item-heart");
  Frames(0.9f);
  EXPECT_FALSE(heart.activeSelf());  // a second of game time first
  Frames(0.4f);
  EXPECT_TRUE(heart.activeSelf());
  EXPECT_EQ(back, 0);
  Frames(1.1f);
  EXPECT_FALSE(heart.activeSelf());
  EXPECT_EQ(back, 1);
}

TEST_F(GameScreenTest, ThePauseButtonShowsFromTheThresholdAlsoAfterACutscene) {
  // The frontier's global level: one world of three levels, so world 1 level 0 is level 3.
  const struct {
    int frontierWorld, frontierLevel;
    bool pause;
  } cases[] = {{0, 2, false}, {1, 0, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.pause);
    PlayAt(0, 1, c.frontierWorld, c.frontierLevel);
    Screen();
    EXPECT_EQ(Child("safe/pause").activeSelf(), c.pause);
    CutSceneController::DoCutSceneTransition(false, 1, false);
    EXPECT_FALSE(Child("safe/live-stick").activeSelf());
    EXPECT_FALSE(Child("safe/pause").activeSelf());
    GameController::ActivateUI(true);
    EXPECT_TRUE(Child("safe/live-stick").activeSelf());
    EXPECT_TRUE(Child("safe/boss").activeSelf());
    EXPECT_EQ(Child("safe/pause").activeSelf(), c.pause);

    // A boss bar that has run down stays away after the next cutscene.
    Child("safe/boss/boss-bar").GetComponent<engine::Slider>()->value = 0.05f;
    GameController::ActivateUI(false);
    GameController::ActivateUI(true);
    EXPECT_FALSE(Child("safe/boss").activeSelf());
    world.Destroy(screen->object());
    Frame();
  }
}

TEST_F(GameScreenTest, TheBossBarCountsADestroyedBossAsDeadWithItsMaximum) {
  GameConfigObject& config = *catalogue->config;
  config.worlds[0].levels[1].levelPath = "levels/world1/boss_golem";
  PlayAt(0, 1, 0, 1);
  // Bosses by their class's name, as content makes them.
  engine::Object& a = world.CreateObject("boss-a");
  a.AddComponent(engine::Registry::Get().Find("STObjectBoss")->create());
  engine::Ref<engine::Object> b = &world.CreateObject("boss-b");
  b->AddComponent(engine::Registry::Get().Find("STObjectBoss")->create());
  Screen();
  screen->InitUI(0);
  ASSERT_TRUE(screen->IsBossLevel());
  engine::Slider& bar = *Child("safe/boss/boss-bar").GetComponent<engine::Slider>();
  EXPECT_FLOAT_EQ(bar.value, 1);

  GameController::BossAppear();
  Frames(0.6f);
  EXPECT_NEAR(Child("safe/boss/boss-bar").GetComponent<engine::RectTransform>()->anchoredPosition().y, 0,
              1e-3f);

  a.SendMessage("OnHit", std::any(std::make_shared<DamageDealerInfo>(DamageDealerInfo{40, false, nullptr})),
                true);
  world.Destroy(*b);
  Frame();
  engine::Time::SetTimeScale(0);  // a hit-stop: the bar runs on
  GameController::UpdateBossHp(100, 60);
  Frames(0.6f);
  engine::Time::SetTimeScale(1);
  EXPECT_NEAR(bar.value, 60.0f / 200, 1e-4f);
}

TEST_F(GameScreenTest, OneRainAScreenOfAtMostTenAndItsSoundEndsWithTheScreen) {
  PlayAt(0, 1, 0, 1);
  Screen();
  engine::Object& stick = Child("safe/live-stick");
  GameController::GetCoinAdsIngame(0, glm::vec3(0));  // nothing to show: the rain is left for later
  Frame();
  EXPECT_EQ(LoopsPlaying(world), 0);
  GameController::GetCoinAdsIngame(37, glm::vec3(1, 1, 0));
  Frames(0.3f);
  EXPECT_EQ(LoopsPlaying(world), 1);
  Frames(0.4f);
  EXPECT_EQ(ActiveCopies(stick, "item-coin"), 10);
  EXPECT_EQ(LoopsPlaying(world), 0);                       // the scatter is over
  GameController::GetStarAdInGame(3, glm::vec3(1, 1, 0));  // a second grant shows nothing
  Frames(0.3f);
  EXPECT_EQ(ActiveCopies(stick, "item-star"), 0);
  Frames(3);
  EXPECT_EQ(ActiveCopies(stick, "item-coin"), 0);  // home and gone

  // A rain cut short by the end of the screen takes its loop with it.
  world.Destroy(screen->object());
  Frame();
  Screen();
  GameController::GetStarAdInGame(3, glm::vec3(1, 1, 0));
  Frames(0.06f);
  EXPECT_EQ(LoopsPlaying(world), 1);
  world.Destroy(screen->object());
  Frames(0.2f);
  EXPECT_EQ(LoopsPlaying(world), 0);
}

TEST_F(GameScreenTest, TheWayOutDependsOnTheReasonAndASecondQuitOnlyWhenForced) {
  const struct {
    QuitGameReason reason;
    bool flag, skinWon;
    SceneType scene;
  } cases[] = {
      {QuitGameReason::Back, true, false, SceneType::Home},
      {QuitGameReason::Fail, true, false, SceneType::Home},
      {QuitGameReason::Fail, false, false, SceneType::Home},
      {QuitGameReason::Win, false, true, SceneType::Home},
      {QuitGameReason::Restart, true, false, SceneType::Game},
      {QuitGameReason::Skip, true, false, SceneType::Game},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.reason));
    RemoteConfig::showIntersNextLevel = c.flag;
    PlayAt(0, 1, 0, 1);
    if (c.skinWon) MainModel::levelResult->skin = "4";
    Screen();
    opened.clear();
    GameController::Quit(c.reason, false);
    EXPECT_EQ(opened, std::vector<SceneType>{c.scene});
    GameController::Quit(QuitGameReason::Back, false);  // ignored
    EXPECT_EQ(opened.size(), 1u);
    GameController::Quit(QuitGameReason::Restart, true);  // forced: runs again
    EXPECT_EQ(opened, (std::vector<SceneType>{c.scene, SceneType::Game}));
    world.Destroy(screen->object());
    Frame();
  }
}

TEST_F(GameScreenTest, AnInterstitialStandsBetweenOnlyWhenTheReasonAsksForOne) {
  RemoteConfig::interstitialTimes.data = {{0, 99, 0}};  // no cool-down
  StartAds();
  PlayAt(0, 1, 0, 2);  // the frontier is past the remote level of interstitials
  RemoteConfig::showIntersNextLevel = true;
  Screen();
  GameController::Quit(QuitGameReason::Fail, false);  // the flag is on: no interstitial
  Frame();
  EXPECT_EQ(Find("card-interstitial"), nullptr);
  EXPECT_EQ(opened, std::vector<SceneType>{SceneType::Home});
  GameController::Quit(QuitGameReason::Back, true);
  Frame();
  ASSERT_NE(Find("card-interstitial"), nullptr);
  EXPECT_EQ(opened.size(), 1u);  // home waits for the ad
  Frames(1);
  Click("card-close");
  Frames(0.2f);
  EXPECT_EQ(opened, (std::vector<SceneType>{SceneType::Home, SceneType::Home}));
}

TEST_F(GameScreenTest, TheControlsKeepToTheScreensCornersFromFourThirdsToUltraWide) {
  PlayAt(0, 1, 1, 0);
  Screen();
  GameController::ReadyPlay();  // the controls show once the hero may play
  for (glm::ivec2 size : {glm::ivec2(1024, 768), glm::ivec2(1680, 720)}) {
    SCOPED_TRACE(size.x);
    engine::DisplayOptions options;
    options.window = false;
    options.size = size;
    engine::Display display(options);
    display.Attach(world);
    Frame();
    glm::vec2 leftMin, leftMax, jumpMin, jumpMax;
    ASSERT_TRUE(display.pass().InterfaceBounds(Child("controls/safe/left"), leftMin, leftMax));
    ASSERT_TRUE(display.pass().InterfaceBounds(Child("controls/safe/jump"), jumpMin, jumpMax));
    // Pixels from the top-left: the run buttons at the bottom-left corner, the jump at the bottom-right.
    EXPECT_LT(leftMin.x, 0.1f * static_cast<float>(size.x));
    EXPECT_GT(leftMax.y, 0.9f * static_cast<float>(size.y));
    EXPECT_GT(jumpMax.x, 0.9f * static_cast<float>(size.x));
    EXPECT_LE(jumpMax.x, static_cast<float>(size.x));
  }
}

}  // namespace
}  // namespace game

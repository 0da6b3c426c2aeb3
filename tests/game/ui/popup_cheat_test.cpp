// The developer panel of the popup manager: the progress jump from typed numbers, the access code's hearts,
// and filling the balances.

#include "game/ui/popup_cheat.h"

#include <gtest/gtest.h>

#include "game/ui/rewards/rewards_fixture.h"

namespace game {
namespace {

// Opens the developer panel that belongs to the popup manager, fills its two text fields and
// confirms or presses a button as a user would. The results are read from the static balances in
// MainModel, the frontier in ConfigLoader and the events heard through `ear`. A successful action
// also hides the panel, so a case must activate it again before a second attempt.
class PopupCheatTest : public RewardsTest {
 protected:
  PopupCheat& Panel() {
    PopupManager& popups = Popups();
    Frame();
    popups.m_cheat->SetActive(true);
    Frame();
    return *popups.m_cheat->GetComponent<PopupCheat>();
  }
  // Takes raw text so that cases can enter input that is no number or has leading zeros.
  static void Type(PopupCheat& panel, const char* level, const char* world) {
    panel.m_inputLevel->SetText(level);
    panel.m_inputWorld->SetText(world);
  }
};

TEST_F(PopupCheatTest, WholeNumbersParseAndOverflowingOnesDoNot) {
  // A sign and leading zeros are accepted, while a trailing letter rejects the whole text. The
  // lowest int is among the refused values.
  const struct {
    const char* text;
    std::optional<int> value;
  } cases[] = {{"-3", -3},
               {"+7", 7},
               {"0812239461", 812239461},
               {"abc", std::nullopt},
               {"", std::nullopt},
               {"3x", std::nullopt},
               {"-2147483648", std::nullopt},
               {"99999999999", std::nullopt}};
  for (const auto& c : cases) EXPECT_EQ(PopupCheat::ParseWhole(c.text), c.value) << c.text;
}

TEST_F(PopupCheatTest, TheJumpMovesTheFrontierAndRebuildsTheHome) {
  PopupCheat& panel = Panel();
  std::vector<bool> transitions;
  ear->Listen(MainController::sceneTransitionEvent, [&](bool open, std::function<void()> done) {
    transitions.push_back(open);
    // The continuation has to be run here, since this listener plays the part of the transition
    // and whatever was handed over would otherwise never happen.
    done();
  });
  std::vector<SceneType> scenes;
  ear->Listen(MainController::openSceneEvent, [&](SceneType s) { scenes.push_back(s); });

  // A level that does not parse leaves the panel open and starts no transition.
  Type(panel, "abc", "1");
  panel.OkOnclick();
  EXPECT_TRUE(panel.object().activeSelf());
  EXPECT_TRUE(transitions.empty());

  // The sign is dropped: "-2" leads to level 2.
  Type(panel, "-2", "1");
  panel.OkOnclick();
  EXPECT_EQ(ConfigLoader::instance->worldLevel(), 1);
  EXPECT_EQ(ConfigLoader::instance->mapLevel(), 2);
  EXPECT_FALSE(panel.object().activeSelf());
  EXPECT_EQ(transitions, std::vector<bool>{false});
  ASSERT_FALSE(scenes.empty());
  EXPECT_EQ(scenes.back(), SceneType::Home);
}

TEST_F(PopupCheatTest, TheAccessCodeGrantsHeartsAndJumpsToTheWorldsLastLevel) {
  PopupCheat& panel = Panel();
  const int hearts = MainModel::totalHeart;
  Type(panel, "0812239461", "0");
  panel.OkOnclick();
  EXPECT_EQ(MainModel::totalHeart, hearts + 100);
  // Levels count from 0, so the last index is the size less one; the huge typed number ends up
  // there.
  const int last = static_cast<int>(catalogue->config->worlds[0].levels.size()) - 1;
  EXPECT_EQ(ConfigLoader::instance->mapLevel(), last);
  // The same number written otherwise is no code.
  panel.object().SetActive(true);
  // Both spellings parse to 812239461, but only the one with the leading zero grants hearts, so
  // the total stays at the first 100.
  Type(panel, "812239461", "0");
  panel.OkOnclick();
  EXPECT_EQ(MainModel::totalHeart, hearts + 100);
}

TEST_F(PopupCheatTest, FillAllRaisesEveryBalanceAndHides) {
  PopupCheat& panel = Panel();
  // Distinct non-zero starts tell adding from overwriting: the expected balances lie 999999, 999
  // and 9999 above 1, 2 and 3.
  MainModel::totalCoin = 1;
  MainModel::totalHeart = 2;
  MainModel::totalStar = 3;
  Press(panel, "panel/button-get-all");
  EXPECT_EQ(MainModel::totalCoin, 1000000);
  EXPECT_EQ(MainModel::totalHeart, 1001);
  EXPECT_EQ(MainModel::totalStar, 10002);
  EXPECT_FALSE(panel.object().activeSelf());
}

}  // namespace
}  // namespace game

// The level-run hub's in-level operations: the three-heart health and its window, keys held twice, stars and
// their score events by mode, the weapon collected in a level, boost offers, and the relays that do more than
// raise one event.

#include "game/core/events/game_controller.h"

#include <gtest/gtest.h>

#include "game/core/events/hubs_fixture.h"
#include "game/player/weapons/weapon.h"

namespace game {
namespace {

using Lines = std::vector<std::string>;

class GameControllerTest : public HubsTest {};

// The steps share one clock and one health value, so each row depends on those before it. The
// first hit falls at 1.0 s; the refused changes at 1.3 s do not extend its window, and so the heal
// at 1.6 s is accepted.
TEST_F(GameControllerTest, TheThreeHeartHealthIgnoresChangesWithinHalfASecondAndWhenGone) {
  MainModel::InitGameInfo(0, 0, PlayMode::Normal);
  Note(GameController::updateHealthEvent, "health");
  Note(GameController::ballHurtEvent, "hurt");
  const struct {
    // Added to the running clock before the change is applied. A zero makes two changes fall at
    // the same moment.
    float after;  // seconds of game time since the step before
    int delta;
    int health;
    // Only the events of this step, as reading the journal empties it. An accepted change tells
    // the health first; a hit then adds the hurt event, whose flag is true once the health is used
    // up.
    Lines events;
  } steps[] = {
      {1.0f, -1, 2, {"health 2", "hurt false"}},
      {0.3f, -1, 2, {}},                           // within the window of the hit
      {0.0f, +1, 2, {}},                           // a heal too
      {0.3f, +1, 3, {"health 3"}},                 // 0.6 s after the hit
      {0.6f, +1, 3, {"health 3"}},                 // capped, and a new window all the same
      {0.3f, -5, 3, {}},                           //
      {0.3f, -5, -2, {"health -2", "hurt true"}},  // no lower bound
      {0.6f, +1, -2, {}},                          // gone: ignored until a revival resets it
  };
  for (const auto& s : steps) {
    Run(s.after);
    GameController::UpdateHealth(s.delta);
    EXPECT_EQ(MainModel::gameInfo->health, s.health) << engine::Time::time();
    EXPECT_EQ(Journal(), s.events) << engine::Time::time();
  }
}

// The pickup event is raised on removal too, with the number still held. After one of the two
// copies is removed the key still opens; after the second removal ActiveKey raises nothing, so
// "held 0" is the last entry.
TEST_F(GameControllerTest, AKeyPickedTwiceIsHeldTwice) {
  MainModel::InitGameInfo(0, 0, PlayMode::Normal);
  Note(GameController::keyPickupEvent, "held");
  Note(GameController::keyActiveEvent, "opens");
  GameController::PickupKey("cellar");
  GameController::PickupKey("cellar");
  GameController::RemoveKey("cellar");
  GameController::ActiveKey("cellar", {3, 4});
  GameController::RemoveKey("cellar");
  GameController::ActiveKey("cellar", {3, 4});
  EXPECT_EQ(Journal(), (Lines{"held 1", "held 2", "held 1", "opens cellar (3, 4)", "held 0"}));
}

TEST_F(GameControllerTest, StarsRaiseTheScoreEventsInNormalModeOnly) {
  for (PlayMode mode : {PlayMode::Normal, PlayMode::Boss}) {
    MainModel::InitGameInfo(0, 0, mode);
    MainModel::levelResult->maxPoint = 3;
    Note(GameController::activeTextEffectScoreEvent, "text effect");
    Note(GameController::updateScoreEvent, "score");
    Note(GameController::updatePointEvent, "stars left");
    // With 3 stars in the level and 2 taken, the event reports 1 left. The position and the last
    // argument are passed on unchanged.
    GameController::UpdatePoint(2, glm::vec3(1, 2, 0), -1);
    EXPECT_EQ(MainModel::levelResult->point, 2);
    const Lines expected = mode == PlayMode::Normal
                               ? Lines{"text effect", "score", "stars left 1 (1, 2, 0) -1"}
                               : Lines{"stars left 1 (1, 2, 0) -1"};
    EXPECT_EQ(Journal(), expected) << EnumName(mode);
    // Each pass subscribes its notes again, yet the second pass expects every line once, so the
    // subscribers and counts of the first must be gone by then.
    GameController::Reset();
  }
}

// Finish raises its event and then stops the player. BossAppear turns input off before its event,
// and BossReady turns it on again before its own. Both positions given to Finish lose their z on
// the way.
TEST_F(GameControllerTest, RelaysWithMoreThanOneStepRaiseInTheirOrder) {
  Note(GameController::finishEvent, "finish");
  Note(GameController::stopPlayerEvent, "stop");
  Note(GameController::activeInputEvent, "input");
  Note(GameController::bossAppearEvent, "boss appears");
  Note(GameController::bossReadyEvent, "boss ready");
  Note(GameController::getStarAdInGameEvent, "stars from the shop");
  GameController::Finish({1, 2, 5}, {7, 8, 9});
  GameController::BossAppear();
  GameController::BossReady();
  GameController::GetStarAdInGame(2, {5, 6, 0});
  EXPECT_EQ(Journal(), (Lines{"finish (1, 2) (7, 8)", "stop true", "input false", "boss appears",
                              "input true", "boss ready", "stars from the shop 2 (5, 6, 0)"}));
}

TEST_F(GameControllerTest, AHealthOfferMultipliesTheThreeHeartHealth) {
  MainModel::InitGameInfo(0, 0, PlayMode::Normal);
  int offers = 0;
  // This check runs for both offers. On the health offer it still sees 3, which proves that the
  // event is raised before the health is multiplied; a listener must not expect the new value.
  GameController::activeBoostItemEvent.Add([&](const BoostItemOffer&) {
    ++offers;
    EXPECT_EQ(MainModel::gameInfo->health, 3);  // the offer is told first
  });
  GameController::ActiveBoostItem(BoostDamageItem{100, 2, true});
  EXPECT_EQ(MainModel::gameInfo->health, 3);
  // The factor 2 turns 3 into 6, above the three hearts at which an ordinary heal stops.
  GameController::ActiveBoostItem(BoostHealthItem{100, 2, true});
  EXPECT_EQ(MainModel::gameInfo->health, 6);  // not capped
  EXPECT_EQ(offers, 2);
}

TEST_F(GameControllerTest, ACollectedWeaponIsOwnedWornSavedAndEquipped) {
  // The weapon is a template that the configuration entry points to, and both carry the skin "w3"
  // by which it is collected.
  engine::Object& axe = world.CreateTemplate("battle-axe");
  axe.AddComponent<Weapon>().skin = "w3";
  Configuration().m_weapons = {{WeaponName::Sword, nullptr, "w1", {}},
                               {WeaponName::BattleAxe, axe.GetComponent<Weapon>(), "w3", {}}};
  Note(MainController::equipWeaponEvent, "equip");
  Note(GameController::activateInputTutorialEvent, "hint");
  GameController::CollectWeapon("w3");
  EXPECT_EQ(Journal(), (Lines{"equip w3", "hint Hold Fight true"}));
  EXPECT_EQ(MainModel::currentWeapon, "w3");
  // Owned weapons are stored by skin, with the new one appended to what was there, whereas the
  // equipped ones are stored by the names of their enum values. Collecting therefore has to
  // translate "w3" to BattleAxe through the configuration.
  EXPECT_EQ(Store().GetString("unlock-weapons"), "w7,w3");
  EXPECT_EQ(Store().GetString("equiqed-weapons"), "VerovScythe,BattleAxe");
}

TEST_F(GameControllerTest, TriggersCarryTheirKeyStateAndSource) {
  engine::Object& lever = world.CreateObject("lever");
  std::vector<std::tuple<std::string, bool, engine::Ref<engine::Object>>> fired;
  GameController::triggerEvent.Add(
      [&](const std::string& key, bool state, engine::Ref<engine::Object> source) {
        fired.emplace_back(key, state, source);
      });
  GameController::DoTrigger("cellar", true, &lever);
  // An empty key is still passed on, and leaving out the source gives listeners an empty
  // reference.
  GameController::DoTrigger("", false);
  // Stops the test here when an event is missing, because the lines below index into the list.
  ASSERT_EQ(fired.size(), 2u);
  EXPECT_EQ(fired[0], std::make_tuple(std::string("cellar"), true, engine::Ref<engine::Object>(&lever)));
  EXPECT_EQ(fired[1], std::make_tuple(std::string(""), false, engine::Ref<engine::Object>()));
}

}  // namespace
}  // namespace game

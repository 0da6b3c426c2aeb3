// Coins, coin texts, coin bursts and chests: each pays once, in picked coins, and shows displayed coins.

#include <gtest/gtest.h>

#include <vector>

#include "game/core/events/game_controller.h"
#include "game/level/level_fixture.h"
#include "game/level/pickups/chest.h"
#include "game/level/pickups/coin.h"
#include "game/level/pickups/coin_burst.h"
#include "game/scenes/coin_effect.h"

namespace game {
namespace {

// Coins, texts and templates are built by hand here, so that a test can reach their parts directly
// and watch them through references.
class CoinsTest : public LevelTest {
 protected:
  ObjectCoin& Coin(glm::vec2 at) {
    engine::Object& o = Pickup("coin", at);
    auto& coin = o.AddComponent<ObjectCoin>();
    coin.m_text = &Text(o);
    return coin;
  }
  /// The texts that float now, their words in order of appearance.
  std::vector<std::string> Texts() {
    std::vector<std::string> out;
    for (FloatingText* t : world.FindComponents<FloatingText>()) out.push_back(TextOf(t->object()));
    return out;
  }
  /// A single-effect template: a text that rises and credits.
  CoinSingleEffect& SingleTemplate() {
    engine::Object& t = world.CreateTemplate("coin-text");
    t.AddComponent<engine::TextRenderer>();
    return t.AddComponent<CoinSingleEffect>();
  }
};

TEST_F(CoinsTest, TheHerosTouchPaysOnePickedCoinOnceAndItsTextFloatsUpAndGoes) {
  ObjectCoin& coin = Coin({0, 0});
  // The coin is destroyed at the touch while its text floats on, so the text is watched through a
  // reference that turns false once the object is gone.
  engine::Ref<engine::Object> text = &coin.m_text->object();
  engine::Object& hero = Hero({-4, 0});
  hero.AddComponent<engine::CircleCollider>().SetOffset({0, -0.6f});  // his feet touch it in the same step
  Run(0.1f);
  Move(hero, {0, 0});
  Run(0.05f);
  EXPECT_EQ(LevelCoins(), 1);
  EXPECT_EQ(world.FindComponent<ObjectCoin>(), nullptr);
  ASSERT_TRUE(text);
  // One picked coin is displayed as five, hence "+5" beside a level total of 1.
  EXPECT_EQ(TextOf(*text), "+5");
  Run(0.55f);
  // About 0.6 s after the touch the text stands 1.5 above the coin's place, and after another 0.6
  // s it is gone.
  EXPECT_NEAR(text->transform().position().y, 1.5f, 0.01f);
  Run(0.6f);
  EXPECT_FALSE(text);
  // The end of the text must not credit the coin a second time.
  EXPECT_EQ(LevelCoins(), 1);
}

TEST_F(CoinsTest, ACoinKeepsFlyingToTheMagnetThatTouchedItFirst) {
  ObjectCoin& coin = Coin({0, 0});
  engine::Ref<engine::Transform> coinAt = &coin.transform();
  // A box one unit wide around x = 0.5 spans 0 to 1, so it touches the coin at the origin at once.
  engine::Object& magnet = Box("magnet", "magnet", {0.5f, 0}, {1, 1});
  Run(0.05f);
  Move(magnet, {6, 3});  // it leaves the coin behind
  Run(0.1f);
  // The magnet no longer overlaps the coin, so passing x = 4 proves that the coin chases the
  // magnet's current position and not the place of the touch.
  EXPECT_GT(coinAt->position().x, 4);
  Run(0.5f);
  EXPECT_NEAR(coinAt->position().x, 6, 0.01f);
  EXPECT_NEAR(coinAt->position().y, 3, 0.01f);
  EXPECT_EQ(LevelCoins(), 0);  // the magnet pulls; only the hero picks up
}

TEST_F(CoinsTest, TextsAndBurstsOfTextsCreditPickedCoinsAndShowFiveTimesAsMany) {
  CoinSingleEffect& single = SingleTemplate();
  engine::Object& holder = world.CreateObject("level");
  engine::Object& one = world.Instantiate(single.object());
  // The amount is in picked coins and the text shows 7 * 5 = 35.
  one.GetComponent<CoinSingleEffect>()->Init(7, {2, 3, 0}, &holder.transform());
  EXPECT_EQ(LevelCoins(), 7);  // at the moment it shows
  EXPECT_EQ(TextOf(one), "+35");
  EXPECT_EQ(one.transform().parent(), &holder.transform());
  EXPECT_EQ(one.transform().position(), glm::vec3(2, 3, 0));
  Run(1.1f);
  EXPECT_TRUE(Texts().empty());

  // A packet holds at most 20 coins and the last one takes the rest: 45 gives 20, 20 and 5. An
  // exact multiple such as 40 has no empty packet at the end, and zero or a negative amount gives
  // none.
  struct Case {
    int coins;
    std::vector<int> packets;
  };
  for (const Case& c : {Case{45, {20, 20, 5}}, Case{40, {20, 20}}, Case{1, {1}}, Case{0, {}}, Case{-3, {}}})
    EXPECT_EQ(CoinEffect::Packets(c.coins), c.packets) << c.coins;

  engine::Object& burst = world.CreateObject("burst");
  auto& effect = burst.AddComponent<CoinEffect>();
  effect.m_coinEffect = &single;
  effect.Init(45, &holder.transform());
  // The first packet appears on the first step and credits its own 20 coins. The others are not
  // credited until they show.
  Step();
  EXPECT_EQ(Texts(), (std::vector<std::string>{"+100"}));
  EXPECT_EQ(LevelCoins(), 7 + 20);
  Run(0.2f);
  Run(0.2f);
  // All three texts still float at this point. The last packet holds 5 coins and so reads 5 * 5 =
  // 25.
  EXPECT_EQ(Texts(), (std::vector<std::string>{"+100", "+100", "+25"}));
  EXPECT_EQ(LevelCoins(), 7 + 45);
  Run(0.3f);
  EXPECT_EQ(world.FindComponent<CoinEffect>(), nullptr);
}

// One builder serves both kinds of burst, which share the fields that it fills.
class BurstTest : public CoinsTest {
 protected:
  /// A burst with its spawn box and a piece template of its own.
  template <class Burst>
  Burst& MakeBurst(int pieces, int value) {
    engine::Object& level = world.CreateObject("level");
    engine::Object& o = world.CreateObject("burst", &level.transform());
    o.SetActive(false);  // it bursts when it is switched on
    auto& box = o.AddComponent<engine::BoxCollider>();
    box.SetSize({4, 2});
    auto& burst = o.AddComponent<Burst>();
    burst.m_collider = &box;
    burst.m_numberCoin = pieces;
    burst.m_valueCoins = value;

    engine::Object& piece = world.CreateTemplate("piece");
    // Without gravity the pieces do not fall, so they move only by the push of the burst and by
    // homing.
    piece.AddComponent<engine::Rigidbody>().gravityScale = 0;
    // Each piece has a solid circle and a slightly larger trigger around it, so a touch is sensed
    // just before the solid shapes meet.
    piece.AddComponent<engine::CircleCollider>().SetRadius(0.25f);
    auto& sensor = piece.AddComponent<engine::CircleCollider>();
    sensor.SetRadius(0.3f);
    sensor.SetTrigger(true);
    auto& relay = piece.AddComponent<Trigger2DHelper>();
    // The relay passes a piece's trigger on to the burst by method name, so this string has to
    // match the method there.
    relay.m_onTriggerEnter2D = {{&piece, &o, "OnCoinTriggerEnter"}};
    // The children are found by these names. Both start switched off, so neither sparkle nor text
    // shows before the piece is collected.
    engine::Object& effect = world.CreateObject("effect-collect-coin");
    effect.transform().SetParent(&piece.transform(), false);
    effect.SetActive(false);
    engine::Object& text = world.CreateObject("text-coins-game");
    text.transform().SetParent(&piece.transform(), false);
    text.AddComponent<engine::TextRenderer>();
    text.AddComponent<CoinSingleEffect>();
    text.SetActive(false);
    burst.m_coinObject = &piece;
    // This has to come last: switching the object on starts the burst, which needs the box, the
    // counts and the piece template to be set.
    o.SetActive(true);
    return burst;
  }
  int Pieces(const CoinPhysicsBurst& burst) {
    // A collected piece leaves its entry in m_coins, whose reference then reads false, so the live
    // entries are counted and not the size.
    return static_cast<int>(std::count_if(burst.m_coins.begin(), burst.m_coins.end(),
                                          [](const auto& p) { return static_cast<bool>(p); }));
  }
};

TEST_F(BurstTest, TenPiecesOfFiveAddTenPickedCoinsOnceTheHeroHasThemAll) {
  // Ten pieces of five displayed coins are 50 displayed, which is 10 picked.
  auto& burst = MakeBurst<STObjectCoinPhysics>(10, 5);
  burst.m_autoCollect = true;
  Step();
  EXPECT_EQ(Pieces(burst), 10);
  Run(0.1f);
  EXPECT_FALSE(burst.m_collider->enabled());    // it pushed them out for three frames
  // The burst's box reaches down to y = -1, so a hero at y = -6 is out of contact and the pieces
  // have to travel to him.
  burst.m_player = &Hero({0, -6}).transform();  // the stand-in has no hero controller to be found by
  Run(2.5f);                                    // they home in on the hero two seconds after the burst
  EXPECT_TRUE(burst.m_activeCollect);
  EXPECT_EQ(Pieces(burst), 0);
  EXPECT_EQ(LevelCoins(), 10);
  Run(1);
  // A further second shows that no piece pays twice.
  EXPECT_EQ(LevelCoins(), 10);
}

TEST_F(BurstTest, ABurstOfNoPiecesStillClosesItsBoxAndPiecesFromATotalTruncate) {
  auto& burst = MakeBurst<STObjectCoinPhysics>(0, 5);
  Run(0.1f);
  EXPECT_EQ(Pieces(burst), 0);
  EXPECT_FALSE(burst.m_collider->enabled());
  // The division truncates: 12 / 5 gives 2 and 99 / 100 gives 0. A value of zero yields no pieces
  // instead of dividing by it.
  for (auto [value, total, pieces] : {std::tuple{5, 100, 20}, {5, 12, 2}, {0, 100, 0}, {100, 99, 0}}) {
    burst.m_valueCoins = value;
    burst.UpdateCoin(total);
    EXPECT_EQ(burst.m_numberCoin, pieces) << value << " " << total;
  }
}

TEST_F(BurstTest, TheSpawnerBurstsOnlyToItsKeyTurnedOnAndNoMoreThanItsDrops) {
  auto& spawner = MakeBurst<STObjectCoinPhysicsSpawner>(2, 100);
  spawner.m_key = "vault";
  spawner.m_maxDrop = 3;
  Step();
  // Unlike the plain burst, switching this one on closes its box without releasing anything.
  EXPECT_FALSE(spawner.m_collider->enabled());
  int bursts = 0;
  // The first three rows must not burst: the right key turned off, another key, and an empty key.
  // The next three use up m_maxDrop = 3, so the last row is refused although its key and state are
  // right.
  for (auto [key, state, bursting] : {std::tuple{"vault", false, false},
                                      {"other", true, false},
                                      {"", true, false},
                                      {"vault", true, true},
                                      {"vault", true, true},
                                      {"vault", true, true},
                                      {"vault", true, false}}) {
    GameController::DoTrigger(key, state);
    Run(0.1f);
    if (bursting) ++bursts;
    EXPECT_EQ(spawner.m_dropCounter, bursts) << key << " " << state;
  }
  EXPECT_TRUE(spawner.m_dropped);
  // Each piece carries one relay, so six are alive. The template's own relay is not in that count.
  EXPECT_EQ(world.FindComponents<Trigger2DHelper>().size(), 2u * 3);  // two pieces a burst, kept apart
}

TEST_F(BurstTest, APieceTouchedByTheHeroShowsItsShareAndLeavesItsSparkleBehind) {
  auto& burst = MakeBurst<STObjectCoinPhysicsSpawner>(1, 100);
  GameController::DoTrigger("", true);
  Run(0.1f);
  ASSERT_EQ(Pieces(burst), 1);
  // The piece's place is read after the burst, and the hero is put right onto it.
  const glm::vec3 at = burst.m_coins[0]->transform().position();
  Hero(glm::vec2(at));
  Run(0.05f);
  // A piece worth 100 displayed coins pays 100 / 5 = 20 picked ones.
  EXPECT_EQ(LevelCoins(), 20);
  EXPECT_EQ(Texts(), (std::vector<std::string>{"+100"}));
  // The piece is gone by now, so the sparkle can be found only if it was detached first. It then
  // removes itself within about 0.65 s.
  EXPECT_NE(world.Find("effect-collect-coin"), nullptr);
  Run(0.6f);
  EXPECT_EQ(world.Find("effect-collect-coin"), nullptr);
}

class ChestTest : public CoinsTest {
 protected:
  ObjectChest& Chest(int coins) {
    engine::Object& level = world.CreateObject("level");
    engine::Object& o = Pickup("chest", {0, 0}, 0.8f);
    o.transform().SetParent(&level.transform());
    auto& chest = o.AddComponent<ObjectChest>();
    chest.coins = coins;
    // The packet's template is a child of the chest and stays switched off, so it is not among the
    // texts that float.
    engine::Object& packet = world.CreateObject("coin-effect", &o.transform());
    packet.transform().SetLocalPosition(glm::vec3(0, 1, 0));
    packet.AddComponent<engine::TextRenderer>();
    chest.m_coinEffect = &packet.AddComponent<CoinSingleEffect>();
    packet.SetActive(false);
    return chest;
  }
};

TEST_F(ChestTest, OnlyTheWeaponOpensAChestWhichPaysItsCoinsInPacketsAndGoes) {
  ObjectChest& chest = Chest(37);
  engine::Ref<engine::Object> chestObject = &chest.object();
  engine::Object& hero = Hero({0, 0});
  Run(0.2f);
  // The hero stands on the chest and it stays shut, so body contact alone does not open it.
  EXPECT_FALSE(chest.m_opened);
  // The weapon starts clear of the chest and is then moved in, which gives a fresh contact.
  engine::Object& weapon = Box("swing", "weapon", {3, 0}, {1, 1});
  Move(weapon, {0.5f, 0});
  Run(0.05f);
  EXPECT_TRUE(chest.m_opened);
  EXPECT_EQ(Texts(), (std::vector<std::string>{"+100"}));
  EXPECT_EQ(LevelCoins(), 20);
  // Leaving and coming back makes a second contact, which must not start the payment again.
  Move(weapon, {3, 0});
  Run(0.05f);
  Move(weapon, {0.5f, 0});  // a second swing pays nothing more
  Run(0.15f);
  // 37 coins split into 20 and 17, shown as 20 * 5 = 100 and 17 * 5 = 85.
  EXPECT_EQ(Texts(), (std::vector<std::string>{"+100", "+85"}));
  EXPECT_EQ(LevelCoins(), 37);
  // The chest outlives its last packet for a moment and goes within the next quarter of a second.
  EXPECT_TRUE(chestObject);
  Run(0.25f);
  EXPECT_FALSE(chestObject);
  EXPECT_EQ(LevelCoins(), 37);
  (void)hero;
}

TEST_F(ChestTest, AnEmptyChestGoesAsSoonAsItOpens) {
  ObjectChest& chest = Chest(0);
  engine::Ref<engine::Object> chestObject = &chest.object();
  // No coins means no packets, so there is nothing to wait for and the chest goes within 0.1 s
  // without paying.
  Box("swing", "weapon", {0, 0}, {1, 1});
  Run(0.1f);
  EXPECT_FALSE(chestObject);
  EXPECT_EQ(LevelCoins(), 0);
}

}  // namespace
}  // namespace game

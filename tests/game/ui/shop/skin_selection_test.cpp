// The bag on its real template: the lists of owned skins and weapons with their ticks and rings, the
// preview, equipping, and the combat values that count to each new pair.

#include "game/ui/shop/skin_selection.h"

#include <gtest/gtest.h>

#include "game/core/config/upgrade_config.h"
#include "game/core/state/stat_upgrades.h"
#include "game/core/util/game_extension.h"
#include "game/ui/rewards/rewards_fixture.h"

namespace game {
namespace {

class SkinSelectionTest : public RewardsTest {
 protected:
  PopupSkinComboSelection& OpenBag() {
    MainModel::unlockedSkins = {"5", "6", "7"};
    MainModel::unlockedWeapons = {"w1", "w3"};
    MainModel::currentSkin = "5";
    MainModel::currentWeapon = "w1";
    return Open<PopupSkinComboSelection>(PopupType::SkinSelection);
  }
  // "T" for a tick, "O" for a ring, per item in list order.
  template <class Item>
  static std::string Marks(const std::vector<engine::Ref<engine::Object>>& items) {
    std::string marks;
    for (const auto& item : items) {
      const Item& c = *item->GetComponent<Item>();
      marks +=
          std::string(c.m_tick->activeSelf() ? "T" : "-") + (c.m_outline->activeSelf() ? "O" : "-") + " ";
    }
    return marks;
  }
  static std::string SkinMarks(PopupSkinComboSelection& bag) {
    return Marks<SkinSelectionItem>(bag.m_panelSkinSelection->m_items);
  }
  static std::string WeaponMarks(PopupSkinComboSelection& bag) {
    return Marks<WeaponSelectionItem>(bag.m_panelWeaponSelection->m_items);
  }
  static StatsTemplate& Stat(PopupSkinComboSelection& bag, const std::string& name) {
    return *Under(bag, "panel/stats/" + name).GetComponent<StatsTemplate>();
  }
  static void Click(const engine::Ref<engine::Object>& item) {
    item->GetComponent<engine::Button>()->onClick.Invoke();
  }
};

TEST_F(SkinSelectionTest, PreviewMovesTheRingAndEquippingMovesTheTick) {
  PopupSkinComboSelection& bag = OpenBag();
  EXPECT_EQ(SkinMarks(bag), "TO -- -- ");
  EXPECT_EQ(WeaponMarks(bag), "TO -- ");
  EXPECT_EQ(bag.m_character->skeleton().skin()->name(), GameExtension::kCharacterBase);

  Click(bag.m_panelSkinSelection->m_items[2]);
  Click(bag.m_panelWeaponSelection->m_items[1]);
  EXPECT_EQ(SkinMarks(bag), "T- -- -O ");
  EXPECT_EQ(WeaponMarks(bag), "T- -O ");
  EXPECT_EQ(bag.skin(), "7");
  EXPECT_EQ(bag.weapon(), "w3");
  EXPECT_EQ(MainModel::currentSkin, "5");  // a preview saves nothing

  int characters = 0;
  ear->Listen(MainController::updateCharacterEvent, [&] { ++characters; });
  Press(bag, "panel/button-skin");
  EXPECT_EQ(MainModel::currentSkin, "7");
  EXPECT_EQ(SkinMarks(bag), "-- -- TO ");
  EXPECT_EQ(WeaponMarks(bag), "T- -O ");
  Press(bag, "panel/button-weapon");
  EXPECT_EQ(MainModel::currentWeapon, "w3");
  EXPECT_EQ(WeaponMarks(bag), "-- TO ");
  EXPECT_EQ(characters, 2);

  Press(bag, "panel/close");
  EXPECT_EQ(closed.back(), PopupType::SkinSelection);
}

TEST_F(SkinSelectionTest, StatsCountToTheValuesOfThePreviewedPair) {
  PopupSkinComboSelection& bag = OpenBag();
  Frames(1.2f);
  const auto value = [](UpgradeableStat s, const char* w, const char* k) {
    return StatsTemplate::ValueOf(s, w, k);
  };
  StatsTemplate& damage = Stat(bag, "damage");
  EXPECT_EQ(damage.currentValue(), value(UpgradeableStat::Damage, "w1", "5"));
  EXPECT_EQ(TextOf(bag, "panel/stats/hp/value"), std::to_string(value(UpgradeableStat::MaxHP, "w1", "5")));

  // Skin "6" adds two to the damage: the number counts up over a second.
  const int before = damage.currentValue();
  Click(bag.m_panelSkinSelection->m_items[1]);
  Frames(0.5f);
  EXPECT_LT(damage.currentValue(), before + 2 + 1);
  Frames(0.7f);
  EXPECT_EQ(damage.currentValue(), before + 2);
  EXPECT_EQ(TextOf(bag, "panel/stats/damage/value"), std::to_string(before + 2));
  // The critical damage follows the damage: 175% of it, the remainder dropped.
  EXPECT_EQ(value(UpgradeableStat::CriticalDamage, "w1", "6"), (before + 2) * 175 / 100);
  // The same pair again sets the text at once.
  damage.text->SetText("");
  Click(bag.m_panelSkinSelection->m_items[1]);
  EXPECT_EQ(TextOf(bag, "panel/stats/damage/value"), std::to_string(before + 2));
  EXPECT_EQ(StatsTemplate::ValueOf(UpgradeableStat::CoinBonus, "w1", "5"), 0);
}

TEST_F(SkinSelectionTest, ArmorShowsItsHundredthsWithoutATrailingZero) {
  struct Case {
    int hundredths;
    const char* fraction;
  };
  for (const Case& c : {Case{1200, ""}, Case{1250, ".5"}, Case{1225, ".25"}, Case{1205, ".05"}}) {
    EXPECT_EQ(StatsTemplate::ArmorFraction(c.hundredths), c.fraction) << c.hundredths;
  }
  // 5 + 3 x 0.333 is 5.999: it shows as 6, whole, not as 5 with a fraction.
  UpgradeConfig& upgrades = *ConfigLoader::instance->upgradeConfig;
  const float rate = upgrades.verovUpgradeStats[2].statUpgrade.increaseRate;
  upgrades.verovUpgradeStats[2].statUpgrade.increaseRate = 0.333f;
  UpgradeModel::statsLevelByStatsName.Set("Armor", 3);
  std::string fraction = "x";
  EXPECT_EQ(StatsTemplate::ValueOf(UpgradeableStat::Armor, "w1", "5", &fraction), 6);
  EXPECT_EQ(fraction, "");
  UpgradeModel::statsLevelByStatsName.Set("Armor", 1);
  upgrades.verovUpgradeStats[2].statUpgrade.increaseRate = rate;

  // On the row: 5.5 at the first upgrade level; 6.5 with the armor of skin "7"; a whole 6 without the level.
  PopupSkinComboSelection& bag = OpenBag();
  Frames(1.2f);
  EXPECT_EQ(TextOf(bag, "panel/stats/armor/value"), "5.5");
  Click(bag.m_panelSkinSelection->m_items[2]);
  Frames(1.2f);
  EXPECT_EQ(TextOf(bag, "panel/stats/armor/value"), "6.5");
  UpgradeModel::statsLevelByStatsName.Set("Armor", 0);
  Click(bag.m_panelSkinSelection->m_items[2]);
  Frames(1.2f);
  EXPECT_EQ(TextOf(bag, "panel/stats/armor/value"), "6");
}

TEST_F(SkinSelectionTest, ClosingWhileTheValuesCountEndsTheirTweens) {
  PopupSkinComboSelection& bag = OpenBag();
  Frames(1.2f);
  Click(bag.m_panelSkinSelection->m_items[1]);
  Frames(0.3f);
  MainController::ClosePopup(PopupType::SkinSelection);
  Frames(2);
  EXPECT_EQ(Popups().Find(PopupType::SkinSelection), nullptr);
  // The lists' handlers ended with them: a later click reaches no item.
  PopupSkinComboSelection::skinOnClickEvent.Raise("6");
  Frames(1);
}

}  // namespace
}  // namespace game

// The small parts of the shop: stat rows of weapons and skins, the heart bar's hide timer, the star burst
// and the floating text, on the shop's real template.

#include "game/ui/shop/shop_widgets.h"

#include <gtest/gtest.h>

#include "game/core/events/game_controller.h"
#include "game/ui/rewards/rewards_fixture.h"
#include "game/ui/shop/popup_shop.h"

namespace game {
namespace {

// Checks the shop's small display parts by what they show after a measured time. Most are found
// inside an opened shop, while the floating text is built on plain objects under the canvas. The
// shop configuration is set before OpenShop, and visible rows, active flags and child counts are
// then read between stretches of frames.
class ShopWidgetsTest : public RewardsTest {
 protected:
  void SetUp() override {
    RewardsTest::SetUp();
    catalogue->shopConfig = library->Get("config/shop")->GetComponent<ShopConfig>();
  }
  PopupShop& OpenShop() {
    PopupShop& shop = Open<PopupShop>(PopupType::Shop);
    Frame();
    return shop;
  }
  static int Rows(engine::Component& list) {
    int shown = 0;
    engine::Transform& rows = list.transform().Find("rows")->object().transform();
    // Inactive children are left out, so a hidden row does not count as shown.
    for (int i = 0; i < rows.childCount(); ++i) shown += rows.GetChild(i).object().activeSelf() ? 1 : 0;
    return shown;
  }
};

TEST_F(ShopWidgetsTest, StatListsShowOneRowPerBonusAboveZero) {
  PopupShop& shop = OpenShop();
  auto& sample = Under(shop, "samples/deal-item/weapon-info");
  WeaponInfoUI& weapon = *sample.GetComponent<WeaponInfoUI>();
  GameConfigObject& config = *catalogue->config;
  // A reference into the configuration, so the values set in the loop are what InitInfo reads.
  Weapon& sword = *config.m_weapons[0].weapon;
  const struct { int damage, hp, armor, rows; } cases[] = {{20, 10, 0, 2}, {0, 0, 0, 0}, {5, 5, 5, 3}};
  for (const auto& c : cases) {
    sword.baseDamage = c.damage;
    sword.baseHp = c.hp;
    sword.baseArmor = c.armor;
    // InitInfo adds rows to those already there, so each case is judged by the difference: 2, then
    // 0, then 3.
    const int before = Rows(weapon);
    weapon.InitInfo(WeaponName::Sword);
    EXPECT_EQ(Rows(weapon) - before, c.rows) << c.damage << " " << c.hp << " " << c.armor;
  }
  engine::Transform& rows = *weapon.transform().Find("rows");
  // The newest row comes from the last case, 5 / 5 / 5, where armor is added after the other two.
  WeaponInfoTemplate& last =
      *rows.GetChild(rows.childCount() - 1).object().GetComponent<WeaponInfoTemplate>();
  EXPECT_EQ(last.nameText->text, "Armor:");
  EXPECT_EQ(last.quantityText->text, "+5");
}

TEST_F(ShopWidgetsTest, TheHeartBarHidesTwoSecondsAfterTheLastGrant) {
  PopupShop& shop = OpenShop();
  engine::Object& bar = Under(shop, "panel/heart-bar");
  bar.SetActive(true);
  HeartBarUI& hearts = *bar.GetComponent<HeartBarUI>();
  hearts.SetWaitForTurnOff();
  Frames(1);
  // Starts the two seconds again at 1 s. The bar is still up at 2.9 s, where a first timer left
  // running would have hidden it at 2 s, and is gone at 3.1 s.
  hearts.SetWaitForTurnOff();
  Frames(1.9f);
  EXPECT_TRUE(bar.activeSelf());
  Frames(0.2f);
  EXPECT_FALSE(bar.activeSelf());
}

TEST_F(ShopWidgetsTest, StarsFlyOneEachTenthOfASecondAndNoneForZero) {
  PopupShop& shop = OpenShop();
  engine::Transform& burst = *shop.transform().Find("panel/stars-burst");
  // The template may have children of its own, so the stars are counted on top of this number.
  const int children = burst.childCount();
  GameController::GetStars(0);
  Frames(0.5f);
  EXPECT_EQ(burst.childCount(), children);
  GameController::GetStars(3);
  Frames(0.25f);
  // At one star each tenth of a second, 0.25 s has released two, and the third is still to come.
  EXPECT_EQ(burst.childCount(), children + 2);
  Frames(2);
  EXPECT_EQ(burst.childCount(), children);  // each faded and went
}

TEST_F(ShopWidgetsTest, AFlyTextRisesFadesAndGoes) {
  engine::Object& holder = world.CreateObject("holder", &canvas->transform());
  holder.AddComponent<engine::RectTransform>();
  engine::Object& line = world.CreateObject("line", &holder.transform());
  auto& rect = line.AddComponent<engine::RectTransform>();
  auto& text = line.AddComponent<engine::UiText>();
  FlyText& fly = holder.AddComponent<FlyText>();
  fly.m_textFly = &rect;
  // This reference turns false once the object is destroyed, which is how the end is seen: still
  // there at 0.95 s, gone at 1.05 s.
  engine::Ref<engine::Object> gone = &holder;
  Frames(0.5f);
  EXPECT_NEAR(rect.anchoredPosition().y, 100, 1);
  EXPECT_GT(text.color.a, 0.0f);  // still fading
  EXPECT_LT(text.color.a, 1.0f);
  Frames(0.45f);
  EXPECT_TRUE(gone);
  Frames(0.1f);
  EXPECT_FALSE(gone);
}

}  // namespace
}  // namespace game

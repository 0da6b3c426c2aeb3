/*
 * Runs the shop popup: tabs register themselves with their group, and the group shows one tab's
 * page while hiding the others. A selection comes from a press, from the event that asks for a tab
 * type, or from the popup opening, and they all go through Select. Each selection is followed by a
 * pass over the tabs' dots, which compares the shop configuration with the player's coins, stars,
 * skins and ad counts. Registration has to come before the first selection, so the popup waits for
 * the end of the frame.
 */
#include "game/ui/shop/popup_shop.h"

#include <algorithm>

#include "game/core/audio/sound_manager.h"
#include "game/core/config/config_loader.h"
#include "game/core/config/shop_config.h"
#include "game/core/events/main_controller.h"
#include "game/core/state/main_model.h"
#include "game/core/util/enum_text.h"

namespace game {

namespace {

// Null until the loader exists and holds a shop configuration; the dot checks then return and
// leave the dots as they are.
const ShopConfig* Shop() {
  return ConfigLoader::instance ? ConfigLoader::instance->shopConfig.get() : nullptr;
}

// Walks the items in order: the first that qualifies lights the dot and ends the walk, each that does not
// puts it out; an empty list leaves it as it was.
template <class Item, class Qualifies>
void WalkDot(engine::Object& tab, const std::vector<Item>& items, Qualifies qualifies) {
  // The dot is found by its child name "noti", so renaming that child turns the dot off without an
  // error.
  engine::Transform* dot = tab.transform().Find("noti");
  if (!dot) return;
  for (const Item& item : items) {
    const bool on = qualifies(item);
    // With items that give no, yes, yes, the dot is set off, then on, and the third item is not
    // looked at.
    dot->object().SetActive(on);
    if (on) return;
  }
}

}  // namespace

// ---- A tab ----

void TabBtn::OnEnable() {
  // The image is fetched before the tab joins the group, because SetTabImg does nothing without
  // it.
  m_tabBG = object().GetComponent<engine::UiImage>();
  if (m_tabGroup) m_tabGroup->AddTabBtn(*this);
}

void TabBtn::OnPointerClick(const engine::PointerEvent&) {
  if (m_tabGroup) m_tabGroup->OnTabSelected(*this);
}

void TabBtn::SetTabImg(engine::Asset<engine::Sprite> sprite) {
  if (m_tabBG) m_tabBG->SetSprite(sprite);
}

void TabBtn::OnSelectedPage() {
  if (pageGO) pageGO->SetActive(true);
}

void TabBtn::OnDeselectedPage() {
  if (pageGO) pageGO->SetActive(false);
}

// ---- The group ----

void TabGroup::OnCreate() {
  // The subscription is kept so that OnDisable can remove exactly this handler; m_listening keeps
  // it from being removed twice.
  m_openTab =
      Listen(MainController::onShopOpenSpecificTabEvent, [this](ShopTabTypes type) { OnTabSelected(type); });
  m_listening = true;
}

void TabGroup::OnDisable() {
  if (!m_listening) return;
  MainController::onShopOpenSpecificTabEvent.Remove(m_openTab);
  m_listening = false;
}

void TabGroup::AddTabBtn(TabBtn& tab) {
  m_hasList = true;
  // A tab registers again each time it is enabled, so a known one must not be added a second time.
  const bool known = std::any_of(m_tabBtnList.begin(), m_tabBtnList.end(),
                                 [&](const engine::Ref<TabBtn>& t) { return t.get() == &tab; });
  if (!known) m_tabBtnList.emplace_back(&tab);
}

void TabGroup::OnTabSelected(ShopTabTypes type) {
  if (!m_hasList || m_tabBtnList.empty()) return;
  auto found = std::find_if(m_tabBtnList.begin(), m_tabBtnList.end(),
                            [type](const engine::Ref<TabBtn>& t) { return t && t->shopTabTypes == type; });
  if (found == m_tabBtnList.end()) return;
  Select(**found);
  CheckTabNoti();
}

// A press also raises OnChangeTabShop; the overload that takes a type does not.
void TabGroup::OnTabSelected(TabBtn& tab) {
  Select(tab);
  MainController::OnChangeTabShop();
  CheckTabNoti();
}

void TabGroup::Select(TabBtn& tab) {
  // Must be set before the reset, which skips the current tab and would otherwise skip the
  // previous one, leaving its page open.
  m_currentSelectedTab = &tab;
  ResetAllTabToDeselect();
  tab.SetTabImg(m_onSelected);
  tab.OnSelectedPage();
}

void TabGroup::ResetAllTabToDeselect() {
  for (const engine::Ref<TabBtn>& tab : m_tabBtnList) {
    if (!tab || tab == m_currentSelectedTab) continue;
    tab->SetTabImg(m_onDeselected);
    tab->OnDeselectedPage();
  }
}

void TabGroup::CheckTabNoti() {
  for (const engine::Ref<TabBtn>& tab : m_tabBtnList) {
    if (!tab) continue;
    switch (tab->shopTabTypes) {
      case ShopTabTypes::SalesOff: CheckNotiSaleOff(tab->object()); break;
      case ShopTabTypes::Skin: CheckNotiCoin(tab->object()); break;
      case ShopTabTypes::Deal: CheckNotiStar(tab->object()); break;
    }
  }
}

void TabGroup::CheckNotiSaleOff(engine::Object& tab) {
  const ShopConfig* shop = Shop();
  if (!shop) return;
  WalkDot(tab, shop->SafesOffItems, [](const SafesOffItem& item) {
    // A limited item qualifies by its ad count alone, and its price is not compared.
    if (item.isLimited) return MainModel::countAdsItemShop.Get(EnumName(item.saleOffItemName), 0) > 0;
    return MainModel::totalCoin >= item.price;
  });
}

void TabGroup::CheckNotiCoin(engine::Object& tab) {
  const ShopConfig* shop = Shop();
  if (!shop) return;
  WalkDot(tab, shop->SkinItems, [](const SkinItem& item) {
    // Owned skins are stored as text, so a value of 7 is looked up as "7".
    const std::string skin = std::to_string(item.value);
    const auto& owned = MainModel::unlockedSkins;
    return MainModel::totalCoin >= item.price && std::find(owned.begin(), owned.end(), skin) == owned.end();
  });
}

void TabGroup::CheckNotiStar(engine::Object& tab) {
  const ShopConfig* shop = Shop();
  if (!shop) return;
  WalkDot(tab, shop->DealItems, [](const DealItem& item) { return MainModel::totalStar >= item.price; });
}

// ---- The popup ----

void PopupShop::OnEnable() { StartRoutine(IOpenSaleOff()); }

engine::Routine PopupShop::IOpenSaleOff() {
  // By the end of the frame every tab has registered with the group.
  co_await engine::EndOfFrame();
  if (m_tabGroup) m_tabGroup->OnTabSelected(ShopTabTypes::SalesOff);
}

void PopupShop::CloseOnclick() {
  SoundManager::PlaySound("click");
  MainController::ClosePopup(PopupType::Shop);
}

}  // namespace game

#pragma once
// The shop: a frame with a row of tabs, one page per tab (the sale page, the skin page and the deal page).
// It always opens on the sale page; each tab carries a dot while its page has something to take now.

#include <vector>

#include "engine/render/sprite.h"
#include "engine/scene/event.h"
#include "engine/scene/object.h"
#include "engine/scene/reflect.h"
#include "engine/scene/routine.h"
#include "engine/ui/graphic.h"
#include "engine/ui/pointer.h"
#include "game/core/state/kinds.h"

namespace game {

class TabGroup;

/// One tab: pressed, its group shows its page.
class TabBtn : public engine::Pointable {
 public:
  ShopTabTypes shopTabTypes = ShopTabTypes::SalesOff;
  engine::Ref<TabGroup> m_tabGroup;
  engine::Ref<engine::Object> pageGO;
  FIELDS(shopTabTypes, m_tabGroup, pageGO)

  void OnPointerClick(const engine::PointerEvent& e) override;
  void SetTabImg(engine::Asset<engine::Sprite> sprite);
  void OnSelectedPage();
  void OnDeselectedPage();

 protected:
  void OnEnable() override;

 private:
  engine::Ref<engine::UiImage> m_tabBG;
};

class TabGroup : public engine::Component {
 public:
  engine::Asset<engine::Sprite> m_onDeselected;
  engine::Asset<engine::Sprite> m_onSelected;
  FIELDS(m_onDeselected, m_onSelected)

  /// Selects the first tab of the type; a type with no tab changes nothing.
  void OnTabSelected(ShopTabTypes type);
  /// A tab was pressed: also the flying coins and hearts of the pages are dropped.
  void OnTabSelected(TabBtn& tab);
  void AddTabBtn(TabBtn& tab);
  const std::vector<engine::Ref<TabBtn>>& GetTabBtnList() const { return m_tabBtnList; }
  void ResetAllTabToDeselect();
  void CheckTabNoti();
  // Each lights the tab's "noti" dot when an item of its page can be taken now.
  static void CheckNotiSaleOff(engine::Object& tab);
  static void CheckNotiCoin(engine::Object& tab);
  static void CheckNotiStar(engine::Object& tab);

  TabBtn* currentSelectedTab() const { return m_currentSelectedTab.get(); }

 protected:
  void OnCreate() override;
  void OnDisable() override;

 private:
  void Select(TabBtn& tab);

  std::vector<engine::Ref<TabBtn>> m_tabBtnList;
  bool m_hasList = false;
  engine::Ref<TabBtn> m_currentSelectedTab;
  engine::Subscription m_openTab;
  bool m_listening = false;
};

class PopupShop : public engine::Component {
 public:
  engine::Ref<TabGroup> m_tabGroup;
  FIELDS(m_tabGroup)
  METHODS(CloseOnclick)

  void CloseOnclick();

 protected:
  void OnEnable() override;

 private:
  engine::Routine IOpenSaleOff();
};

}  // namespace game

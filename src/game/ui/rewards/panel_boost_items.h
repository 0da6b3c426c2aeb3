#pragma once
// The offer of two boosts before a level, a damage boost and a health boost, each bought with coins or
// for a rewarded video. The offers arrive through GameController::activeBoostItemEvent; a boost taken is
// announced with GameController::UseBoostItem, and once every active offer was taken the panel closes.

#include "engine/scene/object.h"
#include "engine/scene/reflect.h"
#include "game/core/events/game_controller.h"

namespace game {

class PanelBoostItems : public engine::Component {
 public:
  /// Seconds between the last boost taken and the panel's closing.
  static constexpr float kCloseSeconds = 0.5f;

  /// The two offer blocks, each with "title", "button-buy" (with "text", the price) and "button-get".
  engine::Ref<engine::Object> m_itemDamage;
  engine::Ref<engine::Object> m_itemHealth;
  FIELDS(m_itemDamage, m_itemHealth)
  METHODS(BuyItemDamageOnclick, BuyItemHealthOnclick, GetItemDamageOnclick, GetItemHealthOnclick,
          CloseOnclick)

  void OnActiveItem(const BoostItemOffer& offer);
  void OnUseItem(const BoostItemOffer& offer);

  void BuyItemDamageOnclick();
  void BuyItemHealthOnclick();
  void GetItemDamageOnclick();
  void GetItemHealthOnclick();
  void CloseOnclick();

  int count() const { return m_count; }

 protected:
  void OnCreate() override;

 private:
  engine::Routine IClose();

  BoostDamageItem m_damage;
  BoostHealthItem m_health;
  int m_count = 0;
};

}  // namespace game

/*
 * Runs the offer panel: incoming offers are copied into members and drawn into their blocks, and a
 * count tracks how many active ones are still open. Buying with coins and watching a video both
 * end in GameController::UseBoostItem, and OnUseItem then lowers the count and hides that block's
 * buttons. When the count reaches zero a short routine announces BoostItem and closes the popup,
 * which the close button does at once. Child names looked up by path tie the code to the panel's
 * layout, and a missing child is skipped.
 */
#include "game/ui/rewards/panel_boost_items.h"

#include "engine/scene/time.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "game/core/audio/sound_manager.h"
#include "game/core/events/main_controller.h"
#include "game/core/state/main_model.h"
#include "game/core/util/game_utils.h"
#include "game/services/ads_manager.h"

namespace game {

namespace {

// Gives null both for an unset block and for a path that leads nowhere, so the helpers below need
// just one test.
engine::Object* Child(const engine::Ref<engine::Object>& block, std::string_view path) {
  if (!block) return nullptr;
  engine::Transform* t = block->transform().Find(path);
  return t ? &t->object() : nullptr;
}

void SetText(const engine::Ref<engine::Object>& block, std::string_view path, std::string text) {
  if (engine::Object* child = Child(block, path)) {
    if (auto* label = child->GetComponent<engine::UiText>()) label->SetText(std::move(text));
  }
}

// Judges the balance at the moment of the call, and a balance equal to the price is enough.
// Nothing here follows later coin changes, so whoever spends coins must call it again.
void SetBuyable(const engine::Ref<engine::Object>& block, int price) {
  if (engine::Object* child = Child(block, "button-buy")) {
    if (auto* button = child->GetComponent<engine::Button>())
      button->SetInteractable(MainModel::totalCoin >= price);
  }
}

// A block that shows one offer: its title, its price and whether the coins cover it.
template <class Offer>
void Present(const engine::Ref<engine::Object>& block, const Offer& offer, std::string_view kind) {
  if (!block) return;
  block->SetActive(offer.active);
  SetText(block, "title", fmt::format("X{} {}", offer.ratio, kind));
  SetBuyable(block, offer.price);
  SetText(block, "button-buy/text", GameUtils::CoinToString(offer.price));
}

void HideButtons(const engine::Ref<engine::Object>& block) {
  for (std::string_view name : {"button-buy", "button-get"}) {
    if (engine::Object* child = Child(block, name)) child->SetActive(false);
  }
}

}  // namespace

void PanelBoostItems::OnCreate() {
  m_count = 0;
  Listen(GameController::activeBoostItemEvent, &PanelBoostItems::OnActiveItem);
  Listen(GameController::useBoostItemEvent, &PanelBoostItems::OnUseItem);
}

void PanelBoostItems::OnActiveItem(const BoostItemOffer& offer) {
  bool active = false;
  if (const auto* damage = std::get_if<BoostDamageItem>(&offer)) {
    m_damage = *damage;
    Present(m_itemDamage, m_damage, "DAMAGE");
    active = damage->active;
  } else if (const auto* health = std::get_if<BoostHealthItem>(&offer)) {
    m_health = *health;
    Present(m_itemHealth, m_health, "HEALTH");
    active = health->active;
  }
  // Counts arrivals, not blocks, so the panel relies on an active offer being raised once. An
  // inactive offer is stored and its block hidden, but it must not be counted or the panel would
  // wait for it.
  if (active) ++m_count;
}

void PanelBoostItems::OnUseItem(const BoostItemOffer& offer) {
  --m_count;
  HideButtons(std::holds_alternative<BoostDamageItem>(offer) ? m_itemDamage : m_itemHealth);
  if (m_count <= 0) StartRoutine(IClose());
}

engine::Routine PanelBoostItems::IClose() {
  co_await engine::Seconds(kCloseSeconds);
  GameController::BoostItem();
  MainController::ClosePopup(PopupType::BoostItems);
}

void PanelBoostItems::BuyItemDamageOnclick() {
  SoundManager::PlaySound("click");
  if (MainModel::totalCoin < m_damage.price) return;
  MainController::UpdateCoin(-m_damage.price);
  GameController::UseBoostItem(m_damage);
  // The purchase may have left too little for the other boost: with 100 coins and prices of 60 and
  // 50, 40 remain and the health button goes dead.
  SetBuyable(m_itemHealth, m_health.price);
}

void PanelBoostItems::BuyItemHealthOnclick() {
  SoundManager::PlaySound("click");
  if (MainModel::totalCoin < m_health.price) return;
  MainController::UpdateCoin(-m_health.price);
  GameController::UseBoostItem(m_health);
  SetBuyable(m_itemDamage, m_damage.price);
}

void PanelBoostItems::GetItemDamageOnclick() {
  SoundManager::PlaySound("click");
  if (!AdsManager::api) return;
  // The callback reads m_damage when it runs, so it announces the offer held then, not a copy from
  // the click.
  AdsManager::api->ShowVideoReward(std::string(AdsRewardPlacement::BOOST_ITEM_DAMAGE),
                                   {*this, [this] { GameController::UseBoostItem(m_damage); }});
}

void PanelBoostItems::GetItemHealthOnclick() {
  SoundManager::PlaySound("click");
  if (!AdsManager::api) return;
  AdsManager::api->ShowVideoReward(std::string(AdsRewardPlacement::BOOST_ITEM_HEALTH),
                                   {*this, [this] { GameController::UseBoostItem(m_health); }});
}

void PanelBoostItems::CloseOnclick() {
  SoundManager::PlaySound("click");
  // Stops a pending IClose, which would otherwise announce BoostItem and close the popup a second
  // time.
  StopAllRoutines();
  GameController::BoostItem();
  MainController::ClosePopup(PopupType::BoostItems);
}

}  // namespace game

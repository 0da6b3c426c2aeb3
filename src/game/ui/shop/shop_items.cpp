/*
 * Fills the shop's three pages with cards built from the shop configuration and carries out the
 * purchases made on them. Enabling a page destroys its old cards, copies the template once per row
 * and hands the row to the card's InitUI. A buy press compares the price with MainModel, then
 * grants and charges through MainController, and a completed purchase calls UpdateShopItem. Cards
 * run InitUI again on updateShopPurchaseEvent, so InitUI must bear repetition. Granted coins and
 * hearts pass through CreateFly, which credits them before it animates anything.
 */
#include "game/ui/shop/shop_items.h"

#include <algorithm>

#include "engine/base/log.h"
#include "engine/scene/time.h"
#include "engine/scene/world.h"
#include "engine/tween/tween.h"
#include "game/core/audio/sound_manager.h"
#include "game/core/config/config_loader.h"
#include "game/core/events/main_controller.h"
#include "game/core/state/main_model.h"
#include "game/core/util/enum_text.h"
#include "game/core/util/game_extension.h"
#include "game/services/ads_manager.h"
#include "game/services/tracking_manager.h"
#include "game/ui/rewards/fade.h"
#include "game/ui/shop/shop_widgets.h"

namespace game {

namespace {

constexpr engine::Color kWhite{1, 1, 1, 1};

// Mutable because sale cards write the current video's amount back into their row. Null until a
// ConfigLoader exists and holds a shop configuration, and the pages then stay without cards.
ShopConfig* WritableShop() {
  return ConfigLoader::instance ? ConfigLoader::instance->shopConfig.get() : nullptr;
}

void SetImage(const engine::Ref<engine::UiImage>& image, engine::Asset<engine::Sprite> sprite) {
  if (!image) return;
  image->SetSprite(sprite);
  image->SetNativeSize();
}

void SetText(const engine::Ref<engine::UiText>& label, std::string text) {
  if (label) label->SetText(std::move(text));
}

void ShowChild(engine::Object& owner, std::string_view name, bool show) {
  if (engine::Transform* child = owner.transform().Find(name)) child->object().SetActive(show);
}

// An index past the end gives an empty asset, which callers test before use, so a sprite list left
// short in the scene keeps the art already shown.
engine::Asset<engine::Sprite> Entry(const std::vector<engine::Asset<engine::Sprite>>& list, size_t i) {
  return i < list.size() ? list[i] : engine::Asset<engine::Sprite>{};
}

// The owned look of a buy button: pressed no more, its art, "Owned" in white, no icon.
void ShowOwned(const engine::Ref<engine::Button>& button, const engine::Ref<engine::UiText>& text,
               const engine::Ref<engine::Object>& icon, engine::Asset<engine::Sprite> sprite) {
  if (button) {
    button->SetInteractable(false);
    if (auto* image = button->object().GetComponent<engine::UiImage>(); image && sprite)
      image->SetSprite(sprite);
  }
  if (text) {
    text->SetText("Owned");
    text->SetColor(kWhite);
  }
  if (icon) icon->SetActive(false);
}

// Both weapons and skins are matched by string id, so the id looked up must be spelled exactly as
// the one stored on purchase.
bool Owns(const std::vector<std::string>& owned, const std::string& id) {
  return std::find(owned.begin(), owned.end(), id) != owned.end();
}

// A card is named after what it sells, so that scripts and tests can find it.
std::string CardName(const DealItem& row) {
  return row.itemGetType == ShopItemGetType::Weapon ? row.valueWeapon : EnumName(row.itemGetType);
}
std::string CardName(const SafesOffItem& row) { return EnumName(row.saleOffItemName); }
std::string CardName(const SkinItem& row) { return EnumName(row.skinName); }

// Builds one card per row under the content. Item is the card class and Row its configuration
// type; CardName is chosen by overload on Row, so a new row type needs its own overload. A
// template without an Item component still yields a named, visible copy that is never filled in.
template <class Item, class Row>
void BuildPage(engine::World& world, const engine::Ref<engine::Transform>& content,
               const engine::Ref<engine::Object>& itemTemplate, std::vector<Row>& rows) {
  if (!itemTemplate || !content) return;
  for (Row& row : rows) {
    engine::Object& item = world.Instantiate(*itemTemplate, content.get());
    item.SetName(CardName(row));
    item.SetActive(true);
    if (auto* ui = item.GetComponent<Item>()) ui->InitUI(row);
  }
}

// Destroys the children of the content from `first` on.
void ClearChildren(engine::World& world, const engine::Ref<engine::Transform>& content, size_t first) {
  if (!content) return;
  // The children are collected before the first is destroyed, so the indexes cannot shift during
  // the walk. With first = 1 and four children, those at 1, 2 and 3 go and the one at 0 stays.
  std::vector<engine::Object*> doomed;
  for (int i = static_cast<int>(first); i < content->childCount(); ++i)
    doomed.push_back(&content->GetChild(i).object());
  for (engine::Object* child : doomed) world.Destroy(*child);
}

}  // namespace

// ---- The fly-in ----

void ShopFlyItemUI::OnCreate() {
  // A derived card that overrides OnCreate has to call this one, as SalesShopItemUI does, or it
  // neither refreshes after purchases nor drops its flying pieces on a tab change.
  Listen(MainController::updateShopPurchaseEvent, [this] { SelfUpdateUI(); });
  Listen(MainController::onChangeTabShopEvent, &ShopFlyItemUI::ClearFlyingItem);
}

void ShopFlyItemUI::CreateCoinFly(int count) { CreateFly(count, false); }
void ShopFlyItemUI::CreateHeartFly(int count) { CreateFly(count, true); }

// Credits the amount first and animates afterwards, so a missing start area or sample piece costs
// only the animation and never the coins or hearts. A count of zero returns before anything is
// shown or credited.
void ShopFlyItemUI::CreateFly(int count, bool hearts) {
  if (count == 0) return;
  // The heart counter sits in a bar that hides itself, so it is switched on for the landing and
  // its countdown is started afresh.
  if (hearts && m_heartEndPos) {
    if (engine::Transform* parent = m_heartEndPos->parent()) {
      parent->object().SetActive(true);
      if (auto* bar = parent->object().GetComponent<HeartBarUI>()) bar->SetWaitForTurnOff();
    }
  }
  if (hearts) {
    MainController::UpdateHeart(count);
  } else {
    MainController::UpdateCoin(count);
  }
  std::vector<engine::Ref<engine::Object>>& kept = hearts ? m_hearts : m_coins;
  // Pieces that have landed and been destroyed leave empty refs behind; dropping them here keeps
  // the list from growing with each purchase.
  std::erase_if(kept, [](const engine::Ref<engine::Object>& o) { return !o; });
  if (!m_itemStartPos) return;
  engine::Transform* sample = m_itemStartPos->transform().Find(hearts ? "heart" : "coin");
  if (!sample) return;
  const glm::vec2 half = m_itemStartPos->rectSize() * 0.5f;
  // The pieces only stand for the amount: 3 coins send 3 pieces, 50 coins send 10, and the full 50
  // were credited above.
  const int n = std::min(count, kMaxFlying);
  std::vector<engine::Ref<engine::Object>> batch;
  // One counter is shared by the callbacks of all pieces, so the second stage starts once, when
  // the last scatter move ends. For three pieces it runs 3, 2, 1, 0.
  auto left = std::make_shared<int>(n);
  for (int i = 0; i < n; ++i) {
    engine::Object& piece = world().Instantiate(sample->object(), &m_itemStartPos->transform());
    piece.SetActive(true);
    piece.transform().SetLocalPosition(sample->localPosition());
    batch.emplace_back(&piece);
    kept.emplace_back(&piece);
    // Pieces scatter over one half of the start area. With an area 200 wide and 100 high, x falls
    // between 0 and 100, or between -100 and 0 when m_onRightSide is set, and y between -50 and
    // 50.
    const float x = engine::Random::Range(0.0f, half.x) * (m_onRightSide ? -1.0f : 1.0f);
    const float y = engine::Random::Range(-half.y, half.y);
    Tweens().LocalMove(&piece.transform(), glm::vec2(x, y), 0.1f).OnComplete([this, left, batch, hearts] {
      if (--*left == 0) StartRoutine(IMoveFinish(batch, hearts));
    });
  }
}

// Second stage: moves the scattered pieces under the counter and sends them off one by one. The
// refs are tested at each step because ClearFlyingItem may destroy pieces while this routine
// waits.
engine::Routine ShopFlyItemUI::IMoveFinish(std::vector<engine::Ref<engine::Object>> batch, bool hearts) {
  engine::Ref<engine::Transform> end = hearts ? m_heartEndPos : m_coinEndPos;
  // All pieces change parent before the first one leaves, so the start position read below is
  // taken under the new parent.
  for (const engine::Ref<engine::Object>& piece : batch) {
    if (piece && end) piece->transform().SetParent(end.get(), true);
  }
  for (const engine::Ref<engine::Object>& piece : batch) {
    if (piece && end) {
      const glm::vec3 from = piece->transform().position();
      engine::Ref<engine::Object> flying = piece;
      Tweens()
          .Path(&piece->transform(), {from, from + glm::vec3(-1, 1, 0), end->position()}, 0.8f,
                engine::PathType::CatmullRom, 10)
          .SetEase(engine::Ease::InCubic)
          .OnComplete([this, flying, hearts] {
            if (!flying) return;
            const engine::Asset<engine::AudioClip>& clip = hearts ? m_audioCollectHeart : m_audioCollectCoin;
            if (clip) SoundManager::PlaySound(clip);
            // The landed piece swells to three times its size while it fades, both over half a
            // second, and is destroyed when the fade ends. A piece without an image cannot fade
            // and is destroyed at once.
            Tweens().Scale(&flying->transform(), glm::vec3(3, 3, 1), 0.5f);
            auto* image = flying->GetComponent<engine::UiImage>();
            if (!image) {
              world().Destroy(*flying);
              return;
            }
            FadeGraphic(Tweens(), image, 0, 0.5f).OnComplete([this, flying] {
              if (flying) world().Destroy(*flying);
            });
          });
    }
    // The wait staggers the departures: ten pieces leave over 0.9 seconds, and the last lands 0.8
    // seconds after it left.
    co_await engine::Seconds(0.1f);
  }
}

// Destroys pieces in either stage, since a piece stays listed from its creation on. The tween
// callbacks hold refs and check them, so they find the piece gone and do nothing with it.
void ShopFlyItemUI::ClearFlyingItem() {
  for (auto* list : {&m_coins, &m_hearts}) {
    for (const engine::Ref<engine::Object>& piece : *list) {
      if (piece) world().Destroy(*piece);
    }
    list->clear();
  }
}

size_t ShopFlyItemUI::flyingCount() const {
  size_t n = 0;
  for (const auto* list : {&m_coins, &m_hearts}) {
    // Counts live refs rather than list entries, because a landed piece stays in its list as an
    // empty ref until the next CreateFly or ClearFlyingItem.
    n +=
        static_cast<size_t>(std::count_if(list->begin(), list->end(), [](const auto& o) { return bool(o); }));
  }
  return n;
}

// ---- The deal page ----

void DealShopPage::OnEnable() {
  // Clearing first keeps a reopened page from showing its cards twice.
  ClearShop();
  if (ShopConfig* shop = WritableShop())
    BuildPage<DealShopItemUI>(world(), m_pageContent, m_itemTemplate, shop->DealItems);
}

void DealShopPage::ClearShop() { ClearChildren(world(), m_pageContent, 1); }

// Runs when the page is built and again on each refresh. In a refresh the argument is m_dealItem
// itself, so the copy assigns the row to itself, and ownership is looked up anew.
void DealShopItemUI::InitUI(const DealItem& item) {
  m_dealItem = item;
  SetText(m_itemDescription, item.itemDescription);
  SetImage(m_itemImage, item.itemSprite);
  SetText(m_buyButtonContentTxt, std::to_string(item.price));
  if (item.itemGetType == ShopItemGetType::Weapon) {
    if (auto* background = object().GetComponent<engine::UiImage>()) {
      if (auto sprite = Entry(m_backgroundSprites, 1)) background->SetSprite(sprite);
    }
    ShowChild(object(), "frame", false);
    ShowChild(object(), "fx", false);
    const GameConfigObject* config = ConfigLoader::Config();
    if (const WeaponConfig* weapon =
            config ? config->GetWeapon(std::string_view(item.valueWeapon)) : nullptr) {
      SetImage(m_itemImage, weapon->avatar);
      // Done once per card because InitInfo appends stat rows without removing earlier ones, so a
      // second call would list them twice. The flag falls only after the weapon was found in the
      // configuration; until then each refresh tries again.
      if (m_firstInit) {
        if (m_weaponInfoUI) {
          m_weaponInfoUI->InitInfo(weapon->weaponName);
          m_weaponInfoUI->object().SetActive(true);
        }
        if (m_itemDescription && m_weaponNamePos) {
          m_itemDescription->transform().SetPosition(m_weaponNamePos->position());
        }
        if (m_itemImage) {
          engine::Transform& image = m_itemImage->transform();
          if (weapon->weaponName == WeaponName::VerovScythe) {
            image.SetLocalPosition({0, 70, 0});
          } else {
            image.SetLocalPosition({0, 90, 0});
            image.SetLocalRotation(-40);
          }
        }
        m_firstInit = false;
      }
    }
    // Checked on each run and after the price was written, so that a weapon bought since the last
    // refresh has its price replaced by the owned look.
    if (Owns(MainModel::unlockedWeapons, item.valueWeapon)) {
      ShowOwned(m_buyButton, m_buyButtonContentTxt, m_buyButtonIcon, Entry(m_buttonBuySprites, 0));
    }
  } else if (item.itemGetType == ShopItemGetType::Heart && m_itemImage) {
    m_itemImage->transform().SetLocalScale({2, 2, 1});
  }
}

// The impressions are sent before the stars are checked, so they count presses and not purchases.
void DealShopItemUI::BtnPurchaseOnClick() {
  SoundManager::PlaySound("click");
  if (m_dealItem.itemGetType == ShopItemGetType::Coin)
    TrackingManager::Impression("IMPRESSION_STAR_BUY_COIN");
  switch (m_dealItem.weaponName) {
    case WeaponName::VerovComboSword: TrackingManager::Impression("IMPRESSION_BUY_WEAPON_WESSER"); break;
    case WeaponName::VerovWindySword: TrackingManager::Impression("IMPRESSION_BUY_WEAPON_WINDY"); break;
    case WeaponName::VerovBattleAxe: TrackingManager::Impression("IMPRESSION_BUY_WEAPON_AXE"); break;
    case WeaponName::VerovBow: TrackingManager::Impression("IMPRESSION_BUY_WEAPON_BOW"); break;
    case WeaponName::VerovHammer: TrackingManager::Impression("IMPRESSION_BUY_WEAPON_HAMMER"); break;
    default: break;
  }
  // A row that grants nothing here costs nothing, and a weapon is bought once.
  const ShopItemGetType type = m_dealItem.itemGetType;
  const bool grants =
      type == ShopItemGetType::Heart || type == ShopItemGetType::Coin ||
      (type == ShopItemGetType::Weapon && !Owns(MainModel::unlockedWeapons, m_dealItem.valueWeapon));
  // Having exactly the price is enough: 30 stars buy a 30 star row and leave 0, while 29 open the
  // popup for earning stars and grant nothing.
  if (MainModel::totalStar < m_dealItem.price) {
    MainController::OpenPopup(PopupType::WatchAdsStars, true);
  } else if (grants) {
    StartGetItems();
    MainController::UpdateStar(-m_dealItem.price);
  }
  MainController::UpdateShopItem();
}

// Hands out the goods only; the price is taken by BtnPurchaseOnClick. Kinds without a case grant
// nothing, and the grants test there has to list the same kinds as this switch.
void DealShopItemUI::StartGetItems() {
  switch (m_dealItem.itemGetType) {
    case ShopItemGetType::Heart: CreateHeartFly(m_dealItem.valueHeart); break;
    case ShopItemGetType::Coin: CreateCoinFly(m_dealItem.valueCoin); break;
    case ShopItemGetType::Weapon: MainController::BuyWeaponWithCoin(m_dealItem.valueWeapon); break;
    default: break;
  }
}

// ---- The sale page ----

void SalesShopPage::OnEnable() {
  ClearShop();
  ShopConfig* shop = WritableShop();
  if (shop && m_itemTemplate && m_pageContent) {
    // Written out instead of using BuildPage because InitUI needs refill = true here and a
    // reference to the row itself, which the card keeps.
    for (SafesOffItem& row : shop->SafesOffItems) {
      engine::Object& item = world().Instantiate(*m_itemTemplate, m_pageContent.get());
      item.SetName(CardName(row));
      item.SetActive(true);
      if (auto* ui = item.GetComponent<SalesShopItemUI>()) ui->InitUI(row, true);
    }
  }
  // Has to follow the loop, so that the rows ask IsFirstLoginOfDate before the new login time is
  // stored.
  MainModel::SaveLoginTime();
}

void SalesShopPage::ClearShop() { ClearChildren(world(), m_pageContent, 1); }

// Remembers the label's colour before SetButton can turn it white. SetButton restores this colour,
// so OnCreate has to have run before the first InitUI.
void SalesShopItemUI::OnCreate() {
  ShopFlyItemUI::OnCreate();
  if (m_buyButtonContentTxt) m_colorTextDefault = m_buyButtonContentTxt->color;
}

void SalesShopItemUI::SetButton(bool enabled) {
  if (m_buyButton) {
    m_buyButton->SetInteractable(enabled);
    if (auto* image = m_buyButton->object().GetComponent<engine::UiImage>()) {
      if (auto sprite = Entry(m_buttonBuySprites, enabled ? 1 : 0)) image->SetSprite(sprite);
    }
  }
  if (m_buyButtonContentTxt) m_buyButtonContentTxt->SetColor(enabled ? m_colorTextDefault : kWhite);
}

// Keeps a pointer into the configuration's row vector, so that vector must not be resized while
// cards are alive. Coin rows are settled by price alone and return early; unlimited video rows
// stop after the "GET" label; the rest works out how many of the day's videos are left.
void SalesShopItemUI::InitUI(SafesOffItem& item, bool refill) {
  m_salesOffItem = &item;
  SetText(m_itemDescription, item.itemDescription);
  SetImage(m_itemImage, item.itemSprite);
  SetImage(m_buyButtonIcon, item.iconButtonSprite);
  if (item.buyType == ShopItemBuyType::Coin) {
    SetText(m_buyButtonContentTxt, std::to_string(item.price));
    if (m_buyButtonIcon) m_buyButtonIcon->transform().SetLocalScale({1.4f, 1.4f, 1});
    SetButton(MainModel::totalCoin >= item.price);
    return;
  }
  SetText(m_buyButtonContentTxt, "GET");
  if (m_buyButtonIcon) m_buyButtonIcon->transform().SetLocalScale({2, 2, 1});
  if (!item.isLimited) return;
  const std::string key = EnumName(item.saleOffItemName);
  int count = item.limitedCount;
  // A row with no stored count has not been shown before and starts with its full limit.
  if (const int* left = MainModel::countAdsItemShop.Find(key)) {
    count = *left;
    // Only the page's build starts a new day: refreshes while it stays open past midnight do not.
    if (refill && MainModel::IsFirstLoginOfDate()) {
      engine::LogDebug("first");
      count = item.limitedCount;
    }
    if (count <= 0) count = 0;
    SetButton(count > 0);
  } else {
    SetButton(true);
  }
  // Stored even when nothing was watched, because Grant lowers only a count that already exists.
  MainModel::countAdsItemShop.Set(key, count);
  SetText(m_buyButtonContentTxt, "(" + std::to_string(count) + "/" + std::to_string(item.limitedCount) + ")");
  // Videos watched today, used as the index of the next amount. With a limit of 3, a stored count
  // of 1 and amounts {10, 20, 30}, the label reads "(1/3)", watched is 2 and the next video pays
  // 30.
  const int watched = item.limitedCount - count;
  SetValueInValueListAds(watched);
  // With the day's videos spent the description keeps the last video's amount.
  if (!item.valueListAds.empty() && watched >= static_cast<int>(item.valueListAds.size())) {
    // Needed because the description was reset to the row's own text above, and
    // SetValueInValueListAds writes nothing for an index past the list.
    if (item.itemGetType == ShopItemGetType::Coin)
      SetText(m_itemDescription, std::to_string(item.valueCoin) + " COINS");
    if (item.itemGetType == ShopItemGetType::Heart)
      SetText(m_itemDescription, std::to_string(item.valueHeart) + " HEART");
  }
}

// Passes no refill, so a refresh never renews the videos. Before the first InitUI there is no row
// and nothing happens.
void SalesShopItemUI::SelfUpdateUI() {
  if (m_salesOffItem) InitUI(*m_salesOffItem);
}

// Writes the amount into the row as well as the label, and StartGetItems reads it from there, so
// what the card shows is what the video pays. An index outside the list changes nothing.
void SalesShopItemUI::SetValueInValueListAds(int index) {
  if (!m_salesOffItem) return;
  SafesOffItem& item = *m_salesOffItem;
  if (item.valueListAds.empty() || index < 0 || index >= static_cast<int>(item.valueListAds.size())) return;
  const int amount = item.valueListAds[static_cast<size_t>(index)];
  if (item.itemGetType == ShopItemGetType::Coin) {
    item.valueCoin = amount;
    SetText(m_itemDescription, std::to_string(amount) + " COINS");
  } else if (item.itemGetType == ShopItemGetType::Heart) {
    item.valueHeart = amount;
    SetText(m_itemDescription, std::to_string(amount) + " HEART");
  }
}

void SalesShopItemUI::BtnPurchaseOnClick() {
  SoundManager::PlaySound("click");
  if (!m_salesOffItem) return;
  const SafesOffItem& item = *m_salesOffItem;
  if (item.saleOffItemName == ShopSaleOffItemName::Heart1)
    TrackingManager::Impression("IMPRESSION_COIN_BUY_LIVE");
  if (item.buyType == ShopItemBuyType::Ads) {
    // The placement follows from what the row grants. Kinds without one stay null, and no video is
    // requested for them.
    const char* placement = item.itemGetType == ShopItemGetType::Heart       ? "shop_live"
                            : item.itemGetType == ShopItemGetType::HeartCoin ? "sales_combo"
                            : item.itemGetType == ShopItemGetType::Coin      ? "shop_coin"
                                                                             : nullptr;
    if (placement && AdsManager::api) {
      std::string name = placement;
      // The grant sits in the reward callback, so asking for the video gives nothing by itself.
      // The name is captured by value because the callback may run after this method has returned.
      AdsManager::api->ShowVideoReward(name, {*this, [this, name] {
                                                TrackingManager::CustomWatchAdsReward(name);
                                                Grant();
                                              }});
    }
  } else if (MainModel::totalCoin >= item.price) {
    MainController::UpdateCoin(-item.price);
    Grant();
  }
  MainController::UpdateShopItem();
}

// The order matters: the goods are paid while the row still holds this video's amount, then the
// count drops and the refresh moves on. With a limit of 3 and amounts {10, 20, 30}, the first
// video pays 10, the count becomes 2 and the card then offers 20.
void SalesShopItemUI::Grant() {
  if (!m_salesOffItem) return;
  StartGetItems();
  const SafesOffItem& item = *m_salesOffItem;
  const std::string key = EnumName(item.saleOffItemName);
  if (item.isLimited) {
    // Limited video rows have a count because InitUI stores it; for a coin row InitUI returns
    // before that point.
    if (const int* left = MainModel::countAdsItemShop.Find(key))
      MainModel::countAdsItemShop.Set(key, *left - 1);
  }
  MainController::UpdateShopItem();
}

void SalesShopItemUI::StartGetItems() {
  if (!m_salesOffItem) return;
  const SafesOffItem& item = *m_salesOffItem;
  switch (item.itemGetType) {
    case ShopItemGetType::Heart: CreateHeartFly(item.valueHeart); break;
    case ShopItemGetType::Coin: CreateCoinFly(item.valueCoin); break;
    case ShopItemGetType::HeartCoin:
      CreateHeartFly(item.valueHeart);
      CreateCoinFly(item.valueCoin);
      break;
    default: break;
  }
}

// ---- The skin page ----

void SkinShopPage::OnEnable() {
  ClearShop();
  if (ShopConfig* shop = WritableShop())
    BuildPage<SkinShopItemUI>(world(), m_pageContent, m_itemTemplate, shop->SkinItems);
}

// Starts at 0, unlike the other two pages, so this content must not hold a child that should
// survive a rebuild.
void SkinShopPage::ClearShop() { ClearChildren(world(), m_pageContent, 0); }

void SkinShopItemUI::OnCreate() {
  // This card does not derive from ShopFlyItemUI, so it subscribes to the refresh by itself.
  Listen(MainController::updateShopPurchaseEvent, &SkinShopItemUI::SelfUpdateUI);
}

const char* SkinShopItemUI::DisplayName(SkinName skin) {
  switch (skin) {
    case SkinName::School: return "School Ghost";
    case SkinName::Red: return "Red Verov";
    case SkinName::Elf: return "Elf Archer";
    case SkinName::Knight: return "Silver Knight";
    case SkinName::Black: return "Thanatos";
  }
  // InitUI skips the label on null, which leaves the template's text in place. A new skin needs a
  // case above to show its name.
  return nullptr;
}

void SkinShopItemUI::InitUI(const SkinItem& item) {
  m_skinItem = item;
  // The number as text is the skin's id throughout: a value of 3 becomes "3" for the skeleton, the
  // stat lookup, the owned list and the purchase.
  const std::string skin = std::to_string(item.value);
  if (m_buyButton) {
    // The buyable look is set first and the owned look laid over it at the end, so the result
    // depends only on the current ownership.
    m_buyButton->SetInteractable(true);
    if (auto* image = m_buyButton->object().GetComponent<engine::UiImage>()) {
      if (auto sprite = Entry(m_buttonBuySprites, 1)) image->SetSprite(sprite);
    }
  }
  SetText(m_buyButtonContentTxt, std::to_string(item.price));
  if (m_itemSkinSpine) GameExtension::SetSkin(*m_itemSkinSpine, skin, true);
  // Once per card, since InitInfo would append the same stat rows again on each refresh.
  if (m_firstInit) {
    if (m_skinInfoUI) m_skinInfoUI->InitInfo(skin);
    m_firstInit = false;
  }
  if (const char* name = DisplayName(item.skinName)) SetText(m_nameText, name);
  if (Owns(MainModel::unlockedSkins, skin)) {
    ShowOwned(m_buyButton, m_buyButtonContentTxt, m_buyButtonIcon, Entry(m_buttonBuySprites, 0));
  }
}

void SkinShopItemUI::BtnPurchaseOnClick() {
  SoundManager::PlaySound("click");
  switch (m_skinItem.skinName) {
    case SkinName::School: TrackingManager::Impression("IMPRESSION_BUY_SKIN_SCHOOL"); break;
    case SkinName::Red: TrackingManager::Impression("IMPRESSION_BUY_SKIN_RED"); break;
    case SkinName::Elf: TrackingManager::Impression("IMPRESSION_BUY_SKIN_ELF"); break;
    case SkinName::Knight: TrackingManager::Impression("IMPRESSION_BUY_SKIN_KNIGHT"); break;
    default: break;
  }
  // Too few coins lead to the sale tab, where coins can be earned, and nothing is bought.
  if (MainModel::totalCoin < m_skinItem.price) {
    MainController::SelectTabShopByType(ShopTabTypes::SalesOff);
    return;
  }
  const std::string skin = std::to_string(m_skinItem.value);
  if (Owns(MainModel::unlockedSkins, skin)) return;  // bought once
  // The skin is unlocked and paid for before UpdateShopItem, so cards refreshed by it see the new
  // owner state and balance.
  MainController::BuySkinWithCoin(skin);
  MainController::UpdateCoin(-m_skinItem.price);
  MainController::UpdateShopItem();
}

}  // namespace game

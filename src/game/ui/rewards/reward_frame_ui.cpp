/*
 * Drives a reward card of the seller's shop and the icon views on it. A card is bound to one
 * reward by event and index, and shows one pooled view for each kind that the reward contains. A
 * click claims a free reward at once, while others need enough rewarded videos, counted in one
 * saved number that the cards share. The claim plays as a chain of animations and ends by raising
 * the shop's event, so the card itself grants nothing. Cards and views are reused, and much of the
 * order here serves to clear what the last reward left behind.
 */
#include "game/ui/rewards/reward_frame_ui.h"

#include "engine/base/log.h"
#include "engine/scene/time.h"
#include "engine/scene/world.h"
#include "engine/storage/key_value_store.h"
#include "engine/tween/tween.h"
#include "game/core/config/config_loader.h"
#include "game/core/state/main_model.h"
#include "game/core/util/enum_text.h"
#include "game/services/ads_manager.h"
#include "game/services/tracking_manager.h"
#include "game/ui/rewards/popup_shop_ingame.h"

namespace game {

namespace {

// The weapons that a card may pick by itself, by `WeaponName` number.
constexpr int kFirstAutoWeapon = 6;
// Both ends are included, which covers the ids "w7" to "w12".
constexpr int kLastAutoWeapon = 11;

void Show(const engine::Ref<engine::Object>& object, bool show) {
  if (object) object->SetActive(show);
}

template <class T>
void ShowPart(const engine::Ref<T>& part, bool show) {
  if (part) part->object().SetActive(show);
}

void Anchor(const engine::Ref<engine::UiText>& text, glm::vec2 at) {
  if (!text) return;
  if (auto* rect = text->object().GetComponent<engine::RectTransform>()) rect->SetAnchoredPosition(at);
}

}  // namespace

// ---- An icon view ----

void SingleRewardUI::ResetIcon() {
  // Undoes the scales and the tilt that Present and UpScale apply, since a pooled view may have
  // shown another kind before.
  transform().SetLocalScale(glm::vec3(1));
  if (!m_icon) return;
  m_icon->transform().SetLocalScale(glm::vec3(1));
  m_icon->transform().SetLocalRotation(0);
}

// Needed before each Init, because Present and UpScale move the labels relative to where they are.
// A star shifts the corner text from -37 to -25; without the reset, a second use would put it at
// -13.
void SingleRewardUI::ResetText() {
  Anchor(m_text, {0, -68.7f});
  Anchor(m_textCorner, {-37, -38.1f});
}

void SingleRewardUI::Init(engine::Asset<engine::Sprite> icon, std::string text, ShopInGameRewardType kind) {
  // Kept so that PlayAnimClaim can set up its copy with the same content.
  m_curIcon = icon;
  m_curText = std::move(text);
  m_curRewardType = kind;
  if (m_icon) m_icon->SetSprite(icon);
  // Present fills just one of the two labels, so the other would keep the text of an earlier
  // reward.
  if (m_text) m_text->SetText("");
  if (m_textCorner) m_textCorner->SetText("");
  Present(kind);
}

// Expects a view in its reset state. Stars, hearts and healing show "x" and the amount in the
// corner, coins and weapons a plain text below the icon.
void SingleRewardUI::Present(ShopInGameRewardType kind) {
  switch (kind) {
    case ShopInGameRewardType::Star:
      if (m_textCorner) {
        if (auto* rect = m_textCorner->object().GetComponent<engine::RectTransform>()) {
          rect->SetAnchoredPosition(rect->anchoredPosition() + glm::vec2(12, 0));
        }
        m_textCorner->SetText("x" + m_curText);
      }
      break;
    case ShopInGameRewardType::Heart:
      if (m_textCorner) m_textCorner->SetText("x" + m_curText);
      break;
    case ShopInGameRewardType::Weapon:
      if (m_icon) {
        m_icon->transform().SetLocalScale(glm::vec3(2, 2, 1));
        m_icon->transform().SetLocalRotation(-50);
      }
      if (m_text) m_text->SetText(m_curText);
      break;
    case ShopInGameRewardType::Coin:
      if (m_text) m_text->SetText(m_curText);
      break;
    case ShopInGameRewardType::Heal:
      if (m_icon) m_icon->transform().SetLocalScale(glm::vec3(1.3f, 1.3f, 1));
      if (m_textCorner) m_textCorner->SetText("x" + m_curText);
      break;
    default: break;
  }
}

// Enlarges the view for a card with a single kind of reward. Call it after Init: for coins it also
// lifts the text by 10, from -68.7 to -58.7, to suit the larger scale.
void SingleRewardUI::UpScale(ShopInGameRewardType kind) {
  switch (kind) {
    case ShopInGameRewardType::Star:
    case ShopInGameRewardType::Heart:
    case ShopInGameRewardType::Heal: transform().SetLocalScale(glm::vec3(1.3f, 1.3f, 1)); break;
    case ShopInGameRewardType::Coin:
      transform().SetLocalScale(glm::vec3(1.2f, 1.2f, 1));
      if (m_text) {
        if (auto* rect = m_text->object().GetComponent<engine::RectTransform>()) {
          rect->SetAnchoredPosition(rect->anchoredPosition() + glm::vec2(0, 10));
        }
      }
      break;
    case ShopInGameRewardType::Weapon:
      if (m_icon) m_icon->transform().SetLocalScale(glm::vec3(2, 2, 1));
      break;
    default: break;
  }
}

void SingleRewardUI::PlayAnimClaim() {
  // The copy is made on the first claim and reused later. It is a child of this view, so its scale
  // and position are relative: 0.8 inside a view at 1.3 appears as 1.04.
  if (!m_cloneReward) {
    engine::Object& copy = world().Instantiate(object(), &transform());
    copy.SetName("claim-copy");
    m_cloneReward = &copy;
  }
  engine::Ref<engine::Object> clone = m_cloneReward;
  clone->SetActive(true);
  if (auto* view = clone->GetComponent<SingleRewardUI>()) {
    view->ResetIcon();
    view->ResetText();
    view->Init(m_curIcon, m_curText, m_curRewardType);
    if (view->m_canvasGroup) view->m_canvasGroup->SetAlpha(0.9f);
  }
  clone->transform().SetLocalScale(glm::vec3(0.8f, 0.8f, 1));
  clone->transform().SetLocalPosition(glm::vec3(0));
  // The copy rises by 70 and then both are hidden. Hiding the view also returns it to the pool, as
  // Init looks for inactive views.
  Tweens().LocalMoveY(&clone->transform(), 70, 0.7f).OnComplete([this, clone] {
    if (clone) clone->SetActive(false);
    object().SetActive(false);
  });
}

// A view hidden in mid-claim would otherwise show its copy again when it is next switched on.
void SingleRewardUI::OnDisable() { Show(m_cloneReward, false); }

// ---- A card ----

std::optional<WeaponName> RewardFrameUI::GetWeaponAuto() {
  // Gathers the weapons in the automatic range that the player does not own and picks one at
  // random. With none left it returns nothing, and Init offers coins instead.
  std::vector<WeaponName> missing;
  for (int n = kFirstAutoWeapon; n <= kLastAutoWeapon; ++n) {
    // Ids count one above the enum: number 6 is "w7".
    const std::string id = "w" + std::to_string(n + 1);
    const auto& owned = MainModel::unlockedWeapons;
    if (std::find(owned.begin(), owned.end(), id) == owned.end())
      missing.push_back(static_cast<WeaponName>(n));
  }
  if (missing.empty()) return std::nullopt;
  const WeaponName pick =
      missing[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(missing.size())))];
  engine::LogInfo("the seller's card picked the weapon {}", EnumName(pick));
  return pick;
}

// Looks the reward up by its indices at each call and gives null for an unbound card, whose
// indices are -1. The pointer leads into the configuration itself, so what Init writes through it
// is seen by other readers of that entry.
ShopInGameReward* RewardFrameUI::MutableReward() const {
  if (!m_config || m_event < 0 || m_event >= static_cast<int>(m_config->shopConfig.size())) return nullptr;
  auto& rewards = m_config->shopConfig[static_cast<size_t>(m_event)].rewards;
  if (m_index < 0 || m_index >= static_cast<int>(rewards.size())) return nullptr;
  return &rewards[static_cast<size_t>(m_index)];
}

const ShopInGameReward* RewardFrameUI::reward() const { return MutableReward(); }

// Returns a reused card to its locked, unclaimed state, which includes the button that the last
// claim shrank to zero. The pool of views is kept; only the list of those in use is emptied.
void RewardFrameUI::ResetData() {
  if (m_button) m_button->transform().SetLocalScale(glm::vec3(1));
  if (m_adsIcon) m_adsIcon->object().SetActive(true);
  if (m_checkIcon) {
    m_checkIcon->SetActive(false);
    m_checkIcon->transform().SetLocalScale(glm::vec3(1));
  }
  Show(m_effectBlink, false);
  m_config = nullptr;
  m_event = m_index = -1;
  m_canClick = false;
  m_isReceived = false;
  m_activeNotiText = true;
  m_rewardIcon.clear();
  m_watchAdsCount = 0;
  Show(m_hand, false);
}

void RewardFrameUI::ShowAdsCount() {
  const ShopInGameReward* r = reward();
  if (m_adsText && r) m_adsText->SetText(fmt::format("{}/{}", m_watchAdsCount, r->watchAdsCount));
}

// Binds the card to a reward and builds its icons. An index outside the configuration leaves the
// card reset and without content.
void RewardFrameUI::Init(engine::Ref<ShopIngameConfig> config, int event, int index) {
  ResetData();
  m_config = config;
  m_event = event;
  m_index = index;
  ShopInGameReward* r = MutableReward();
  if (!r) return;
  // Every way of getting a reward other than watching videos is treated as free.
  m_isFree = r->getType != ShopInGameGetType::WatchAds;
  const size_t look = m_isFree ? 0 : 1;
  if (m_button && look < m_buttonSprite.size()) {
    if (auto* image = m_button->object().GetComponent<engine::UiImage>())
      image->SetSprite(m_buttonSprite[look]);
  }
  Show(m_freeText, m_isFree);
  ShowPart(m_adsText, !m_isFree);
  ShowAdsCount();
  const GameConfigObject* main = ConfigLoader::Config();
  const ShopConfig* shop = ConfigLoader::instance ? ConfigLoader::instance->shopConfig.get() : nullptr;
  const std::vector<ShopInGameRewardType> kinds = r->GetRewardsFlags();
  for (ShopInGameRewardType kind : kinds) {
    // The choice is made before the text and icon are read and is stored in the reward, so that
    // what the card shows and what the entry holds agree.
    if (kind == ShopInGameRewardType::Weapon && r->autoWeapon) {
      if (std::optional<WeaponName> pick = GetWeaponAuto()) {
        r->weaponName = *pick;
        r->isFullWeapon = false;
      } else {
        r->isFullWeapon = true;
      }
    }
    std::string text = r->GetQuantityString(kind);
    engine::Asset<engine::Sprite> icon;
    if (kind == ShopInGameRewardType::Weapon) {
      // With all automatic weapons owned, the card shows the coins paid in their place.
      if (r->autoWeapon && r->isFullWeapon) {
        icon = config->GetIcon(ShopInGameRewardType::Coin);
        text = std::to_string(r->coinIfFullWeapon);
      } else {
        if (const WeaponConfig* weapon = main ? main->GetWeapon(r->weaponName) : nullptr)
          icon = weapon->avatar;
        if (const DealItem* deal = shop ? shop->GetDealItem(r->weaponName) : nullptr)
          text = deal->itemDescription;
      }
    } else {
      icon = config->GetIcon(kind);
    }
    engine::Ref<SingleRewardUI> view;
    // Views taken by earlier kinds in this loop are already active, so a reward of coins and a
    // star gets two different ones.
    for (const engine::Ref<SingleRewardUI>& pooled : m_rewardIconUis) {
      if (pooled && !pooled->object().activeSelf()) {
        view = pooled;
        break;
      }
    }
    if (!view && m_template && m_content) {
      view = world().Instantiate(*m_template, m_content.get()).GetComponent<SingleRewardUI>();
      if (view) m_rewardIconUis.push_back(view);
    }
    if (!view) continue;
    view->ResetIcon();
    view->ResetText();
    view->Init(icon, text, kind);
    view->object().SetActive(true);
    // Two or more icons have to share the card and keep their normal size.
    if (kinds.size() == 1) view->UpScale(kind);
    m_rewardIcon.push_back(view);
  }
}

void RewardFrameUI::HideIconLock() {
  if (m_adsIcon) m_adsIcon->object().SetActive(false);
}

// Call after Init, which resets the count to 0. The number is saved under one key for all cards,
// so videos watched for one card carry over to the next.
void RewardFrameUI::LoadWatchAdsCount() {
  m_watchAdsCount = engine::KeyValueStore::Game().GetInt(KEY_WATCH_ADS, 0);
  ShowAdsCount();
}

void RewardFrameUI::PlayTurtorial() {
  Show(m_hand, true);
  if (m_button) m_button->transform().SetLocalScale(glm::vec3(1.1f, 1.1f, 1));
}

void RewardFrameUI::PlayAnimUnlock() {
  if (m_adsIcon) m_adsIcon->SetAnimation(0, "animation", false);
}

// Frees the pooled views for the next Init. A view left active would stay visible beside the new
// icons and could not be reused.
void RewardFrameUI::DisableRewards() {
  for (const engine::Ref<SingleRewardUI>& view : m_rewardIconUis) {
    if (view) view->object().SetActive(false);
  }
}

void RewardFrameUI::OnClick() {
  if (m_isReceived) return;
  // A locked card answers with the notice and a shake of its lock, and claims nothing.
  if (!m_canClick) {
    PlayAnimNotiText();
    if (m_adsIcon) Tweens().ShakePosition(&m_adsIcon->transform(), 0.5f, 1.0f, 10, 90, true);
    return;
  }
  HideIconLock();
  Show(m_hand, false);
  if (m_button) m_button->transform().SetLocalScale(glm::vec3(1));
  if (m_isFree) {
    AnimClaim();
    return;
  }
  if (!AdsManager::api) return;
  AdsManager::api->ShowVideoReward(std::string(AdsRewardPlacement::WATCH_AD_NPC_SELLER),
                                   {*this, [this] {
                                      GetReward();
                                      TrackingManager::WatchAdsNpcSeller();
                                    }});
}

void RewardFrameUI::GetReward() {
  const ShopInGameReward* r = reward();
  if (!r || m_isReceived) return;
  // With a need of 2, the first video saves 1. The second reaches 2, resets the count to 0 and
  // starts the claim.
  ++m_watchAdsCount;
  ShowAdsCount();
  // A count carried over from an earlier card may already be past this one's need: it claims as well.
  if (m_watchAdsCount >= r->watchAdsCount) {
    m_watchAdsCount = 0;
    AnimClaim();
  }
  // Saved after the reset above, so that a finished card leaves 0 and not its full count to the
  // next one.
  engine::KeyValueStore::Game().SetInt(KEY_WATCH_ADS, m_watchAdsCount);
}

void RewardFrameUI::Press(bool down) {
  // Finishes the previous press first, so that a quick tap does not leave two tweens pulling the
  // scale both ways.
  engine::CompleteTweens(&transform());
  Tweens().Scale(&transform(), down ? 0.95f : 1.0f, 0.1f);
}

void RewardFrameUI::AnimClaim() {
  // Set before any animation starts, so that a second click or a late video cannot claim the card
  // again.
  m_isReceived = true;
  engine::Ref<engine::Transform> button = m_button ? &m_button->transform() : nullptr;
  // The claim runs in steps: the button shrinks, the icons float up as the check mark grows, then
  // the blink starts and the report follows. A missing button or check mark skips its own step,
  // and the report is still sent.
  auto claimIcons = [this] {
    for (const engine::Ref<SingleRewardUI>& view : m_rewardIcon) {
      if (view) view->PlayAnimClaim();
    }
    auto blink = [this] {
      Show(m_effectBlink, true);
      StartRoutine(IReport());
    };
    if (!m_checkIcon) {
      blink();
      return;
    }
    m_checkIcon->SetActive(true);
    m_checkIcon->transform().SetLocalScale(glm::vec3(0, 0, 1));
    Tweens().Scale(&m_checkIcon->transform(), 1, 0.3f).OnComplete(blink);
  };
  if (!button) {
    claimIcons();
    return;
  }
  Tweens().Scale(button, 0, 0.3f).OnComplete(claimIcons);
}

engine::Routine RewardFrameUI::IReport() {
  co_await engine::Seconds(kReportSeconds);
  // The event carries no card or reward, so the listener has to know which card is being taken.
  PopupShopIngameNew::getReward.Raise();
}

void RewardFrameUI::PlayAnimNotiText() {
  if (!m_activeNotiText || !m_notiText) return;
  engine::Ref<engine::UiText> text = m_notiText;
  // Completing an earlier notice runs its end handler, which hides the text. It must therefore
  // happen before the text is switched on below.
  engine::CompleteTweens(&text->transform());
  engine::Ref<engine::RectTransform> rect = text->object().GetComponent<engine::RectTransform>();
  if (rect) engine::CompleteTweens(rect);
  text->object().SetActive(true);
  if (rect) rect->SetAnchoredPosition({0, -30});
  text->transform().SetLocalScale(glm::vec3(0, 0, 1));
  Tweens().Scale(&text->transform(), 1, 0.2f);
  if (!rect) return;
  // Raises the notice from -30 to 0 within a second, changing only the height, and hides it at the
  // end.
  Tweens()
      .Float([rect] { return rect->anchoredPosition().y; },
             [rect](float y) {
               rect->SetAnchoredPosition({rect->anchoredPosition().x, y});
             },
             0, 1)
      .SetTarget(*rect)
      .OnComplete([text] {
        if (text) text->object().SetActive(false);
      });
}

void RewardFrameUI::OnDestroy() { engine::KillTweens(&transform()); }

void RewardFramePress::OnPointerDown(const engine::PointerEvent&) { Press(true); }

void RewardFramePress::OnPointerUp(const engine::PointerEvent&) { Press(false); }

void RewardFramePress::Press(bool down) {
  // The pressed object may sit anywhere below the card, so the card is looked up among its
  // parents; without one the press has no effect.
  if (auto* card = object().GetComponentInParent<RewardFrameUI>()) card->Press(down);
}

}  // namespace game

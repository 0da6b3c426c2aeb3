/*
 * Runs a level's shop, where each offer is paid with rewarded videos or coins, grants its reward
 * once and sends copies of its icon flying. The shop initialises its offers and hands itself to
 * them, so that they can report a watched video, show the live object and find where the icons
 * fly. A coin offer grants as soon as it is paid; a video offer marks its grant as pending until
 * the progress bar is full or the offer is destroyed. Both end in Claim, which disables the button
 * and darkens the offer.
 */
#include "game/ui/shop/popup_shop_ingame_older.h"

#include <algorithm>

#include "engine/scene/time.h"
#include "engine/scene/world.h"
#include "engine/ui/canvas.h"
#include "game/core/audio/owned_sound.h"
#include "game/core/audio/sound_manager.h"
#include "game/core/config/config_loader.h"
#include "game/core/events/game_controller.h"
#include "game/core/events/main_controller.h"
#include "game/core/state/hero_hit_points.h"
#include "game/core/state/main_model.h"
#include "game/services/ads_manager.h"
#include "game/services/tracking_manager.h"
#include "game/ui/rewards/fade.h"

namespace game {

// ---- The shop ----

void PopupShopIngame::OnStart() {
  // The position in the list becomes the offer's index, which GetOnClick later uses for tracking.
  for (int i = 0; i < static_cast<int>(m_items.size()); ++i) {
    if (m_items[i]) m_items[i]->Init(i, *this);
  }
  if (m_liveObj) m_liveObj->SetActive(false);
  if (m_heartText) m_heartText->SetText(std::to_string(MainModel::totalHeart));
  if (m_avatar) {
    if (const GameConfigObject* config = ConfigLoader::Config()) {
      m_avatar->SetSprite(config->GetPlayerAvatar(MainModel::CurrentSkin()));
      m_avatar->SetNativeSize();
    }
  }
  Listen(GameController::updateHeartEvent, &PopupShopIngame::OnUpdateHeart);
}

void PopupShopIngame::OnUpdateHeart(int hearts, std::optional<glm::vec3>) {
  if (m_heartText) m_heartText->SetText(std::to_string(hearts));
}

void PopupShopIngame::ShowLive() {
  if (m_liveObj) m_liveObj->SetActive(true);
}

void PopupShopIngame::BackOnClick() {
  SoundManager::PlaySound("click");
  MainController::ClosePopup(PopupType::ShopIngame);
  // One completed video on any offer spares the player this interstitial.
  if (!m_watchedAds && AdsManager::api) {
    AdsManager::api->ShowInterstitial(std::string(AdsInterstitialPlacement::CHECK_POINT_SHOP), {});
  }
}

// ---- An offer ----

void ShopIngameItem::Init(int index, PopupShopIngame& shop) {
  m_index = index;
  m_shopIngame = &shop;
  m_adsCounter = 0;
  // Decided once, here: a price of 50 with 30 coins gives a dimmed offer whose button can't be
  // pressed. Video offers are never sold out at the start.
  m_soldOut = m_buyWithCoin && m_condition > MainModel::totalCoin;
  if (m_valueText) {
    m_valueText->SetText(m_boosterType == IngameShopItemType::Weapon ? "" : "x" + std::to_string(m_value));
  }
  if (m_iconImage) {
    engine::Asset<engine::Sprite> icon;
    if (m_boosterType == IngameShopItemType::Weapon) {
      const std::string weapon = "w" + std::to_string(m_value);
      // Weapon icons are matched by name, so a value of 3 looks for "w3". With no match the icon
      // stays an empty asset.
      auto found = std::find_if(m_weaponAndIcons.begin(), m_weaponAndIcons.end(),
                                [&](const WeaponAndIcon& w) { return w.weaponSkinName == weapon; });
      if (found != m_weaponAndIcons.end()) icon = found->icon;
    } else if (static_cast<size_t>(m_boosterType) < m_iconSprites.size()) {
      // The enum's number is the index into the sprites, so reordering IngameShopItemType would
      // mix up the icons.
      icon = m_iconSprites[static_cast<size_t>(m_boosterType)];
    }
    m_iconImage->SetSprite(icon);
    m_iconImage->SetNativeSize();
  }
  if (m_getProcess) m_getProcess->SetFillAmount(0);
  UpdateConditionText();
  if (m_mask) m_mask->SetColor(engine::Color{0, 0, 0, m_soldOut ? 0.5f : 0.0f});
  if (m_getButton) {
    m_getButton->object().SetActive(true);
    m_getButton->SetInteractable(!m_soldOut);
  }
}

void ShopIngameItem::UpdateConditionText() {
  if (!m_conditionText) return;
  // Shows a coin price of 2 or more; a price of 1 and every video offer leave the text empty.
  m_conditionText->SetText(m_buyWithCoin && m_condition >= 2 ? std::to_string(m_condition) : "");
}

void ShopIngameItem::SaveAmount(int amount) {
  switch (m_boosterType) {
    // A heal ignores the amount and uses kHealPoints.
    case IngameShopItemType::Heal: STGameController::UpdatePlayerHp(kHealPoints); break;
    case IngameShopItemType::Heart: GameController::UpdateHeart(amount); break;
    case IngameShopItemType::Weapon: GameController::CollectWeapon("w" + std::to_string(amount)); break;
  }
}

void ShopIngameItem::GetOnClick() {
  // A paid offer takes no second payment, also while its bar still fills.
  if (m_adsCounter >= m_condition || m_paid) return;
  if (!m_buyWithCoin) {
    if (!AdsManager::api) return;
    AdsManager::api->ShowVideoReward(std::string(AdsRewardPlacement::SHOP_INGAME),
                                     {*this, [this] {
                                        if (m_shopIngame) m_shopIngame->SetWatchedAds();
                                        WatchAdsComplete();
                                        // Sent for the first three offers, after each completed
                                        // video and not just the one that earns the reward.
                                        if (m_index <= 2) TrackingManager::BuyItemShopIngame(m_index);
                                      }});
    return;
  }
  // Needed although Init checked the price, since coins can be spent in between. With 100 coins
  // and two offers at 60, both start enabled; after the first, 40 are left and the second opens
  // the video popup instead.
  if (MainModel::totalCoin < m_condition) {
    MainController::OpenPopup(PopupType::WatchAds, true);
    return;
  }
  // m_adsCounter doesn't move for coin offers, so this flag is what stops a second payment.
  m_paid = true;
  MainController::UpdateCoin(-m_condition);
  if (m_shopIngame) m_shopIngame->ShowLive();
  UpdateConditionText();
  SaveAmount(m_value);
  // The reward was granted above, so Claim is told not to grant and just plays the ending.
  FillTo(1, [this] { Claim(false); });
}

void ShopIngameItem::WatchAdsComplete() {
  ++m_adsCounter;
  UpdateConditionText();
  if (m_condition > 1) {
    PlayKept(m_soundProcess, m_audioProcess);
    // With a condition of 3, the second video fills the bar to about 0.67 and the third to 1. The
    // cast avoids integer division, and min keeps the target within the bar.
    const float target = std::min(1.0f, static_cast<float>(m_adsCounter) / static_cast<float>(m_condition));
    if (target >= 1) {
      if (m_shopIngame) m_shopIngame->ShowLive();
      // Set before the bar starts to fill, so that closing the shop during that second still
      // grants the reward through OnDestroy.
      m_grantPending = true;
    }
    // Locked while the bar moves, so the next video can't start before this one has been shown;
    // unlocked again if more are needed.
    if (m_getButton) m_getButton->SetInteractable(false);
    FillTo(target, [this, target] {
      if (target < 1) {
        if (m_getButton) m_getButton->SetInteractable(true);
      } else {
        Claim(true);
      }
    });
    return;
  }
  // Reached when one video is enough: there is no bar to wait for, so the grant is marked and
  // claimed at once.
  if (m_adsCounter >= m_condition) {
    m_grantPending = true;
    Claim(true);
    if (m_shopIngame) m_shopIngame->ShowLive();
  }
}

// Replaces a fill still running, so two tweens don't drive the same bar.
void ShopIngameItem::FillTo(float target, std::function<void()> done) {
  if (m_fill) m_fill->Kill();
  // Without a bar the follow-up runs immediately, so the claim doesn't depend on the bar being
  // there.
  if (!m_getProcess) {
    done();
    return;
  }
  engine::Ref<engine::UiImage> bar = m_getProcess;
  m_fill = Tweens()
               .Float([bar] { return bar->fillAmount; }, [bar](float v) { bar->SetFillAmount(v); }, target,
                      kFillSeconds)
               .SetTarget(*bar)
               .OnComplete(std::move(done));
}

void ShopIngameItem::PlayKept(engine::Ref<engine::Object>& kept,
                              const engine::Asset<engine::AudioClip>& clip) {
  // The earlier sound in this slot is stopped first, even when there is no new clip to play.
  StopKept(kept);
  if (clip) kept = KeepWith(SoundManager::PlaySound(clip), transform());
}

void ShopIngameItem::Claim(bool grant) {
  PlayKept(m_soundClaim, m_audioClaim);
  // Clearing the flag before granting makes the grant happen once, whether Claim or OnDestroy gets
  // here first.
  if (grant && m_grantPending) {
    m_grantPending = false;
    SaveAmount(m_value);
  }
  if (m_getButton) m_getButton->SetInteractable(false);
  if (m_mask) FadeGraphic(Tweens(), m_mask.get(), 0.5f, 1);
  if (m_boosterType == IngameShopItemType::Weapon) return;
  // One icon per unit of m_value, so 3 hearts send three; a weapon returns above because its value
  // is a number in a name.
  for (int i = 0; i < m_value; ++i) FlyIcon();
}

void ShopIngameItem::OnDestroy() {
  // Closed while the last video's bar still filled: the reward is granted now, once.
  if (m_grantPending) {
    m_grantPending = false;
    SaveAmount(m_value);
  }
  StopKept(m_soundProcess);
  StopKept(m_soundClaim);
}

// Each copy scatters from the offer's centre, flies to the shop's destination, then grows and
// fades before it is destroyed. The steps are chained through completion callbacks, and each
// checks that the copy still exists.
void ShopIngameItem::FlyIcon() {
  if (!m_iconImage) return;
  engine::Object& copy = world().Instantiate(m_iconImage->object(), &transform());
  copy.SetActive(true);
  engine::Ref<engine::Object> icon = &copy;
  engine::Ref<engine::RectTransform> rect = copy.GetComponent<engine::RectTransform>();
  engine::Ref<engine::UiImage> image = copy.GetComponent<engine::UiImage>();
  if (!rect || !image) {
    world().Destroy(copy);
    return;
  }
  rect->SetAnchoredPosition({0, 0});
  // Up to 200 units each way on both axes, with a random duration as well, so several copies
  // spread out instead of moving as one.
  const glm::vec2 scatter{static_cast<float>(engine::Random::Range(-200, 200)),
                          static_cast<float>(engine::Random::Range(-200, 200))};
  Tweens()
      .Vector2([rect] { return rect->anchoredPosition(); },
               [rect](glm::vec2 p) { rect->SetAnchoredPosition(p); }, scatter,
               engine::Random::Range(0.5f, 1.5f))
      .SetTarget(*rect)
      .OnComplete([this, icon, image] {
        if (!icon) return;
        const bool aimed = m_shopIngame && m_shopIngame->m_destination;
        if (m_shopIngame) icon->transform().SetParent(&m_shopIngame->transform(), true);
        // With no destination set, the icon's own position is the target, so it stays in place for
        // that second and then fades.
        const glm::vec3 to = aimed ? m_shopIngame->m_destination->position() : icon->transform().position();
        Tweens().Move(&icon->transform(), to, 1).OnComplete([this, icon, image] {
          if (!icon) return;
          Tweens().Scale(&icon->transform(), glm::vec3(1.5f, 1.5f, 1), 0.5f);
          FadeGraphic(Tweens(), image.get(), 0, 0.5f).OnComplete([this, icon] {
            if (icon) world().Destroy(*icon);
          });
        });
      });
}

}  // namespace game

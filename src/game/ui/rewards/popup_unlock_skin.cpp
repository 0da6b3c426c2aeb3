/*
 * Plays the combo offer as a chain of routines. The opening takes the skin and weapon on offer
 * from the main model, dresses the hero and starts the reveal, which starts the hero's entrance
 * and later the countdown. Videos and coins both lead to the same claim step, which stops the
 * countdown, hands over the pair, withdraws the offer and closes after a short effect. The kept
 * flag guards that step, so one opening pays out once. If the countdown ends first, the offer is
 * withdrawn and the popup closes by itself.
 */
#include "game/ui/rewards/popup_unlock_skin.h"

#include "engine/scene/time.h"
#include "engine/scene/world.h"
#include "engine/storage/key_value_store.h"
#include "engine/ui/canvas.h"
#include "game/core/audio/sound_manager.h"
#include "game/core/config/config_loader.h"
#include "game/core/config/remote_config.h"
#include "game/core/events/main_controller.h"
#include "game/core/state/data_key.h"
#include "game/core/state/main_model.h"
#include "game/core/state/saved_values.h"
#include "game/core/util/enum_text.h"
#include "game/core/util/game_extension.h"
#include "game/core/util/saved_seconds.h"
#include "game/scenes/main_scene.h"
#include "game/services/ads_manager.h"
#include "game/services/tracking_manager.h"
#include "game/ui/rewards/fade.h"

namespace game {

namespace {

void Play(const engine::Asset<engine::AudioClip>& clip) {
  if (clip) SoundManager::PlaySound(clip);
}

// Takes a reference to a component and switches the object that carries it; an unset reference is
// skipped.
template <class T>
void Show(const engine::Ref<T>& part, bool show) {
  if (part) part->object().SetActive(show);
}

void Show(const engine::Ref<engine::Object>& object, bool show) {
  if (object) object->SetActive(show);
}

// The name of a weapon for analytics: its `WeaponName`.
std::string WeaponText(std::string_view weaponId) {
  // Gives an empty text when the configuration is not loaded or does not know the weapon, so the
  // tracking calls still go out.
  const GameConfigObject* config = ConfigLoader::Config();
  const WeaponConfig* weapon = config ? config->GetWeaponBySkinName(weaponId) : nullptr;
  return weapon ? std::string(EnumName(weapon->weaponName)) : std::string();
}

}  // namespace

std::string PopupUnlockSkin::CountdownText(double remaining) {
  return "End in: " + MainScene::FormatCountdown(remaining);
}

void PopupUnlockSkin::OnCreate() {
  if (engine::Transform* panel = transform().Find("panel")) {
    if (auto* rect = panel->object().GetComponent<engine::RectTransform>()) rect->SetAnchoredPosition({0, 0});
  }
  // The remote value replaces the header's default of 3 before the opening routine reads it.
  m_adsCondition = RemoteConfig::skinComboAdsCondition;
}

void PopupUnlockSkin::OnStart() { StartRoutine(IOpen()); }

void PopupUnlockSkin::UpdateSkin() {
  std::string weaponSkin;
  // The first entry is the fallback look and animation for a weapon without an entry of its own.
  // The title is set only by a real match below.
  if (!m_weaponAndAnims.empty()) {
    weaponSkin = m_weaponAndAnims.front().weaponSkin;
    m_animation = m_weaponAndAnims.front().animation;
  }
  for (const WeaponAndAnim& entry : m_weaponAndAnims) {
    if (entry.weaponSkin != m_weapon) continue;
    weaponSkin = entry.weaponSkin;
    m_animation = entry.animation;
    m_heroName = entry.heroName;
    if (m_heroNameText) m_heroNameText->SetText(m_heroName);
  }
  if (!m_character) return;
  GameExtension::SetMixSkin(*m_character, m_skin, weaponSkin);
  // The hero stays invisible until IHeroEnter fades the alpha back to 1.
  m_character->color.a = 0;
}

void PopupUnlockSkin::ShowProgress() {
  if (m_adsProcessText) m_adsProcessText->SetText(fmt::format("{}/{}", m_adsCounter, m_adsCondition));
}

engine::Routine PopupUnlockSkin::IOpen() {
  m_skin = MainModel::availableSkinToUnlock;
  m_weapon = MainModel::availableWeaponToUnlock;
  // Nothing on offer: nothing to dress or show.
  if (m_skin.empty() || m_weapon.empty()) {
    Close();
    co_return;
  }
  // Must come before the count is read: the count is stored per combo title, and UpdateSkin sets
  // that title.
  UpdateSkin();
  m_adsCounter = PlayerPrefController::GetAdsWatchedKeepCombo(m_heroName);
  // A target of zero would divide by zero. The cap matters because the saved count can exceed the
  // target: 4 videos of 3 would give 1.33 and is drawn as a full bar.
  if (m_adsProcess && m_adsCondition > 0) {
    m_adsProcess->SetFillAmount(std::min(1.0f, static_cast<float>(m_adsCounter) / m_adsCondition));
  }
  ShowProgress();
  MainModel::skinComboJustShowed = true;
  // Runs beside the wait below. The buying buttons appear about 3 seconds in, "no thanks" at 4.
  StartRoutine(IReveal());
  co_await engine::Seconds(kNoThanksSeconds);
  Show(m_buttonNoThanks, true);
}

// Leaves a ghost of a part that has just landed: a copy at the same place and size that grows to
// 1.3 while it fades out over one second.
void PopupUnlockSkin::Echo(engine::Object& original) {
  engine::Object& copy = world().Instantiate(original, &transform());
  copy.transform().SetPosition(original.transform().position());
  copy.transform().SetLocalScale(original.transform().localScale());
  engine::Ref<engine::UiGraphic> graphic = copy.GetComponent<engine::UiGraphic>();
  if (!graphic) return;
  FadeGraphic(Tweens(), graphic, 0, 1);
  Tweens().Scale(&copy.transform(), 1.3f, 1);
}

engine::Routine PopupUnlockSkin::IReveal() {
  engine::Ref<engine::UiGraphic> title = m_heroNameText.get();
  engine::Ref<engine::UiGraphic> icon = m_iconS.get();
  // Both parts start invisible at three times their size, so that they seem to slam down onto the
  // stage.
  for (const engine::Ref<engine::UiGraphic>& part : {title, icon}) {
    if (!part) continue;
    part->SetAlpha(0);
    part->transform().SetLocalScale(glm::vec3(3, 3, 1));
    part->object().SetActive(true);
  }
  if (title) {
    FadeGraphic(Tweens(), title, 1, 0.5f).SetEase(engine::Ease::InQuint);
    // The icon's entrance hangs on the end of the title's: title from 0 to 0.5 seconds, icon from
    // 0.5 to 1. Without a title the icon stays at alpha 0.
    Tweens()
        .Scale(&title->transform(), 1, 0.5f)
        .SetEase(engine::Ease::InQuint)
        .OnComplete([this, title, icon] {
          Play(m_audioHeroName);
          if (title) Echo(title->object());
          if (!icon) return;
          FadeGraphic(Tweens(), icon, 1, 0.5f).SetEase(engine::Ease::InQuint);
          Tweens().Scale(&icon->transform(), 1, 0.5f).SetEase(engine::Ease::InQuint).OnComplete([this, icon] {
            Play(m_audioTier);
            if (icon) Echo(icon->object());
          });
        });
  }
  if (m_bg) Tweens().Scale(m_bg, 1.2f, 2);
  if (m_platform) Tweens().Scale(m_platform, 1.2f, 2);
  // The fire is parked at -800 during the two-second zoom, then shoots up to 280 as the hero
  // enters.
  if (m_fire) m_fire->SetLocalPosition(glm::vec3(0, -800, 0));
  co_await engine::Seconds(2);
  StartRoutine(IHeroEnter());
  Play(m_audioFireVFX);
  if (m_fire) Tweens().LocalMoveY(m_fire, 280, 1).SetEase(engine::Ease::InQuint);
  co_await engine::Seconds(1);
  Show(m_buttonBuyWithAds, true);
  Show(m_buttonBuyWithCoin, true);
  // Started in the same step that shows the buying buttons, so a press on them finds the handle
  // that GetCombo needs to stop the countdown.
  m_countdown = StartRoutine(ICountdown());
}

engine::Routine PopupUnlockSkin::IHeroEnter() {
  Play(m_audioHeroJump);
  if (!m_character) co_return;
  engine::Ref<engine::SkeletonAnimation> hero = m_character;
  Tweens()
      .Fade([hero] { return hero->color; }, [hero](engine::Color c) { hero->color = c; }, 1, 0.3f)
      .SetTarget(*hero);
  float enter = 0;
  if (engine::TrackEntry* entry = hero->SetAnimation(0, ANIM_ENTER, false)) {
    enter = entry->TrackComplete();
    // The entrance does not loop, so its completion hands over to the idle loop.
    entry->complete.Add([hero](engine::TrackEntry&) { hero->SetAnimation(0, ANIM_IDLE, true); }, life());
  }
  // The platform shakes 0.2 seconds before the entrance ends: with 1.5 seconds, at 1.3. If no
  // animation could be set, the time is 0 and the maximum keeps the wait from going negative.
  co_await engine::Seconds(std::max(0.0f, enter - 0.2f));
  if (m_platform) Tweens().ShakePosition(m_platform, 0.2f, glm::vec3(0, -50, 0), 10, 90, true);
  co_await engine::Seconds(3);
  // Has no exit of its own: every three seconds the showcase animation plays once, with idle
  // queued behind it.
  while (true) {
    if (m_character && !m_animation.empty()) {
      m_character->SetAnimation(0, m_animation, false);
      m_character->AddAnimation(0, ANIM_IDLE, true);
    }
    co_await engine::Seconds(3);
  }
}

engine::Routine PopupUnlockSkin::ICountdown() {
  Show(m_countdownObj, true);
  const double now = engine::Clock::UnixNow();
  // An unreadable value counts as absent.
  const double start = ReadSavedSeconds(DataKey::KEEP_SKIN_START_TIME).value_or(now);
  const double lifetime =
      ReadSavedSeconds(DataKey::KEEP_SKIN_COUNTDOWN_TIME).value_or(RemoteConfig::skinComboLifetime);
  // Writing both values back fixes the offer on its first showing: later visits go on from the
  // same start, and a changed remote lifetime does not alter it.
  WriteSavedSeconds(DataKey::KEEP_SKIN_START_TIME, start);
  WriteSavedSeconds(DataKey::KEEP_SKIN_COUNTDOWN_TIME, lifetime);
  engine::KeyValueStore::Game().Flush();
  // With a start of 1000, a lifetime of 3600 and the clock at 1600, 3000 seconds remain. An offer
  // that ran out between visits gives zero or less, skips the loop and is withdrawn at once.
  double remaining = lifetime - (now - start);
  while (remaining > 0) {
    if (m_timerText) m_timerText->SetText(CountdownText(remaining));
    co_await engine::Seconds(1);
    remaining -= 1;
  }
  MainModel::SetAvailableSkinToCollect("");
  MainModel::SetAvailableWeaponToCollect("");
  MainModel::ResetAdsWatchedToCollectCombo();
  Show(m_countdownObj, false);
  Close();
}

void PopupUnlockSkin::BuyWithAds() {
  SoundManager::PlaySound("click");
  if (m_kept || m_skin.empty() || m_weapon.empty() || !AdsManager::api) return;
  AdsManager::api->ShowVideoReward(
      std::string(AdsRewardPlacement::KEEP_COMBO),
      {*this, [this] {
         // Checked again because the pair may have been claimed between the request and the
         // video's reward.
         if (m_kept) return;
         ++m_adsCounter;
         ShowProgress();
         // Saved for each video before the target is checked, so progress lasts when the player
         // leaves early.
         PlayerPrefController::SetAdsWatchedKeepCombo(m_heroName, m_adsCounter);
         // An earlier fill still running would write to the same bar as the new one.
         if (m_doProcessTweener) m_doProcessTweener->Kill();
         if (m_adsProcess && m_adsCondition > 0) {
           engine::Ref<engine::UiImage> bar = m_adsProcess;
           const float to = std::min(1.0f, static_cast<float>(m_adsCounter) / m_adsCondition);
           m_doProcessTweener = Tweens()
                                    .Float([bar] { return bar->fillAmount; },
                                           [bar](float v) { bar->SetFillAmount(v); }, to, 0.5f)
                                    .SetTarget(*bar);
         }
         Play(m_audioProcess);
         // A count saved past the target pays as well.
         if (m_adsCounter >= m_adsCondition) GetCombo();
         // Sent for each rewarded video, whether or not it completed the target.
         TrackingManager::WatchAdsKeepCombo(m_skin, WeaponText(m_weapon));
       }});
}

void PopupUnlockSkin::BuyWithCoin() {
  SoundManager::PlaySound("click");
  if (m_kept || m_skin.empty() || m_weapon.empty()) return;
  // A balance equal to the cost is enough. With less, the player is sent to the video popup and
  // nothing is spent.
  if (MainModel::totalCoin < m_cost) {
    MainController::OpenPopup(PopupType::WatchAds, true);
    return;
  }
  MainController::UpdateCoin(-m_cost);
  GetCombo();
  TrackingManager::BuyCombo(m_skin, WeaponText(m_weapon));
}

void PopupUnlockSkin::GetCombo() {
  // Set first, since the buttons stay visible for another half second and further purchases must
  // be refused.
  m_kept = true;
  // Otherwise the countdown could run out during the claim effect and close the popup early.
  StopRoutine(m_countdown);
  MainController::BuySkinWithCoin(m_skin);
  MainController::SelectSkin(m_skin);
  MainController::BuyWeaponWithCoin(m_weapon);
  MainController::SelectWeapon(m_weapon);
  MainModel::IntroduceButtonKeepSkin();
  MainModel::SetAvailableSkinToCollect("");
  MainModel::SetAvailableWeaponToCollect("");
  Show(m_effectClaim, true);
  Play(m_audioClaim);
  for (const engine::Ref<engine::Button>& button :
       {m_buttonNoThanks, m_buttonBuyWithAds, m_buttonBuyWithCoin}) {
    if (button) button->SetInteractable(false);
  }
  StartRoutine(IHideButtons());
}

// The disabled buttons vanish after 0.5 seconds and the popup closes 2 seconds after the claim,
// which leaves the effect time to play.
engine::Routine PopupUnlockSkin::IHideButtons() {
  co_await engine::Seconds(0.5f);
  for (const engine::Ref<engine::Button>& button :
       {m_buttonNoThanks, m_buttonBuyWithAds, m_buttonBuyWithCoin}) {
    Show(button, false);
  }
  co_await engine::Seconds(1.5f);
  Close();
}

void PopupUnlockSkin::NothankOnclick() {
  SoundManager::PlaySound("click");
  Close();
}

void PopupUnlockSkin::Close() { MainController::ClosePopup(PopupType::UnlockSkin); }

}  // namespace game

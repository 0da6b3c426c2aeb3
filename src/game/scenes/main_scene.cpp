/*
 * Runs the home screen as a set of handlers around a few shared flags. OnCreate subscribes to the
 * MainController events, and OnStart dresses the hero, asks for a UI update and starts SceneIn.
 * The latest level result decides between the play button and a result panel, and between the
 * normal and the losing background. Button handlers click, then open a popup or start a level;
 * m_ready keeps a level from starting while the screen is not ready. One hint hand is moved from
 * button to button, and the news dots are recomputed from MainModel and the shop's prices.
 */
#include "game/scenes/main_scene.h"

#include "engine/base/log.h"
#include "engine/base/static_state.h"
#include "engine/scene/world.h"
#include "engine/skeleton/rig.h"
#include "engine/tween/tween.h"
#include "game/core/audio/sound_manager.h"
#include "game/core/config/config_loader.h"
#include "game/core/config/game_config.h"
#include "game/core/config/remote_config.h"
#include "game/core/config/shop_config.h"
#include "game/core/events/main_controller.h"
#include "game/core/state/main_model.h"
#include "game/core/state/stat_upgrades.h"
#include "game/core/util/enum_text.h"
#include "game/core/util/game_extension.h"
#include "game/services/ads_manager.h"
#include "game/services/system_controller.h"
#include "game/services/tracking_manager.h"
#include "game/ui/popup_daily_reward.h"

namespace game {

engine::Ref<engine::Transform> MainScene::m_avatarObject;
engine::Ref<engine::Transform> MainScene::m_coinObject;
bool MainScene::m_showDaily = false;

// These statics outlive each visit to the screen, so nothing in an instance's teardown clears
// them.
void MainScene::Reset() {
  m_avatarObject = nullptr;
  m_coinObject = nullptr;
  m_showDaily = false;
}

STATIC_STATE(MainScene);

namespace {

constexpr float kHandTurn = 45;  ///< Degrees: every hint hand leans the same way.

void Click() { SoundManager::PlaySound("click"); }

// The hero in the equipped skin and weapon. A weapon whose skin the rig lacks is left out (with a warning),
// so that the home screen still shows the hero rather than nothing new.
void Dress(engine::SkeletonAnimation& hero) {
  const engine::Rig* rig = hero.rig.get();
  // The fallback needs the rig to know the skin. If skin and weapon are both missing, or there is
  // no rig, the call goes on to SetMixSkin as usual.
  if (rig && !rig->FindSkin(MainModel::currentWeapon) && rig->FindSkin(MainModel::currentSkin)) {
    engine::LogWarning("the hero's rig has no skin {}: shown without his weapon", MainModel::currentWeapon);
    GameExtension::SetSkin(hero, MainModel::currentSkin);
    return;
  }
  GameExtension::SetMixSkin(hero, MainModel::currentSkin, MainModel::currentWeapon);
}

}  // namespace

void MainScene::OnCreate() {
  Listen(MainController::updateCharacterEvent, &MainScene::OnChangeSkin);
  Listen(MainController::finishPopupEvent, &MainScene::OnFinishPopup);
  Listen(MainController::closePopupEvent, &MainScene::OnClosePopup);
  Listen(MainController::updateHeartEvent, &MainScene::OnUpdateHeart);
  Listen(MainController::updateLevelResultEvent, &MainScene::OnUpdateLevelResult);
  Listen(MainController::resetUiEvent, &MainScene::OnResetUi);
  Listen(MainController::notifyRewardsEvent, &MainScene::OnUpdateNotiReward);
  Listen(MainController::worldChangeEvent, &MainScene::OnWorldChange);
  Listen(MainController::readySceneEvent, &MainScene::OnReady);
  Listen(MainController::activeReadyEvent, &MainScene::OnActiveReady);
  Listen(MainController::activeHandOnButtonEvent, &MainScene::OnHandActivate);
  Listen(MainController::activateEventModeView, &MainScene::OnEventModeViewActivated);
  Listen(MainController::guideFindStar, &MainScene::OnGuideFindStar);
  Listen(UpgradeController::onGuideSelectUpgrade, &MainScene::OnGuideSelectUpgrade);

  // Each visit points the shared targets at its own objects, because those of the previous visit
  // belonged to another instance of the screen.
  m_avatarObject = m_avatar ? &m_avatar->transform() : nullptr;
  m_coinObject = m_coinCompleteFinishPos;
  if (m_buttonModeSelection) {
    const ConfigLoader* catalogue = ConfigLoader::instance.get();
    const int frontier = catalogue ? catalogue->fakeMapLevel() : 0;
    // The comparison is strict: with a setting of 10 the button is hidden at frontier 10 and shows
    // from 11. Without a catalogue the frontier counts as 0.
    m_buttonModeSelection->SetActive(RemoteConfig::levelShowButtonBossCollection < frontier);
  }
}

void MainScene::OnDestroy() {
  if (m_soundRainCoin) world().Destroy(*m_soundRainCoin);
}

void MainScene::OnStart() {
  if (m_characterSpine) Dress(*m_characterSpine);
  // The subscriptions made in OnCreate are already in place here, so the handlers above receive
  // whatever events this call raises.
  MainController::UpdateUI();
  StartRoutine(SceneIn());
}

// ---- Readiness and the hub ----

void MainScene::OnReady(SceneType scene) {
  // Only the home screen's report opens the gate that PlayOnclick and RetryOnclick test; a report
  // for the game is ignored.
  if (scene == SceneType::Home) MainController::ActiveReady(true);
}

void MainScene::OnActiveReady(bool ready) { m_ready = ready; }

void MainScene::OnChangeSkin() {
  const GameConfigObject* config = ConfigLoader::Config();
  // A skin without a picture of its own keeps the one the screen shows.
  if (engine::Asset<engine::Sprite> picture =
          config ? config->GetPlayerAvatar(MainModel::currentSkin) : nullptr;
      m_avatar && picture) {
    m_avatar->sprite = picture;
    // The size is taken from the sprite, so this has to follow the assignment; otherwise the new
    // picture would keep the old one's measurements.
    m_avatar->SetNativeSize();
  }
  if (m_characterSpine) Dress(*m_characterSpine);
}

void MainScene::OnUpdateHeart(int heart) {
  if (m_textHeart) m_textHeart->text = std::to_string(heart);
}

void MainScene::OnUpdateLevelResult(std::optional<LevelResult> result) {
  m_levelResult = result;
  // The labels name the level that PlayOnclick would start, not the one in the result. After a win
  // the two can differ.
  const std::string name =
      ConfigLoader::GetLevelString(ConfigLoader::worldLevel(), ConfigLoader::mapLevel(), "Level ");
  for (const engine::Ref<engine::UiText>& text :
       {m_textLevel, m_textLevelButtonPlay, m_textLevelButtonNext}) {
    if (text) text->text = name;
  }
  // A result panel appears only for the normal mode. With no result, or one from another mode, the
  // screen looks like a plain visit: home music, play button, no panel.
  if (!result || result->playMode != PlayMode::Normal) {
    PlayHomeMusic();
    if (m_objComplete) m_objComplete->SetActive(false);
    if (m_objFail) m_objFail->SetActive(false);
    if (m_buttonPlay) m_buttonPlay->SetActive(true);
  } else {
    if (m_buttonPlay) m_buttonPlay->SetActive(false);
    if (m_objComplete) m_objComplete->SetActive(result->isComplete);
    if (m_objFail) m_objFail->SetActive(!result->isComplete);
    // OnWorldChange reads this to choose the background. A result from another mode leaves it as
    // it was.
    m_isFail = !result->isComplete;
  }
  if (SystemVariable::updateReady) MainController::OpenPopup(PopupType::Update, true);
}

void MainScene::OnWorldChange(bool init) {
  if (!init) return;
  const ConfigLoader* catalogue = ConfigLoader::instance.get();
  if (!catalogue || catalogue->worlds().empty() || !m_background) return;
  const int count = static_cast<int>(catalogue->worlds().size());
  // Wraps any world number, negative ones included, into the list: with 8 worlds, 14 becomes 6 and
  // -1 becomes 7.
  int index = ((ConfigLoader::worldLevel() % count) + count) % count;
  // Worlds from the loop setting on reuse the pictures of the first ones: with a setting of 5,
  // index 6 becomes 1 and index 4 stays. The result never grows, so it remains a valid index. A
  // setting of 0 or less turns this off.
  if (RemoteConfig::worldLoopBegin > 0 && index >= RemoteConfig::worldLoopBegin) {
    index %= RemoteConfig::worldLoopBegin;
  }
  const WorldLevelConfig& w = catalogue->worlds()[index];
  // A world without a picture of its own keeps the one the screen shows.
  if (engine::Asset<engine::Sprite> picture = m_isFail ? w.backgroundLose : w.background)
    m_background->sprite = picture;
}

// ---- Buttons ----

void MainScene::PlayOnclick() {
  Click();
  // A tap before the screen is ready still clicks but starts nothing.
  if (!m_ready) return;
  // The gate is closed before the level starts, so that a second tap during the change of scene is
  // dropped.
  MainController::ActiveReady(false);
  MainController::PlayGame(ConfigLoader::worldLevel(), ConfigLoader::mapLevel(), PlayMode::Normal);
  RemoveAllUnusedSound();
}

void MainScene::RetryOnclick() {
  Click();
  // Replays the level of the stored result in its own mode, whereas PlayOnclick starts the current
  // level in normal mode. Without a result there is nothing to replay.
  if (!m_ready || !MainModel::levelResult) return;
  MainController::ActiveReady(false);
  const LevelResult& r = *MainModel::levelResult;
  MainController::PlayGame(r.worldLevel, r.mapLevel, r.playMode);
  RemoveAllUnusedSound();
}

void MainScene::ModeSelectionOnClick() {
  Click();
  MainController::OpenPopup(PopupType::BossCollection, true);
  TrackingManager::Impression("IMPRESSION_BUTTON_BOSSES");
}

void MainScene::DailyRewardOnclick() {
  Click();
  MainController::OpenPopup(PopupType::DailyReward, true);
  TrackingManager::Impression("IMPRESSION_DAILY_REWARD");
}

void MainScene::HeartStoreOnClick() {
  Click();
  MainController::OpenPopup(PopupType::Shop, true);
  TrackingManager::Impression("IMPRESSION_BUTTON_SHOP");
}

void MainScene::KeepSkinOnClick() {
  Click();
  MainController::OpenPopup(PopupType::UnlockSkin, false);
  TrackingManager::Impression("IMPRESSION_BUTTON_COMBO");
}

void MainScene::SkinSelectionOnClick() {
  Click();
  MainController::OpenPopup(PopupType::SkinSelection, false);
  // CheckNotiBag only ever lights this dot, so it is put out here. Both flags are cleared with it,
  // or the next OnUpdateNotiReward would light it again.
  if (MainModel::hasNewSkin || MainModel::hasNewWeapon) {
    MainModel::hasNewSkin = false;
    MainModel::hasNewWeapon = false;
    SetChildActive(m_buttonBag.get(), "noti", false);
  }
  TrackingManager::Impression("IMPRESSION_BUTTON_BAG");
}

void MainScene::UpgradeStatsOnClick() {
  Click();
  MainController::OpenPopup(PopupType::UpgradeStats, true);
  // The tap is what the introduction asked for, so its hand and mask are taken away.
  IntroduceUpgradeStats(false);
  TrackingManager::Impression("IMPRESSION_HOME_BTN_UPGRADE");
}

void MainScene::UpdateInfoUserOnclick() { TrackingManager::Impression("IMPRESSION_AVATAR"); }

void MainScene::HeartAdsOnclick() {
  Click();
  TrackingManager::WatchAdsMenuLive();
  if (AdsManager::api) {
    // The heart is given by the callback handed to the ad call, not by the tap itself.
    AdsManager::api->ShowVideoReward(std::string(AdsRewardPlacement::MENU_LIVE),
                                     [] { MainController::BonusHeart(1); });
  }
}

void MainScene::SkipLevelOnclick() {
  Click();
  MainController::SkipLevel();
  RemoveAllUnusedSound();
}

// ---- Music ----

void MainScene::PlayHomeMusic() {
  // The world's own music comes first, with m_music as the default passed along; without a
  // catalogue m_music is used directly. An empty name plays nothing and leaves m_soundBGObject
  // untouched. Otherwise the returned object is kept there, which is how the delayed start knows
  // that music already exists.
  const ConfigLoader* catalogue = ConfigLoader::instance.get();
  const std::string clip =
      catalogue ? catalogue->GetHomeMusicByWorld(ConfigLoader::worldLevel(), m_music) : m_music;
  if (!clip.empty()) m_soundBGObject = SoundManager::PlaySound(clip, true, true);
}

void MainScene::SchedulePlaySoundBG(float seconds) {
  if (m_soundBGObject) return;
  StartRoutine(IPlaySoundBG(seconds));
}

engine::Routine MainScene::IPlaySoundBG(float seconds) {
  co_await engine::Seconds(seconds);
  // Tested again after the wait, because OnUpdateLevelResult may have started the music in the
  // meantime; without this test two tracks would play together.
  if (!m_soundBGObject) PlayHomeMusic();
}

void MainScene::RemoveAllUnusedSound() {
  // Stops only the win and lose jingles; the background music is left alone. The references are
  // tested because a jingle may never have been played.
  if (m_soundWinObject) world().Destroy(*m_soundWinObject);
  if (m_soundLoseObject) world().Destroy(*m_soundLoseObject);
}

// ---- The hint hand ----

void MainScene::PlaceHand(engine::Transform& parent, glm::vec2 anchor, glm::vec2 position, float scale) {
  if (!m_hand) return;
  engine::Transform& hand = m_hand->transform();
  hand.SetParent(&parent, false);
  // Both anchors are set to one point before the position, since the anchored position is measured
  // from it. A hand without a RectTransform ignores the anchor and takes the position as a local
  // one.
  if (auto* rect = m_hand->GetComponent<engine::RectTransform>()) {
    rect->anchorMin = rect->anchorMax = anchor;
    rect->SetAnchoredPosition(position);
  } else {
    hand.SetLocalPosition(position);
  }
  hand.SetLocalRotation(kHandTurn);
  hand.SetLocalScale(glm::vec3(scale, scale, 1));
  m_hand->object().SetActive(true);
  m_hand->SetAnimation(0, "click1", true);
}

void MainScene::HideHand() {
  if (m_hand) m_hand->object().SetActive(false);
}

void MainScene::OnHandActivate(PopupType type, bool show) {
  if (!m_hand) return;
  if (!show) {
    HideHand();
    return;
  }
  m_hand->object().SetActive(true);
  m_hand->SetAnimation(0, "click1", true);
  if (type == PopupType::ModeSelection && m_buttonModeSelection) {
    engine::Transform* spine = m_buttonModeSelection->transform().Find("spine");
    auto* rect = spine ? spine->object().GetComponent<engine::RectTransform>() : nullptr;
    // The hand goes to where the button's spine lies, or to the button's centre if there is no
    // such child.
    PlaceHand(m_buttonModeSelection->transform(), {0.5f, 0.5f},
              rect ? rect->anchoredPosition() : glm::vec2(0), 80);
  } else if (type == PopupType::Treasure) {
    for (const engine::Ref<engine::Object>& button : m_playButtons) {
      // A button counts only if its parents are active too, since a hand placed under a hidden
      // panel would not be seen. The first one that passes gets the hand.
      if (button && button->activeInHierarchy()) {
        PlaceHand(button->transform(), {0.5f, 0.5f}, {80, -100}, 80);
        return;
      }
    }
  } else {
    HideHand();
  }
}

void MainScene::OnGuideSelectUpgrade(bool show, engine::Ref<engine::Transform> parent) {
  if (show && parent) {
    // A row's hand is placed from the row's left edge, where its upgrade button lies at a fixed distance.
    PlaceHand(*parent, {0, 0.5f}, {874, -20}, 40);
    return;
  }
  // The hand is taken back under the screen before it is hidden. Left under the row, it would be
  // destroyed along with it and no later hint could use it.
  if (m_hand) m_hand->transform().SetParent(&transform(), false);
  HideHand();
}

void MainScene::OnGuideFindStar() {
  if (!m_buttonPlay) return;
  // This is the play button's own child, not m_hand, so the other hint methods neither move nor
  // hide it.
  engine::Transform* hand = m_buttonPlay->transform().Find("hand");
  if (!hand) return;
  hand->object().SetActive(true);
  hand->SetLocalRotation(kHandTurn);
  hand->SetLocalScale(glm::vec3(70, 70, 1));
  if (m_buttonPlay->activeSelf()) {
    if (auto* play = m_buttonPlay->GetComponent<engine::RectTransform>())
      hand->SetLocalPosition(play->anchoredPosition());
  } else if (engine::Object* noThanks = CompleteChild("text-nothanks")) {
    // When a result panel has replaced the play button, the hand moves under the panel's text. A
    // later call then finds no hand under the play button and returns early.
    hand->SetParent(&noThanks->transform(), false);
    hand->SetLocalPosition(glm::vec2(0, -100));
  }
}

void MainScene::IntroduceUpgradeStats(bool show) {
  if (!show) {
    HideHand();
    if (m_maskIntroduceUpgrade) m_maskIntroduceUpgrade->object().SetActive(false);
    return;
  }
  // Nothing is introduced while the button is out of sight: the mask would darken the screen with
  // no button to point at.
  if (!m_buttonUpgradeStats || !m_buttonUpgradeStats->activeInHierarchy()) return;
  if (m_maskIntroduceUpgrade) {
    m_maskIntroduceUpgrade->object().SetActive(true);
    m_maskIntroduceUpgrade->SetAnchoredPosition(kUpgradeMaskPosition);
  }
  StartRoutine(ScaleMaskCircle());
  PlaceHand(m_buttonUpgradeStats->transform(), {0.5f, 0.5f}, {0, -100}, 70);
  if (m_maskCircle) {
    engine::Ref<engine::RectTransform> circle = m_maskCircle;
    // The opening's size shrinks to zero between 0.7 s and 0.9 s, while ScaleMaskCircle works on
    // its scale for 3 s. The two change separate properties, so they do not overwrite each other.
    Tweens()
        .Vector2([circle] { return circle->size; }, [circle](glm::vec2 v) { circle->size = v; }, glm::vec2(0),
                 0.2f)
        .SetDelay(0.7f);
  }
}

engine::Routine MainScene::ScaleMaskCircle() {
  constexpr float kSeconds = 3;
  if (!m_maskCircle) co_return;
  engine::Ref<engine::RectTransform> circle = m_maskCircle;
  float elapsed = 0;
  while (elapsed < kSeconds) {
    co_await engine::NextFrame();
    // The circle may have been destroyed during the wait, so it is tested after every frame before
    // it is used.
    if (!circle) co_return;
    elapsed += engine::Time::deltaTime();
    engine::Transform& t = circle->transform();
    const float share = std::min(1.0f, elapsed / kSeconds);
    // Each frame closes a share of the gap that is still left, and the share itself grows with
    // time. At 1.5 s the share is 0.5, so a scale of 3 becomes 2 in that frame. The steps add up,
    // so the scale nears 1 well before the 3 s are over, and sooner at higher frame rates.
    t.SetLocalScale(t.localScale() + (glm::vec3(1, 1, 1) - t.localScale()) * share);
  }
  if (circle) circle->transform().SetLocalScale(glm::vec3(1, 1, 1));
}

// ---- News dots ----

void MainScene::OnUpdateNotiReward() {
  if (engine::Transform* dot = transform().Find("main-panel/button-daily-reward/noti")) {
    dot->object().SetActive(PopupDailyReward::hasDailyReward());
  }
  SetChildActive(m_buttonModeSelection.get(), "noti", !MainModel::newBossUnlock.empty());
  CheckNotiShop();
  CheckNotiUpgrade();
  CheckNotiBag();
}

void MainScene::CheckNotiShop() {
  const ConfigLoader* catalogue = ConfigLoader::instance.get();
  const ShopConfig* shop = catalogue ? catalogue->shopConfig.get() : nullptr;
  if (!shop || !m_buttonShop) return;
  engine::Transform* dot = m_buttonShop->transform().Find("noti");
  if (!dot) return;
  // Deals are paid in stars, skins and sale items in coins; the first item the player can take lights it.
  auto light = [&](bool on) {
    dot->object().SetActive(on);
    return on;
  };
  for (const DealItem& deal : shop->DealItems) {
    // Every item that cannot be taken switches the dot off, and the first that can switches it on
    // and ends the search. With 5 stars and deals at 8 and 5, the first deal leaves it off and the
    // second lights it.
    if (light(MainModel::totalStar >= deal.price)) return;
  }
  for (const SkinItem& skin : shop->SkinItems) {
    // Unlocked skins are stored as text, so the number is converted before the search. A skin
    // already owned never lights the dot, however many coins there are.
    const std::string id = std::to_string(skin.value);
    const bool owned = std::find(MainModel::unlockedSkins.begin(), MainModel::unlockedSkins.end(), id) !=
                       MainModel::unlockedSkins.end();
    if (light(MainModel::totalCoin >= skin.price && !owned)) return;
  }
  for (const SafesOffItem& item : shop->SafesOffItems) {
    // A limited item is judged by its own count, where a missing entry counts as 0, and its price
    // is not looked at. The others need enough coins.
    const bool on = item.isLimited ? MainModel::countAdsItemShop.Get(EnumName(item.saleOffItemName), 0) >= 1
                                   : item.price <= MainModel::totalCoin;
    if (light(on)) return;
  }
}

void MainScene::CheckNotiUpgrade() {
  // The dot is found by position, as child 2, so at least three children are needed; reordering
  // the button's children in the template would switch the wrong one.
  if (!m_buttonUpgradeStats || m_buttonUpgradeStats->transform().childCount() < 3) return;
  m_buttonUpgradeStats->transform().GetChild(2).object().SetActive(UpgradeModel::CheckNotiUpgrade());
}

void MainScene::CheckNotiBag() {
  if (MainModel::hasNewSkin || MainModel::hasNewWeapon) SetChildActive(m_buttonBag.get(), "noti", true);
}

// ---- Helpers ----

engine::Object* MainScene::CompleteChild(std::string_view name) const {
  // Null stands for a missing panel as well as a missing child, so callers need only one test.
  if (!m_objComplete) return nullptr;
  engine::Transform* child = m_objComplete->transform().Find(name);
  return child ? &child->object() : nullptr;
}

void MainScene::SetChildActive(engine::Object* parent, std::string_view name, bool active) {
  if (!parent) return;
  if (engine::Transform* child = parent->transform().Find(name)) child->object().SetActive(active);
}

}  // namespace game

// The home screen's entry sequence and the presentation of the level just played.

#include <algorithm>
#include <cmath>

#include "engine/scene/world.h"
#include "engine/tween/tween.h"
#include "game/core/audio/sound_manager.h"
#include "game/core/config/remote_config.h"
#include "game/core/events/main_controller.h"
#include "game/core/state/main_model.h"
#include "game/core/state/stat_upgrades.h"
#include "game/scenes/main_scene.h"
#include "game/services/ads_manager.h"
#include "game/services/store_services.h"
#include "game/services/system_controller.h"
#include "game/services/tracking_manager.h"
#include "game/ui/popup_daily_reward.h"

namespace game {

namespace {

constexpr float kFlySeconds = 0.8f;      ///< A fly-in's flight to its counter.
constexpr float kFlyInterval = 0.1f;     ///< Between two flights.
constexpr float kScatterSeconds = 0.1f;  ///< A copy's spread over its holder.
constexpr float kScatterInterval = 0.05f;
constexpr float kLandSeconds = 0.5f;  ///< The swell and fade on arrival.

// The lists hold level numbers as text, so the match is exact: 7 matches "7" but not "07".
bool Listed(const std::vector<std::string>& levels, int level) {
  const std::string text = std::to_string(level);
  return std::find(levels.begin(), levels.end(), text) != levels.end();
}

bool Contains(const std::vector<std::string>& list, const std::string& item) {
  return std::find(list.begin(), list.end(), item) != list.end();
}

}  // namespace

// Runs the entry steps in order of priority. An unlock or daily reward popup postpones the level
// result, which then stays in m_levelResult until OnFinishPopup picks it up.
engine::Routine MainScene::SceneIn() {
  m_hasPopup = false;
  SchedulePlaySoundBG(0.1f);
  // The unlock popup needs a first-time win that carries a skin, with at least one of the skin and
  // weapon not yet owned. Owning both skips it.
  if (m_levelResult && m_levelResult->isComplete && !m_levelResult->isReplay &&
      !m_levelResult->skin.empty() &&
      (!Contains(MainModel::unlockedSkins, m_levelResult->skin) ||
       !Contains(MainModel::unlockedWeapons, m_levelResult->weapon))) {
    m_hasPopup = true;
    MainController::OpenPopup(PopupType::UnlockSkin, false);
  }
  if (UpgradeModel::m_upgradeTime == 0 && MainModel::totalCoin >= 1000) IntroduceUpgradeStats(true);
  ShowKeepCombo(!MainModel::availableSkinToUnlock.empty() && !MainModel::availableWeaponToUnlock.empty() &&
                MainModel::buttonKeepSkinIntroduced);
  if (MainModel::gameInfo && MainModel::gameInfo->playMode == PlayMode::Boss) {
    // A boss fight's result is not presented here, neither now nor when the collection closes.
    m_levelResult.reset();
    MainController::OpenPopup(PopupType::BossCollection, false);
    co_return;
  }
  // m_showDaily is set before the popup opens, so running this sequence again with the flag still
  // set passes the daily reward by.
  if (PopupDailyReward::hasDailyReward() && !m_showDaily) {
    m_showDaily = true;
    m_hasPopup = true;
    MainController::OpenPopup(PopupType::DailyReward, true);
  }
  if (!m_levelResult || m_hasPopup) co_return;
  while (!m_ready) co_await engine::NextFrame();
  // Tested again after the wait, because OnFinishPopup may have taken the result during those
  // frames.
  if (!m_levelResult) co_return;
  // A copy is needed: ShowEffectWin resets m_levelResult while it still reads the result passed to
  // it.
  const LevelResult result = *m_levelResult;
  if (result.isComplete) {
    ShowLevelComplete(result);
  } else {
    ShowLevelFail();
  }
}

// Decides whether the win is shown now or after a popup. Replays skip both popups; if m_hasPopup
// is set, the result is left in place for OnFinishPopup.
void MainScene::ShowLevelComplete(const LevelResult& result) {
  if (!result.isReplay) {
    if (Listed(RemoteConfig::levelsShowBoosterStore, result.fakeLevelIndex)) {
      m_hasPopup = true;
      StartRoutine(ScheduleShowHeartStore());
    }
    // Only a popup that will really open keeps the win waiting: one that is never asked for would leave
    // the result unshown for the whole visit.
    if (Listed(RemoteConfig::showUpgradeAtLevels, result.fakeLevelIndex) &&
        UpgradeModel::m_upgradeTime != 0) {
      m_hasPopup = true;
      StartRoutine(ScheduleShowUpgradeStats());
    }
  }
  if (!m_hasPopup) ShowEffectWin(result);
}

engine::Routine MainScene::ScheduleShowHeartStore() {
  // Slightly shorter than the wait for the upgrade popup, so for a level in both lists the shop is
  // requested first, at 0.6 seconds against 0.65.
  co_await engine::Seconds(0.6f);
  MainController::OpenPopup(PopupType::Shop, true);
  TrackingManager::ImpressionShowPopupBoosterStore();
}

engine::Routine MainScene::ScheduleShowUpgradeStats() {
  co_await engine::Seconds(0.65f);
  MainController::OpenPopup(PopupType::UpgradeStats, true);
}

// Presents a win: sound, effect, reward buttons, fly-ins and then a rating or update prompt. The
// argument must not refer into m_levelResult, which is emptied first so that a popup closing later
// does not present the same win again.
void MainScene::ShowEffectWin(const LevelResult& result) {
  m_levelResult.reset();
  if (m_audioVictory) m_soundWinObject = SoundManager::PlaySound(m_audioVictory);
  StartRoutine(IShowWinEffect());
  const int level = result.fakeLevelIndex;
  engine::Object* x2Ads = CompleteChild("button-x2-reward-ads");
  engine::Object* x2Free = CompleteChild("button-x2-reward");
  // Replays and levels above levelShowX2Reward get the button that costs a video; earlier
  // first-time wins get the free one.
  if (result.isReplay || level > RemoteConfig::levelShowX2Reward) {
    // The setting is a divisor below, so zero or less becomes 1, which offers the video on every
    // level. With a setting of 3, level 9 shows the button and level 10 does not.
    if (RemoteConfig::levelModX2Button <= 0) RemoteConfig::levelModX2Button = 1;
    if (x2Ads) x2Ads->SetActive(level % RemoteConfig::levelModX2Button == 0);
    if (x2Free) x2Free->SetActive(false);
    RestartNoThanks();
  } else {
    if (x2Ads) x2Ads->SetActive(false);
    if (x2Free) {
      x2Free->SetActive(true);
      // The upgrade introduction's mask covers the panel until its button is pressed: no hand points at a
      // button that cannot be pressed.
      const bool masked = m_maskIntroduceUpgrade && m_maskIntroduceUpgrade->object().activeSelf();
      SetChildActive(x2Free, "hand", level < 3 && !masked);
    }
    // In this branch a level below 2 starts no timer for the "text-nothanks" child.
    if (level >= 2) RestartNoThanks();
  }
  SchedulePlaySoundBG(4);
  // Both routines start now, but the stars wait three seconds before they scatter, which gives the
  // coins a head start.
  StartRoutine(CreateCompleteCoin(result.coin));
  StartRoutine(CreateCompleteStar(result.point));
  // The rating request takes precedence: on such a level a ready update is not offered here.
  if (level == RemoteConfig::levelShowPopupRateUs || Listed(RemoteConfig::levelsShowRateUs, level)) {
    if (InAppReviewManager::instance) InAppReviewManager::instance->Rate();
  } else if (SystemVariable::updateReady) {
    MainController::OpenPopup(PopupType::Update, true);
  }
}

engine::Routine MainScene::IShowWinEffect() {
  if (!m_effectWin) co_return;
  m_effectWin->SetActive(true);
  co_await engine::Seconds(5);
  // The reference is tested again because the effect may have been destroyed during the five
  // seconds.
  if (m_effectWin) m_effectWin->SetActive(false);
}

void MainScene::RestartNoThanks() {
  // Cancelling the pending timer first leaves a single one, so the delay counts from the latest
  // call.
  StopNoThanks();
  m_showNoThanksRoutine = StartRoutine(ScheduleShowNoThanks());
}

// Cancels a reveal that is still waiting; text that is already visible stays visible.
void MainScene::StopNoThanks() { StopRoutine(m_showNoThanksRoutine); }

engine::Routine MainScene::ScheduleShowNoThanks() {
  // The setting is in milliseconds: 2500 becomes a wait of 2.5 seconds.
  co_await engine::Seconds(static_cast<float>(RemoteConfig::timeDelayNothanks) / 1000.0f);
  SetChildActive(m_objComplete.get(), "text-nothanks", true);
}

void MainScene::ShowLevelFail() {
  if (m_audioGameOver) m_soundLoseObject = SoundManager::PlaySound(m_audioGameOver);
  SchedulePlaySoundBG(3.5f);
}

// ---- Popups closing ----

void MainScene::OnFinishPopup() {
  // This continuation presents a postponed win, or else offers a ready update. It is handed to the
  // interstitial when there is an ads service and is otherwise called at the end of this method.
  auto after = [this] {
    if (m_levelResult) {
      // Copied and cleared before presenting, so the result is used once. A failed level's result
      // is dropped without a presentation.
      const LevelResult result = *m_levelResult;
      m_levelResult.reset();
      if (result.isComplete) ShowEffectWin(result);
    } else if (SystemVariable::updateReady) {
      MainController::OpenPopup(PopupType::Update, true);
    }
  };
  if (AdsManager::api) {
    AdsManager::api->ShowInterstitial(std::string(AdsInterstitialPlacement::POPUP_BACK), {*this, after});
  }
  OnUpdateNotiReward();
  IntroduceButtonKeepCombo();
  if (!AdsManager::api) after();
}

void MainScene::OnClosePopup(PopupType type) {
  switch (type) {
    case PopupType::DailyReward:
      // Unlike on scene entry, no coin balance is required here for the upgrade introduction.
      if (UpgradeModel::m_upgradeTime == 0) IntroduceUpgradeStats(true);
      break;
    case PopupType::UnlockSkin:
      if (m_buttonKeepCombo) {
        m_buttonKeepCombo->SetActive(!MainModel::availableSkinToUnlock.empty() &&
                                     !MainModel::availableWeaponToUnlock.empty());
      }
      break;
    case PopupType::UpgradeStats:
      // The hand goes back under this scene before it is hidden, so it does not remain a child of
      // another object.
      if (m_hand) m_hand->transform().SetParent(&transform(), false);
      HideHand();
      break;
    default: break;
  }
}

// ---- The doubled level reward ----

void MainScene::X2LevelRewardOnclick() {
  SoundManager::PlaySound("click");
  if (!AdsManager::api) return;
  // The doubling happens in the reward callback, not on the click. Stopping the timer there means
  // that until the reward arrives the "text-nothanks" child can still appear.
  AdsManager::api->ShowVideoReward(std::string(AdsRewardPlacement::X2_REWARD),
                                   {*this, [this] {
                                      MainController::X2LevelReward();
                                      TrackingManager::WatchAdsX2Reward();
                                      StopNoThanks();
                                    }});
}

void MainScene::X2FreeLevelRewardOnclick() {
  SoundManager::PlaySound("click");
  MainController::X2LevelReward();
  StopNoThanks();
}

void MainScene::OnResetUi() {
  for (std::string_view name :
       {"button-select-level", "button-x2-reward", "button-x2-reward-ads", "text-nothanks"}) {
    SetChildActive(m_objComplete.get(), name, false);
  }
  if (m_buttonPlay) m_buttonPlay->SetActive(true);
}

// ---- Fly-ins ----

engine::Routine MainScene::Scatter(engine::RectTransform& holder, std::string_view child, int count,
                                   std::vector<engine::Ref<engine::Object>>& into) {
  engine::Transform* original = holder.transform().Find(child);
  // With no child to copy or no start position, nothing is added to the caller's list.
  if (!original || !m_coinLevelStartPos) co_return;
  engine::Ref<engine::RectTransform> holderRef = &holder;
  int scattered = 0;
  // Offsets run from minus half to plus half of the holder's size: a 200 by 100 holder gives x
  // from -100 to 100 and y from -50 to 50.
  const glm::vec2 half = holder.rectSize() * 0.5f;
  for (int i = 0; i < count; ++i) {
    if (!holderRef || !original) co_return;
    engine::Object& copy = world().Instantiate(original->object(), &holder.transform());
    copy.SetActive(true);
    copy.transform().SetPosition(m_coinLevelStartPos->position());
    // Each copy is recorded as it is made, so the caller has the list to fly on once this routine
    // ends.
    into.push_back(&copy);
    const glm::vec2 to{engine::Random::Range(-half.x, half.x), engine::Random::Range(-half.y, half.y)};
    Tweens().LocalMove(&copy.transform(), to, kScatterSeconds).OnComplete([&scattered] { ++scattered; });
    // Spaces the copies out: ten of them take about half a second to appear, and each spreads for
    // 0.1 seconds, so neighbours overlap.
    co_await engine::Seconds(kScatterInterval);
  }
  while (scattered < count) co_await engine::NextFrame();
}

// Sends the item along a curve that first swings up and to the left, then swells and fades it
// before destroying it. With an image, landed runs after flight and fade, about 1.3 seconds after
// the start; without one it runs on arrival.
void MainScene::FlyTo(engine::Object& item, engine::Transform& target, std::function<void()> landed) {
  engine::Ref<engine::Object> ref = &item;
  const glm::vec3 from = item.transform().position();
  Tweens()
      .Path(&item.transform(), {from, from + glm::vec3(-1, 1, 0), target.position()}, kFlySeconds)
      .SetEase(engine::Ease::InCubic)
      .OnComplete([this, ref, landed] {
        // If the item was destroyed in flight, the landing is dropped and landed is not called.
        if (!ref) return;
        if (m_audioCollectCoin) SoundManager::PlaySound(m_audioCollectCoin);
        Tweens().Scale(&ref->transform(), glm::vec3(3, 3, 1), kLandSeconds);
        auto* image = ref->GetComponent<engine::UiImage>();
        if (!image) {
          landed();
          world().Destroy(*ref);
          return;
        }
        engine::Ref<engine::UiImage> img = image;
        Tweens()
            .Fade([img] { return img->color; }, [img](engine::Color c) { img->color = c; }, 0, kLandSeconds)
            .OnComplete([this, ref, landed] {
              landed();
              if (ref) world().Destroy(*ref);
            });
      });
}

engine::Routine MainScene::CreateCompleteCoin(int count) {
  if (count <= 0 || !m_coinCompleteHolder) co_return;
  if (m_audioRainCoin) m_soundRainCoin = SoundManager::PlaySound(m_audioRainCoin, true);
  m_coins.clear();
  // Limits the number of copies, and with it the amount passed on below, since each copy stands
  // for 5 coins: a count of 10 within the limit gives 10 copies and 50 coins.
  count = std::min(count, kMaxFlyingCoins);
  co_await Scatter(*m_coinCompleteHolder, "coin", count, m_coins);
  // The rain sound lasts as long as the scatter and is removed before the coins fly off.
  if (m_soundRainCoin) world().Destroy(*m_soundRainCoin);
  co_await CoinMoveFinish(count * 5);
}

engine::Routine MainScene::CoinMoveFinish(int coin) {
  // The empty check also protects the division below from a zero divisor.
  if (m_coins.empty() || !m_coinCompleteFinishPos) co_return;
  // The balance already includes the reward, so the counter's start is worked back from it. With a
  // balance of 1050, 50 coins and 10 copies, start is 1000 and share is 5: the landings show 1005,
  // 1010 and so on up to 1050.
  const int start = MainModel::totalCoin - coin;
  const int share = coin / static_cast<int>(m_coins.size());
  // A local copy, because a new CreateCompleteCoin clears m_coins and this loop waits between
  // flights.
  const std::vector<engine::Ref<engine::Object>> coins = m_coins;
  const int last = static_cast<int>(coins.size());
  for (int k = 1; k <= last; ++k) {
    if (!m_coinCompleteFinishPos) co_return;
    if (coins[k - 1]) {
      // Each landing sets an absolute amount rather than adding to the counter, so a coin that
      // vanished earlier is made up for by the next landing. Everything is captured by value
      // because landings come after this loop has moved on.
      FlyTo(*coins[k - 1], *m_coinCompleteFinishPos, [start, share, coin, k, last] {
        // The last landing shows the balance as it is now, which a purchase or a doubled reward may have
        // changed since the flight began; the others never show more than it.
        const int shown = k == last ? MainModel::totalCoin
                                    : std::min(start + std::min(share * k, coin), MainModel::totalCoin);
        MainController::SimulateUpdateCoin(shown);
      });
    }
    co_await engine::Seconds(kFlyInterval);
  }
}

engine::Routine MainScene::CreateCompleteStar(int count) {
  co_await engine::Seconds(3);
  if (count <= 0 || !m_starCompleteHolder) co_return;
  if (m_audioRainCoin) m_soundRainCoin = SoundManager::PlaySound(m_audioRainCoin, true);
  m_stars.clear();
  co_await Scatter(*m_starCompleteHolder, "star", count, m_stars);
  if (m_soundRainCoin) world().Destroy(*m_soundRainCoin);
  co_await StarMoveFinish(count);
}

engine::Routine MainScene::StarMoveFinish(int star) {
  if (!m_starCompleteFinishPos) co_return;
  // The counter takes the whole total in one step, a flight's interval after the last star is sent off.
  const std::vector<engine::Ref<engine::Object>> stars = m_stars;
  for (const engine::Ref<engine::Object>& item : stars) {
    if (!m_starCompleteFinishPos) co_return;
    // The landing does nothing, since the counter is not stepped star by star.
    if (item) FlyTo(*item, *m_starCompleteFinishPos, [] {});
    co_await engine::Seconds(kFlyInterval);
  }
  (void)star;
  MainController::SimulateUpdateStar(MainModel::totalStar);
}

}  // namespace game

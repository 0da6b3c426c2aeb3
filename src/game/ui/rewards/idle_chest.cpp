/*
 * Runs a timed chest through a repeating cycle: count down, wait for a click, play the opening,
 * pay coins or a heart, hide, and show the next chest. The start time, length and index live in
 * the key-value store, so a countdown carries on after a restart. The payout hangs on the end of
 * the open animation and runs beside the delayed hiding. OpenChestComplete moves the index on, and
 * ShowChest reads it, so the payout has to finish before the chest is shown again.
 */
#include "game/ui/rewards/idle_chest.h"

#include <cmath>

#include "engine/scene/time.h"
#include "engine/scene/world.h"
#include "engine/storage/key_value_store.h"
#include "game/core/audio/owned_sound.h"
#include "game/core/audio/sound_manager.h"
#include "game/core/config/remote_config.h"
#include "game/core/events/game_controller.h"
#include "game/core/state/data_key.h"
#include "game/core/state/main_model.h"
#include "game/core/util/saved_seconds.h"
#include "game/scenes/cutscene_controller.h"
#include "game/services/tracking_manager.h"
#include "game/ui/rewards/fade.h"

namespace game {

namespace {

constexpr float kScatterInterval = 0.05f;  // seconds between two coins appearing
constexpr float kScatterSeconds = 0.1f;    // the move of one coin to its place
constexpr float kFlyInterval = 0.1f;       // seconds between two coins setting off
constexpr float kFlySeconds = 0.8f;
constexpr float kLandSeconds = 0.5f;
// Must not be below kFlyInterval, which ICoinMoveFinish subtracts from it: 0.2 - 0.1 leaves a wait
// of 0.1 seconds.
constexpr float kCreditSeconds = 0.2f;  // after the last coin set off

// Pins both anchors to one point before setting the position, because the position is measured
// from the anchors. A null rect is skipped.
void Place(const engine::Ref<engine::RectTransform>& rect, glm::vec2 anchor, glm::vec2 position) {
  if (!rect) return;
  rect->anchorMin = anchor;
  rect->anchorMax = anchor;
  rect->SetAnchoredPosition(position);
}

engine::Ref<engine::UiGraphic> GraphicOf(engine::Object& object) {
  return object.GetComponent<engine::UiGraphic>();
}

}  // namespace

// Rounds down and treats negative time as zero: 125.9 gives "02:05", -3 gives "00:00".
std::string IdleChestManager::TimerText(double remaining) {
  const long long whole = static_cast<long long>(std::floor(std::max(0.0, remaining)));
  return fmt::format("{:02}:{:02}", (whole / 60) % 60, whole % 60);
}

// Restores the index before OnStart, whose skin and countdown length both depend on it. A negative
// saved index, or an empty list of conditions, also gives 0.
void IdleChestManager::OnCreate() {
  m_inCutscene = false;
  const int saved = engine::KeyValueStore::Game().GetInt(DataKey::IDLE_CHEST_INDEX, 0);
  // A saved place past the cycle (after the list shrank) starts the cycle again.
  m_currentChestIndex = saved >= 0 && saved < static_cast<int>(m_chestConditions.size()) ? saved : 0;
  if (m_coinHeartDisplay) {
    if (engine::Transform* text = m_coinHeartDisplay->transform().Find("text")) {
      m_rewardText = text->object().GetComponent<engine::UiText>();
    }
    if (engine::Transform* icon = m_coinHeartDisplay->transform().Find("icon")) {
      m_rewardIcon = icon->object().GetComponent<engine::UiImage>();
    }
  }
  if (m_chestSpine)
    m_chestSpine->state().complete.Add([this](engine::TrackEntry& e) { OnAnimComplete(e); }, life());
}

void IdleChestManager::OnStart() {
  m_schedule = StartRoutine(IScheduleChest());
  DressChest();
  // The chest takes the left corner when the flag is set and the right one otherwise. The choice
  // also steers the scatter of the coins and the pick of the show and hide animations.
  m_onRightSide = !RemoteConfig::showX4ExtendRight;
  engine::Ref<engine::RectTransform> self = object().GetComponent<engine::RectTransform>();
  const glm::vec2 anchor = m_onRightSide ? glm::vec2(1, 1) : glm::vec2(0, 1);
  const glm::vec2 position = m_onRightSide ? glm::vec2(-130, -280) : glm::vec2(130, -320);
  Place(self, anchor, position);
  // The coin holder gets the chest's own anchor and position, so the coins burst out around the
  // chest.
  Place(m_coinCompleteHolder, anchor, position);
  Listen(CutSceneController::transitionEvent, &IdleChestManager::OnCutScene);
  Listen(GameController::activateUIGameSceneEvent, &IdleChestManager::OnActive);
}

void IdleChestManager::OnDisable() { StopRain(); }

// An index outside the list gives 0, which makes the countdown end at once.
int IdleChestManager::ChestDuration() const {
  if (m_currentChestIndex < 0 || m_currentChestIndex >= static_cast<int>(m_chestConditions.size())) return 0;
  return m_chestConditions[static_cast<size_t>(m_currentChestIndex)];
}

// An unreadable saved value counts as absent.
double IdleChestManager::SavedStart(double now) const {
  return ReadSavedSeconds(DataKey::CHEST_START_TIME).value_or(now);
}

// The length saved with the running chest wins over the configured one, so changing the list
// doesn't alter a countdown already under way.
double IdleChestManager::SavedLength() const {
  return ReadSavedSeconds(DataKey::CHEST_COUNTDOWN_TIME).value_or(ChestDuration());
}

// Skins are named from "1", so index 0 wears skin "1".
void IdleChestManager::DressChest() {
  if (m_chestSpine) m_chestSpine->SetSkin(std::to_string(m_currentChestIndex + 1));
}

// Works out the remaining time from the clock once, then counts it down by one-second waits. With
// a start of 1000, a length of 300 and a clock at 1100, it begins at 200 and shows "03:20". Time
// spent away from the game therefore counts.
engine::Routine IdleChestManager::IScheduleChest() {
  if (m_timerText) m_timerText->object().SetActive(true);
  if (m_chestSpine) m_chestSpine->SetAnimation(0, ANIM_IDLE, true);
  const double now = engine::Clock::UnixNow();
  const double start = SavedStart(now);
  const double length = SavedLength();
  // Written back even when just read: for a new chest this is what fixes its start and length for
  // later runs.
  WriteSavedSeconds(DataKey::CHEST_START_TIME, start);
  WriteSavedSeconds(DataKey::CHEST_COUNTDOWN_TIME, length);
  engine::KeyValueStore::Game().Flush();
  double remaining = length - (now - start);
  while (remaining > 0) {
    if (m_timerText) m_timerText->SetText(TimerText(remaining));
    co_await engine::Seconds(1);
    remaining -= 1;
  }
  if (m_button) m_button->SetInteractable(true);
  if (m_chestSpine) m_chestSpine->SetAnimation(0, ANIM_READY, true);
  if (m_timerText) m_timerText->SetText("Ready");
}

// Asks the clock afresh instead of the countdown routine. With no saved start the elapsed time is
// 0, so a chest whose keys were just deleted is not ready.
bool IdleChestManager::HasChestReward() const {
  const double now = engine::Clock::UnixNow();
  return SavedLength() - (now - SavedStart(now)) < 0;
}

void IdleChestManager::OnChestClick() {
  // The claim flag stays set until HideChestComplete, so further clicks during the opening and
  // hiding can't pay twice.
  if (m_claiming || !HasChestReward()) return;
  m_claiming = true;
  if (m_button) m_button->SetInteractable(false);
  TrackingManager::ImpressionIdleChestIngame(m_currentChestIndex);
  if (m_timerText) m_timerText->object().SetActive(false);
  if (m_chestSpine) m_chestSpine->SetAnimation(0, ANIM_OPEN, false);
}

// The idle and ready animations report completion here too, so anything but the open animation is
// ignored.
void IdleChestManager::OnAnimComplete(engine::TrackEntry& entry) {
  if (entry.animation().name != ANIM_OPEN) return;
  OpenChest();
  StartRoutine(IHideLater());
}

engine::Routine IdleChestManager::IHideLater() {
  co_await engine::Seconds(kHideSeconds);
  HideChest();
}

void IdleChestManager::OpenChest() {
  // A chest without a reward entry still completes; otherwise its saved start would stay and the
  // cycle would stick on it.
  if (m_currentChestIndex < 0 || m_currentChestIndex >= static_cast<int>(m_chestReward.size())) {
    OpenChestComplete();
    return;
  }
  const IdleChestReward reward = m_chestReward[static_cast<size_t>(m_currentChestIndex)];
  switch (reward.rewardType) {
    case IdleRewardType::Coin:
      ShowCoinHeartDisplay(reward.value, true);
      StartRoutine(ICreateCompleteCoin(reward.value));
      break;
    case IdleRewardType::Heart:
      ShowCoinHeartDisplay(reward.value, false);
      CreateHeart(reward.value);
      break;
    case IdleRewardType::Skin:
      // A skin is no reward of this chest: the chest opens for nothing and the cycle goes on.
      OpenChestComplete();
      break;
  }
}

// Pops the label from zero size to full while it rises from 0 to 100 in the same half second. Icon
// 1 is the coin, icon 0 the heart.
void IdleChestManager::ShowCoinHeartDisplay(int value, bool coins) {
  if (!m_coinHeartDisplay) return;
  m_coinHeartDisplay->SetActive(true);
  if (m_rewardText) m_rewardText->SetText("+" + std::to_string(value));
  const size_t icon = coins ? 1 : 0;
  if (m_rewardIcon && icon < m_rewardIcons.size()) m_rewardIcon->SetSprite(m_rewardIcons[icon]);
  engine::Ref<engine::RectTransform> rect = m_coinHeartDisplay->GetComponent<engine::RectTransform>();
  if (rect) rect->SetAnchoredPosition({0, 0});
  m_coinHeartDisplay->transform().SetLocalScale(glm::vec3(0, 0, 1));
  Tweens().Scale(&m_coinHeartDisplay->transform(), 1, 0.5f).SetEase(engine::Ease::OutBack);
  if (rect) {
    Tweens()
        .Float([rect] { return rect->anchoredPosition().y; },
               [rect](float y) {
                 rect->SetAnchoredPosition({rect->anchoredPosition().x, y});
               },
               100, 0.5f)
        .SetTarget(*rect);
  }
}

engine::Routine IdleChestManager::ICreateCompleteCoin(int value) {
  // A reward of nothing shows its label and ends the opening, so that the cycle goes on.
  if (value <= 0 || !m_coinCompleteHolder) {
    OpenChestComplete();
    co_return;
  }
  engine::Transform* original = m_coinCompleteHolder->transform().Find("coin");
  // Without a coin to copy the flight is skipped, but the reward is still paid.
  if (!original) {
    MainModel::UpdateTotalCoin(value);
    OpenChestComplete();
    co_return;
  }
  StopRain();
  m_soundRainCoin = KeepWith(SoundManager::PlaySound(m_audioRainCoin, true), transform());
  m_coins.clear();
  // The number of coins is only for show: past kMaxCoins no more are made, while the whole value
  // is credited in one go later.
  const int count = std::min(value, kMaxCoins);
  const glm::vec2 half = m_coinCompleteHolder->rectSize() * 0.5f;
  // Coins scatter from the holder's middle towards the screen's inside: with a width of 200, x
  // lies in -100 to 0 on the right side and 0 to 100 on the left.
  const float towardCentre = m_onRightSide ? -half.x : half.x;
  int placed = 0;
  for (int i = 0; i < count; ++i) {
    engine::Object& coin = world().Instantiate(original->object(), &m_coinCompleteHolder->transform());
    coin.SetActive(true);
    if (m_coinLevelStartPos) coin.transform().SetPosition(m_coinLevelStartPos->position());
    m_coins.push_back(&coin);
    const glm::vec3 to(engine::Random::Range(std::min(0.0f, towardCentre), std::max(0.0f, towardCentre)),
                       engine::Random::Range(-half.y, half.y), coin.transform().localPosition().z);
    // The callback writes to a local of this coroutine, so the routine has to stay alive until
    // each coin has been counted. The last coin needs that wait: it is only halfway through its
    // 0.1 seconds when the loop ends.
    Tweens().LocalMove(&coin.transform(), to, kScatterSeconds).OnComplete([&placed] { ++placed; });
    co_await engine::Seconds(kScatterInterval);
  }
  while (placed < count) co_await engine::NextFrame();
  StopRain();
  co_await ICoinMoveFinish(value);
}

// Sends the coins off 0.1 seconds apart and credits the value 0.2 seconds after the last
// departure. A flight takes 0.8 seconds, so the balance rises before the last coin arrives.
engine::Routine IdleChestManager::ICoinMoveFinish(int value) {
  for (const engine::Ref<engine::Object>& coin : m_coins) {
    if (coin) {
      const glm::vec3 from = coin->transform().position();
      const glm::vec3 to = m_coinCompleteFinishPos ? m_coinCompleteFinishPos->position() : from;
      Tweens()
          .Path(&coin->transform(), {from, from + glm::vec3(-1, 1, 0), to}, kFlySeconds)
          .SetEase(engine::Ease::InCubic)
          .OnComplete([this, coin] {
            // The coin may have been destroyed during its flight, so the reference is tested again
            // here and after the fade.
            if (!coin) return;
            SoundManager::PlaySound(m_audioCollectCoin);
            Tweens().Scale(&coin->transform(), glm::vec3(3, 3, 1), kLandSeconds);
            engine::Ref<engine::UiGraphic> graphic = GraphicOf(*coin);
            if (!graphic) {
              world().Destroy(*coin);
              return;
            }
            FadeGraphic(Tweens(), graphic, 0, kLandSeconds).OnComplete([this, coin] {
              if (coin) world().Destroy(*coin);
            });
          });
    }
    co_await engine::Seconds(kFlyInterval);
  }
  co_await engine::Seconds(kCreditSeconds - kFlyInterval);
  MainModel::UpdateTotalCoin(value);
  OpenChestComplete();
}

// Reuses one heart object, so position, scale and colour are reset first: the previous flight left
// it shrunk and transparent. The heart is credited after the flight and the fade, 1.3 seconds in
// all, or at once when there is nothing to animate.
void IdleChestManager::CreateHeart(int value) {
  engine::Ref<engine::Object> heart = m_itemHeart;
  engine::Ref<engine::UiGraphic> graphic = heart ? GraphicOf(*heart) : nullptr;
  if (!heart || !graphic) {
    HeartLanded(value);
    return;
  }
  heart->SetActive(true);
  if (auto* rect = heart->GetComponent<engine::RectTransform>()) rect->SetAnchoredPosition({0, 0});
  heart->transform().SetLocalScale(glm::vec3(0, 0, 1));
  graphic->SetColor(engine::Color{1, 1, 1, 1});
  Tweens().Scale(&heart->transform(), 1, 0.1f);
  const glm::vec3 to = m_avatar ? m_avatar->position() : heart->transform().position();
  Tweens()
      .Move(&heart->transform(), to, kFlySeconds)
      .SetEase(engine::Ease::InCubic)
      .OnComplete([this, value] {
        if (!m_itemHeart) return;
        engine::Ref<engine::UiGraphic> image = GraphicOf(*m_itemHeart);
        Tweens().Scale(&m_itemHeart->transform(), glm::vec3(0, 0, 1), kLandSeconds);
        if (!image) {
          HeartLanded(value);
          return;
        }
        FadeGraphic(Tweens(), image, 0, kLandSeconds).OnComplete([this, value] { HeartLanded(value); });
      });
}

void IdleChestManager::HeartLanded(int value) {
  if (m_itemHeart) m_itemHeart->SetActive(false);
  MainModel::UpdateHeart(value);
  // Raised after the update, as it passes on the total read at this moment.
  GameController::updateHeartEvent.Raise(MainModel::totalHeart, std::nullopt);
  OpenChestComplete();
}

// Deleting both keys makes the next countdown take a new start and the next chest's own length.
// The index wraps at the end of the list: with three chests, 2 is followed by 0.
void IdleChestManager::OpenChestComplete() {
  engine::KeyValueStore& store = engine::KeyValueStore::Game();
  store.DeleteKey(DataKey::CHEST_START_TIME);
  store.DeleteKey(DataKey::CHEST_COUNTDOWN_TIME);
  ++m_currentChestIndex;
  if (m_currentChestIndex >= static_cast<int>(m_chestConditions.size())) m_currentChestIndex = 0;
  store.SetInt(DataKey::IDLE_CHEST_INDEX, m_currentChestIndex);
  store.Flush();
}

void IdleChestManager::HideChest() {
  StopRain();
  if (m_animator) m_animator->Play(m_onRightSide ? "idle-chest-hide" : "idle-chest-hide-left");
  if (m_coinHeartDisplay) m_coinHeartDisplay->SetActive(false);
}

// Frees the claim in both cases. During a cutscene the chest is switched off instead of shown, and
// OnActive brings it back.
void IdleChestManager::HideChestComplete() {
  m_claiming = false;
  if (m_inCutscene) {
    object().SetActive(false);
    return;
  }
  ShowChest();
}

void IdleChestManager::ShowChest() {
  if (!object().activeSelf()) object().SetActive(true);
  DressChest();
  // The old countdown is stopped first, or two routines would write to the same timer text.
  StopRoutine(m_schedule);
  m_schedule = StartRoutine(IScheduleChest());
  if (m_animator) m_animator->Play(m_onRightSide ? "idle-chest-show" : "idle-chest-show-left");
}

// The end of a cutscene doesn't clear the flag; OnActive does, once the game's interface is
// switched.
void IdleChestManager::OnCutScene(bool /*isFull*/, float /*duration*/, bool finish) {
  if (!finish) m_inCutscene = true;
}

void IdleChestManager::OnActive(bool /*show*/) {
  if (!m_inCutscene) return;
  m_inCutscene = false;
  ShowChest();
}

// Moves and doubles the chest in two seconds of unscaled time, so both tweens run even while game
// time is paused. The open animation then leads into OnAnimComplete without going through
// OnChestClick.
void IdleChestManager::MoveChestToCenter() {
  if (!m_coinCompleteHolder) return;
  Tweens()
      .LocalMove(&transform(), m_coinCompleteHolder->transform().localPosition(), 2)
      .SetUnscaled()
      .SetEase(m_moveChestEase)
      .OnComplete([this] {
        if (m_chestSpine) m_chestSpine->SetAnimation(0, ANIM_OPEN, false);
      });
  Tweens().Scale(&transform(), glm::vec3(2, 2, 1), 2).SetUnscaled();
}

void IdleChestManager::StopRain() { StopKept(m_soundRainCoin); }

}  // namespace game

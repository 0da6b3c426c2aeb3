/*
 * Runs the in-game seller's shop, a row of reward cards from which the front one can be taken.
 * Three saved counters hold the current event, the rewards taken from it and the openings counted,
 * so a later opening resumes there. Taking a card advances the saved count, shrinks the card away,
 * shifts the others forward and adds a new one at the end. Rewards are merely collected meanwhile;
 * GrantAndClose pays them all in one go when the shop closes. Hidden cards stay in m_rewardUis as
 * a pool, while m_rewardList holds the cards on display in order.
 */
#include "game/ui/rewards/popup_shop_ingame.h"

#include "engine/scene/time.h"
#include "engine/scene/world.h"
#include "engine/storage/key_value_store.h"
#include "engine/tween/tween.h"
#include "game/core/config/config_loader.h"
#include "game/core/config/remote_config.h"
#include "game/core/events/game_controller.h"
#include "game/core/events/main_controller.h"
#include "game/core/state/hero_hit_points.h"
#include "game/core/state/main_model.h"
#include "game/core/util/enum_text.h"
#include "game/ui/rewards/reward_frame_ui.h"

namespace game {

namespace {

constexpr float kOpenSeconds = 0.3f;
constexpr float kCardGrowSeconds = 0.2f;
constexpr float kCardShrinkSeconds = 0.3f;
constexpr float kCardMoveSeconds = 0.25f;
constexpr float kShiftInterval = 0.15f;
// Has to stay longer than the closing animation, which fades for 0.3 s and then narrows for 0.3 s,
// 0.6 s in all; a shorter value would cut it off.
constexpr float kFallbackSeconds = 1;
/// Level coins count this many coins each at the level's end.
constexpr int kCoinUnit = 5;

engine::Ref<ShopIngameConfig> Config() {
  return ConfigLoader::instance ? ConfigLoader::instance->shopIngameConfig : nullptr;
}

// The place must be a valid index of kPositions; it is not checked here.
void Place(RewardFrameUI& card, int place) {
  if (auto* rect = card.object().GetComponent<engine::RectTransform>()) {
    rect->SetAnchoredPosition(PopupShopIngameNew::kPositions[static_cast<size_t>(place)]);
  }
}

}  // namespace

// Null when there is no configuration or the saved event lies outside it, which callers treat as
// an event without rewards. The pointer leads into the configuration's own list, so use it at once
// rather than keep it.
const ShopInGameEvent* PopupShopIngameNew::CurrentEvent() const {
  engine::Ref<ShopIngameConfig> config = Config();
  if (!config || m_currentEvent < 0 || m_currentEvent >= static_cast<int>(config->shopConfig.size())) {
    return nullptr;
  }
  return &config->shopConfig[static_cast<size_t>(m_currentEvent)];
}

void PopupShopIngameNew::SaveCounters() const {
  engine::KeyValueStore& store = engine::KeyValueStore::Game();
  store.SetInt(KEY_EVENT, m_currentEvent);
  store.SetInt(KEY_COUNT, m_currentCount);
  store.SetInt(KEY_MEET, m_meetNpcCount);
}

// Resets all state of the previous opening, since the same popup object can be enabled again.
void PopupShopIngameNew::OnEnable() {
  if (m_closeButton) m_closeButton->SetActive(false);
  m_rewardList.clear();
  m_receiveReward.clear();
  isAnimating = false;
  currentAnimIndex = 0;
  m_closing = false;
  m_granted = false;
  m_taking = nullptr;
  engine::KeyValueStore& store = engine::KeyValueStore::Game();
  m_currentEvent = store.GetInt(KEY_EVENT, 0);
  m_currentCount = store.GetInt(KEY_COUNT, 0);
  const int met = store.GetInt(KEY_MEET, 0);
  const engine::Ref<ShopIngameConfig> config = Config();
  const int events = config ? static_cast<int>(config->shopConfig.size()) : 0;
  // A saved event that the configuration no longer has starts the events over.
  if (m_currentEvent < 0 || m_currentEvent >= events) m_currentEvent = 0;
  // Counts this opening. With a limit of 2, openings that read 0 and 1 keep the event and store 1
  // and 2; the next reads 2, stores 0 and moves on to the following event from its first reward,
  // even if some were not taken.
  m_meetNpcCount = met + 1;
  if (met >= RemoteConfig::reloadRewardNpcSeller) {
    m_currentCount = 0;
    m_meetNpcCount = 0;
    ++m_currentEvent;
    if (m_currentEvent >= events) m_currentEvent = 0;
  }
  SaveCounters();
  // The handle is kept because OnDisable removes the listener by it; otherwise each enabling would
  // add another one.
  m_getRewardHandler = Listen(getReward, &PopupShopIngameNew::OnGetReward);
  // The panel starts folded to zero width and the info invisible, so Init can lay out the cards
  // unseen before the panel unfolds and the info fades in.
  if (m_panel) m_panel->SetLocalScale(glm::vec3(0, 1, 1));
  if (m_infoGroup) m_infoGroup->SetAlpha(0);
  Init();
  if (m_panel) {
    Tweens().Scale(m_panel, glm::vec3(1, 1, 1), kOpenSeconds).OnComplete([this] {
      if (!m_infoGroup) return;
      engine::Ref<engine::CanvasGroup> group = m_infoGroup;
      Tweens()
          .Float([group] { return group->alpha; }, [group](float a) { group->SetAlpha(a); }, 1, kOpenSeconds)
          .SetTarget(*group);
    });
  }
}

void PopupShopIngameNew::OnDisable() {
  StopAllRoutines();
  getReward.Remove(m_getRewardHandler);
  // Deactivating the cards is what returns them to the pool, because TakeCard looks for inactive
  // ones.
  for (const engine::Ref<RewardFrameUI>& card : m_rewardUis) {
    if (!card) continue;
    card->object().SetActive(false);
    card->DisableRewards();
  }
}

// An inactive card counts as free. The returned card is still inactive, so it must be set up
// before the next call, or that call would hand out the same one.
RewardFrameUI* PopupShopIngameNew::TakeCard() {
  for (const engine::Ref<RewardFrameUI>& card : m_rewardUis) {
    if (card && !card->object().activeSelf()) return card.get();
  }
  if (!m_template || !m_content) return nullptr;
  engine::Object& made = world().Instantiate(*m_template, m_content.get());
  made.SetActive(false);
  auto* card = made.GetComponent<RewardFrameUI>();
  // A template without a RewardFrameUI yields null, and the callers then add no card.
  if (card) m_rewardUis.push_back(card);
  return card;
}

void PopupShopIngameNew::SetUpCard(RewardFrameUI& card, int reward, int place) {
  // Named after its reward's place in the event, so that a pooled card is told apart from the one before.
  card.object().SetName(fmt::format("reward-{}", reward));
  card.Init(Config(), m_currentEvent, reward);
  card.object().SetActive(true);
  Place(card, place);
  // A pooled card may still have a scale tween from its last use, which would go on writing over
  // the zero scale set next.
  engine::CompleteTweens(&card.transform());
  card.transform().SetLocalScale(glm::vec3(0, 0, 1));
  Tweens().Scale(&card.transform(), 1, kCardGrowSeconds);
  m_rewardList.push_back(&card);
}

void PopupShopIngameNew::Init() {
  const ShopInGameEvent* event = CurrentEvent();
  const int rewards = event ? static_cast<int>(event->rewards.size()) : 0;
  // Stops at the end of the event: with 4 of 5 rewards already taken, a single card is laid out.
  for (int i = 0; i < kCards && m_currentCount + i < rewards; ++i) {
    RewardFrameUI* card = TakeCard();
    if (!card) break;
    SetUpCard(*card, m_currentCount + i, i);
    // Cards are taken strictly in order, so just the front one is unlocked and clickable.
    if (i == 0) {
      card->SetCanClick(true);
      card->HideIconLock();
      card->LoadWatchAdsCount();
      if (card->isFree()) card->PlayTurtorial();
    }
  }
  UpdateCloseButton();
  SaveCounters();
}

void PopupShopIngameNew::UpdateCloseButton() {
  if (!m_closeButton) return;
  // While the first card is free, it must be taken before the shop can be left.
  const bool open = m_rewardList.empty() || !m_rewardList.front() || !m_rewardList.front()->isFree();
  m_closeButton->SetActive(open);
}

// Handles a claim on the front card. The count is saved at once, so the reward counts as taken
// even if the shop closes during the shrinking; m_taking marks that gap until the reward has been
// collected.
void PopupShopIngameNew::OnGetReward() {
  if (m_rewardList.empty() || m_granted) return;
  engine::Ref<RewardFrameUI> card = m_rewardList.front();
  ++m_currentCount;
  m_taking = card;
  SaveCounters();
  if (!card) return;
  // Ends a growing tween that may still run, so that it does not fight the shrinking.
  engine::CompleteTweens(&card->transform());
  card->transform().SetLocalScale(glm::vec3(1));
  Tweens().Scale(&card->transform(), 0, kCardShrinkSeconds).OnComplete([this, card] {
    // If the shop has paid out meanwhile, GrantAndClose has already included this card through
    // m_taking, and collecting it again would be a duplicate.
    if (m_granted || !card) return;
    if (const ShopInGameReward* reward = card->reward()) m_receiveReward.push_back(*reward);
    m_taking = nullptr;
    card->object().SetActive(false);
    m_rewardList.erase(m_rewardList.begin());
    currentAnimIndex = 0;
    StartRoutine(IShift());
    // Comes after the erase, so the button follows the card that is now in front.
    UpdateCloseButton();
  });
}

// Moves the remaining cards one place forward, one after another. An empty row means the event is
// used up: the next event is saved for a later opening and no new cards appear in this one.
engine::Routine PopupShopIngameNew::IShift() {
  if (m_rewardList.empty()) {
    const engine::Ref<ShopIngameConfig> config = Config();
    const int events = config ? static_cast<int>(config->shopConfig.size()) : 0;
    ++m_currentEvent;
    if (m_currentEvent >= events) m_currentEvent = 0;
    m_currentCount = 0;
    SaveCounters();
    co_return;
  }
  while (currentAnimIndex < static_cast<int>(m_rewardList.size())) {
    isAnimating = true;
    engine::Ref<RewardFrameUI> card = m_rewardList[static_cast<size_t>(currentAnimIndex)];
    if (card) {
      engine::Ref<engine::RectTransform> rect = card->object().GetComponent<engine::RectTransform>();
      const bool first = currentAnimIndex == 0;
      // The taken card has left the list, so a card's index is already its new place.
      const glm::vec2 to = kPositions[static_cast<size_t>(currentAnimIndex)];
      if (rect) {
        Tweens()
            .Vector2([rect] { return rect->anchoredPosition(); },
                     [rect](glm::vec2 p) { rect->SetAnchoredPosition(p); }, to, kCardMoveSeconds)
            .SetTarget(*rect)
            .OnComplete([card, first] {
              if (!first || !card) return;
              card->PlayAnimUnlock();
              card->SetActiveNotiText(false);
            });
      }
    }
    // Shorter than the move itself, so the moves overlap: with two cards they start at 0 and 0.15
    // s, the new card appears at about 0.3 s, and the second arrives at about 0.4 s.
    co_await engine::Seconds(kShiftInterval);
    ++currentAnimIndex;
  }
  NewCard();
  // Enabled after the loop and the new card, so a claim cannot change the list while it is being
  // walked.
  if (!m_rewardList.empty() && m_rewardList.front()) m_rewardList.front()->SetCanClick(true);
  isAnimating = false;
}

void PopupShopIngameNew::NewCard() {
  const ShopInGameEvent* event = CurrentEvent();
  // The count already includes the card just taken, and the list no longer does. With 1 taken and
  // 2 on display the index is 3, the event's fourth reward.
  const int index = m_currentCount + static_cast<int>(m_rewardList.size());
  if (!event || index >= static_cast<int>(event->rewards.size())) return;
  if (RewardFrameUI* card = TakeCard()) SetUpCard(*card, index, kCards - 1);
}

// Fades the info, narrows the panel, then pays. m_closing ignores repeated clicks, and a missing
// info group or panel just skips its step.
void PopupShopIngameNew::CloseOnClick() {
  if (m_closing) return;
  m_closing = true;
  // Started beside the animation, so the rewards are paid and the popup closed even if a tween
  // never completes.
  StartRoutine(IFallback());
  auto narrow = [this] {
    if (!m_panel) {
      GrantAndClose();
      return;
    }
    Tweens().ScaleX(m_panel, 0, kOpenSeconds).OnComplete([this] { GrantAndClose(); });
  };
  if (!m_infoGroup) {
    narrow();
    return;
  }
  engine::Ref<engine::CanvasGroup> group = m_infoGroup;
  Tweens()
      .Float([group] { return group->alpha; }, [group](float a) { group->SetAlpha(a); }, 0, kOpenSeconds)
      .SetTarget(*group)
      .OnComplete(narrow);
}

engine::Routine PopupShopIngameNew::IFallback() {
  co_await engine::Seconds(kFallbackSeconds);
  GrantAndClose();
}

void PopupShopIngameNew::GrantAndClose() {
  // Both the animation and the fallback end here, and the first to arrive pays; the second finds
  // the flag set.
  if (m_granted) return;
  m_granted = true;
  // A card whose claim has run but that the board has not yet given up is granted now, and counts as taken.
  if (m_taking) {
    // OnGetReward has already advanced the count for this card, so only the reward is added.
    if (const ShopInGameReward* reward = m_taking->reward()) m_receiveReward.push_back(*reward);
  } else if (!m_rewardList.empty() && m_rewardList.front() && m_rewardList.front()->received()) {
    if (const ShopInGameReward* reward = m_rewardList.front()->reward()) m_receiveReward.push_back(*reward);
    // Here the card reports its reward as received but OnGetReward has not run for it, so the
    // count must be advanced too or the reward would be offered again.
    ++m_currentCount;
    SaveCounters();
  }
  m_taking = nullptr;
  GrantRewards(m_receiveReward);
  m_receiveReward.clear();
  MainController::ClosePopup(PopupType::ShopIngame);
}

// Adds up all rewards first, so each currency is paid out and animated once. A reward can carry
// several kinds, and each flag contributes its own amount.
void PopupShopIngameNew::GrantRewards(const std::vector<ShopInGameReward>& rewards) {
  int coins = 0, stars = 0, hearts = 0, heal = 0;
  std::optional<WeaponName> weapon;
  for (const ShopInGameReward& reward : rewards) {
    for (ShopInGameRewardType kind : reward.GetRewardsFlags()) {
      switch (kind) {
        case ShopInGameRewardType::Star: stars += reward.starAmount; break;
        case ShopInGameRewardType::Coin: coins += reward.coinAmount; break;
        case ShopInGameRewardType::Heart: hearts += reward.heartAmount; break;
        case ShopInGameRewardType::Heal: heal += reward.healAmount; break;
        case ShopInGameRewardType::Weapon:
          // A player who has all weapons gets the reward's substitute coins, which join the same
          // sum as ordinary ones.
          if (reward.isFullWeapon) {
            coins += reward.coinIfFullWeapon;
          } else {
            // One weapon is handed over per closing; a later reward replaces an earlier one.
            weapon = reward.weaponName;
          }
          break;
        default: break;
      }
    }
  }
  if (weapon) {
    // Comes before the effect, which is given the current weapon and so depends on the change.
    MainController::TryWeapon(*weapon);
    GameController::ShowCollectWeaponEffect(MainModel::CurrentSkin(), MainModel::CurrentWeapon());
  }
  const glm::vec3 seller = MainModel::npcSellerPos;
  if (coins > 0) {
    // Converted to level coins by integer division: 20 coins become 4, and 23 also become 4.
    GameController::UpdateCoin(coins / kCoinUnit);
    GameController::GetCoinAdsIngame(coins / kCoinUnit, seller);
  }
  if (stars > 0) {
    MainModel::UpdateTotalStar(stars);
    GameController::GetStarAdInGame(stars, seller);
  }
  if (hearts > 0) GameController::UpdateHeart(hearts, seller);
  if (heal > 0) STGameController::UpdatePlayerHp(heal);
}

}  // namespace game

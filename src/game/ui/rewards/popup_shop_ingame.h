#pragma once
// The seller's reward shop, shown when the hero meets the seller in a level: up to six reward cards along a
// fixed path, of which only the first can be taken, free or for rewarded videos. Taking a card moves the
// others one place along and brings in the next reward of the current event. The rewards taken are
// granted all together when the shop closes. The player works through one event of the configuration over
// several meetings; the event changes when it is finished, or after a remote number of meetings.
//
// Saved (without a flush of its own): "event-shop-ingame-event-count" the event, "event-shop-ingame-count"
// the rewards of it taken, "event-shop-ingame-meet-npc" the meetings in it.

#include <array>
#include <vector>

#include "engine/scene/event.h"
#include "engine/scene/object.h"
#include "engine/scene/reflect.h"
#include "engine/ui/canvas.h"
#include "game/core/config/shop_ingame_config.h"

namespace game {

class RewardFrameUI;

class PopupShopIngameNew : public engine::Component {
 public:
  static constexpr std::string_view KEY_EVENT = "event-shop-ingame-event-count";
  static constexpr std::string_view KEY_COUNT = "event-shop-ingame-count";
  static constexpr std::string_view KEY_MEET = "event-shop-ingame-meet-npc";
  /// Cards on the board at most.
  static constexpr int kCards = 6;
  /// The anchored places of the cards, in path order.
  static constexpr std::array<glm::vec2, kCards> kPositions = {glm::vec2(-292, 116), glm::vec2(-292, -167),
                                                               glm::vec2(3, -167),   glm::vec2(3, 116),
                                                               glm::vec2(300, 116),  glm::vec2(300, -167)};

  /// A card's claim has ended: the shop takes its reward.
  static inline engine::Event<> getReward;

  engine::Ref<engine::Object> m_template;  ///< A card (RewardFrameUI).
  engine::Ref<engine::Transform> m_content;
  engine::Ref<engine::Object> m_closeButton;
  engine::Ref<engine::Transform> m_panel;  ///< The board: it widens in and narrows out.
  engine::Ref<engine::CanvasGroup> m_infoGroup;
  FIELDS(m_template, m_content, m_closeButton, m_panel, m_infoGroup)
  METHODS(CloseOnClick)

  void OnGetReward();
  void CloseOnClick();

  const std::vector<engine::Ref<RewardFrameUI>>& rewardList() const { return m_rewardList; }
  const std::vector<ShopInGameReward>& receiveReward() const { return m_receiveReward; }
  int currentEvent() const { return m_currentEvent; }
  int currentCount() const { return m_currentCount; }
  int meetNpcCount() const { return m_meetNpcCount; }
  bool isAnim() const { return isAnimating; }

  /// Grants a list of taken rewards in the level: coins as level coins, stars, hearts, healing and the last
  /// weapon noted as the weapon tried.
  static void GrantRewards(const std::vector<ShopInGameReward>& rewards);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  const ShopInGameEvent* CurrentEvent() const;
  void SaveCounters() const;
  void Init();
  RewardFrameUI* TakeCard();
  void SetUpCard(RewardFrameUI& card, int reward, int place);
  void UpdateCloseButton();
  void NewCard();
  void GrantAndClose();
  engine::Routine IShift();
  engine::Routine IFallback();

  std::vector<engine::Ref<RewardFrameUI>> m_rewardList;
  std::vector<engine::Ref<RewardFrameUI>> m_rewardUis;
  std::vector<ShopInGameReward> m_receiveReward;
  bool isAnimating = false;
  int currentAnimIndex = 0;
  int m_currentEvent = 0;
  int m_currentCount = 0;
  int m_meetNpcCount = 0;
  bool m_closing = false;
  bool m_granted = false;
  engine::Ref<RewardFrameUI> m_taking;  ///< Taken (counted) and shrinking, its reward not yet collected.
  engine::Subscription m_getRewardHandler;
};

}  // namespace game

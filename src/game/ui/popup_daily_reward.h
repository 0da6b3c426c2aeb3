#pragma once
// The seven-day login reward: on each new calendar day the player may claim the next day of a fixed table,
// then watch a rewarded video for the same reward again. After the seventh day it is never offered again.
//
// Saved: "daily-rewards-count" the index of the last day claimed (none: -1), "daily-rewards-time" the local
// date of that claim as "MM/dd/yyyy".

#include <string_view>
#include <vector>

#include "engine/scene/object.h"
#include "engine/scene/reflect.h"

namespace game {

class PopupDailyReward : public engine::Component {
 public:
  static constexpr std::string_view KEY_COUNT = "daily-rewards-count";
  static constexpr std::string_view KEY_TIME = "daily-rewards-time";
  /// Days 1 and 4 close at once after their claim, with no doubled claim.
  static constexpr float kNoThanksSeconds = 2;
  /// Seconds after the last day's coins that its hearts follow.
  static constexpr float kLastDayHeartsSeconds = 1.5f;

  std::vector<engine::Ref<engine::Object>> m_days;  ///< Seven, each with "mask", "lock" and "check".
  engine::Ref<engine::Object> m_buttonClaim;
  engine::Ref<engine::Object> m_buttonClaimSkin;  ///< The claim button's look for days 1 and 4.
  engine::Ref<engine::Object> m_buttonClaimX2;
  engine::Ref<engine::Object> m_buttonNothanks;
  FIELDS(m_days, m_buttonClaim, m_buttonClaimSkin, m_buttonClaimX2, m_buttonNothanks)
  METHODS(ClaimOnclick, ClaimX2Onclick, CloseOnclick)

  /// A reward is due today: fewer than seven days claimed, and none claimed on today's date.
  static bool hasDailyReward();
  /// Grants the reward of a day index: coins as a bonus, hearts as a bonus.
  static void GrantReward(int day);

  void ClaimOnclick();
  void ClaimX2Onclick();
  void CloseOnclick();
  void OnClaimX2();
  void InitRewards();

  int count() const { return m_count; }
  bool claimed() const { return m_claimed; }

 protected:
  void OnStart() override;

 private:
  void Record();
  engine::Routine IShowNoThanks();

  int m_count = 0;
  bool m_claimed = false;
};

}  // namespace game

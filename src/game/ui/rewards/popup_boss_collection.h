#pragma once
// The boss collection: every boss of the game in level order, locked until the frontier passes the boss's
// level, each with a play button. A boss has a number of free plays per calendar day; a free play shows an
// interstitial first, and when none is left the play button gives way to a rewarded-video button. A free
// play is used up only by a win in `Boss` mode (the level run does that).
//
// Saved: "last_login_bosses", the local date ("MM/dd/yyyy") of the last opening whose list was complete.

#include <string_view>
#include <vector>

#include "engine/scene/object.h"
#include "engine/scene/reflect.h"
#include "game/core/config/config_loader.h"

namespace game {

class PopupBossCollection : public engine::Component {
 public:
  engine::Ref<engine::Transform> m_content;  ///< Parent of the items.
  engine::Ref<engine::Object>
      m_itemSample;             ///< One item: "frame/icon", "icon-lock", "info-text" and two buttons.
  int m_numberOfFreePlays = 1;  ///< Free plays a boss gets each calendar day.
  FIELDS(m_content, m_itemSample, m_numberOfFreePlays)
  METHODS(CloseOnclick)

  /// Stored date missing or empty: false. Unreadable: deleted, and today counts as the stored date.
  static bool IsFirstLoginOfDay();
  /// The place of the boss in the configuration's boss levels; none (logged) when it is not there.
  static std::optional<int> BossIndex(std::string_view bossName);

  /// A free play: the interstitial, then the boss level.
  void ItemOnclick(engine::Object& item);
  /// A play for a rewarded video.
  void WatchAdsOnClick(engine::Object& item);
  void CloseOnclick();

  const std::vector<BossInfo>& bosses() const { return m_bosses; }

 protected:
  void OnStart() override;

 private:
  engine::Routine IListing();
  void PlayBoss(std::string_view bossName, bool byVideo);

  std::vector<BossInfo> m_bosses;
};

/// On an item of the collection: its buttons call this by name, and it hands its own object to the
/// collection that holds it.
class BossCollectionItem : public engine::Component {
 public:
  METHODS(PlayOnclick, WatchAdsOnclick)
  void PlayOnclick();
  void WatchAdsOnclick();
};

}  // namespace game

#pragma once
// The upgrade screen: one row per upgradeable stat, each with its level, bonus, price and an upgrade
// button that pays coins when the balance covers the price and asks for a rewarded video when it does
// not, beside the hero in the current skin and a summary of the six bonuses. It also runs the first-time
// tutorial: a hand and two masks on the first row until the first "Damage" level is bought.
//
// Saved: "firstOpenUpgrade" is 1 once the tutorial's upgrade was bought.

#include <map>
#include <string>
#include <vector>

#include "engine/audio/clip.h"
#include "engine/math/color.h"
#include "engine/render/sprite.h"
#include "engine/scene/object.h"
#include "engine/scene/reflect.h"
#include "engine/skeleton/skeleton_animation.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "engine/ui/widgets.h"
#include "game/core/config/upgrade_config.h"

namespace game {

/// One row of the upgrade screen, made from the row template.
class UpgradeStatsUI : public engine::Component {
 public:
  engine::Ref<engine::UiText> m_txtStatsName;
  engine::Ref<engine::UiText> m_txtDescription;
  engine::Ref<engine::UiText> m_txtDescriptionLevel;
  engine::Ref<engine::UiText> m_txtBonusStats;
  engine::Ref<engine::UiText> m_txtUpgradeCost;
  engine::Ref<engine::UiImage> m_imgUpgradeIcon;
  engine::Ref<engine::UiImage> m_imgBorder;
  engine::Ref<engine::UiImage> m_imgStatsBackground;
  engine::Ref<engine::Button> m_btnUpgrade;  ///< Its third child is an arrow that bobs.
  engine::Ref<engine::Object> m_upgradeByCoin;
  engine::Ref<engine::Object> m_upgradeByAds;
  engine::Asset<engine::Sprite> m_sprUpgradeByAds;
  /// One per ten levels (index level / 10): eleven for levels 0 to 100; the last is also the top border.
  std::vector<engine::Asset<engine::Sprite>> m_borderLevelSprites;
  engine::Ref<engine::Object> m_maxLevel;
  engine::Ref<engine::Object> m_glow;
  engine::Ref<engine::Object> m_particleMaxUpgrade;
  engine::Ref<engine::Object> m_particleUp;  ///< Copied at each click.
  engine::Asset<engine::AudioClip> m_audioClaim;
  float m_arrowTweenLength = 12;
  float m_firstHalfduration = 0.15f;
  float m_secondHalfduration = 0.25f;
  engine::Color m_tweenColor{1, 0.79f, 0.24f, 1};
  FIELDS(m_txtStatsName, m_txtDescription, m_txtDescriptionLevel, m_txtBonusStats, m_txtUpgradeCost,
         m_imgUpgradeIcon, m_imgBorder, m_imgStatsBackground, m_btnUpgrade, m_upgradeByCoin, m_upgradeByAds,
         m_sprUpgradeByAds, m_borderLevelSprites, m_maxLevel, m_glow, m_particleMaxUpgrade, m_particleUp,
         m_audioClaim, m_arrowTweenLength, m_firstHalfduration, m_secondHalfduration, m_tweenColor)
  METHODS(UpgradeOnclick)

  void Init(const VerovStats& stats, int level);
  /// The row's button: coins when they cover the price, else a rewarded video.
  void UpgradeOnclick();
  void OnUpgradeStats(std::string name);
  /// Bonus, level, border and the top-level look at the current level; then tells the summary.
  void UpgradeInfo();
  int level() const { return m_statsLevel; }
  const std::string& statName() const { return m_statsInfo.statName; }

  /// The value a stat shows at a level: points for armor and criticals, the percentage gained otherwise.
  static float DisplayValue(const VerovStats& stats, int level);
  /// Names whose value is shown with a plus sign.
  static bool Signed(std::string_view name);
  /// Shortest general form: 2, 0.5, 12.5.
  static std::string Number(float value);

 protected:
  void OnStart() override;
  void OnDestroy() override;

 private:
  void RefreshPrice();
  /// Bonus, level, border and the top-level look, without telling the summary.
  void ShowLevel();
  void ShowMax();
  engine::Routine IFlash();

  VerovStats m_statsInfo;
  int m_statsLevel = 0;
  engine::Ref<engine::Object> m_soundClaim;
};

class PopupUpgradeStats : public engine::Component {
 public:
  engine::Ref<engine::Object> m_rowTemplate;  ///< With an UpgradeStatsUI.
  engine::Ref<engine::Transform> m_upgradeContainer;
  engine::Ref<engine::ScrollView> scrollRect;
  engine::Ref<engine::Transform> m_statsContainer;
  engine::Ref<engine::Object> m_UIStats;  ///< A summary line: a label, and the icon's image as second child.
  engine::Ref<engine::SkeletonAnimation> m_character;
  engine::Ref<engine::Transform> m_particleParent;
  engine::Ref<engine::UiText> m_upgradeFlyTxt;
  engine::Ref<engine::Object> m_particleUp;
  engine::Ref<engine::Object> handTurtorialSkeleton;
  engine::Ref<engine::Object> mask1;
  engine::Ref<engine::Object> mask2;
  FIELDS(m_rowTemplate, m_upgradeContainer, scrollRect, m_statsContainer, m_UIStats, m_character,
         m_particleParent, m_upgradeFlyTxt, m_particleUp, handTurtorialSkeleton, mask1, mask2)
  METHODS(CloseOnClick)

  static constexpr std::string_view KEY_FIRST_OPEN = "firstOpenUpgrade";

  void CloseOnClick();
  void OnUpgradeStats(std::string name);
  void OnUpgradeStatsInfo(std::string name, float value, std::string unit);
  void AddUpgradeSelections();

  /// The message that flies up after a level of a stat was bought.
  static std::string UpgradeMessage(const VerovStats& stats);
  bool displayHand() const { return m_displayHand; }
  const std::vector<engine::Ref<UpgradeStatsUI>>& rows() const { return m_rows; }
  engine::UiText* SummaryLine(std::string_view name) const;

 protected:
  void OnEnable() override;
  void OnStart() override;

 private:
  engine::Routine IShowTutorialHand();
  void SetScrolling(bool on);

  std::map<std::string, engine::Ref<engine::Object>> m_statsInfoByStatsName;
  std::vector<engine::Ref<UpgradeStatsUI>> m_rows;
  bool m_displayHand = false;
};

}  // namespace game

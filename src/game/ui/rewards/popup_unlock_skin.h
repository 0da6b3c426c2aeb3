#pragma once
// The combo offer: the time-limited chance to keep the skin and weapon on offer together. It reveals the
// hero wearing the pair in a staged show, then offers to keep it for a number of rewarded videos (counted
// across visits, per combo) or for coins at once. A countdown shows how long the offer lasts; at its end the
// offer is withdrawn.
//
// Saved: "combo-" + the combo's title, the videos watched toward it (never cleared); "keep-skin-start-time"
// and "keep-skin-countdown-time", the offer's start and lifetime in seconds, shared with the home screen.

#include <string>
#include <vector>

#include "engine/audio/clip.h"
#include "engine/scene/object.h"
#include "engine/scene/reflect.h"
#include "engine/skeleton/skeleton_animation.h"
#include "engine/tween/tween.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "game/core/state/kinds.h"

namespace game {

class PopupUnlockSkin : public engine::Component {
 public:
  /// The animation with which the hero enters the stage.
  static constexpr std::string_view ANIM_ENTER = "xuat_hien";
  static constexpr std::string_view ANIM_IDLE = "idle";
  /// Seconds after the opening that "no thanks" appears.
  static constexpr float kNoThanksSeconds = 4;

  /// How a weapon's combo is shown: the hero's showcase animation and the combo's title.
  struct WeaponAndAnim {
    WeaponName weapon = WeaponName::Sword;
    std::string weaponSkin;  ///< The weapon id, as "w7".
    std::string animation;
    std::string heroName;
    FIELDS(weapon, weaponSkin, animation, heroName)
  };

  engine::Ref<engine::SkeletonAnimation> m_character;
  engine::Ref<engine::UiText> m_heroNameText;
  engine::Ref<engine::UiImage> m_iconS;  ///< The rank icon.
  engine::Ref<engine::Transform> m_bg;
  engine::Ref<engine::Transform> m_platform;
  engine::Ref<engine::Transform> m_fire;
  engine::Ref<engine::Button> m_buttonNoThanks;
  engine::Ref<engine::Button> m_buttonBuyWithAds;
  engine::Ref<engine::Button> m_buttonBuyWithCoin;
  engine::Ref<engine::UiImage> m_adsProcess;
  engine::Ref<engine::UiText> m_adsProcessText;
  engine::Ref<engine::Object> m_effectClaim;
  engine::Ref<engine::Object> m_countdownObj;
  engine::Ref<engine::UiText> m_timerText;
  engine::Asset<engine::AudioClip> m_audioProcess;
  engine::Asset<engine::AudioClip> m_audioClaim;
  engine::Asset<engine::AudioClip> m_audioHeroName;
  engine::Asset<engine::AudioClip> m_audioTier;
  engine::Asset<engine::AudioClip> m_audioHeroJump;
  engine::Asset<engine::AudioClip> m_audioFireVFX;
  std::vector<WeaponAndAnim> m_weaponAndAnims;
  int m_cost = 35000;  ///< Coins for the pair.
  FIELDS(m_character, m_heroNameText, m_iconS, m_bg, m_platform, m_fire, m_buttonNoThanks, m_buttonBuyWithAds,
         m_buttonBuyWithCoin, m_adsProcess, m_adsProcessText, m_effectClaim, m_countdownObj, m_timerText,
         m_audioProcess, m_audioClaim, m_audioHeroName, m_audioTier, m_audioHeroJump, m_audioFireVFX,
         m_weaponAndAnims, m_cost)
  METHODS(BuyWithAds, BuyWithCoin, NothankOnclick)

  /// "End in: " and the time left: "hh:mm:ss" below a day, else whole days and hours ("1d 1h").
  static std::string CountdownText(double remaining);

  void BuyWithAds();
  void BuyWithCoin();
  void NothankOnclick();

  const std::string& heroName() const { return m_heroName; }
  int adsCounter() const { return m_adsCounter; }
  int adsCondition() const { return m_adsCondition; }

 protected:
  void OnCreate() override;
  void OnStart() override;

 private:
  /// Picks the showcase of the offered weapon and dresses the hero in the pair.
  void UpdateSkin();
  void ShowProgress();
  void GetCombo();
  void Close();
  void Echo(engine::Object& original);
  engine::Routine IOpen();
  engine::Routine IReveal();
  engine::Routine IHeroEnter();
  engine::Routine ICountdown();
  engine::Routine IHideButtons();

  std::string m_skin;
  std::string m_weapon;
  std::string m_heroName;
  std::string m_animation;
  int m_adsCounter = 0;
  int m_adsCondition = 3;
  bool m_kept = false;
  engine::Ref<engine::Tween> m_doProcessTweener;
  engine::RoutineHandle m_countdown;
};

}  // namespace game

#pragma once
// Try-on offers: a figure of the hero in the winged box, dressed in a skin, a weapon or both. Taking one
// (free, or after a rewarded video once the wings have closed) makes the hero wear it for the rest of the
// level; a combo offer may also record the pair as won.

#include <string>
#include <vector>

#include "game/core/state/kinds.h"
#include "game/level/offers/winged_box.h"

namespace game {

/// The weapon skin and the figure's animation that go with a weapon.
struct WeaponAndAnim {
  WeaponName weapon = WeaponName::Sword;
  std::string weaponSkin;  ///< The weapon's skin on the skeleton, as "w7".
  std::string animation;
  FIELDS(weapon, weaponSkin, animation)
};

/// The dressed figure of every offer.
class TryOnBox : public WingedBox {
 public:
  engine::Ref<engine::SkeletonAnimation> m_spine;
  FIELDS(m_spine)

 protected:
  /// Wins the offer and removes it.
  virtual void Try() = 0;
  void Claim() override { Try(); }
  /// The stats follow the tried weapon and skin: armor and maximum hit points anew, healed to it.
  static void UpdateStats();
  /// Of the rows, the last whose weapon is `weapon`, else the first; null without rows.
  static const WeaponAndAnim* PickRow(const std::vector<WeaponAndAnim>& rows, WeaponName weapon);
};

class ObjectAdsSkinStick : public TryOnBox {
 public:
  int m_skinID = 5;  ///< Skins are named by the text of their number.
  FIELDS(m_skinID)
  METHODS(UpdateSkin, TrySkin)

  void UpdateSkin();
  void TrySkin();

 protected:
  std::string_view Placement() const override;
  void OnWatched() override;
  void Try() override { TrySkin(); }

 private:
  void OnStart() override;
};

class ObjectAdsWeaponStick : public TryOnBox {
 public:
  WeaponName m_weapon = WeaponName::Sword;
  std::vector<WeaponAndAnim> m_weaponAndAnims;
  std::string m_animation;  ///< The figure's animation, from the chosen row.
  FIELDS(m_weapon, m_weaponAndAnims, m_animation)
  METHODS(UpdateSkin, TryWeapon)

  void UpdateSkin();
  void TryWeapon();

 protected:
  std::string_view Placement() const override;
  void OnWatched() override;
  void Try() override;

 private:
  void OnStart() override;
};

class ObjectAdsComboStick : public TryOnBox {
 public:
  static constexpr const char* ANIM_IDLE = "idle";
  /// Seconds of game time between the figure's flourishes.
  static constexpr float kFlourishSeconds = 3;
  /// Skin numbers from this one up are kept as placed; below, a pair is drawn.
  static constexpr int kFirstDrawnSkin = 5;
  static constexpr int kLastDrawnSkin = 8;

  int m_skinID = 0;
  WeaponName m_weapon = WeaponName::Sword;
  std::vector<WeaponAndAnim> m_weaponAndAnims;
  bool m_canKeepSkin = false;  ///< Taking it records the pair as won.
  std::string m_animation;
  FIELDS(m_skinID, m_weapon, m_weaponAndAnims, m_canKeepSkin, m_animation)
  METHODS(UpdateSkin, TryCombo)

  void UpdateSkin();
  void TryCombo();
  /// The idle loop with a flourish every few seconds.
  void ScheduleAnimation();

 protected:
  std::string_view Placement() const override;
  void OnWatched() override;
  void Try() override;

 private:
  void OnStart() override;
  engine::Routine IFlourish();
};

}  // namespace game

#pragma once
// The bag: a preview of the hero in any owned skin with any owned weapon, the combat values of that pair,
// and the buttons that equip the previewed skin or weapon. The lists, the preview and the stats follow one
// click through the two class-wide events of the popup.

#include <string>
#include <vector>

#include "engine/scene/event.h"
#include "engine/scene/object.h"
#include "engine/scene/reflect.h"
#include "engine/skeleton/skeleton_animation.h"
#include "engine/tween/tween.h"
#include "engine/ui/graphic.h"
#include "game/core/config/game_config.h"
#include "game/core/state/kinds.h"

namespace game {

class PanelSkinSelection;
class PanelWeaponSelection;

class PopupSkinComboSelection : public engine::Component {
 public:
  /// A skin was previewed or equipped (its id).
  static inline engine::Event<std::string> skinOnClickEvent;
  /// A weapon was previewed or equipped (its skin id, as "w7").
  static inline engine::Event<std::string> weaponOnClickEvent;

  engine::Ref<engine::SkeletonAnimation> m_character;  ///< The preview.
  engine::Ref<PanelSkinSelection> m_panelSkinSelection;
  engine::Ref<PanelWeaponSelection> m_panelWeaponSelection;
  FIELDS(m_character, m_panelSkinSelection, m_panelWeaponSelection)
  METHODS(SelectSkin, SelectWeapon, BackOnClick)

  void OnSkinClicked(const std::string& skin);
  void OnWeaponClicked(const std::string& weapon);
  /// Equips the previewed skin, or weapon; the ticks move to it.
  void SelectSkin();
  void SelectWeapon();
  void BackOnClick();

  const std::string& skin() const { return m_skin; }
  const std::string& weapon() const { return m_weapon; }

 protected:
  void OnCreate() override;
  void OnStart() override;

 private:
  void ShowPreview();

  std::string m_skin;
  std::string m_weapon;
};

/// The owned skins as a list of items, each previewing its skin when clicked.
class PanelSkinSelection : public engine::Component {
 public:
  engine::Ref<engine::Object> m_skinItem;  ///< One item: a button with a SkinSelectionItem.
  engine::Ref<engine::Transform> m_itemContainer;
  FIELDS(m_skinItem, m_itemContainer)

  void Init();
  void ItemOnClick(const std::string& skin);

  std::vector<engine::Ref<engine::Object>> m_items;  ///< In creation order.
};

class PanelWeaponSelection : public engine::Component {
 public:
  engine::Ref<engine::Object> m_skinItem;  ///< One item: a button with a WeaponSelectionItem.
  engine::Ref<engine::Transform> m_itemContainer;
  FIELDS(m_skinItem, m_itemContainer)

  void Init();
  void ItemOnClick(const std::string& weapon);

  std::vector<engine::Ref<engine::Object>> m_items;
};

class SkinSelectionItem : public engine::Component {
 public:
  engine::Ref<engine::UiImage> m_skinAvatar;
  engine::Ref<engine::Object> m_tick;     ///< This skin is equipped.
  engine::Ref<engine::Object> m_outline;  ///< This skin is previewed.
  FIELDS(m_skinAvatar, m_tick, m_outline)
  METHODS(OnClick)

  void Init(const std::string& skin);
  void OnSkinClicked(const std::string& skin);
  /// The item's button: its list previews this skin.
  void OnClick();

  const std::string& skin() const { return m_skin; }

 private:
  std::string m_skin;
};

class WeaponSelectionItem : public engine::Component {
 public:
  engine::Ref<engine::UiImage> m_weaponAvatar;
  engine::Ref<engine::Object> m_tick;
  engine::Ref<engine::Object> m_outline;
  FIELDS(m_weaponAvatar, m_tick, m_outline)
  METHODS(OnClick)

  void Init(const std::string& weaponSkinName);
  void OnWeaponClicked(const std::string& weapon);
  void OnClick();

  const std::string& weaponSkinName() const { return m_weaponSkinName; }

 private:
  std::string m_weaponSkinName;
  const WeaponConfig* m_weaponConfig = nullptr;
};

/// One combat value of the previewed pair, counted up to each new value in a second.
class StatsTemplate : public engine::Component {
 public:
  static constexpr float kCountSeconds = 1;

  engine::Ref<engine::UiImage> icon;
  engine::Ref<engine::UiText> text;
  UpgradeableStat upgradeableStat = UpgradeableStat::Damage;
  FIELDS(icon, text, upgradeableStat)
  METHODS(ChangeIcon, ChangeText)

  /// Shows the value of the stat for the weapon (its skin id) and skin.
  void UpdateInfo(const std::string& weaponName, const std::string& skinName);
  void OnSelectSkin(const std::string& skin);
  void OnSelectWeapon(const std::string& weapon);
  /// Counts the text to the value, or sets it at once when it is already shown.
  void OnUpdateValue(int value);
  void ChangeIcon(engine::Asset<engine::Sprite> sprite);
  void ChangeText(std::string value);

  /// The value of the stat for the pair, and (for the armor) the fraction shown after its whole part.
  static int ValueOf(UpgradeableStat stat, const std::string& weapon, const std::string& skin,
                     std::string* fraction = nullptr);
  /// "" for a whole armor, else "." and the hundredths without a trailing zero.
  static std::string ArmorFraction(int hundredths);

  int currentValue() const { return m_currentValue; }
  const std::string& armorTemp() const { return m_armorTemp; }

 protected:
  void OnCreate() override;
  void OnStart() override;

 private:
  void WriteValue(int value);

  int m_currentValue = 0;
  engine::Ref<engine::Tween> m_tween;
  std::string m_currentWeapon;
  std::string m_currentSkin;
  bool m_firstInit = true;
  std::string m_armorTemp;
};

}  // namespace game

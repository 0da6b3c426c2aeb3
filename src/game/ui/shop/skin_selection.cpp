/*
 * Previews owned skins and weapons on the hero, shows the combat values of the previewed pair, and
 * equips either half. A click goes from an item to its panel, which raises the popup's class-wide
 * event; the popup, items and stats each react on their own. Equipping calls MainController first
 * and raises the same event afterwards, so the items compare themselves with the equipped state
 * again. The panels also raise the event once when they are built, and that raise sets the first
 * preview and the first marks.
 */
#include "game/ui/shop/skin_selection.h"

#include <cmath>

#include "engine/scene/world.h"
#include "game/core/audio/sound_manager.h"
#include "game/core/config/config_loader.h"
#include "game/core/config/upgrade_config.h"
#include "game/core/events/main_controller.h"
#include "game/core/state/main_model.h"
#include "game/core/state/stat_upgrades.h"
#include "game/core/util/game_extension.h"
#include "game/core/util/game_utils.h"
#include "game/player/weapons/weapon.h"

namespace game {

namespace {

void Show(const engine::Ref<engine::Object>& object, bool show) {
  if (object) object->SetActive(show);
}

void SetAvatar(const engine::Ref<engine::UiImage>& image, engine::Asset<engine::Sprite> sprite) {
  if (!image) return;
  image->SetSprite(sprite);
  image->SetNativeSize();
}

// Copies the item template under the container once per name; each copy is shown and set up.
template <class Item>
std::vector<engine::Ref<engine::Object>> BuildItems(engine::World& world,
                                                    const engine::Ref<engine::Object>& item,
                                                    const engine::Ref<engine::Transform>& container,
                                                    const std::vector<std::string>& names) {
  std::vector<engine::Ref<engine::Object>> items;
  // Without a template the list stays empty, but the panel still raises its event, so the preview
  // is drawn anyway.
  if (!item) return items;
  for (const std::string& name : names) {
    engine::Object& copy = world.Instantiate(*item, container ? container.get() : nullptr);
    copy.SetName(name);  // found by its skin or weapon id
    copy.SetActive(true);
    // Init subscribes the copy to the click event, so every copy must be built before the panel
    // raises it, or its marks would not be set.
    if (auto* component = copy.GetComponent<Item>()) component->Init(name);
    items.emplace_back(&copy);
  }
  return items;
}

}  // namespace

// ---- The popup ----

void PopupSkinComboSelection::OnCreate() {
  // Starts from the equipped pair, so a click in one list is previewed together with the equipped
  // choice from the other.
  m_skin = MainModel::currentSkin;
  m_weapon = MainModel::currentWeapon;
}

void PopupSkinComboSelection::OnStart() {
  // The listeners come before the panels, because each panel's Init raises its event with the
  // equipped id and ShowPreview has to hear it. In the other order the preview would wait for the
  // first click.
  Listen(skinOnClickEvent, &PopupSkinComboSelection::OnSkinClicked);
  Listen(weaponOnClickEvent, &PopupSkinComboSelection::OnWeaponClicked);
  if (m_panelSkinSelection) m_panelSkinSelection->Init();
  if (m_panelWeaponSelection) m_panelWeaponSelection->Init();
}

void PopupSkinComboSelection::OnSkinClicked(const std::string& skin) {
  m_skin = skin;
  ShowPreview();
}

void PopupSkinComboSelection::OnWeaponClicked(const std::string& weapon) {
  m_weapon = weapon;
  ShowPreview();
}

void PopupSkinComboSelection::ShowPreview() {
  if (m_character) GameExtension::SetMixSkin(*m_character, m_skin, m_weapon);
}

void PopupSkinComboSelection::SelectSkin() {
  SoundManager::PlaySound("click");
  MainController::SelectSkin(m_skin);
  // The id is the one already previewed; raising it again makes the items redo their ticks after
  // the equip call above.
  skinOnClickEvent.Raise(m_skin);
}

void PopupSkinComboSelection::SelectWeapon() {
  SoundManager::PlaySound("click");
  MainController::SelectWeapon(m_weapon);
  weaponOnClickEvent.Raise(m_weapon);
}

void PopupSkinComboSelection::BackOnClick() {
  SoundManager::PlaySound("click");
  MainController::ClosePopup(PopupType::SkinSelection);
}

// ---- The lists ----

void PanelSkinSelection::Init() {
  m_items = BuildItems<SkinSelectionItem>(world(), m_skinItem, m_itemContainer, MainModel::unlockedSkins);
  // Goes the same way as a click, so the equipped skin gets its outline and tick without separate
  // setup code.
  ItemOnClick(MainModel::currentSkin);
}

void PanelSkinSelection::ItemOnClick(const std::string& skin) {
  PopupSkinComboSelection::skinOnClickEvent.Raise(skin);
}

void PanelWeaponSelection::Init() {
  m_items = BuildItems<WeaponSelectionItem>(world(), m_skinItem, m_itemContainer, MainModel::unlockedWeapons);
  ItemOnClick(MainModel::currentWeapon);
}

void PanelWeaponSelection::ItemOnClick(const std::string& weapon) {
  PopupSkinComboSelection::weaponOnClickEvent.Raise(weapon);
}

// ---- The items ----

void SkinSelectionItem::Init(const std::string& skin) {
  m_skin = skin;
  // Without a config the avatar keeps the template's picture, and the item still listens and can
  // be clicked.
  if (const GameConfigObject* config = ConfigLoader::Config()) {
    SetAvatar(m_skinAvatar, config->GetPlayerAvatar(skin));
  }
  Listen(PopupSkinComboSelection::skinOnClickEvent, &SkinSelectionItem::OnSkinClicked);
}

void SkinSelectionItem::OnSkinClicked(const std::string& skin) {
  // The tick follows the equipped skin and the outline the id in the event. Previewing another
  // skin therefore moves the outline and leaves the tick where it was.
  Show(m_tick, m_skin == MainModel::currentSkin);
  Show(m_outline, m_skin == skin);
}

void SkinSelectionItem::OnClick() {
  // The panel is looked up among the parents, so an item that does not sit below one ignores its
  // clicks.
  if (auto* panel = object().GetComponentInParent<PanelSkinSelection>()) panel->ItemOnClick(m_skin);
}

void WeaponSelectionItem::Init(const std::string& weaponSkinName) {
  m_weaponSkinName = weaponSkinName;
  const GameConfigObject* config = ConfigLoader::Config();
  // Points into the config rather than to a copy, and is null when there is no config.
  m_weaponConfig = config ? config->GetWeapon(std::string_view(weaponSkinName)) : nullptr;
  if (m_weaponConfig) SetAvatar(m_weaponAvatar, m_weaponConfig->avatar);
  Listen(PopupSkinComboSelection::weaponOnClickEvent, &WeaponSelectionItem::OnWeaponClicked);
}

void WeaponSelectionItem::OnWeaponClicked(const std::string& weapon) {
  Show(m_tick, m_weaponSkinName == MainModel::currentWeapon);
  Show(m_outline, m_weaponSkinName == weapon);
}

void WeaponSelectionItem::OnClick() {
  if (auto* panel = object().GetComponentInParent<PanelWeaponSelection>())
    panel->ItemOnClick(m_weaponSkinName);
}

// ---- The stats ----

void StatsTemplate::OnCreate() {
  // Subscribed from creation on, but both handlers ignore events until OnStart has read the
  // equipped pair. An earlier event would be computed with one of the two ids still empty.
  Listen(PopupSkinComboSelection::skinOnClickEvent, &StatsTemplate::OnSelectSkin);
  Listen(PopupSkinComboSelection::weaponOnClickEvent, &StatsTemplate::OnSelectWeapon);
}

void StatsTemplate::OnStart() {
  m_currentWeapon = MainModel::currentWeapon;
  m_currentSkin = MainModel::currentSkin;
  UpdateInfo(m_currentWeapon, m_currentSkin);
  m_firstInit = false;
}

void StatsTemplate::OnSelectSkin(const std::string& skin) {
  if (m_firstInit) return;
  m_currentSkin = skin;
  UpdateInfo(m_currentWeapon, m_currentSkin);
}

void StatsTemplate::OnSelectWeapon(const std::string& weapon) {
  if (m_firstInit) return;
  m_currentWeapon = weapon;
  UpdateInfo(m_currentWeapon, m_currentSkin);
}

std::string StatsTemplate::ArmorFraction(int hundredths) {
  int part = std::abs(hundredths) % 100;
  if (part == 0) return "";
  std::string digits = std::to_string(part);
  // Keeps the place of the digit: 705 leaves 5, padded to "05" and shown as ".05". For 750 the
  // "50" loses its zero and gives ".5". One removal is enough, since "00" has already returned.
  if (part < 10) digits = "0" + digits;
  if (digits.back() == '0') digits.pop_back();
  return "." + digits;
}

int StatsTemplate::ValueOf(UpgradeableStat stat, const std::string& weapon, const std::string& skin,
                           std::string* fraction) {
  const GameConfigObject* config = ConfigLoader::Config();
  const WeaponConfig* weaponRow = config ? config->GetWeapon(std::string_view(weapon)) : nullptr;
  const SkinConfig* skinRow = config ? config->GetSkin(skin) : nullptr;
  const Weapon* w = weaponRow && weaponRow->weapon ? weaponRow->weapon.get() : nullptr;
  // A missing weapon or skin adds nothing, so the value falls back to what the upgrades give
  // alone.
  const SkinStats s = skinRow ? skinRow->stats : SkinStats{};
  const int baseDamage = w ? w->baseDamage : 0;
  // Computed ahead of the switch because critical damage needs it too. Just the upgraded weapon
  // part is rounded up; the skin's whole number is added after. An upgraded 10.2 with a skin bonus
  // of 3 gives 11 + 3 = 14.
  const int damage = s.damage + static_cast<int>(std::ceil(UpgradeController::GetStatsValueByConfig(
                                    "Damage", static_cast<float>(baseDamage))));
  // Cleared for every stat, so a caller never keeps the fraction of an earlier armor value.
  if (fraction) fraction->clear();
  switch (stat) {
    case UpgradeableStat::Damage: return damage;
    case UpgradeableStat::MaxHP:
      // The upgrade applies to the base of 200 alone; the weapon and skin amounts are added flat.
      return (w ? w->baseHp : 0) +
             static_cast<int>(std::ceil(UpgradeController::GetStatsValueByConfig("Max HP", 200))) + s.hp;
    case UpgradeableStat::Armor: {
      const float armor = UpgradeController::GetStatsValueByConfig("Armor", 5) +
                          static_cast<float>(w ? w->baseArmor : 0) + static_cast<float>(s.armor);
      // Rounded to hundredths before the whole part is taken, so that 7.999 shows as 8, not 7.
      const int hundredths = static_cast<int>(std::lround(armor * 100.0f));
      // An armor of 7.25 becomes 725: the fraction is ".25" and the returned whole part 7.
      if (fraction) *fraction = ArmorFraction(hundredths);
      return hundredths / 100;
    }
    case UpgradeableStat::CriticalDamage: {
      const UpgradeConfig* upgrades =
          ConfigLoader::instance ? ConfigLoader::instance->upgradeConfig.get() : nullptr;
      const VerovStats* row = upgrades ? upgrades->GetStatsDataByType(stat) : nullptr;
      const std::string name = row ? row->statName : "Critical Damage";
      const float rate = UpgradeController::GetStatsValueByConfig(name, 175);
      // The rate is a percentage of the damage, and the result is cut down, not rounded: 175 with
      // damage 33 gives 5775, shown as 57.
      return static_cast<int>(rate * static_cast<float>(damage)) / 100;
    }
    default: return 0;
  }
}

void StatsTemplate::UpdateInfo(const std::string& weaponName, const std::string& skinName) {
  const UpgradeConfig* upgrades =
      ConfigLoader::instance ? ConfigLoader::instance->upgradeConfig.get() : nullptr;
  if (const VerovStats* row = upgrades ? upgrades->GetStatsDataByType(upgradeableStat) : nullptr) {
    ChangeIcon(row->icon);
  }
  // ValueOf fills m_armorTemp before OnUpdateValue runs, so the count already shows the new
  // fraction: from 5 to 7.25 it passes 5.25 and 6.25.
  OnUpdateValue(ValueOf(upgradeableStat, weaponName, skinName, &m_armorTemp));
}

void StatsTemplate::OnUpdateValue(int value) {
  // Two running counts would both write m_currentValue. The stopped one leaves the number it had
  // reached, and the next count starts from there.
  if (m_tween) m_tween->Kill();
  if (value == m_currentValue) {
    // Still written, because the armor fraction can change while the whole part stays, as from
    // 7.25 to 7.5, and because a first value of 0 equals the initial m_currentValue.
    WriteValue(value);
    return;
  }
  m_tween = Tweens().Int([this] { return m_currentValue; },
                         [this](int v) {
                           m_currentValue = v;
                           WriteValue(v);
                         },
                         value, kCountSeconds);
}

void StatsTemplate::WriteValue(int value) {
  std::string shown = GameUtils::CoinToString(value);
  // The fraction is text added after the formatted whole number, since the count itself runs on
  // integers.
  if (upgradeableStat == UpgradeableStat::Armor) shown += m_armorTemp;
  ChangeText(std::move(shown));
}

void StatsTemplate::ChangeIcon(engine::Asset<engine::Sprite> sprite) {
  if (icon) icon->SetSprite(sprite);
}

void StatsTemplate::ChangeText(std::string value) {
  if (text) text->SetText(std::move(value));
}

}  // namespace game

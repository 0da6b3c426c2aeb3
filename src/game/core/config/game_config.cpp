/*
 * Answers lookups by scanning the configuration lists from the start, so of duplicate rows the
 * first wins. The pointers handed out point into those lists: replacing or resizing a list leaves
 * earlier answers dangling. A miss gives null in the strict lookups, while the lenient ones fall
 * back to the first row or index 0.
 */
#include "game/core/config/game_config.h"

namespace game {

bool SpriteNamed(const engine::Asset<engine::Sprite>& sprite, std::string_view name) {
  if (!sprite) return false;
  std::string_view full = sprite.name();
  const size_t slash = full.rfind('/');
  // The last slash counts, so nested folders are dropped too; a name without a slash is compared
  // whole.
  return (slash == std::string_view::npos ? full : full.substr(slash + 1)) == name;
}

const SkinConfig* GameConfigObject::GetSkin(std::string_view skin) const {
  for (const SkinConfig& row : m_skins) {
    if (row.skin == skin) return &row;
  }
  return nullptr;
}

engine::Asset<engine::Sprite> GameConfigObject::GetPlayerAvatar(std::string_view skin) const {
  const std::string name = "avatar-" + std::string(skin);
  for (const auto& sprite : m_playerAvatars) {
    if (SpriteNamed(sprite, name)) return sprite;
  }
  return nullptr;
}

const WeaponConfig* GameConfigObject::GetWeapon(std::string_view weaponId) const {
  for (const WeaponConfig& row : m_weapons) {
    if (row.weaponSkinName == weaponId) return &row;
  }
  return nullptr;
}

const WeaponConfig* GameConfigObject::GetWeapon(WeaponName name) const {
  // The strict scan comes first, so the first row stands in only when no row has the name.
  if (const WeaponConfig* row = GetWeaponByType(name)) return row;
  return m_weapons.empty() ? nullptr : &m_weapons.front();
}

const WeaponConfig* GameConfigObject::GetWeaponByType(WeaponName name) const {
  for (const WeaponConfig& row : m_weapons) {
    if (row.weaponName == name) return &row;
  }
  return nullptr;
}

const WeaponConfig* GameConfigObject::GetWeaponBySkinName(std::string_view skin) const {
  for (const WeaponConfig& row : m_weapons) {
    // A row without a weapon component is passed over before its skin is read.
    if (row.weapon && row.weapon->skin == skin) return &row;
  }
  return m_weapons.empty() ? nullptr : &m_weapons.front();
}

Weapon* GameConfigObject::GetWeaponByIndex(int index) const {
  if (m_weapons.empty()) return nullptr;
  // With 3 rows, -1 and 3 both become 0; the empty check above guarantees that row 0 exists.
  if (index < 0 || index >= static_cast<int>(m_weapons.size())) index = 0;
  return m_weapons[static_cast<size_t>(index)].weapon.get();
}

int GameConfigObject::GetWeaponIndex(WeaponName name) const {
  for (size_t i = 0; i < m_weapons.size(); ++i) {
    if (m_weapons[i].weaponName == name) return static_cast<int>(i);
  }
  // The first row's own index is 0 as well, so a caller cannot tell a miss from a hit there.
  return 0;
}

engine::Object* GameConfigObject::GetBackground(Season season) const {
  for (const BackgroundSource& row : m_backgrounds) {
    if (row.season == season) return row.background.get();
  }
  return nullptr;
}

}  // namespace game

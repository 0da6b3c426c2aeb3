#pragma once
// The main configuration: the worlds with their levels and music, the boss levels, avatars, gameplay
// backgrounds by season, the hero's skins and the weapons. A template under content/templates/config/; its
// values are data, read-only in play.

#include <string>
#include <string_view>
#include <vector>

#include "engine/render/sprite.h"
#include "engine/scene/object.h"
#include "engine/scene/reflect.h"
#include "game/core/state/kinds.h"
#include "game/player/weapons/weapon.h"

namespace game {

/// Sound clips are named: the sound service plays them by name. "" is no clip.
using ClipName = std::string;

/// Sprites are named by their file name without its folder ("avatars/avatar-5" is "avatar-5").
bool SpriteNamed(const engine::Asset<engine::Sprite>& sprite, std::string_view name);

struct LevelConfig {
  std::string levelName;
  /// The level template's path; "boss", "bonus" or "skin" in it, in any case, marks such a level.
  std::string levelPath;
  FIELDS(levelName, levelPath)
};

struct MusicByWorld {
  ClipName ingameMusic;
  ClipName homeMusic;
  ClipName bossFightMusic;
  FIELDS(ingameMusic, homeMusic, bossFightMusic)
};

struct WorldLevelConfig {
  std::string worldName;
  engine::Asset<engine::Sprite> background;  ///< The world's picture on the home screen.
  engine::Asset<engine::Sprite> backgroundLose;
  MusicByWorld musics;
  std::vector<LevelConfig> levels;
  FIELDS(worldName, background, backgroundLose, musics, levels)
};

struct BackgroundSource {
  Season season = Season::Spring;
  engine::Ref<engine::Object> background;  ///< The gameplay background's template.
  FIELDS(season, background)
};

/// What a skin adds to the hero's hit points, armor and damage.
struct SkinStats {
  int hp = 0;
  int armor = 0;
  int damage = 0;
  FIELDS(hp, armor, damage)
};

struct SkinConfig {
  std::string skin;  ///< The skin id, as "5".
  std::vector<ClipName> fightVoices;
  SkinStats stats;
  FIELDS(skin, fightVoices, stats)
};

struct WeaponConfig {
  WeaponName weaponName = WeaponName::Sword;
  engine::Ref<Weapon> weapon;  ///< The weapon component of the weapon's template.
  std::string weaponSkinName;  ///< The weapon id, as "w7".
  engine::Asset<engine::Sprite> avatar;
  FIELDS(weaponName, weapon, weaponSkinName, avatar)
};

struct BossConfig {
  std::string bossName;
  std::string levelPath;
  ClipName defaultMusic;
  ClipName bossMusic;
  FIELDS(bossName, levelPath, defaultMusic, bossMusic)
};

class GameConfigObject : public engine::Component {
 public:
  std::vector<WorldLevelConfig> worlds;                        ///< In play order.
  std::vector<engine::Asset<engine::Sprite>> m_playerAvatars;  ///< Named "avatar-" + skin id.
  std::vector<engine::Asset<engine::Sprite>> bossAvatars;      ///< Named like their boss.
  std::vector<BackgroundSource> m_backgrounds;
  std::vector<SkinConfig> m_skins;
  std::vector<WeaponConfig> m_weapons;                    ///< In the order the selection screens show them.
  std::vector<BossConfig> bossLevels;                     ///< The levels of `Boss` mode, by `GameInfo.level`.
  std::vector<engine::Ref<engine::Object>> m_damageText;  ///< Damage-number templates.
  FIELDS(worlds, m_playerAvatars, bossAvatars, m_backgrounds, m_skins, m_weapons, bossLevels, m_damageText)

  // Each scans from the start and answers the first match.
  const SkinConfig* GetSkin(std::string_view skin) const;
  engine::Asset<engine::Sprite> GetPlayerAvatar(std::string_view skin) const;
  /// By weapon id; null when none has it.
  const WeaponConfig* GetWeapon(std::string_view weaponId) const;
  /// By name; the first row when none has it (null only for an empty list).
  const WeaponConfig* GetWeapon(WeaponName name) const;
  /// By name; null when none has it.
  const WeaponConfig* GetWeaponByType(WeaponName name) const;
  /// By the weapon component's skin; the first row when none has it (null only for an empty list).
  const WeaponConfig* GetWeaponBySkinName(std::string_view skin) const;
  /// The weapon component of the row at the index; the first row's outside the list.
  Weapon* GetWeaponByIndex(int index) const;
  /// The position of the first row with the name; 0 when none has it.
  int GetWeaponIndex(WeaponName name) const;
  engine::Object* GetBackground(Season season) const;
  void UpdateBossAvatars(std::vector<engine::Asset<engine::Sprite>> avatars) {
    bossAvatars = std::move(avatars);
  }
  void UpdatePlayerAvatars(std::vector<engine::Asset<engine::Sprite>> avatars) {
    m_playerAvatars = std::move(avatars);
  }
};

}  // namespace game

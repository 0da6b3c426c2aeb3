#pragma once
// The game's fixed values, by the class that names them.

#include <array>
#include <cstdint>
#include <string_view>

namespace game {

/// Fixed values used where they apply.
struct GameConstant {
  static constexpr std::string_view MESSAGE_NO_ADS = "No Video ads are available at the moment";
  static constexpr std::string_view DEFAULT_SKIN = "5";
  static constexpr std::string_view DEFAULT_WEAPON = "w7";
  /// A `WeaponName` member name, not a weapon id.
  static constexpr std::string_view DEFAULT_EQUIPED_WEAPON = "VerovScythe";
  static constexpr int BONUS_HEART_ADS = 1;
  static constexpr int BONUS_COIN_ADS = 1000;
  static constexpr int WEAPPON_STRAIN_READY_ANIMATION_TRACK_INDEX = 1;
  /// The clip that every button handler plays first.
  static constexpr std::string_view AUDIO_CLICK = "click";
  /// A key of sixteen bytes kept with the fixed values; bundles are deciphered with a key made at run time.
  static constexpr std::array<uint8_t, 16> ENCRYPT_KEY = {0x56, 0x65, 0x72, 0x6f, 0x76, 0x2d, 0x64, 0x75,
                                                          0x73, 0x6b, 0x2d, 0x68, 0x6f, 0x6c, 0x6c, 0x77};
  // The game's pages.
  static constexpr std::string_view LINK_PRIVACY_POLICY = "https://verov.example/privacy";
  static constexpr std::string_view LINK_TERMS = "https://verov.example/terms";
  static constexpr std::string_view LINK_COMMUNITY = "https://verov.example/community";
};

/// Numbers of a level run.
struct MapConstant {
  /// A picked coin counts this many coins when credited.
  static constexpr int COIN_RATIO = 5;
  static constexpr float MONSTER_MOVE_RATIO_HIT = 0.0f;
  /// Seconds of game time after an accepted change of the three-heart health during which further changes are
  /// ignored.
  static constexpr float IMMORTAL_TIME = 0.5f;
  static constexpr float IMMORTAL_TIME_RED_BLUE = 1.0f;
  /// Seconds of the revive popup's countdown.
  static constexpr int TIME_RIVIVE = 10;
  /// The cap of the three-heart health.
  static constexpr int MAX_HEALTH = 3;
  static constexpr int MAX_TIME_PLAY = 300;
};

/// The hero's base numbers before upgrades, weapon and skin.
struct STGameConstant {
  /// Seconds of immunity after an accepted hit.
  static constexpr float IMMUNITY_TIME = 1.5f;
  static constexpr int PLAYER_MAX_HEALTH = 200;
  /// Percent.
  static constexpr int PLAYER_CRITICAL_RATE = 5;
  /// Percent of the damage.
  static constexpr int PLAYER_CRITICAL_DAMAGE = 175;
  static constexpr int PLAYER_ARMOR = 5;
};

/// Object tags that the game compares.
struct GameTag {
  static constexpr std::string_view PLAYER = "Player";
  static constexpr std::string_view MONSTER = "monster";
  static constexpr std::string_view COIN = "coin";
  static constexpr std::string_view STAR = "star";
  static constexpr std::string_view GROUND = "ground";
  static constexpr std::string_view OBJECT_BOX = "object-box";
  static constexpr std::string_view WALL = "wall";
  static constexpr std::string_view MONSTER_MOVE_GROUND = "monster-move-ground";
  static constexpr std::string_view MAGNET = "magnet";
  static constexpr std::string_view CLOUD = "cloud";
  static constexpr std::string_view ELEVATOR = "elevator";
  static constexpr std::string_view WEAPON = "weapon";
  static constexpr std::string_view ONE_WAY = "one-way";
  static constexpr std::string_view FLAX = "flax";
  /// What a camera shot of a level follows.
  static constexpr std::string_view CAMERA_FOLLOW = "camera-follow";
};

}  // namespace game

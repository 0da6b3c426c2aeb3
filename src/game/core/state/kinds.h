#pragma once
// The kinds that the whole game shares. Content names their values (ENUM_NAMES), and saved texts use the
// member names where a Part says so ("equiqed-weapons", "mode-played", booster amounts), so names and
// numbers here are fixed.

#include "engine/scene/reflect.h"

namespace game {

/// The background themes of the worlds.
enum class Season {
  Spring = 0,
  Summer = 1,
  Autumn = 2,
  Winter = 3,
  Dusk = 4,
  Night = 5,
  Forest = 6,
  Jungle = 7,
  Desert = 8,
  Canyon = 9,
  Swamp = 10,
  Cave = 11,
  Volcano = 12,
  Glacier = 13,
  Ocean = 14,
  Sky = 15,
  Graveyard = 16,
  Castle = 17,
  Ruins = 18,
  Crystal = 19,
  Underworld = 20,
  Abyss = 21,
  Void = 22,
  GenesisNexus = 23,
};

enum class Weather { None = 0, Rain = 1, Sunny = 2, Storm = 3 };

/// The two screens under the persistent game scene.
enum class SceneType { Home = 0, Game = 1 };

/// `Normal` plays the world levels; `Boss` replays boss fights from the collection.
enum class PlayMode { Normal = 0, Boss = 1 };

/// Why a level run ends; the game screen acts on it.
enum class QuitGameReason { Back = 0, Fail = 1, Win = 2, Restart = 3, Skip = 4 };

/// Boosters whose saved amount is keyed by the member name.
enum class BoosterType { Magnet = 0, TrailIce = 1 };

/// The dialogs that the popup manager shows. Numbers 3 and 4 name no dialog.
enum class PopupType {
  Skin = 0,
  DailyReward = 1,
  LuckySpin = 2,
  Reserved3 = 3,
  Reserved4 = 4,
  UnlockSkin = 5,
  Treasure = 6,
  WatchAds = 7,
  LeaderBoard = 8,
  Chest = 9,
  Shop = 10,
  BoostItems = 11,
  Pause = 12,
  Revive = 13,
  ReviveRedBlue = 14,
  ReviveStick = 15,
  Update = 16,
  BoosterStore = 17,
  UniqueSkinStore = 18,
  InfoUser = 19,
  LuckyChest = 20,
  ModeSelection = 21,
  HeartStore = 22,
  ShopIngame = 23,
  BossCollection = 24,
  SkinSelection = 25,
  UpgradeStats = 26,
  WatchAdsStars = 27,
};

/// The hero's weapons. Weapon n has the id and skin "w" + (n + 1).
enum class WeaponName {
  Sword = 0,
  WindySword = 1,
  BattleAxe = 2,
  Bow = 3,
  DanteSword = 4,
  KratosAxe = 5,
  VerovScythe = 6,
  VerovComboSword = 7,
  VerovWindySword = 8,
  VerovBattleAxe = 9,
  VerovBow = 10,
  VerovHammer = 11,
};

/// The six stats that the upgrade screen raises.
enum class UpgradeableStat {
  Damage = 0,
  MaxHP = 1,
  Armor = 2,
  CoinBonus = 3,
  CriticalRate = 4,
  CriticalDamage = 5
};

/// What the hero is busy with, besides moving.
enum class STPlayerState { Other = 0, Hurt = 1, Fight = 2, Dash = 3, Lock = 4 };

/// A horizontal direction of input and movement.
enum class MoveDirection { None = 0, Right = 1, Left = -1 };

/// The tabs of the shop popup.
enum class ShopTabTypes { SalesOff = 1, Skin = 2, Deal = 3 };

/// The hints on the touch controls.
enum class InputTutorialType { Hold = 0, Click = 1 };
enum class InputTutorialTarget { Fight = 0, Jump = 1, Left = 2, Right = 3, Dash = 4 };

}  // namespace game

ENUM_NAMES(game::Season, Spring, Summer, Autumn, Winter, Dusk, Night, Forest, Jungle, Desert, Canyon, Swamp,
           Cave, Volcano, Glacier, Ocean, Sky, Graveyard, Castle, Ruins, Crystal, Underworld, Abyss, Void,
           GenesisNexus);
ENUM_NAMES(game::Weather, None, Rain, Sunny, Storm);
ENUM_NAMES(game::SceneType, Home, Game);
ENUM_NAMES(game::PlayMode, Normal, Boss);
ENUM_NAMES(game::QuitGameReason, Back, Fail, Win, Restart, Skip);
ENUM_NAMES(game::BoosterType, Magnet, TrailIce);
ENUM_NAMES(game::PopupType, Skin, DailyReward, LuckySpin, Reserved3, Reserved4, UnlockSkin, Treasure,
           WatchAds, LeaderBoard, Chest, Shop, BoostItems, Pause, Revive, ReviveRedBlue, ReviveStick, Update,
           BoosterStore, UniqueSkinStore, InfoUser, LuckyChest, ModeSelection, HeartStore, ShopIngame,
           BossCollection, SkinSelection, UpgradeStats, WatchAdsStars);
ENUM_NAMES(game::WeaponName, Sword, WindySword, BattleAxe, Bow, DanteSword, KratosAxe, VerovScythe,
           VerovComboSword, VerovWindySword, VerovBattleAxe, VerovBow, VerovHammer);
ENUM_NAMES(game::UpgradeableStat, Damage, MaxHP, Armor, CoinBonus, CriticalRate, CriticalDamage);
ENUM_NAMES(game::STPlayerState, Other, Hurt, Fight, Dash, Lock);
ENUM_NAMES(game::MoveDirection, None, Right, Left);
ENUM_NAMES(game::ShopTabTypes, SalesOff, Skin, Deal);
ENUM_NAMES(game::InputTutorialType, Hold, Click);
ENUM_NAMES(game::InputTutorialTarget, Fight, Jump, Left, Right, Dash);

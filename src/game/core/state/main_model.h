#pragma once
// The game state of the whole application run: the currencies, the owned and equipped skins and weapons, the
// combo on offer, the boss collection with its free plays, a few screen flags, and the current run with its
// outcome. Everything is class-wide.
//
// It owns the save block: the sixteen keys of the player's progress besides the catalogue's own. One
// operation reads the whole block and one writes it; every saving operation ends by writing the whole block
// and flushing the store once. A damaged saved text is logged and reads as its key's default, so that one bad
// value never stops a boot.

#include <glm/glm.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/core/state/kinds.h"
#include "game/core/state/run_records.h"
#include "game/core/util/ordered_map.h"

namespace game {

class MainModel {
 public:
  MainModel() = delete;

  // Not saved: these start over at every application start. Initial values are those of Reset.

  static bool paused;                 ///< The pause panel is open.
  static bool readyToCheckInternet;   ///< No scene transition runs: the no-internet overlay may act.
  static SceneType currentSceneType;  ///< The screen shown now (Game at start).
  static bool isTablet;               ///< The screen's width over its height, in whole numbers, is below 2.
  static bool configLoaded;           ///< The save block has been read.
  static bool hasBonusLevelCoin;      ///< Never set: level coins count the plain factor 5.
  static std::string trySkin;         ///< Worn on trial for the current level; "" for none.
  static std::string tryWeapon;       ///< Weapon id on trial for the current level; "" for none.
  static bool hasNewSkin;             ///< A skin came since the bag was last opened.
  static bool hasNewWeapon;           ///< The same for weapons.
  static glm::vec3 npcSellerPos;      ///< Where the in-level seller last opened its shop.
  static std::optional<GameInfo> gameInfo;        ///< The current run.
  static std::optional<LevelResult> levelResult;  ///< The outcome of the current or last run.
  static bool inCutscene;                         ///< A level cutscene runs.
  static bool skinComboJustShowed;                ///< The combo offer has just been shown.

  // The save block.

  static std::string currentSkin;                 ///< "current-skin"
  static std::string currentWeapon;               ///< "current-weapon": an id, as "w7"
  static std::string availableSkinToUnlock;       ///< "available-skin-to-collect"; "" for none
  static std::string availableWeaponToUnlock;     ///< "available-weapon-to-collect"; "" for none
  static int totalCoin;                           ///< "user-coin"
  static int totalHeart;                          ///< "user-heart": lives
  static int totalStar;                           ///< "user-star"
  static TextIntMap countAdsItemShop;             ///< "count-ads-item-shop": videos left today per sale item
  static int availableComboAdsWatched;            ///< "available-combo-ads-watched"
  static bool buttonKeepSkinIntroduced;           ///< "introduced-button-keep-combo"
  static std::vector<std::string> unlockedSkins;  ///< "unlock-skins", in the order acquired
  static std::vector<std::string> unlockedWeapons;  ///< "unlock-weapons"
  static std::vector<std::string> equipedWeapons;   ///< "equiqed-weapons": `WeaponName` names, not ids
  static std::vector<std::string> bossCollection;   ///< "boss-collection", in the order first defeated
  static std::string newBossUnlock;                 ///< "new-boss-unlock": the boss whose notice is unseen
  static TextIntMap countNumberOfFreeBossPlay;      ///< "count_number_of_free_boss_play": free plays left

  /// The trial skin when one is worn, else the equipped one.
  static const std::string& CurrentSkin() { return trySkin.empty() ? currentSkin : trySkin; }
  static const std::string& CurrentWeapon() { return tryWeapon.empty() ? currentWeapon : tryWeapon; }

  /// Reads the save block and writes it back at once, so that a first start stores its defaults.
  static void LoadConfig(std::string_view ignored = "");
  static void LoadUserInfo();
  static void SaveAllInfo();

  /// A new run record and a new result: the trial skin and weapon end with the level they were granted for.
  static void InitGameInfo(int level, int world, PlayMode mode);

  // Saving operations. Balances are not checked: callers test them before spending.
  static void UpdateTotalCoin(int delta);
  static void UpdateHeart(int delta);
  static void UpdateTotalStar(int delta);
  static void BuySkin(std::string_view skin);      ///< Saves only when the skin is new.
  static void BuyWeapon(std::string_view weapon);  ///< Saves only when the weapon is new.
  static void SetCurrentSkin(std::string_view skin);
  static void SetCurrentWeapon(std::string_view weapon);
  static void SaveEquipWeapons(WeaponName weapon);  ///< Saves only when the name is new.
  static void SetAvailableSkinToCollect(std::string_view skin);
  static void SetAvailableWeaponToCollect(std::string_view weapon);
  static void SetAdsWatchedToCollectCombo(int count);
  static void IntroduceButtonKeepSkin();
  static void UpdateBossCollection(std::string_view boss);  ///< Saves only when the boss is new.
  static void ClearNotiBossUnlock(std::string_view boss);   ///< Saves only when the notice was this boss's.

  // In memory only: they reach the store with the next save of the block.
  static void ResetAdsWatchedToCollectCombo();
  static void SetNumberOfFreeBossPlay(std::string_view boss, int count);
  static void AddItemShopCount(std::string_view item, int count);  ///< Replaces the count.
  static void ResetSavePoint();                                    ///< The three-heart health back to 3.

  /// Deletes the combo countdown keys and flushes.
  static void ResetKeepSkinCountdown();
  /// Today's local date under "last-login-time", flushed.
  static void SaveLoginTime();
  /// Whether today (year or day of the year) differs from the saved login date. With none saved it saves
  /// today and answers false; with an unreadable one it deletes it and answers false.
  static bool IsFirstLoginOfDate();

  static bool CheckForcePlayTutorial();
  /// Interstitials are allowed above the remote level threshold.
  static bool CanShowInterstitial();

  static void Reset();
};

}  // namespace game

#pragma once
// A skin store's rows by way of getting each skin: coins, a rescue level, a treasure level, or uniquely.

#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/reflect.h"

namespace game {

struct CoinSkinConfig {
  int price = 0;
  std::string skin;
  FIELDS(price, skin)
};

struct RescueSkinConfig {
  std::string skin;
  int level = 0;
  FIELDS(skin, level)
};

struct TreasureSkin {
  std::string skin;
  int level = 0;
  FIELDS(skin, level)
};

struct UniqueSkinDefine {
  std::string skin;
  FIELDS(skin)
};

struct StoreConfig {
  std::vector<CoinSkinConfig> coin_skins;
  std::vector<RescueSkinConfig> rescue_skins;
  std::vector<TreasureSkin> treasure_skins;
  std::vector<UniqueSkinDefine> unique_skins;
  FIELDS(coin_skins, rescue_skins, treasure_skins, unique_skins)

  /// The first row for the skin id, or null.
  const CoinSkinConfig* GetCoinSkin(std::string_view skin) const;
  const RescueSkinConfig* GetRescueSkin(std::string_view skin) const;
};

}  // namespace game

/*
 * Finds a store row by skin id with a linear search shared by the coin and rescue lists.
 */
#include "game/core/config/store_config.h"

namespace game {

namespace {
template <class Row>
const Row* FirstWithSkin(const std::vector<Row>& rows, std::string_view skin) {
  for (const Row& row : rows) {
    // Points into the caller's vector, so it dangles once that vector reallocates or is destroyed.
    if (row.skin == skin) return &row;
  }
  return nullptr;
}
}  // namespace

const CoinSkinConfig* StoreConfig::GetCoinSkin(std::string_view skin) const {
  return FirstWithSkin(coin_skins, skin);
}

const RescueSkinConfig* StoreConfig::GetRescueSkin(std::string_view skin) const {
  return FirstWithSkin(rescue_skins, skin);
}

}  // namespace game

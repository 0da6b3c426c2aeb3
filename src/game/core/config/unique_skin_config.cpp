/*
 * Looks up a skin's row by id and tests its skill list for a booster.
 */
#include "game/core/config/unique_skin_config.h"

#include <algorithm>

namespace game {

const UniqueSkin* UniqueSkinConfig::GetUniqueSkin(std::string_view skin) const {
  for (const UniqueSkin& row : configs) {
    // The pointer stays valid only while `configs` is left unchanged.
    if (row.skinID == skin) return &row;
  }
  return nullptr;
}

bool UniqueSkinConfig::SkinContainSkill(std::string_view skin, BoosterType booster) const {
  const UniqueSkin* row = GetUniqueSkin(skin);
  return row && std::find(row->skill.begin(), row->skill.end(), booster) != row->skill.end();
}

}  // namespace game

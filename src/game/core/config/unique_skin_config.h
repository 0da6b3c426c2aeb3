#pragma once
// Skins with skills of their own, and how each skill is shown.

#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/object.h"
#include "engine/scene/reflect.h"
#include "game/core/state/kinds.h"

namespace game {

struct UniqueSkin {
  std::string skinID;
  std::vector<BoosterType> skill;
  int condition = 5;
  bool isSpecial = false;
  FIELDS(skinID, skill, condition, isSpecial)
};

struct SkillDisplay {
  BoosterType boosterType = BoosterType::Magnet;
  engine::Ref<engine::Object> topRightIcon;
  engine::Ref<engine::Object> underBallIcon;
  engine::Ref<engine::Object> overBallIcon;
  engine::Ref<engine::Object> effect;
  FIELDS(boosterType, topRightIcon, underBallIcon, overBallIcon, effect)
};

class UniqueSkinConfig : public engine::Component {
 public:
  std::vector<UniqueSkin> configs;
  std::vector<SkillDisplay> skillDisplays;
  FIELDS(configs, skillDisplays)

  bool IsUniqueSkin(std::string_view skin) const { return GetUniqueSkin(skin) != nullptr; }
  /// The first row of the skin, or null.
  const UniqueSkin* GetUniqueSkin(std::string_view skin) const;
  /// The skin's skills hold the booster; false for a skin that is not listed.
  bool SkinContainSkill(std::string_view skin, BoosterType booster) const;
};

}  // namespace game

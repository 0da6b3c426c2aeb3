#pragma once
// The base of the hero's weapons: a component on each weapon's template, listed by the main configuration.

#include <string>

#include "engine/scene/object.h"
#include "engine/scene/reflect.h"

namespace game {

class Weapon : public engine::Component {
 public:
  /// The weapon skin id ("w7"): the hero skeleton's weapon slot, and the key the configuration finds it by.
  std::string skin;
  /// What the weapon adds to the hero's maximum hit points and armor.
  int baseHp = 0;
  int baseArmor = 0;
  FIELDS(skin, baseHp, baseArmor)
};

}  // namespace game

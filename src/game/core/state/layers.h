#pragma once
// The game's named layers, which templates name with `layer:` and filters and masks by name. Defined once at
// start-up, before any template is read. Triggers that bullets must not end on (ranges, pickups, zones, the
// magnet and the weapon) keep to layers of their own.

#include <string>
#include <vector>

namespace game {

inline const std::vector<std::string>& GameLayers() {
  static const std::vector<std::string> names{"ground", "player", "weapon", "magnet",   "monster", "pickup",
                                              "bullet", "hazard", "zone",   "platform", "wall"};
  return names;
}

/// Defines the layers for every world, then their collisions.
void DefineGameLayers();
/// Which layers do not collide: monsters' bodies and the hero pass through each other, since a monster hurts
/// through the dealers on its parts (layer "hazard") and a charge must not stall against the hero.
void SetGameLayerCollisions();

}  // namespace game

#pragma once
// The flying chase that flyers share: they head for a point one unit above the hero at a speed of their own
// on each axis, and turn only once they are more than a unit to one side of him, so that they do not
// flicker while over his head. Hovering flyers pick their points on an arc above him.

#include <glm/glm.hpp>

namespace game {

/// How far above the hero's feet a flyer aims.
constexpr float kChaseAimHeight = 1;
/// How far to one side of the hero a flyer must be before it turns.
constexpr float kChaseTurnDistance = 1;

/// The velocity from `from` toward the aim above `hero`: the unit direction times `speed` per axis (zero
/// when already there).
glm::vec2 ChaseVelocity(glm::vec2 from, glm::vec2 hero, glm::vec2 speed);
/// How many random directions a flyer tries for a point of its arc before it settles for straight above.
constexpr int kArcDraws = 100;

/// A point relative to the hero on the circle of `radius` around him, at least `lowest` above him: random
/// directions are drawn until one qualifies, at most kArcDraws, then the top of the circle.
glm::vec2 ArcOffset(float radius, float lowest);
/// The facing after a chase step: +1 right, -1 left, or `current` while within a unit of the hero's x.
int ChaseFacing(int current, float selfX, float heroX);

}  // namespace game

#pragma once
// Items thrown out by a dropper: each row copies a template that carries a Dropable, a little above the
// place, and pushes it when it has a body. The rewarded pickups throw their big rolling ball so.

#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "engine/scene/object.h"
#include "engine/scene/reflect.h"

namespace game {

/// What a thrown item carries: the keys and the collector that its dropper gave it.
class Dropable : public engine::Component {
 public:
  std::string keyTrigger;
  std::string secondKeyTrigger;
  bool hasAds = true;
  engine::Ref<engine::Object> collector;
  FIELDS(keyTrigger, secondKeyTrigger, hasAds, collector)

  void SetKey(std::string key, std::string secondKey);
};

struct ItemToDrop {
  engine::Ref<engine::Object> itemPrefab;  ///< Carries a Dropable.
  int amount = 1;                          ///< Not read: every row throws one copy.
  float xForce = 0;                        ///< The push's x is drawn from -xForce to xForce.
  float yForce = 0;                        ///< The push's y is drawn from yForce - 100 to yForce.
  std::string keyTrigger;
  std::string secondKeyTrigger;
  bool hasAds = true;
  FIELDS(itemPrefab, amount, xForce, yForce, keyTrigger, secondKeyTrigger, hasAds)
};

class ItemDropper : public engine::Component {
 public:
  /// Height above the start position where the copies appear.
  static constexpr float kDropHeight = 1;
  /// Width of the range of each row's upward push, below its `yForce`.
  static constexpr float kYForceRange = 100;

  std::vector<ItemToDrop> itemList;
  FIELDS(itemList)

  /// Throws every row once, under the dropper's parent; the copies' collector is `collector` when given.
  void Drop(glm::vec3 startPos, engine::Ref<engine::Object> collector = nullptr);
};

}  // namespace game

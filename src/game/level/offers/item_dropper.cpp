/*
 * Copies each row's template into the world above the given place, hands the copy its keys, ads
 * flag and collector, then throws it if it has a body. Rows without a template are skipped, and a
 * copy without a Dropable is logged but still thrown.
 */
#include "game/level/offers/item_dropper.h"

#include "engine/base/log.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/time.h"
#include "engine/scene/world.h"

namespace game {

void Dropable::SetKey(std::string key, std::string secondKey) {
  keyTrigger = std::move(key);
  secondKeyTrigger = std::move(secondKey);
}

void ItemDropper::Drop(glm::vec3 startPos, engine::Ref<engine::Object> collector) {
  engine::Transform* parent = transform().parent();
  const glm::vec3 at = startPos + glm::vec3(0, kDropHeight, 0);
  for (const ItemToDrop& row : itemList) {
    if (!row.itemPrefab) continue;
    engine::Object& copy = world().Instantiate(*row.itemPrefab, at, parent);
    copy.transform().SetLocalRotation(0);
    if (auto* dropable = copy.GetComponent<Dropable>()) {
      dropable->SetKey(row.keyTrigger, row.secondKeyTrigger);
      dropable->hasAds = row.hasAds;
      // Without a collector argument the copy keeps what its template holds.
      if (collector) dropable->collector = collector;
    } else {
      engine::LogError("{}: the dropped {} carries no Dropable", Describe(), row.itemPrefab->name());
    }
    if (auto* body = copy.GetComponent<engine::Rigidbody>()) {
      // With xForce 50 and yForce 300, x falls between -50 and 50 and y between 200 and 300.
      body->AddForce({engine::Random::Range(-row.xForce, row.xForce),
                      engine::Random::Range(row.yForce - kYForceRange, row.yForce)});
    }
  }
}

}  // namespace game

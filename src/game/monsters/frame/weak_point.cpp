#include "game/monsters/frame/weak_point.h"

#include "game/level/triggers/destructible.h"

namespace game {

void MonsterWeakPoint::OnHit() {
  auto* body = object().GetComponentInParent<ObjectBase>();
  if (!body || body->isDead()) return;
  if (engine::Object* parent = object().parent()) parent->SendMessage("OnKilled", {}, false);
}

}  // namespace game

/*
 * Settles a strike with two lookups: the nearest body upward decides whether it counts, and the
 * direct parent receives the message.
 */
#include "game/monsters/frame/weak_point.h"

#include "game/level/triggers/destructible.h"

namespace game {

void MonsterWeakPoint::OnHit() {
  const ObjectBase* body = object().GetComponentInParent<ObjectBase>();
  if (!body || body->isDead()) return;
  if (engine::Object* monster = object().parent()) monster->SendMessage("OnKilled");
}

}  // namespace game

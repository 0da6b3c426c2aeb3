/*
 * Turns physics contacts into calls of methods by name. A Relay overload drops contacts whose
 * layer fails the mask, then passes the rest to Send for each handler in list order; Send picks
 * the argument's form and SendAny makes the call.
 */
#include "game/core/util/trigger2d_helper.h"

#include <any>

#include "engine/physics/rigidbody.h"

namespace game {

namespace {

void SendAny(const TriggerHandler& handler, const std::any& argument) {
  // A handler without a method name is skipped before its gameObject is touched.
  if (handler.method.empty()) return;
  handler.gameObject->SendMessage(handler.method, argument, /*required=*/true);
}

}  // namespace

void Trigger2DHelper::Send(const TriggerHandler& handler, engine::Ref<engine::Collider> other) {
  if (handler.sender.unset()) {
    SendAny(handler, std::any(other));
  } else {
    // A trigger contact has no solid record, so `collision` stays default-built here.
    SendAny(handler, std::any(CollisionData{handler.sender, other, {}}));
  }
}

void Trigger2DHelper::Send(const TriggerHandler& handler, const engine::Collision& collision) {
  if (handler.sender.unset()) {
    SendAny(handler, std::any(collision));
  } else {
    SendAny(handler, std::any(CollisionData{handler.sender, collision.otherCollider, collision}));
  }
}

bool Trigger2DHelper::Passes(const engine::Object& other) const {
  return m_layerMask.empty() || m_layerMask.Contains(other.layer());
}

void Trigger2DHelper::Relay(const std::vector<TriggerHandler>& handlers, engine::Collider& other) {
  if (handlers.empty() || !Passes(other.object())) return;
  for (const TriggerHandler& handler : handlers) Send(handler, engine::Ref<engine::Collider>(&other));
}

void Trigger2DHelper::Relay(const std::vector<TriggerHandler>& handlers, const engine::Collision& collision) {
  if (handlers.empty() || !collision.otherCollider) return;
  // The layer tested is that of the rigidbody's object when there is one, so a collider on a child
  // object counts with its body's layer; trigger contacts use the collider's own object.
  const engine::Object& other =
      collision.otherRigidbody ? collision.otherRigidbody->object() : collision.otherCollider->object();
  if (!Passes(other)) return;
  for (const TriggerHandler& handler : handlers) Send(handler, collision);
}

}  // namespace game

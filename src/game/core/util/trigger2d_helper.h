#pragma once
// A contact relay: a child collider (a sensing range, a pickup area, a seat) reports its contacts to another
// object by calling a method by name, as its template lists, so that it needs no code of its own. Contacts
// are filtered by the other side's layer; with a sender set, the receiver gets a CollisionData that names
// the relaying child, so that one receiver can serve many relays.
//
//   Trigger2DHelper:
//     m_layerMask: player
//     m_onTriggerEnter2D: [{gameObject: ../.., method: OnCoinTriggerEnter, sender: ..}]

#include <string>
#include <vector>

#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/scene/layer_mask.h"
#include "engine/scene/object.h"
#include "engine/scene/reflect.h"

namespace game {

/// One method to call on a contact: `method` on every component of `gameObject` that has it.
struct TriggerHandler {
  engine::Ref<engine::Object> sender;  ///< Unset: the receiver gets the contact itself.
  engine::Ref<engine::Object> gameObject;
  std::string method;
  FIELDS(sender, gameObject, method)
};

/// A relayed contact with its sender. `collider` is the other side's collider for every kind of contact;
/// `collision` holds the solid contact's record for the collision kinds.
struct CollisionData {
  engine::Ref<engine::Object> sender;
  engine::Ref<engine::Collider> collider;
  engine::Collision collision;
};

class Trigger2DHelper : public engine::Component {
 public:
  /// The layers whose contacts are relayed; empty relays every contact.
  engine::LayerMask m_layerMask;
  std::vector<TriggerHandler> m_onTriggerEnter2D, m_onTriggerExit2D, m_onTriggerStay2D;
  std::vector<TriggerHandler> m_onCollisionEnter2D, m_onCollisionExit2D, m_onCollisionStay2D;
  FIELDS(m_layerMask, m_onTriggerEnter2D, m_onTriggerExit2D, m_onTriggerStay2D, m_onCollisionEnter2D,
         m_onCollisionExit2D, m_onCollisionStay2D)

  /// Sends the handler's method with `data` (without a sender) or a CollisionData (with one). Trigger
  /// receivers take an engine::Ref<engine::Collider>, collision receivers an engine::Collision; either may
  /// take nothing. A target without the method is an error.
  static void Send(const TriggerHandler& handler, engine::Ref<engine::Collider> other);
  static void Send(const TriggerHandler& handler, const engine::Collision& collision);

 private:
  void OnTriggerEnter(engine::Collider& other) override { Relay(m_onTriggerEnter2D, other); }
  void OnTriggerStay(engine::Collider& other) override { Relay(m_onTriggerStay2D, other); }
  void OnTriggerExit(engine::Collider& other) override { Relay(m_onTriggerExit2D, other); }
  void OnCollisionEnter(const engine::Collision& c) override { Relay(m_onCollisionEnter2D, c); }
  void OnCollisionStay(const engine::Collision& c) override { Relay(m_onCollisionStay2D, c); }
  void OnCollisionExit(const engine::Collision& c) override { Relay(m_onCollisionExit2D, c); }

  bool Passes(const engine::Object& other) const;
  void Relay(const std::vector<TriggerHandler>& handlers, engine::Collider& other);
  void Relay(const std::vector<TriggerHandler>& handlers, const engine::Collision& collision);
};

}  // namespace game

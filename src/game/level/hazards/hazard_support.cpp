/*
 * Stateless helpers that look only at the collider's own object, not at its parents. A hazard
 * builds one record with NewHit and hands it to HitMonster, while HitWeakPoint needs no record;
 * both return whether their kind of monster was there, so a caller can try one after the other.
 */
#include "game/level/hazards/hazard_support.h"

#include <any>

#include "game/core/audio/sound_manager.h"
#include "game/core/state/constants.h"
#include "game/monsters/frame/weak_point.h"
#include "game/player/combat/monster.h"

namespace game::hazard {

engine::Rigidbody* MovingBody(const engine::Collider& other) {
  auto* body = other.object().GetComponent<engine::Rigidbody>();
  // Kinematic bodies count as moving too; only static ones are turned away.
  return body && body->bodyType != engine::BodyType::Static ? body : nullptr;
}

void PlayAt(const engine::Asset<engine::AudioClip>& clip, const engine::Object& where) {
  SoundManager::PlaySound3D(clip, kHearing, false, glm::vec2(where.transform().position()));
}

void SinkIfBox(engine::Object& other) {
  if (!other.CompareTag(GameTag::OBJECT_BOX)) return;
  // The mass is set outright, not added, so repeated contacts leave it at 40.
  if (auto* body = other.GetComponent<engine::Rigidbody>()) body->mass = kBoxMass;
}

bool IsHero(const engine::Collider& other) { return other.object().CompareTag(GameTag::PLAYER); }

std::shared_ptr<DamageDealerInfo> NewHit(int damage, engine::Transform& attacker) {
  auto hit = std::make_shared<DamageDealerInfo>();
  hit->damage = damage;
  hit->attacker = &attacker;
  return hit;
}

bool HitMonster(const engine::Collider& other, const std::shared_ptr<DamageDealerInfo>& hit) {
  if (!other.object().GetComponent<STObjectMonster>()) return false;
  // The receiver is optional here, and true means that a monster was found, not that it took
  // damage. The message carries the shared pointer, so receivers see the same record as the
  // caller.
  other.object().SendMessage("OnHit", std::any(hit), false);
  return true;
}

bool HitWeakPoint(const engine::Collider& other) {
  auto* weakPoint = other.object().GetComponent<MonsterWeakPoint>();
  if (!weakPoint) return false;
  weakPoint->OnHit();
  return true;
}

}  // namespace game::hazard

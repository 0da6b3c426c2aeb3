#pragma once
// What the hazards share: which contacts count as a body falling in, the sounds they play where a thing
// touches them, the records of their hits, and the two ways a hazard strikes a monster (the weak point of
// the older family, "OnHit" for the newer).

#include <memory>

#include "engine/assets/asset.h"
#include "engine/audio/clip.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "game/core/state/run_records.h"

namespace game {

namespace hazard {

/// Hearing distance of the hazards' sounds.
constexpr float kHearing = 10;
/// The hero's gravity scale in play (his template's), which the newer hazards give back.
constexpr float kHeroGravity = 5;
/// The mass of a pushable box in a liquid: it sinks.
constexpr float kBoxMass = 40;

/// The rigid body on the collider's own object when it is not static; null otherwise (such contacts do not
/// count for liquids).
engine::Rigidbody* MovingBody(const engine::Collider& other);
/// Plays the clip where the object stands, heard within kHearing, once.
void PlayAt(const engine::Asset<engine::AudioClip>& clip, const engine::Object& where);
/// Makes a pushable box heavy; anything else is left alone.
void SinkIfBox(engine::Object& other);
bool IsHero(const engine::Collider& other);
/// A new record: the damage, no critical, the attacker.
std::shared_ptr<DamageDealerInfo> NewHit(int damage, engine::Transform& attacker);
/// Sends "OnHit" with the record to a newer monster on the collider's object; false when it carries none.
bool HitMonster(const engine::Collider& other, const std::shared_ptr<DamageDealerInfo>& hit);
/// Strikes an older monster's weak point on the collider's object; false when it carries none.
bool HitWeakPoint(const engine::Collider& other);

}  // namespace hazard

}  // namespace game

/*
 * Lifts events from a monster's child objects to the parent as messages, with the payload wrapped
 * in std::any. Without a parent the event is dropped.
 */
#include "game/monsters/frame/relays.h"

#include "engine/scene/world.h"
#include "game/core/state/constants.h"
#include "game/player/combat/monster.h"
#include "game/player/hero/player_stats.h"

namespace game {

void EnsurePlayer(STObjectMonster& monster) {
  if (!monster.player) monster.player = monster.world().FindComponent<STPlayerStats>();
}

void STMonsterActiveRange::Relay(engine::Collider& other, const char* message) {
  // The offset is the collider's own setting, not its world position: 0.5 passes, 0.4 does not.
  if (!other.object().CompareTag(GameTag::PLAYER) || other.offset().y < kBodyOffsetY) return;
  if (engine::Object* parent = object().parent()) {
    parent->SendMessage(message, std::any(engine::Ref<engine::Collider>(&other)));
  }
}

void STMonsterBody::OnHit(const std::shared_ptr<DamageDealerInfo>& hit) {
  if (engine::Object* parent = object().parent()) parent->SendMessage("OnHit", std::any(hit));
}

}  // namespace game

#include "game/monsters/frame/weak_point.h"

namespace game {

void MonsterWeakPoint::OnHit() {
  if (engine::Object* monster = object().parent()) monster->SendMessage("OnKilled");
}

}  // namespace game

/*
 * One static reference leads to the shared host object, and every routine runs on its own
 * component there.
 */
#include "game/core/util/coroutine_helper.h"

#include "engine/base/static_state.h"
#include "engine/scene/world.h"

namespace game {

engine::Ref<engine::Object> CoroutineHelper::m_go;

void CoroutineHelper::Reset() { m_go = nullptr; }

STATIC_STATE(CoroutineHelper);

engine::RoutineHandle CoroutineHelper::NewCoroutine(engine::Routine routine) {
  // Also true after Reset, so the next call makes a new host.
  if (!m_go) {
    engine::Object& host = engine::TheWorld().CreateObject("corountine");
    host.persistent = true;
    m_go = &host;
  }
  return m_go->AddComponent<CoroutineHelper>().StartTimer(std::move(routine));
}

}  // namespace game

#pragma once
// Runs routines that must outlive the component that starts them (a defeated boss's point award): on a hidden
// persistent object, "corountine", made on first use. Each call adds a runner component of its own there.

#include "engine/scene/object.h"
#include "engine/scene/routine.h"

namespace game {

class CoroutineHelper : public engine::Component {
 public:
  /// The hidden object of the runners, made on first use.
  static engine::Ref<engine::Object> m_go;

  /// Starts the routine on a new runner, so that it goes on when its caller's object is destroyed or the
  /// scene changes.
  static engine::RoutineHandle NewCoroutine(engine::Routine routine);
  /// Starts a routine on this runner.
  engine::RoutineHandle StartTimer(engine::Routine routine) { return StartRoutine(std::move(routine)); }

  static void Reset();
};

}  // namespace game

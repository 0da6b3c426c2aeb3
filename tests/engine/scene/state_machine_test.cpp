#include "engine/scene/state_machine.h"

#include <gtest/gtest.h>

#include <string>

namespace engine {
namespace {

enum class S { Other, Fight, Hurt, Lock };

TEST(StateMachine, BuildEntersChangesFollowTheTableAndNestedRequestsWait) {
  StateMachine<S> fsm;
  std::string log;
  fsm.Configure(S::Other)
      .OnEnter([&] { log += "+other "; })
      .OnExit([&] { log += "-other "; })
      .Permit({S::Fight, S::Hurt});
  fsm.Configure(S::Fight)
      .OnEnter([&] { log += "+fight "; })
      .OnExit([&] { log += "-fight "; })
      .Permit({S::Other, S::Hurt});
  // Entering Hurt asks for Other at once: it runs after the enter action has finished.
  fsm.Configure(S::Hurt)
      .OnEnter([&] {
        fsm.Change(S::Other);
        log += "+hurt ";
      })
      .Permit({S::Other});
  fsm.Build(S::Other);
  EXPECT_EQ(log, "+other ");
  fsm.Change(S::Lock);  // not allowed from Other: ignored
  EXPECT_EQ(fsm.state(), S::Other);
  fsm.Change(S::Fight);
  fsm.Change(S::Fight);  // Fight cannot change to Fight
  fsm.Change(S::Hurt);
  EXPECT_EQ(log, "+other -other +fight -fight +hurt +other ");
  EXPECT_EQ(fsm.state(), S::Other);
}

}  // namespace
}  // namespace engine

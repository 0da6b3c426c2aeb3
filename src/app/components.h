#pragma once
// Every component class of the program, engine and game, registered once at start-up.

namespace app {
void RegisterComponents();
}  // namespace app

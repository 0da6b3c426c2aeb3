#pragma once
// What the remote power tables are looked up by: they apply in `Normal` play only, at the global level
// number of the progress frontier.

namespace game {

/// The current run plays in `Normal` mode (also when no run was started).
bool IsNormalPlay();
/// The global level number of the progress frontier; 0 without a catalogue.
int FrontierLevelNumber();

}  // namespace game

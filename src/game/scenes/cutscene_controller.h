#pragma once
// The hub of level cutscenes: the player, the choice board, the transition overlay, the game screen and the
// bosses that join in talk through these class-wide events. Each operation raises the event of its role.

#include <string>
#include <vector>

#include "engine/scene/event.h"

namespace game {

class CutSceneController {
 public:
  CutSceneController() = delete;

  /// (full screen, seconds, finishing): a cutscene starts or begins to finish.
  static inline engine::Event<bool, float, bool> transitionEvent;
  /// A bar animation of the overlay has ended: the cutscene takes its next step.
  static inline engine::Event<> nextActionEvent;
  static inline engine::Event<bool> pauseEvent;
  static inline engine::Event<bool, std::vector<std::string>> activeGroupEvent;  ///< (active, groups)
  /// (message, OK text, cancel text, with a video, seconds to wait, pausing)
  static inline engine::Event<std::string, std::string, std::string, bool, int, bool> boardEvent;
  static inline engine::Event<bool> boardResultEvent;  ///< (OK)
  static inline engine::Event<> beginFinishEvent;
  /// The cutscene has ended; not the level's finish gate.
  static inline engine::Event<> finishEvent;
  static inline engine::Event<float> updateSpeedEvent;
  static inline engine::Event<bool> activateFastForwardEvent;
  /// Nothing raises it: skipping goes through GameController::skipCutsceneEvent.
  static inline engine::Event<> skipCutsceneEvent;

  static void DoCutSceneTransition(bool isFull, float duration, bool finish) {
    transitionEvent.Raise(isFull, duration, finish);
  }
  static void NextCutSceneAction() { nextActionEvent.Raise(); }
  static void PauseCutScene(bool pause) { pauseEvent.Raise(pause); }
  static void ActiveGroups(bool active, const std::vector<std::string>& groups) {
    activeGroupEvent.Raise(active, groups);
  }
  static void ActiveBoard(const std::string& message, const std::string& textOk,
                          const std::string& textCancel, bool showAds, int timeWait, bool hasToPause) {
    boardEvent.Raise(message, textOk, textCancel, showAds, timeWait, hasToPause);
  }
  static void DoBoardResult(bool isOk) { boardResultEvent.Raise(isOk); }
  static void BeginFinish() { beginFinishEvent.Raise(); }
  /// Leaves the cutscene state, raises `finishEvent`, and at the first level of a world tracks the level's
  /// start action ("<global level>_0").
  static void Finish();
  static void UpdateCutsceneSpeed(float speed) { updateSpeedEvent.Raise(speed); }
  static void ActivateFastForward(bool active) { activateFastForwardEvent.Raise(active); }
  static void SkipCutscene() { skipCutsceneEvent.Raise(); }

  static void Reset();
};

}  // namespace game

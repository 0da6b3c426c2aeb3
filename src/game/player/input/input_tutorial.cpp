// The tutorial hand of the controls, apart from the keyboard code: the rig's and the keyboard's types share
// a name in the engine.

#include "engine/skeleton/skeleton_animation.h"
#include "game/player/input/input_controller.h"

namespace game {

void InputController::OnActivateTutorial(InputTutorialType tutorialType, InputTutorialTarget target,
                                         bool toActive) {
  if (!object().activeInHierarchy() || !m_tutorialHand) return;
  engine::Object& hand = *m_tutorialHand;
  hand.SetActive(toActive);
  if (!toActive) return;
  if (auto* skeleton = hand.GetComponentInChildren<engine::SkeletonAnimation>()) {
    skeleton->SetAnimation(0, tutorialType == InputTutorialType::Click ? "click1" : "click3", true);
  }
  if (target != InputTutorialTarget::Fight) {
    hand.SetActive(false);
  } else if (m_buttonFight) {
    hand.transform().SetPosition(m_buttonFight->transform().position());
  }
}

}  // namespace game

#pragma once
// The relays between an animator and the skeleton it drives. StateMachineHandler hears the animator's state
// changes, forwards them to the AnimationHandler on the same object and clears pending triggers on entry.
// AnimationHandler plays the skeleton animations listed for each state (one at random, on the layer's
// track, through a transition animation where one is listed) and tells the receivers which state was
// entered or left with the messages "OnStateEnter" and "OnStateExit" (std::string state name).

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animator/animator.h"
#include "engine/scene/object.h"
#include "engine/scene/reflect.h"
#include "engine/skeleton/skeleton_animation.h"

namespace game {

struct StateNameToAnimationReference {
  std::string stateName;                ///< The animator state's name.
  std::vector<std::string> animations;  ///< One is played at random; none: layer 0 keeps what plays.
  bool loop = true;
  float mixTime = 0;  ///< Crossfade seconds; 0: the rig's.
  FIELDS(stateName, animations, loop, mixTime)
};

struct AnimationTransition {
  std::string from, to;    ///< Skeleton animations.
  std::string transition;  ///< Played once between them.
  FIELDS(from, to, transition)
};

class AnimationHandler : public engine::Component {
 public:
  engine::Ref<engine::Object> m_stateEnter;  ///< Hears "OnStateEnter"; may be unset.
  engine::Ref<engine::Object> m_stateExit;   ///< Hears "OnStateExit"; may be unset.
  engine::Ref<engine::SkeletonAnimation> m_skeletonAnimation;
  std::vector<StateNameToAnimationReference> m_statesAndAnimations;
  std::vector<AnimationTransition> m_stateTransitions;
  FIELDS(m_stateEnter, m_stateExit, m_skeletonAnimation, m_statesAndAnimations, m_stateTransitions)

  void OnStateEnter(uint32_t stateHash, int layer);
  void OnStateExit(uint32_t stateHash, int layer);
  /// 0 keeps the facing; else the skeleton's x scale becomes the sign.
  void SetFlip(float horizontal);
  /// The hash by which states are named to the handler.
  static uint32_t StringToHash(std::string_view text);

 private:
  const StateNameToAnimationReference* Find(uint32_t stateHash) const;
  void Play(const std::string& animation, int track, bool loop, float mixTime);
};

/// Forwards the animator's state changes on its object to the AnimationHandler there, and resets the
/// animator's triggers on every entry but those listed.
class StateMachineHandler : public engine::Component {
 public:
  std::vector<std::string> m_ignoreTriggerAutoClear;
  engine::Ref<engine::Animator> m_animator;  ///< Unset: the one on this object.
  FIELDS(m_ignoreTriggerAutoClear, m_animator)

 protected:
  void OnCreate() override;

 private:
  AnimationHandler* Handler();
  engine::Ref<AnimationHandler> m_animationHandler;
};

}  // namespace game

/*
 * Carries an animator's state changes over to skeleton animations. StateMachineHandler listens to
 * the animator and passes each state on as a hash and a layer; AnimationHandler finds the matching
 * entry, plays one of its animations on the track numbered like the layer, and messages the
 * receivers. States with no entry are ignored by the handler, but entering one still resets
 * triggers.
 */
#include "game/core/util/animation_handler.h"

#include <algorithm>
#include <any>

#include "engine/scene/time.h"
#include "game/core/util/approximately.h"

namespace game {

uint32_t AnimationHandler::StringToHash(std::string_view text) {
  uint32_t hash = 2166136261u;  // FNV-1a
  for (char c : text) {
    // The cast keeps bytes above 127 from being sign-extended, which would change the hash where
    // char is signed. The multiplication wraps at 32 bits by design of the hash.
    hash ^= static_cast<unsigned char>(c);
    hash *= 16777619u;
  }
  return hash;
}

const StateNameToAnimationReference* AnimationHandler::Find(uint32_t stateHash) const {
  // Names are hashed again at each lookup, and the first match wins, so a second entry for the
  // same state is never reached.
  for (const StateNameToAnimationReference& entry : m_statesAndAnimations) {
    if (StringToHash(entry.stateName) == stateHash) return &entry;
  }
  return nullptr;
}

void AnimationHandler::OnStateEnter(uint32_t stateHash, int layer) {
  const StateNameToAnimationReference* entry = Find(stateHash);
  if (!entry) return;
  if (!entry->animations.empty()) {
    const int pick = engine::Random::Range(0, static_cast<int>(entry->animations.size()));
    Play(entry->animations[pick], layer, entry->loop, entry->mixTime);
  } else if (layer != 0) {
    m_skeletonAnimation->state().AddEmptyAnimation(layer, 0.1f, 0);
  }
  // Sent for any listed state, even one without animations.
  if (m_stateEnter) m_stateEnter->SendMessage("OnStateEnter", std::any(entry->stateName));
}

void AnimationHandler::OnStateExit(uint32_t stateHash, int) {
  const StateNameToAnimationReference* entry = Find(stateHash);
  if (entry && m_stateExit) m_stateExit->SendMessage("OnStateExit", std::any(entry->stateName));
}

void AnimationHandler::Play(const std::string& animation, int track, bool loop, float mixTime) {
  engine::AnimationState& state = m_skeletonAnimation->state();
  if (const engine::TrackEntry* current = state.GetCurrent(track); current && !current->isEmptyAnimation()) {
    const std::string& playing = current->name();
    auto it =
        std::find_if(m_stateTransitions.begin(), m_stateTransitions.end(),
                     [&](const AnimationTransition& t) { return t.from == playing && t.to == animation; });
    // With "idle" playing and "run" requested, a row from idle to run plays its transition once
    // and queues "run" behind it. The entry's mix time is applied only on the direct path below.
    if (it != m_stateTransitions.end()) {
      state.SetAnimation(track, it->transition, false);
      state.AddAnimation(track, animation, loop, 0);
      return;
    }
  }
  engine::TrackEntry* entry = state.SetAnimation(track, animation, loop);
  if (entry && !Approximately(mixTime, 0)) entry->mixDuration = mixTime;
}

void AnimationHandler::SetFlip(float horizontal) {
  if (horizontal == 0) return;
  engine::Transform& t = m_skeletonAnimation->transform();
  glm::vec3 scale = t.localScale();
  // The x scale is replaced, not multiplied: -0.3 gives -1, whatever size was set before. The y
  // and z scales are kept.
  scale.x = horizontal > 0 ? 1.0f : -1.0f;
  t.SetLocalScale(scale);
}

void StateMachineHandler::OnCreate() {
  if (!m_animator) m_animator = GetComponent<engine::Animator>();
  if (!m_animator) return;
  Listen(m_animator->stateEnter, [this](const engine::AnimatorStateInfo& info) {
    if (AnimationHandler* handler = Handler())
      handler->OnStateEnter(AnimationHandler::StringToHash(info.name), info.layer);
    // Runs after the handler, and also when there is none. Entering a state on any layer resets
    // triggers for the whole animator, so one that must survive until a later state belongs in the
    // ignore list.
    for (const engine::AnimatorParameter& p : m_animator->parameters()) {
      if (p.kind != engine::ParameterKind::Trigger) continue;
      if (std::find(m_ignoreTriggerAutoClear.begin(), m_ignoreTriggerAutoClear.end(), p.name) !=
          m_ignoreTriggerAutoClear.end())
        continue;
      m_animator->ResetTrigger(p.name);
    }
  });
  Listen(m_animator->stateExit, [this](const engine::AnimatorStateInfo& info) {
    if (AnimationHandler* handler = Handler())
      handler->OnStateExit(AnimationHandler::StringToHash(info.name), info.layer);
  });
}

AnimationHandler* StateMachineHandler::Handler() {
  // Looked up on first use, not in OnCreate, and tried again at each state change until a handler
  // is found.
  if (!m_animationHandler) m_animationHandler = GetComponent<AnimationHandler>();
  return m_animationHandler.get();
}

}  // namespace game

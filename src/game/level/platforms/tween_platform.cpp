#include "game/level/platforms/tween_platform.h"

namespace game {

void STMovingPlatform::OnCreate() {
  m_worldNode.clear();
  for (glm::vec2 node : localNodes) m_worldNode.push_back(transform().TransformPoint(node));
}

void STMovingPlatform::OnStart() {
  if (m_worldNode.size() > 1) Init(true);
}

void STMovingPlatform::Init(bool addLoopNode) {
  // Without two waypoints or without speed there is no run to build: the platform stands.
  if (m_worldNode.size() < 2 || !(speed * M_MOVE_RATIO > 0)) return;
  if (addLoopNode && platformType == MovingPlatformType::Loop) m_worldNode.push_back(m_worldNode.front());
  engine::Sequence& sequence = Tweens().Sequence();
  // The path lies in the plane z 0, and so does the platform once it runs it.
  for (size_t i = 0; i + 1 < m_worldNode.size(); ++i) {
    const glm::vec3 from(m_worldNode[i], 0), to(m_worldNode[i + 1], 0);
    const float wait = i < waitTimes.size() ? waitTimes[i] : 0;
    // Each leg starts from its own waypoint, whichever way and from wherever the sequence is played.
    engine::Tween& leg =
        Tweens()
            .Vector3([from] { return from; }, [this](glm::vec3 p) { transform().SetPosition(p); }, to,
                     glm::distance(from, to) / (speed * M_MOVE_RATIO))
            .SetTarget(transform())
            .SetEase(engine::Ease::Linear)
            .SetDelay(wait);
    sequence.Append(leg);
  }
  if (platformType != MovingPlatformType::Loop) {
    sequence.AppendInterval((waitTimes.empty() ? 0 : waitTimes.back()) / 2);
  }
  sequence.SetAutoKill(false);
  if (platformType == MovingPlatformType::Elevator) {
    sequence.Pause();
  } else {
    sequence.SetLoops(-1, platformType == MovingPlatformType::PingPong ? engine::LoopType::Yoyo
                                                                       : engine::LoopType::Restart);
    sequence.Goto(kFarRepeats * sequence.duration());
  }
  m_sequence = sequence;
  if (autoPlay) m_sequence->Play();
}

void STMovingPlatform::MoveForward() {
  if (m_sequence) m_sequence->PlayForward();
}

void STMovingPlatform::MoveBackward() {
  if (m_sequence) m_sequence->PlayBackwards();
}

void STMovingPlatform::StopMove() {
  if (m_sequence) m_sequence->Pause();
}

void STMovingPlatform::ResumeMove() {
  if (m_sequence) m_sequence->Play();
}

void STMovingPlatform::RestartMove() {
  if (m_sequence) m_sequence->Kill();
  Init(false);
}

void STMovingPlatform::UpdateVelocity(float speedRatio) {
  if (m_sequence) m_sequence->SetTimeScale(speedRatio);
}

}  // namespace game

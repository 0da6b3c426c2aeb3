#pragma once
// A platform that runs its path as one tween sequence: per leg a wait, then a straight move at an even
// speed. Back-and-forth and looping paths repeat without end and can be played backwards as long as forwards;
// an elevator's path plays once, forwards or back, when a driver says.

#include <glm/glm.hpp>
#include <vector>

#include "engine/scene/object.h"
#include "engine/scene/reflect.h"
#include "engine/tween/tween.h"
#include "game/level/platforms/waypoint_platform.h"

namespace game {

class STMovingPlatform : public engine::Component {
 public:
  static constexpr float M_MOVE_RATIO = 0.1f;  ///< World units a second per unit of speed.
  /// Repeats that an endless sequence is moved ahead when built, so that it can play backwards as long as
  /// forwards. Even, so that a back-and-forth platform still stands at its first waypoint.
  static constexpr float kFarRepeats = 1000000;

  bool autoPlay = false;  ///< Plays as soon as it is built.
  float speed = 1;
  MovingPlatformType platformType = MovingPlatformType::PingPong;
  std::vector<glm::vec2> localNodes{glm::vec2(0)};
  std::vector<float> waitTimes{0.0f};  ///< Before each leg; the last one also at the far end.
  FIELDS(autoPlay, speed, platformType, localNodes, waitTimes)
  METHODS(MoveForward, MoveBackward, StopMove, ResumeMove, RestartMove, UpdateVelocity)

  /// Builds the sequence of the path; a looping path gets its first waypoint again at the end once.
  void Init(bool addLoopNode);
  void MoveForward();
  void MoveBackward();
  void StopMove();
  void ResumeMove();
  /// A new sequence from where the platform stands now.
  void RestartMove();
  /// The sequence's speed factor.
  void UpdateVelocity(float speedRatio);

  const std::vector<glm::vec2>& worldNodes() const { return m_worldNode; }
  /// The sequence exists and plays.
  bool Started() const { return m_sequence && m_sequence->isPlaying(); }
  engine::Ref<engine::Sequence> sequence() const { return m_sequence; }

 private:
  void OnCreate() override;
  void OnStart() override;

  std::vector<glm::vec2> m_worldNode;
  engine::Ref<engine::Sequence> m_sequence;
};

}  // namespace game

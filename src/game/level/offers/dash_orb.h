#pragma once
// The dash orb: its level gives the hero his dash from the start; touching it refills the dash, dashes at
// once and hides the orb for a while, again and again.

#include "engine/physics/collider.h"
#include "engine/scene/object.h"
#include "engine/scene/reflect.h"
#include "engine/scene/routine.h"

namespace game {

class ObjectDashCollectible : public engine::Component {
 public:
  /// The lowest collider offset that counts as the hero's body (his feet sit below it).
  static constexpr float kBodyOffsetY = 0.5f;

  float m_duration = 5;              ///< Seconds of game time hidden after use.
  engine::Ref<engine::Object> m_ui;  ///< The orb's visual.
  bool m_ready = false;
  engine::Ref<engine::Object> m_player;
  FIELDS(m_duration, m_ui, m_ready, m_player)

 private:
  void OnStart() override;
  void OnTriggerEnter(engine::Collider& other) override;
  engine::Routine IDelayShow();
};

}  // namespace game

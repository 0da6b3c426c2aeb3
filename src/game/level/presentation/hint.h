#pragma once
// A hint that shows only while the hero stays in its area, and not before `m_time` seconds of game time
// after the level started.

#include "engine/scene/object.h"
#include "engine/scene/reflect.h"

namespace game {

class ObjectHint : public engine::Component {
 public:
  float m_time = 0;  ///< Game seconds from the level's start before the hint may show.
  engine::Ref<engine::Object> m_anim;
  FIELDS(m_time, m_anim)

  bool active() const { return m_active; }

 protected:
  void OnStart() override;
  void OnTriggerStay(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;

 private:
  engine::Routine Waiting();
  bool m_active = false;
};

}  // namespace game

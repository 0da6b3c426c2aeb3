#pragma once
// A stretched streak of magic between two objects: it stands at the first, reaches to the second and turns
// toward it at a limited speed. When either end goes, so does the trail, in the same frame.

#include "engine/scene/object.h"
#include "engine/scene/reflect.h"

namespace game {

class ObjectMagicTrail : public engine::Component {
 public:
  /// Degrees a second that the trail turns at most.
  static constexpr float kTurnSpeed = 700;

  engine::Ref<engine::Transform> m_start;
  engine::Ref<engine::Transform> m_end;
  FIELDS(m_start, m_end)

 protected:
  void OnCreate() override;
  void OnStart() override;
  void OnUpdate() override;

 private:
  float m_baseScaleY = 1;
};

}  // namespace game

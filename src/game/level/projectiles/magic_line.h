#pragma once
// A line stretched from one transform toward another: a boss's link to a monster. It grows to its length
// over `m_spreadOutTime`, its start follows the start transform, and when the monster at its far end dies it
// shrinks away over `m_spreadInTime` and is destroyed. Its art is drawn along local +x, one unit long at
// x scale 1, from a pivot at its start.

#include "engine/scene/reflect.h"
#include "engine/tween/tween.h"

namespace game {

class STObjectMagicLine : public engine::Component {
 public:
  float m_spreadOutTime = 1;    ///< Seconds of the stretch.
  float m_spreadInTime = 0.5f;  ///< Seconds of the retreat.
  FIELDS(m_spreadOutTime, m_spreadInTime)

  void Init(engine::Transform& start, engine::Transform& end);
  void OnMonsterDead(engine::Ref<engine::Object> monster);

  float targetScaleX() const { return m_targetScaleX; }

 protected:
  void OnCreate() override;
  void OnUpdate() override;

 private:
  void TakeBaseScale();
  void SetScaleX(float x, float z);
  void Stretch();

  engine::Ref<engine::Transform> m_start;
  engine::Ref<engine::Transform> m_end;
  float m_baseScaleY = 1;
  bool m_baseTaken = false;
  bool m_initialised = false;
  engine::Ref<engine::Tween> m_tween;
  float m_targetScaleX = 0;
};

}  // namespace game

#pragma once
// A lamp whose cone is nearly round shines all round: a light wider than 350 degrees becomes a full circle
// when the lamp is created, so that no thin dark wedge is left behind it.

#include "engine/render/effects.h"
#include "engine/scene/object.h"
#include "engine/scene/reflect.h"

namespace game {

class ObjectLampDummy : public engine::Component {
 public:
  /// Wider than this, a light shines all round.
  static constexpr float kRoundAbove = 350;

 protected:
  void OnCreate() override {
    m_light = GetComponent<engine::PointLight>();
    if (!m_light || !(m_light->outerAngle > kRoundAbove)) return;
    m_light->innerAngle = 360;
    m_light->outerAngle = 360;
  }

 private:
  engine::Ref<engine::PointLight> m_light;
};

}  // namespace game

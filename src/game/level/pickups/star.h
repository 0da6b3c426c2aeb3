#pragma once
// A star of the level: the hero's touch adds one point to the level's result and floats "500" where it was.
// A level holds at most three, active from its start (the run counts them at load).

#include "engine/assets/asset.h"
#include "engine/audio/clip.h"
#include "engine/physics/collider.h"
#include "engine/scene/object.h"
#include "engine/scene/reflect.h"
#include "game/scenes/floating_text.h"

namespace game {

class STObjectStar : public engine::Component {
 public:
  static constexpr const char* kScoreText = "500";
  static constexpr float kTextRise = 0.5f;
  static constexpr float kTextRiseTime = 0.5f;
  static constexpr float kTextFadeTime = 0.5f;

  engine::Ref<FloatingText> m_text;
  engine::Asset<engine::AudioClip> m_audio;
  bool m_stop = false;
  FIELDS(m_text, m_audio, m_stop)
  METHODS(DoTrigger)

  /// Floats the number and destroys the star.
  void DoTrigger();

 private:
  void OnStart() override { m_stop = false; }
  void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace game

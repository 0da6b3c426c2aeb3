#pragma once
// A door key: once the hero touches it, it plays its collect effect (then joins the keys the run holds) and
// follows him in a queue, each key one place further back and slower. A door that asks for a held key has it
// fly into the lock, leave the held keys and fire its trigger key. Also the quest egg, claimed by the first
// touch of anything, which reports its quest objective and goes.

#include <glm/glm.hpp>
#include <string>
#include <string_view>

#include "engine/assets/asset.h"
#include "engine/audio/clip.h"
#include "engine/physics/collider.h"
#include "engine/scene/object.h"
#include "engine/scene/reflect.h"
#include "engine/tween/tween.h"
#include "game/level/pickups/followable.h"
#include "game/player/hero/player_controller.h"

namespace game {

class STObjectKey : public ObjectFollowable {
 public:
  static constexpr float kHearing = 5;
  /// The wait pulse: growth over the base scale, and seconds of one swell.
  static constexpr float kPulseGrowth = 0.15f;
  static constexpr float kPulseTime = 0.2f;
  /// Seconds to grow to unit scale once collected, and of the flight into a lock.
  static constexpr float kCollectScaleTime = 0.5f;
  static constexpr float kFlyTime = 0.5f;
  /// Where a follower trails the hero: `index` units behind (to the left) and this high.
  static constexpr float kFollowHeight = 2;

  std::string m_key;                     ///< The trigger key it fires, and its name among the held keys.
  engine::Ref<engine::Object> m_effect;  ///< The collect effect, with a skeleton.
  engine::Asset<engine::AudioClip> m_audio;
  float m_smoothTime = 3;                  ///< Seconds of smoothing per queue place.
  engine::Ref<engine::Object> m_lightEff;  ///< The glow shown while following.
  FIELDS(m_key, m_effect, m_audio, m_smoothTime, m_lightEff)

  void OnActive(std::string_view key, glm::vec2 position);
  void OnFollowableObjectCollected(engine::Ref<engine::Object> source);

  bool stopped() const { return m_stop; }
  bool spent() const { return m_active; }
  STPlayerController* target() const { return m_target.get(); }

 private:
  void OnCreate() override;
  void OnStart() override;
  void OnUpdate() override;
  void OnTriggerEnter(engine::Collider& other) override;

  bool m_stop = false;
  bool m_active = false;
  glm::vec3 m_baseScale{1, 1, 1};
  engine::Ref<STPlayerController> m_target;
  glm::vec3 velocity{0, 0, 0};
  engine::Ref<engine::Tween> m_pulse;
};

class ObjectDragonEgg : public engine::Component {
 public:
  bool claimed() const { return m_claimed; }

 private:
  void OnTriggerEnter(engine::Collider& other) override;
  bool m_claimed = false;
};

}  // namespace game

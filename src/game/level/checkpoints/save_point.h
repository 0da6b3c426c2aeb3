#pragma once
// A checkpoint: the hero's first touch records the revive point (one unit above it) in the run, shows that
// it was reached and may hand out a heal orb. Of all checkpoints only the one reached last is active; at a
// revive it puts its listed objects back where they stood in the world when the level started.

#include <optional>
#include <vector>

#include <glm/glm.hpp>

#include "engine/assets/asset.h"
#include "engine/audio/clip.h"
#include "engine/physics/collider.h"
#include "engine/scene/object.h"
#include "engine/scene/reflect.h"
#include "engine/skeleton/skeleton_animation.h"
#include "game/level/pickups/hearts.h"

namespace game {

class ObjectSavePoint : public engine::Component {
 public:
  static constexpr const char* ANIM_IDLE = "idle";
  static constexpr const char* ANIM_ON = "on";
  static constexpr const char* ANIM_ON_LOOP = "on_loop";
  /// Hearing distance of the reached sound.
  static constexpr float kHearing = 5;
  /// How far above the checkpoint the hero revives, and the heal orb appears.
  static constexpr float kReviveHeight = 1;

  /// An object's start placement: world position and rotation, local scale.
  struct ObjectCache {
    glm::vec3 position{0, 0, 0};
    float rotation = 0;
    glm::vec3 scale{1, 1, 1};
    bool valid = false;
  };

  std::vector<engine::Ref<engine::Object>> m_resetObjects;
  engine::Ref<engine::SkeletonAnimation> m_spine;
  engine::Ref<engine::Object> m_effect;  ///< Switched on when reached; carries particles.
  engine::Ref<engine::Object> m_text;    ///< Switched on when reached; carries a world text.
  engine::Asset<engine::AudioClip> m_audio;
  int m_healValue = 0;                   ///< Heal of the orb handed out when reached; 0 or less: none.
  engine::Ref<ObjectHeal> m_objectHeal;  ///< The orb's template.
  bool m_invisible = false;              ///< Works, but is never seen or heard.
  FIELDS(m_resetObjects, m_spine, m_effect, m_text, m_audio, m_healValue, m_objectHeal, m_invisible)

  bool saved() const { return m_saved; }
  bool active() const { return m_active; }

  /// Makes the heal orb above the checkpoint for the target; the orb always heals `m_healValue`.
  void Heal(int value, engine::Ref<engine::Transform> target);

 private:
  void OnCreate() override;
  void OnStart() override { StartRoutine(IStart()); }
  void OnTriggerEnter(engine::Collider& other) override;
  void OnChecked();
  void OnLoadCheckPoint(std::optional<glm::vec2> point);
  engine::Routine IStart();
  engine::Routine IDelayAnim();

  bool m_saved = false;
  bool m_active = false;
  std::vector<ObjectCache> m_cache;
};

}  // namespace game

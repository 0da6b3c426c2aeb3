/*
 * Takes a key from waiting to spent. A touch stops the pulse, starts the collect effect and raises
 * the shared event, through which the key gets its queue place; OnUpdate then trails the hero.
 * OnActive ends the following, flies the key to the given position and fires its trigger on
 * arrival. The egg needs just one contact.
 */
#include "game/level/pickups/key.h"

#include "engine/scene/time.h"
#include "engine/scene/world.h"
#include "engine/skeleton/skeleton_animation.h"
#include "game/core/audio/sound_manager.h"
#include "game/core/events/game_controller.h"
#include "game/core/state/constants.h"
#include "game/core/util/smooth_damp.h"
#include "game/player/hero/player_controller.h"
#include "game/scenes/quests.h"

namespace game {

void STObjectKey::OnCreate() {
  m_baseScale = transform().localScale();
  Listen(followableObjectCollectEvent, &STObjectKey::OnFollowableObjectCollected);
}

void STObjectKey::OnStart() {
  m_stop = false;
  m_active = false;
  Listen(GameController::keyActiveEvent, &STObjectKey::OnActive);
  // Swells and shrinks without end until the touch kills it: a base scale of 1 goes to 1.15 in 0.2
  // seconds and back.
  m_pulse = Tweens()
                .Scale(transform(), glm::vec3(m_baseScale.x + kPulseGrowth, m_baseScale.y + kPulseGrowth, 1),
                       kPulseTime)
                .SetEase(engine::Ease::Linear)
                .SetLoops(-1, engine::LoopType::Yoyo);
}

void STObjectKey::OnTriggerEnter(engine::Collider& other) {
  if (m_stop || !other.object().CompareTag(GameTag::PLAYER)) return;
  SoundManager::PlaySound3D(m_audio, kHearing, false, glm::vec2(transform().position()));
  // Killed before the scale is restored, since a running pulse would overwrite both that and the
  // growth to unit scale below.
  m_pulse->Kill();
  transform().SetLocalScale(m_baseScale);
  m_stop = true;

  if (m_effect) {
    // Moved out of the key so that it plays where the key was touched while the key itself moves
    // on.
    m_effect->transform().SetParent(transform().parent(), false);
    m_effect->transform().SetPosition(transform().position());
    m_effect->SetActive(true);
    engine::Ref<engine::Object> effect = m_effect;
    if (auto* skeleton = m_effect->GetComponentInChildren<engine::SkeletonAnimation>()) {
      Listen(skeleton->state().complete, [this, effect](engine::TrackEntry&) {
        if (!effect || effect->destroyRequested()) return;
        // The key counts as held only when the effect's animation completes, not at the touch.
        GameController::PickupKey(m_key);
        world().Destroy(*effect);
      });
    }
  }

  // This key listens to the event too and takes its index there, which OnUpdate needs for both
  // distance and smoothing.
  followableObjectCollectEvent.Raise(&object());

  if (!m_target) {
    m_target = other.object().GetComponent<STPlayerController>();
    Tweens().Scale(transform(), glm::vec3(1), kCollectScaleTime);
    if (m_lightEff) m_lightEff->SetActive(true);
  }
}

void STObjectKey::OnFollowableObjectCollected(engine::Ref<engine::Object> source) {
  // Keys hear of one another's collection as well, so each reacts only to its own object, and only
  // once.
  if (source.get() != &object() || collected) return;
  ++followableObjectsCollectedCount;
  collected = true;
  index = followableObjectsCollectedCount;
}

void STObjectKey::OnUpdate() {
  if (!m_target) return;
  // The second key aims 2 units left of the hero and 2 above, with a smoothing time of 6 seconds
  // at the default setting.
  const glm::vec3 goal = m_target->transform().position() + glm::vec3(-index, kFollowHeight, 0);
  const glm::vec3 at = SmoothDamp(transform().position(), goal, velocity,
                                  m_smoothTime * static_cast<float>(index), engine::Time::deltaTime());
  transform().SetPosition(at);
}

void STObjectKey::OnActive(std::string_view key, glm::vec2 position) {
  if (key != m_key || m_active) return;
  // Clearing the target stops OnUpdate, which would otherwise drag the key back towards the hero
  // during the flight.
  m_target = nullptr;
  m_active = true;
  GameController::RemoveKey(m_key);
  Tweens()
      .Move(transform(), glm::vec3(position, 0), kFlyTime)
      .SetEase(engine::Ease::OutQuad)
      .OnComplete([this] {
        GameController::DoTrigger(m_key, true, nullptr);
        world().Destroy(object());
      });
}

// ---- ObjectDragonEgg ----

void ObjectDragonEgg::OnTriggerEnter(engine::Collider&) {
  if (m_claimed) return;
  m_claimed = true;
  if (auto* quest = GetComponent<QuestCompletion>()) quest->CompleteObjective();
  world().Destroy(object());
}

}  // namespace game

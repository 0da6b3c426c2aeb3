/*
 * Runs a checkpoint through its states: IStart records the listed objects' placements, the hero's
 * touch sets both flags, and OnLoadCheckPoint restores the placements while the point is active.
 * m_saved stays set after the touch and blocks a second one, whereas m_active is cleared by
 * OnChecked when a further point is checked. m_cache runs parallel to m_resetObjects, index for
 * index.
 */
#include "game/level/checkpoints/save_point.h"

#include "engine/render/renderers.h"
#include "engine/scene/world.h"
#include "game/core/audio/sound_manager.h"
#include "game/core/events/game_controller.h"
#include "game/core/state/constants.h"
#include "game/core/util/particle_tint.h"
#include "game/level/pickups/hearts.h"
#include "game/level/platforms/elevators.h"

namespace game {

namespace {

/// Frames between the touch and the reached animation.
constexpr int kAnimDelayFrames = 3;
const engine::Color kClear{1, 1, 1, 0};

}  // namespace

void ObjectSavePoint::OnCreate() {
  Listen(GameController::checkedPointEvent, &ObjectSavePoint::OnChecked);
  Listen(GameController::loadSavePointEvent, &ObjectSavePoint::OnLoadCheckPoint);
}

engine::Routine ObjectSavePoint::IStart() {
  // The placements are read one frame after the start, so what other components move during that
  // first frame is included.
  co_await engine::NextFrame();
  if (m_spine) m_spine->SetAnimation(0, ANIM_IDLE, true);
  m_saved = false;
  m_active = false;
  m_cache.assign(m_resetObjects.size(), {});
  for (size_t i = 0; i < m_resetObjects.size(); ++i) {
    const engine::Ref<engine::Object>& o = m_resetObjects[i];
    // An empty slot keeps valid = false, so the restore skips it and the indices still match.
    if (!o) continue;
    // Listed platforms reset themselves at every revive, whether or not this checkpoint is reached.
    if (auto* ground = o->GetComponent<ObjectMoveableGround>()) {
      ground->canReset = true;
    } else if (auto* elevator = o->GetComponent<ObjectElevatorPath>()) {
      elevator->canReset = true;
    }
    const engine::Transform& t = o->transform();
    m_cache[i] = {t.position(), t.rotation(), t.localScale(), true};
  }
  // Invisible points are made transparent rather than removed: the touch still switches the effect
  // and the text on, and they must not show then.
  if (m_invisible) {
    if (m_spine) m_spine->color = kClear;
    if (m_effect) SetParticleStartColor(*m_effect, kClear);
    if (m_text) {
      if (auto* text = m_text->GetComponent<engine::TextRenderer>()) {
        text->color = kClear;
        text->outlineColor.a = 0;
      }
    }
  }
}

void ObjectSavePoint::OnTriggerEnter(engine::Collider& other) {
  if (m_saved || !other.object().CompareTag(GameTag::PLAYER)) return;
  const glm::vec3 position = transform().position();
  if (!m_invisible) SoundManager::PlaySound3D(m_audio, kHearing, false, glm::vec2(position));
  if (m_spine) StartRoutine(IDelayAnim());
  if (m_effect) m_effect->SetActive(true);
  if (m_text) m_text->SetActive(true);
  // A checkpoint at (4, 2) records (4, 3). The flags are set only after this call, so that a
  // checked event raised during it finds m_saved still false here and cannot clear the new active
  // state.
  GameController::SavePoint(glm::vec2(position) + glm::vec2(0, kReviveHeight));
  m_saved = true;
  m_active = true;
  if (m_healValue >= 1) Heal(m_healValue, &other.object().transform());
}

engine::Routine ObjectSavePoint::IDelayAnim() {
  for (int i = 0; i < kAnimDelayFrames; ++i) co_await engine::NextFrame();
  // The loop is chained to the end of this one-shot animation, and only if a track entry came back
  // to listen to.
  if (engine::TrackEntry* on = m_spine->SetAnimation(0, ANIM_ON, false)) {
    Listen(on->complete, [this](engine::TrackEntry&) {
      if (m_spine) m_spine->SetAnimation(0, ANIM_ON_LOOP, true);
    });
  }
}

void ObjectSavePoint::Heal(int /*value*/, engine::Ref<engine::Transform> target) {
  if (!m_objectHeal) return;
  const glm::vec3 at = transform().position() + glm::vec3(0, kReviveHeight, 0);
  engine::Object& orb = engine::Instantiate(m_objectHeal->object(), transform().parent());
  orb.transform().SetPosition(at);
  orb.transform().SetRotation(0);
  orb.SetActive(true);
  // Init gets the checkpoint's own position, not the raised one where the orb was placed.
  orb.GetComponent<ObjectHeal>()->Init(m_healValue, transform().position(), target);
}

void ObjectSavePoint::OnChecked() {
  // Points that were never reached have nothing to clear.
  if (m_saved) m_active = false;
}

void ObjectSavePoint::OnLoadCheckPoint(std::optional<glm::vec2> /*point*/) {
  if (!m_active) return;
  // The second bound matters before IStart has filled the cache: it is then empty and nothing is
  // moved.
  for (size_t i = 0; i < m_resetObjects.size() && i < m_cache.size(); ++i) {
    const engine::Ref<engine::Object>& o = m_resetObjects[i];
    if (!o || !m_cache[i].valid) continue;
    engine::Transform& t = o->transform();
    // Position and rotation go back in world space but scale in local space, matching what IStart
    // read.
    t.SetPosition(m_cache[i].position);
    t.SetRotation(m_cache[i].rotation);
    t.SetLocalScale(m_cache[i].scale);
  }
}

}  // namespace game

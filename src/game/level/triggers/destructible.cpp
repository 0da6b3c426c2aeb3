/*
 * Keeps an object's hit points and turns each hit into sound, animation, bar movement and blood.
 * Hurt is the way in: it lowers the points, restarts the routines that time the hit animation and
 * the bar, and has the bar redrawn, which also calls Dead once the points are gone. Separately,
 * each fixed step tests whether walls press on the body from both sides.
 */
#include "game/level/triggers/destructible.h"

#include <algorithm>

#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/scene/world.h"
#include "game/core/audio/sound_manager.h"
#include "game/core/events/game_controller.h"
#include "game/player/combat/hurt_flash_effect.h"

namespace game {

namespace {

constexpr const char* kTrailingBar = "hp-progress-white";

// A switched-off bar counts as empty, because SetWidth hides a bar at zero without touching its
// size, which would still hold the last visible width.
float Width(const engine::SpriteRenderer& bar) { return bar.enabled() ? bar.drawSize().x : 0; }

void SetWidth(engine::SpriteRenderer& bar, float width, float height) {
  bar.SetEnabled(width > 0);
  if (width > 0) bar.size = glm::vec2(width, height);
}

}  // namespace

void ObjectBase::OnCreate() {
  // Must come before UpdateHealthProgress, which would take the initial 0 points for death.
  m_currentHp = health;
  if (healthProgress) {
    if (engine::Object* holder = BarHolder()) {
      if (engine::Transform* white = holder->transform().Find(kTrailingBar))
        m_healthBlack = white->object().GetComponent<engine::SpriteRenderer>();
    }
    UpdateHealthProgress();
  }
  // The squeeze test measures this renderer's bounds, so an object without a spine is never
  // tested.
  if (spine) m_renderer = spine.get();
}

// The tween's callbacks capture this, so it must not run on after the component.
void ObjectBase::OnDestroy() { m_hpTweener->Kill(); }

engine::Object* ObjectBase::BarHolder() const {
  if (!healthProgress) return nullptr;
  engine::Object* parent = healthProgress->object().parent();
  return parent ? parent : &healthProgress->object();
}

void ObjectBase::Hurt(int hpToReduce) {
  // Hits on a dead object stop here, so MonsterDead is announced only once.
  if (m_currentHp <= 0) return;
  SoundManager::PlaySound3D(m_audioHit, kHitHearing, false, glm::vec2(transform().position()));
  m_currentHp -= hpToReduce;
  if (m_currentHp <= 0) GameController::MonsterDead(&object());
  if (!ignoreHit) {
    // Only the first hit records the animation to return to. During a later hit the track may
    // still hold the hit animation, and saving that would loop it afterwards.
    if (m_hurtStarted) {
      StopRoutine(m_hurtTimer);
    } else if (spine) {
      engine::TrackEntry* current = spine->state().GetCurrent(0);
      m_lastAnim = current ? current->name() : std::string();
    }
    m_hurtStarted = true;
    m_hurtTimer = StartRoutine(IHurt());
  }
  if (healthProgress) {
    StopRoutine(m_hpTimer);
    m_hpTimer = StartRoutine(IHideHp());
    UpdateHealthProgress();
  }
  if (m_effectBlood) {
    const glm::vec3 at = center ? center->position() : transform().position();
    engine::Object& blood = world().Instantiate(*m_effectBlood, at, transform().parent());
    blood.SetActive(true);
    world().Destroy(blood, kBloodSeconds);
  }
}

engine::Routine ObjectBase::IHurt() {
  if (lockHurt) co_return;
  // A hit that cut an earlier one short finds m_hurting still set, so the slowdown is not applied
  // twice.
  if (!m_hurting) DOSlowSpeed();
  m_hurting = true;
  float seconds = 0;
  if (spine) {
    if (engine::TrackEntry* hit = spine->SetAnimation(0, ANIM_HIT, false))
      seconds = hit->animation().duration;
  }
  co_await engine::Seconds(seconds);
  if (isDead()) co_return;
  if (m_hurting) DoResumeSpeed();
  m_hurting = false;
  if (!lockHurt && spine && !m_lastAnim.empty()) spine->SetAnimation(0, m_lastAnim, true);
}

engine::Routine ObjectBase::IHideHp() {
  engine::Object* holder = BarHolder();
  if (!holder) co_return;
  holder->SetActive(true);
  co_await engine::Seconds(kBarShowSeconds);
  if (engine::Object* h = BarHolder()) h->SetActive(false);
}

void ObjectBase::UpdateHealthProgress() {
  if (!healthProgress) return;
  const float oldWidth = Width(*healthProgress);
  const float height = healthProgress->drawSize().y;
  // An overkill takes the bar to empty, never past it.
  const float width =
      health > 0
          ? std::max(0.0f, static_cast<float>(m_currentHp) * MAX_WIDTH_PROGRESS / static_cast<float>(health))
          : 0.0f;
  // With health 4 and 1 point left the width is 1 * 0.78125 / 4, about 0.195.
  SetWidth(*healthProgress, width, height);
  if (m_currentHp <= 0) Dead();
  m_hpTweener->Kill();
  // The front bar has already jumped to its new width. The trailing bar waits 0.3 s and then
  // shrinks from the old width over 0.2 s, so the loss stays visible for a moment.
  m_hpTweener = Tweens()
                    .Float([oldWidth] { return oldWidth; },
                           [this, height](float w) {
                             if (m_healthBlack) SetWidth(*m_healthBlack, w, height);
                           },
                           width, kTrailSeconds)
                    .SetDelay(kTrailDelay)
                    .OnComplete([this] {
                      // On death the bar goes as soon as the trail ends, without waiting out the
                      // 1.5 s timer.
                      if (!isDead()) return;
                      StopRoutine(m_hpTimer);
                      if (engine::Object* holder = BarHolder()) holder->SetActive(false);
                    });
  if (spine) {
    if (auto* flash = spine->GetComponent<HurtFlashEffect>()) flash->Flash();
  }
}

void ObjectBase::OnFixedUpdate() {
  if (center) {
    center->SetLocalScale(glm::vec3(transform().localScale().x >= 0 ? 1.0f : -1.0f, 1, 1));
    center->SetRotation(0);
  }
  if (isDead() || m_wallLayer.empty() || !m_renderer) return;
  glm::vec2 min, max;
  if (!m_renderer->Bounds(min, max)) return;
  const glm::vec2 c = (min + max) * 0.5f;
  const float e = (max.x - min.x) * 0.5f;
  if (e == 0) return;
  const float reach = e + kSqueezeReach;
  // Both rays start at the middle of the bounds: a body 1 unit wide looks 0.5 + 0.1 = 0.6 each
  // way. A wall on one side alone is no squeeze. The message is repeated on each fixed step while
  // both walls are in reach.
  if (!engine::Physics::Raycast(c, {1, 0}, reach, m_wallLayer)) return;
  engine::RaycastHit left = engine::Physics::Raycast(c, {-1, 0}, reach, m_wallLayer);
  if (!left) return;
  object().SendMessage("OnHit", std::any(left.collider), true);
}

}  // namespace game

/*
 * Draws the link by scaling the object along x, with one tween at a time in m_tween writing that
 * scale. Init fixes the length and angle once and starts the stretch; afterwards OnUpdate moves
 * only the start point. The death of the monster at the far end replaces the stretch with a
 * retreat, whose completion removes the line.
 */
#include "game/level/projectiles/magic_line.h"

#include "engine/physics/collider.h"
#include "engine/scene/world.h"
#include "game/core/events/game_controller.h"
#include "game/level/projectiles/enemy_bullet.h"

namespace game {

// OnCreate and Init both call this, so whichever runs first reads the template's y scale, and
// later calls leave it alone.
void STObjectMagicLine::TakeBaseScale() {
  if (m_baseTaken) return;
  m_baseTaken = true;
  m_baseScaleY = transform().localScale().y;
}

void STObjectMagicLine::SetScaleX(float x, float z) { transform().SetLocalScale({x, m_baseScaleY, z}); }

void STObjectMagicLine::OnCreate() {
  TakeBaseScale();
  if (!m_initialised) SetScaleX(0, 1);
  Listen(GameController::monsterDeadEvent, &STObjectMagicLine::OnMonsterDead);
}

void STObjectMagicLine::Init(engine::Transform& start, engine::Transform& end) {
  TakeBaseScale();
  m_initialised = true;
  m_start = &start;
  m_end = &end;
  transform().SetPosition(start.position());
  // Ends 5 units apart give a scale of 9.
  m_targetScaleX = 2 * glm::distance(start.position(), end.position()) - 1;
  SetScaleX(0, 1);
  Stretch();
}

void STObjectMagicLine::Stretch() {
  transform().SetRotation(AngleDegrees(glm::vec2(m_end->position() - m_start->position())));
  m_tween->Kill();
  m_tween = Tweens().Float([] { return 0.0f; }, [this](float x) { SetScaleX(x, 0); }, m_targetScaleX,
                           m_spreadOutTime);
}

void STObjectMagicLine::OnUpdate() {
  if (m_start) transform().SetPosition(m_start->position());
}

void STObjectMagicLine::OnMonsterDead(engine::Ref<engine::Object> monster) {
  // The event reports other monsters' deaths too; only the one whose transform is the far end
  // counts.
  if (!monster || !m_end || &monster->transform() != m_end.get()) return;
  m_tween->Kill();
  // Starting from the present scale lets a line caught half stretched shrink without a jump.
  const float from = transform().localScale().x;
  m_tween = Tweens()
                .Float([from] { return from; }, [this](float x) { SetScaleX(x, 0); }, 0, m_spreadInTime)
                .OnComplete([this] {
                  GameController::ObjectDestroyed(&object());
                  world().Destroy(object());
                });
}

}  // namespace game

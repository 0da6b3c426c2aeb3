/*
 * Drives the finish gate, its approach area and the level sign. ObjectHomeChild tracks which of
 * the hero's colliders are inside and calls EnterArea and ExitArea on the gate, whose opening
 * animation leads into a loop with the wheel sound. Touching the gate sets m_stop, after which the
 * area calls are ignored and GameController takes over the finish.
 */
#include "game/level/finish/home.h"

#include "game/core/audio/owned_sound.h"
#include "game/core/audio/sound_manager.h"
#include "game/core/config/config_loader.h"
#include "game/core/events/game_controller.h"
#include "game/core/state/constants.h"
#include "game/core/state/main_model.h"

namespace game {

namespace {

bool IsHero(const engine::Collider& other) { return other.object().CompareTag(GameTag::PLAYER); }

}  // namespace

// ---- ObjectHome ----

void ObjectHome::Open() {
  SoundManager::PlaySound3D(m_audioOpen, kHearing, false, glm::vec2(transform().position()));
  if (!m_spine) return;
  if (engine::TrackEntry* open = m_spine->SetAnimation(0, ANIM_OPEN, false))
    Listen(open->complete, &ObjectHome::OnOpenComplete);
}

void ObjectHome::OnOpenComplete(engine::TrackEntry& entry) {
  // Only the opening animation leads on to the loop; the completion of another entry is ignored.
  if (entry.name() != ANIM_OPEN) return;
  // Any earlier wheel sound is stopped first, so reopening the gate does not leave two loops
  // playing.
  StopKept(m_soundWheel);
  m_soundWheel =
      KeepWith(SoundManager::PlaySound3D(m_audioWheel, kHearing, true, glm::vec2(transform().position())),
               transform());
  m_spine->SetAnimation(0, ANIM_OPEN_LOOP, true);
}

void ObjectHome::Close() {
  if (m_spine) m_spine->SetAnimation(0, ANIM_CLOSE, false);
}

void ObjectHome::EnterArea() {
  if (!m_stop) Open();
}

void ObjectHome::ExitArea() {
  if (!m_stop) Close();
}

void ObjectHome::OnTriggerEnter(engine::Collider& other) {
  if (m_stop || !IsHero(other)) return;
  StopKept(m_soundWheel);
  // Set before Finish is called, so a second collider of the hero cannot finish the level again.
  m_stop = true;
  // Without a marker the gate's own position stands in, so with neither set the walk starts and
  // ends at the same point.
  const glm::vec3 start = m_startFinishPont ? m_startFinishPont->position() : transform().position();
  const glm::vec3 end = m_finishPoint ? m_finishPoint->position() : transform().position();
  GameController::Finish(start, end);
}

// ---- ObjectHomeChild ----

void ObjectHomeChild::OnTriggerEnter(engine::Collider& other) {
  if (!IsHero(other)) return;
  // Only the change from empty to occupied opens the gate. With two colliders, the first entry
  // opens it, the second only joins the set, and the gate closes when both are out.
  const bool first = m_inside.empty();
  m_inside.insert(&other);
  if (first && m_home) m_home->EnterArea();
}

void ObjectHomeChild::OnTriggerExit(engine::Collider& other) {
  // An exit without a recorded entry is ignored, so it cannot close the gate.
  if (!IsHero(other) || m_inside.erase(&other) == 0) return;
  // References that have gone null are dropped, as they would keep the set from emptying and the
  // gate from closing.
  std::erase_if(m_inside, [](const engine::Ref<engine::Collider>& c) { return !c; });
  if (m_inside.empty() && m_home) m_home->ExitArea();
}

// ---- ObjectLevel ----

void ObjectLevel::OnStart() {
  if (!m_text || !MainModel::gameInfo) return;
  const GameInfo& run = *MainModel::gameInfo;
  if (run.playMode == PlayMode::Boss) {
    m_text->text = "Boss";
    return;
  }
  // In other modes the sign keeps the text it already has.
  if (run.playMode != PlayMode::Normal) return;
  // Without a loader or a matching level the bonus test is skipped and the numbered name is shown.
  const std::optional<LevelConfig> level =
      ConfigLoader::instance ? ConfigLoader::instance->GetLevel(run.world, run.level, PlayMode::Normal)
                             : std::nullopt;
  if (level && ConfigLoader::IsBonusLevel(level->levelPath)) {
    m_text->text = "Bonus";
    return;
  }
  m_text->text = ConfigLoader::GetLevelString(run.world, run.level, "Level ");
}

}  // namespace game

/*
 * Turns the hero's passage through trigger areas into season requests on GameController, and
 * starts rain for a level. The base zone counts the hero's colliders and picks the season, while
 * the derived zones decide which colliders count and whether he is alive.
 */
#include "game/level/zones/background_zones.h"

#include "game/core/events/game_controller.h"
#include "game/core/state/constants.h"
#include "game/core/state/hero_hit_points.h"

namespace game {

// ---- BackgroundZone ----

void BackgroundZone::OnCreate() {
  m_gameFinished = false;
  Listen(GameController::finishEvent, &BackgroundZone::OnGameFinish);
}

void BackgroundZone::OnGameFinish(glm::vec2, glm::vec2) { m_gameFinished = true; }

bool BackgroundZone::Counts(const engine::Collider& other) const {
  return other.object().CompareTag(GameTag::PLAYER);
}

void BackgroundZone::OnTriggerEnter(engine::Collider& other) {
  if (!Counts(other)) return;
  // The count rises before the other tests, so a refused request still leaves it matching the
  // exits to come. With two colliders, the first makes it 1 and may ask; the second makes it 2 and
  // returns.
  if (++m_inside > 1 || m_gameFinished || !HeroAlive()) return;
  Season season = m_startSeason;
  // The side is judged by position, not speed: with the zone at x = 5, a hero entering at 4 gets
  // the end season, at 6 the start season.
  if (!m_useArea && other.object().transform().position().x <= transform().position().x) season = m_endSeason;
  GameController::ChangeBackground(season, m_fadeTime);
}

void BackgroundZone::OnTriggerExit(engine::Collider& other) {
  if (!Counts(other)) return;
  if (m_inside > 0) --m_inside;
  // Area mode waits for the last counted collider to leave.
  if (m_inside > 0 || !m_useArea || m_gameFinished || !HeroAlive()) return;
  GameController::ChangeBackground(m_endSeason, m_fadeTime);
}

// ---- ObjectChangeBackground ----

void ObjectChangeBackground::OnCreate() {
  BackgroundZone::OnCreate();
  Listen(GameController::ballHurtEvent, &ObjectChangeBackground::OnBallHurt);
  Listen(GameController::updateRevivalCameraEvent, &ObjectChangeBackground::OnUpdateCameraRevival);
}

// ---- STObjectChangeBackground ----

bool STObjectChangeBackground::Counts(const engine::Collider& other) const {
  return BackgroundZone::Counts(other) && other.offset().y >= kBodyOffset;
}

bool STObjectChangeBackground::HeroAlive() const { return STGameModel::m_hp > 0; }

// ---- ObjectWeather ----

void ObjectWeather::OnStart() {
  if (m_weather != Weather::Rain) return;
  GameController::UpdateWeather(Weather::Rain);
  if (!m_rainEff) return;
  if (engine::Object* parent = m_rainEff->object().parent()) parent->SetActive(true);
  m_rainEff->Play();
}

void ObjectWeather::UpdateSize() {
  // The field is a width, so 100 gives a radius of 50.
  if (m_weather == Weather::Rain && m_rainEff) m_rainEff->radius = m_radius / 2;
}

void ObjectWeather::UpdateRate() {
  if (m_weather == Weather::Rain && m_rainEff) m_rainEff->rateOverTime = m_rate;
}

}  // namespace game

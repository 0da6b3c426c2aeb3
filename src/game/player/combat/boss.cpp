/*
 * Raises a boss's hit points at creation, routes level-run events to its virtual operations, and
 * turns its death into an effect, a coin burst and a delayed award. OnDeadFinish hands the award
 * to a static coroutine that takes its data by value, so it needs nothing from the boss later. All
 * bosses share the two variables below, which remember the run paid last. Reset clears them.
 */
#include "game/player/combat/boss.h"

#include "engine/base/static_state.h"
#include "engine/scene/world.h"
#include "game/core/config/remote_config.h"
#include "game/core/events/game_controller.h"
#include "game/core/util/coroutine_helper.h"
#include "game/level/pickups/coin_burst.h"
#include "game/player/combat/level_power.h"
#include "game/player/hero/player_stats.h"

namespace game {

namespace {
/// The run anchor of the last award, so that bosses dying together pay once.
engine::Ref<engine::Object> s_awardedLevel;
bool s_awarded = false;
}  // namespace

void STObjectBoss::Reset() {
  s_awardedLevel = nullptr;
  s_awarded = false;
}

STATIC_STATE(STObjectBoss);

void STObjectBoss::OnCreate() {
  STObjectInteractive::OnCreate();
  if (IsNormalPlay()) {
    // The raise is a percentage: a maxHP of 200 with a raise of 50 becomes 300. The base has
    // already copied the unraised maxHP into m_currentHP, so the next line must copy it again, or
    // the boss would start at 200 of 300.
    maxHP += maxHP * static_cast<float>(RemoteConfig::levelsUpBossPower.GetHpUp(object().name())) / 100;
    m_currentHP = maxHP;
  }
  Listen(GameController::readyEvent, [this] { OnReady(); });
  Listen(GameController::bossReadyEvent, [this] { OnReadyPlay(); });
  Listen(GameController::stopPlayerEvent, [this](bool finish) { OnFinish(finish); });
  Listen(GameController::loadSavePointEvent, [this](std::optional<glm::vec2> at) { OnResetSavePoint(at); });
  Listen(GameController::bossAppearEvent, [this] { OnAppear(); });
  if (m_coinPhysic) {
    if (auto* burst = m_coinPhysic->GetComponent<STObjectCoinPhysics>()) burst->UpdateCoin(coin);
  }
  sameBossesInLevel.clear();
  for (STObjectBoss* boss : world().FindComponents<STObjectBoss>(true)) sameBossesInLevel.emplace_back(boss);
}

void STObjectBoss::OnStart() {
  if (visibleCollider) visibleCollider->SetRadius(visibleRange);
  Init();
}

void STObjectBoss::OnReadyPlay() {
  if (player) StartBoss();
}

void STObjectBoss::OnReady() { StartRoutine(IIdle()); }

engine::Routine STObjectBoss::IIdle() {
  co_await engine::NextFrame();
  if (spine && !animIdle.empty()) spine->SetAnimation(0, animIdle, true);
}

void STObjectBoss::OnDeadFinish() {
  InitEffectDead();
  if (m_coinPhysic) {
    engine::Object* parent = object().parent();
    // The burst moves up to the boss's parent before it is switched on, so destroying the boss
    // does not take the coins with it.
    m_coinPhysic->transform().SetParent(parent ? &parent->transform() : nullptr, true);
    m_coinPhysic->transform().SetRotation(0);
    m_coinPhysic->SetActive(true);
  }
  CoroutineHelper::NewCoroutine(
      IUpdatePoint(sameBossesInLevel, this, transform().position(), deadKeyTrigger, RunAnchor()));
}

engine::Ref<engine::Object> STObjectBoss::RunAnchor() const {
  engine::Object* anchor = nullptr;
  // For a persistent root holding a screen, a level and the boss, the walk ends with the screen.
  // It gives null when the boss has no parent or a persistent one.
  for (engine::Object* o = object().parent(); o && !o->persistent; o = o->parent()) anchor = o;
  return anchor;
}

engine::Routine STObjectBoss::IUpdatePoint(std::vector<engine::Ref<STObjectBoss>> bosses,
                                           engine::Ref<STObjectBoss> self, glm::vec3 position,
                                           std::string key, engine::Ref<engine::Object> level) {
  // A destroyed boss counts as dead.
  for (const auto& boss : bosses) {
    if (boss != self && boss && !boss->isDead()) co_return;
  }
  // Two bosses dying together can both pass the loop above; the second stops here. The flag is
  // needed besides the anchor, because an unset anchor would match the initial null before
  // anything was paid. Both are written before the first wait, so the other routine sees them.
  if (s_awarded && s_awardedLevel == level) co_return;
  s_awarded = true;
  s_awardedLevel = level;
  // Tells a boss that never had an anchor, whose award runs to its end, from one whose anchor was
  // destroyed during the waits.
  const bool knowsRun = !level.unset();
  for (int i = 0; i < kAwardPoints; ++i) {
    // No wait comes before the first point, so the points fall at 0, 0.25 and 0.5 seconds, and the
    // key follows the last at once.
    if (i > 0) co_await engine::Seconds(kAwardInterval);
    if (knowsRun && !level) co_return;  // the run was left meanwhile
    GameController::UpdatePoint(1, position, 1);
  }
  if (!key.empty()) GameController::DoTrigger(key, true, nullptr);
}

}  // namespace game

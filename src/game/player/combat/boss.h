#pragma once
// The base of every boss, over the damageable base: the remote hit-point raise by boss name, five level-run
// events bound to its own operations, the visibility circle that the arena trigger uses, the coin burst
// released at death, and the award of three points, then the boss's trigger key, when the last boss of the
// level dies.
//
// The award runs on the persistent routine host, since boss classes destroy themselves right after their
// death; it stops when the run has changed meanwhile, counts a destroyed boss as dead, and is paid once a
// level however many bosses die together.

#include <optional>
#include <vector>

#include "engine/physics/collider.h"
#include "game/player/combat/interactive.h"

namespace game {

class STObjectBoss : public STObjectInteractive {
 public:
  /// Points of the award, and seconds of game time between them.
  static constexpr int kAwardPoints = 3;
  static constexpr float kAwardInterval = 0.25f;

  engine::Ref<engine::Object> m_coinPhysic;  ///< A child holding the coin burst, released at death.
  float visibleRange = 10;                   ///< Radius given to `visibleCollider` on the first frame.
  std::string animIdle;                      ///< Looped when the level is ready.
  std::string animWin;
  engine::Ref<engine::CircleCollider> visibleCollider;
  int coin = 5;  ///< Coins of the burst (displayed coins).
  FIELDS(m_coinPhysic, visibleRange, animIdle, animWin, visibleCollider, coin)

  /// Every boss in the scene when this one was created, itself included.
  std::vector<engine::Ref<STObjectBoss>> sameBossesInLevel;

  /// The death effect, the coin burst, then the award.
  void OnDeadFinish() override;

  virtual void OnAppear() {}
  virtual void OnResetSavePoint(std::optional<glm::vec2> /*position*/) {}
  virtual void OnFinish(bool /*isFinish*/) {}
  /// Starts the fight when the scene has a hero.
  virtual void OnReadyPlay();
  /// Loops `animIdle` a frame later.
  virtual void OnReady();
  virtual void Init() {}
  virtual void StartBoss() {}

  /// Forgets which level was awarded (the process's start).
  static void Reset();

 protected:
  void OnCreate() override;
  void OnStart() override;
  bool ShowsDamageNumbers() const override { return true; }
  bool FiresDeadKeyAtDeath() const override { return false; }

 private:
  engine::Routine IIdle();
  /// The award; `level` is the object whose end marks the end of the run (unset: none known).
  static engine::Routine IUpdatePoint(std::vector<engine::Ref<STObjectBoss>> bosses,
                                      engine::Ref<STObjectBoss> self, glm::vec3 position, std::string key,
                                      engine::Ref<engine::Object> level);
  /// The outermost ancestor that is not persistent: the level or the game screen, which a new run replaces.
  engine::Ref<engine::Object> RunAnchor() const;
};

}  // namespace game

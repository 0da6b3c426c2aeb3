#pragma once
// Coin bursts: physics coins scattered from a box-shaped area, each worth a share of displayed coins, which
// the hero picks up by touch or which home in on him a while after the burst. One kind bursts every time it
// is enabled (every boss carries one); the other bursts when a trigger key opens it, a limited number of
// times.

#include <string>
#include <vector>

#include "engine/assets/asset.h"
#include "engine/audio/clip.h"
#include "engine/physics/collider.h"
#include "engine/scene/object.h"
#include "engine/scene/reflect.h"
#include "game/core/util/trigger2d_helper.h"

namespace game {

/// What both bursts share: the pieces, their pickup and their homing.
class CoinPhysicsBurst : public engine::Component {
 public:
  /// Seconds of game time after a burst before its pieces home in on the hero.
  static constexpr float kAutoCollectDelay = 2;
  /// Share of the remaining distance to the hero that a homing piece covers each frame.
  static constexpr float kHomingShare = 0.2f;
  /// Seconds the collect sparkle of a piece lives.
  static constexpr float kEffectSeconds = 0.5f;

  int m_valueCoins = 5;   ///< Displayed coins per piece.
  int m_numberCoin = 10;  ///< Pieces per burst.
  bool m_autoCollect = false;
  engine::Ref<engine::Object>
      m_coinObject;  ///< One piece: children "effect-collect-coin", "text-coins-game".
  engine::Ref<engine::BoxCollider> m_collider;  ///< Its size is the spawn area; it pushes new pieces out.
  engine::Asset<engine::AudioClip> m_audioCollect;
  std::vector<engine::Ref<engine::Object>> m_coins;  ///< The live pieces of the last burst.
  engine::Ref<engine::Transform> m_player;
  bool m_activeCollect = false;  ///< Homing has started.
  FIELDS(m_valueCoins, m_numberCoin, m_autoCollect, m_coinObject, m_collider, m_audioCollect, m_coins,
         m_player, m_activeCollect)
  METHODS(OnCoinTriggerEnter, UpdateCoin)

  /// The contact relay's target of the pieces (sender: the piece).
  void OnCoinTriggerEnter(CollisionData data);
  /// Sets the number of pieces from a total of displayed coins.
  void UpdateCoin(int coin);

 protected:
  /// Starts a burst: the spawn box on, the pieces made, the hero looked up.
  void Burst();
  /// Waits until the new pieces have been pushed out of the spawn box.
  virtual engine::Routine ISettle() = 0;

 private:
  void OnUpdate() override;
  engine::Routine ICreate();
};

class STObjectCoinPhysics : public CoinPhysicsBurst {
 protected:
  void OnEnable() override { Burst(); }
  engine::Routine ISettle() override;
};

class STObjectCoinPhysicsSpawner : public CoinPhysicsBurst {
 public:
  STObjectCoinPhysicsSpawner() { m_valueCoins = 100; }

  std::string m_key;  ///< The trigger key that opens it.
  int m_maxDrop = 1;  ///< Bursts it gives.
  int m_dropCounter = 0;
  bool m_dropped = false;  ///< No burst is left.
  FIELDS(m_key, m_maxDrop, m_dropCounter, m_dropped)
  METHODS(UpdateKey)

  void UpdateKey(std::string key) { m_key = std::move(key); }

 protected:
  void OnCreate() override;
  engine::Routine ISettle() override;

 private:
  void OnTrigger(std::string key, bool toActive, engine::Ref<engine::Object> source);
};

}  // namespace game

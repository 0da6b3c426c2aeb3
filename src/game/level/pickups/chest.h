#pragma once
// A chest that the hero's weapon opens (never his body): it pays its coins as packets of floating texts of
// at most 100 displayed coins, one every `timeDelay`, then goes.

#include "engine/assets/asset.h"
#include "engine/audio/clip.h"
#include "engine/physics/collider.h"
#include "engine/scene/object.h"
#include "engine/scene/reflect.h"
#include "engine/skeleton/skeleton_animation.h"
#include "game/scenes/coin_effect.h"

namespace game {

class ObjectChest : public engine::Component {
 public:
  static constexpr const char* ANIM_OPEN = "open";
  /// Hearing distance of the opening sound.
  static constexpr float kOpenHearing = 10;

  int coins = 100;                             ///< Picked coins it pays.
  float timeDelay = 0.2f;                      ///< Seconds of game time between packets.
  engine::Ref<CoinSingleEffect> m_coinEffect;  ///< Copied for each packet, which appears where it stands.
  engine::Ref<engine::SkeletonAnimation> m_spine;
  engine::Asset<engine::AudioClip> m_audioOpen, m_audioCollect;
  bool m_opened = false;
  FIELDS(coins, timeDelay, m_coinEffect, m_spine, m_audioOpen, m_audioCollect, m_opened)

 private:
  void OnTriggerEnter(engine::Collider& other) override;
  engine::Routine ICoins();
};

}  // namespace game

#pragma once
// Floating coin texts: "+" and the displayed coins (5 for every picked coin) where coins were picked up,
// crediting the picked coins to the level as they show. A large amount comes as a burst of packets of at
// most 100 displayed coins each.

#include <vector>

#include "engine/assets/asset.h"
#include "engine/audio/clip.h"
#include "engine/scene/object.h"
#include "engine/scene/reflect.h"
#include "game/scenes/floating_text.h"

namespace game {

class CoinSingleEffect : public FloatingText {
 public:
  /// How high it rises, in world units, and the seconds of the rise and of the fade.
  static constexpr float kRise = 1;
  static constexpr float kRiseTime = 0.5f;
  static constexpr float kFadeTime = 0.5f;

  /// Shows `coins` picked coins at the world position under `parent` (the root when null), and credits
  /// them to the level at once. Callers never credit them again.
  void Init(int coins, glm::vec3 position, engine::Transform* parent);
};

class CoinEffect : public engine::Component {
 public:
  float timeDelay = 0.2f;                      ///< Seconds of game time between packets.
  engine::Ref<CoinSingleEffect> m_coinEffect;  ///< The packet's template.
  engine::Asset<engine::AudioClip> m_audioCollect;
  FIELDS(timeDelay, m_coinEffect, m_audioCollect)

  /// Picked coins of each packet for an amount of picked coins: 20 (100 displayed) a full packet, then the
  /// rest. Nothing for 0 or less.
  static std::vector<int> Packets(int coins);

  /// Bursts `coins` picked coins from where it stands, under `parent`, and destroys itself after the last.
  void Init(int coins, engine::Transform* parent);

 private:
  engine::Routine IBurst(std::vector<int> packets, engine::Ref<engine::Transform> parent);
};

}  // namespace game

#pragma once
// The coins of a level: the placed coin, which the hero's magnet area pulls in, and the loose coin that
// boxes and drops throw out. Either is one picked coin (shown as +5), collected once.

#include "engine/assets/asset.h"
#include "engine/audio/clip.h"
#include "engine/physics/collider.h"
#include "engine/scene/object.h"
#include "engine/scene/reflect.h"
#include "game/scenes/floating_text.h"

namespace game {

/// What a coin shows when it is picked up: its sparkle and its floating text.
struct CoinLook {
  /// Plays the sound, shows the sparkle's holder (the parent of `effect`) and the text where the coin is,
  /// both handed to the coin's parent so that they outlive it, and credits one picked coin.
  static void Collect(engine::Component& coin, const engine::Ref<engine::Object>& effect,
                      const engine::Ref<FloatingText>& text, engine::Asset<engine::AudioClip> clip);
  /// The text rises this far above the coin in its rise time, then fades.
  static constexpr float kTextRise = 1.5f;
  static constexpr float kTextRiseTime = 0.5f;
  static constexpr float kTextFadeTime = 0.5f;
  /// Share of the remaining distance to the magnet that a pulled coin covers each frame.
  static constexpr float kHomingShare = 0.2f;
};

class ObjectCoin : public engine::Component {
 public:
  engine::Ref<engine::Object> m_effect;  ///< The sparkle, a skeleton; its parent is the effect's holder.
  engine::Ref<FloatingText> m_text;
  engine::Asset<engine::AudioClip> m_audioCollect;
  bool m_stop = true;                       ///< Ignores contacts.
  engine::Ref<engine::Transform> m_target;  ///< The magnet area the coin flies to.
  FIELDS(m_effect, m_text, m_audioCollect, m_stop, m_target)
  METHODS(DoTrigger)

  void DoTrigger();

 private:
  void OnCreate() override;
  void OnEnable() override { m_stop = false; }
  void OnUpdate() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnReadyPlay() { m_stop = false; }
};

class ObjectSingleCoinPhysics : public engine::Component {
 public:
  engine::Ref<engine::Object> m_effect;
  engine::Ref<FloatingText> m_text;
  engine::Asset<engine::AudioClip> m_audioCollect;
  bool m_stop = true;
  engine::Ref<engine::Transform> m_target;  ///< Never set: loose coins are not pulled.
  FIELDS(m_effect, m_text, m_audioCollect, m_stop, m_target)
  METHODS(OnTrigger)

  /// The contact relay's target: the hero's touch collects it.
  void OnTrigger(engine::Ref<engine::Collider> other);

 private:
  void OnStart() override { m_stop = false; }
};

}  // namespace game

#pragma once
// The destructible of the heart family: whole hit points, a two-layer bar over it, a hit animation, blood
// and a wall-squeeze test. Templates bind `Hurt`; monster weak points read `isDead` upward from themselves.
// It never destroys itself: whoever owns the object removes it.

#include <string>

#include "engine/assets/asset.h"
#include "engine/audio/clip.h"
#include "engine/render/renderers.h"
#include "engine/scene/layer_mask.h"
#include "engine/scene/object.h"
#include "engine/scene/reflect.h"
#include "engine/scene/routine.h"
#include "engine/skeleton/skeleton_animation.h"
#include "engine/tween/tween.h"
#include "game/scenes/coin_effect.h"

namespace game {

class ObjectBase : public engine::Component {
 public:
  /// Width of a full hit-point bar, in world units.
  static constexpr float MAX_WIDTH_PROGRESS = 0.78125f;
  static constexpr const char* ANIM_HIT = "hit";
  static constexpr float kHitHearing = 5;
  static constexpr float kBloodSeconds = 1;
  static constexpr float kBarShowSeconds = 1.5f;
  static constexpr float kTrailDelay = 0.3f;
  static constexpr float kTrailSeconds = 0.2f;
  /// How far past each side of the body a wall squeezes it.
  static constexpr float kSqueezeReach = 0.1f;

  int health = 1;                         ///< Maximum hit points.
  int coin = 10;                          ///< Read by templates only.
  engine::Ref<engine::Transform> center;  ///< Where blood shows; kept upright and mirrored with the body.
  /// The front bar (its pivot at its left end); its parent holds the trailing "hp-progress-white".
  engine::Ref<engine::SpriteRenderer> healthProgress;
  engine::Ref<engine::SkeletonAnimation> spine;
  engine::Ref<CoinEffect> coinEffect;  ///< Read by templates only.
  engine::Ref<engine::Object> m_effectBlood;
  engine::Asset<engine::AudioClip> m_audioHit;
  engine::LayerMask m_wallLayer;  ///< Walls of the squeeze test; empty switches it off.
  bool lockHurt = false;          ///< Hits play no hit animation.
  bool ignoreHit = false;         ///< Hits start no hit sequence at all.
  FIELDS(health, coin, center, healthProgress, spine, coinEffect, m_effectBlood, m_audioHit, m_wallLayer,
         lockHurt, ignoreHit)
  METHODS(Hurt, UpdateHealthProgress)

  int currentHp() const { return m_currentHp; }
  bool isDead() const { return m_currentHp <= 0; }

  virtual void Hurt(int hpToReduce);
  virtual void Dead() {}
  virtual void DOSlowSpeed() {}
  virtual void DoResumeSpeed() {}
  /// Whether the gold potion's circle turns it into something else.
  virtual bool Transform() { return false; }
  virtual void StartBehaviour() {}

  /// Redraws the bar from the hit points (never narrower than empty), and runs Dead when they are gone.
  void UpdateHealthProgress();

 protected:
  void OnCreate() override;
  void OnDestroy() override;
  void OnFixedUpdate() override;

 private:
  engine::Routine IHurt();
  engine::Routine IHideHp();
  engine::Object* BarHolder() const;

  engine::Ref<engine::SpriteRenderer> m_healthBlack;
  int m_currentHp = 0;
  engine::Ref<engine::Tween> m_hpTweener;
  engine::RoutineHandle m_hpTimer;
  engine::RoutineHandle m_hurtTimer;
  bool m_hurtStarted = false;  ///< A hit sequence was started once: the resumed animation is kept.
  std::string m_lastAnim;
  bool m_hurting = false;
  engine::Ref<engine::Renderer> m_renderer;
};

}  // namespace game

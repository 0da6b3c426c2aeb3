#pragma once
// The gold potion: a rewarded item in the winged box, placed or thrown by a dropper. Taken free or after a
// rewarded video, it bursts: the box goes, particles and two sounds play, and a circle grows from its middle
// to its radius. The circle asks each heart-family destructible it touches whether it turns, and removes
// those that do.

#include <vector>

#include "engine/assets/asset.h"
#include "engine/audio/clip.h"
#include "engine/physics/collider.h"
#include "engine/render/particles.h"
#include "engine/scene/object.h"
#include "engine/scene/reflect.h"
#include "engine/skeleton/skeleton_animation.h"
#include "engine/tween/tween.h"
#include "game/level/offers/item_dropper.h"
#include "game/level/offers/winged_box.h"

namespace game {

class ObjectGoldPotion : public Dropable {
 public:
  /// Hearing distance of the burst's sounds.
  static constexpr float kHearing = 5;

  float m_showTime = 3;  ///< Seconds the circle grows; the core particles live as long.
  float m_radius = 0;    ///< The circle's final radius; the core particles start twice as large.
  bool m_isFree = false;
  engine::Ref<engine::Object> m_iconAds;
  engine::Ref<engine::SkeletonAnimation> m_background;
  engine::Ref<engine::Object> m_explodeEff;
  engine::Ref<engine::CircleCollider> m_effColiider;  ///< The growing circle, on its own child.
  engine::Ref<engine::ParticleSystem> m_claimEff, m_spreadEff, m_coreSpreadEff, m_core2SpreadEff;
  engine::Asset<engine::AudioClip> m_audioCollect, m_audioSpread, m_audioEatItem;
  engine::Ref<engine::Object> m_collectSound, m_spreadSound;
  engine::Ref<engine::Object> m_adsTokenIcon;
  FIELDS(m_showTime, m_radius, m_isFree, m_iconAds, m_background, m_explodeEff, m_effColiider, m_claimEff,
         m_spreadEff, m_coreSpreadEff, m_core2SpreadEff, m_audioCollect, m_audioSpread, m_audioEatItem,
         m_collectSound, m_spreadSound, m_adsTokenIcon)
  METHODS(PlayAnimClaim, Broken, UpdateForm, UpdateRadius)

  void PlayAnimClaim();
  /// The burst.
  void Broken();
  void UpdateForm() { WingedLook::UpdateForm(m_background, m_iconAds, m_isFree); }
  void UpdateRadius();

  const engine::Ref<engine::Tween>& spreadTween() const { return m_spreadTween; }

 private:
  void OnCreate() override;
  void OnStart() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override { m_touch.Exit(other, false); }
  void OnAnimComplete(engine::TrackEntry& entry);

  engine::Ref<engine::Tween> m_spreadTween;
  HeroTouch m_touch;
};

}  // namespace game

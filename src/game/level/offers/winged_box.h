#pragma once
// The winged box that holds an in-level reward or offer. A free box pays at the hero's touch; any other
// first shows a rewarded video, and once the video's reward has come the box closes its wings and only then
// pays. While no video comes (none available, or closed early) the box waits: the hero leaves and touches
// it again.
//
// The hero has two colliders (round feet, body box); a touch is counted once for as long as either stays
// inside, so that one touch never asks for two videos or pays twice.

#include "engine/assets/asset.h"
#include "engine/audio/clip.h"
#include "engine/physics/collider.h"
#include "engine/scene/object.h"
#include "engine/scene/reflect.h"
#include "engine/scene/routine.h"
#include "engine/skeleton/skeleton_animation.h"

namespace game {

/// Counts the hero's colliders inside a trigger: only the first one in starts a touch.
class HeroTouch {
 public:
  /// The lowest collider offset that counts as the hero's body (his feet sit below it).
  static constexpr float kBodyOffsetY = 0.5f;

  /// A collider came in: true when it is the hero's (his body's when `bodyOnly`) and none was inside.
  bool Enter(const engine::Collider& other, bool bodyOnly);
  void Exit(const engine::Collider& other, bool bodyOnly);

 private:
  static bool Counts(const engine::Collider& other, bool bodyOnly);
  int inside_ = 0;
};

/// The box's looks and its pieces, shared by the boxes and the gold potion.
struct WingedLook {
  static constexpr const char* ANIM_FREE = "Free-form";
  static constexpr const char* ANIM_TRY = "Try-form";
  static constexpr const char* ANIM_CLOSE = "close-wings";
  static constexpr const char* TOKEN = "token";
  /// Frames after the first before the look is set.
  static constexpr int kFormDelayFrames = 3;

  /// "Free-form" or "Try-form" looping on track 0; the video mark shows unless free.
  static void UpdateForm(const engine::Ref<engine::SkeletonAnimation>& background,
                         const engine::Ref<engine::Object>& iconAds, bool isFree);
  /// The child "token", shown while a video is needed.
  static engine::Ref<engine::Object> FindToken(engine::Component& box, bool isFree);
  /// A copy of the burst where the box is, unrotated, under its parent; nothing when unset.
  static void Burst(engine::Component& box, const engine::Ref<engine::Object>& effect);
};

class WingedBox : public engine::Component {
 public:
  bool m_isFree = false;  ///< Pays without a video.
  engine::Ref<engine::SkeletonAnimation> m_background;
  engine::Ref<engine::Object> m_iconAds;     ///< The video mark.
  engine::Ref<engine::Object> m_explodeEff;  ///< Burst shown when it pays.
  engine::Asset<engine::AudioClip> m_audioEatItem;
  engine::Ref<engine::Object> m_adsTokenIcon;  ///< The child "token".
  engine::Ref<engine::BoxCollider> m_boxCollider2D;
  FIELDS(m_isFree, m_background, m_iconAds, m_explodeEff, m_audioEatItem, m_adsTokenIcon, m_boxCollider2D)
  METHODS(UpdateForm, PlayAnimClaim)

  void UpdateForm();
  /// Closes the wings and takes the trigger away.
  void PlayAnimClaim();

 protected:
  /// The first frame's common part: the look (three frames later when `delayForm`), the token, the
  /// trigger, the completion.
  void SetUpBox(bool delayForm);
  /// Whether only the hero's body (not his feet) takes the box.
  virtual bool BodyOnly() const { return true; }
  /// The rewarded-video placement.
  virtual std::string_view Placement() const = 0;
  /// Inside the video's reward: the analytics event, and what else the box does at once.
  virtual void OnWatched() = 0;
  /// Pays (or tries) and removes the box.
  virtual void Claim() = 0;

  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override { m_touch.Exit(other, BodyOnly()); }

 private:
  void OnAnimComplete(engine::TrackEntry& entry);
  engine::Routine DelayLoadForm();

  HeroTouch m_touch;
};

}  // namespace game

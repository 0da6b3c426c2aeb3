#pragma once
// Four small dialogs: the prompts that offer a rewarded video when coins or stars are too few (they open at
// once over the dialog that asked for them), the store-update prompt, and the full-screen "weapon
// collected" effect of the game screen, which answers an event rather than the popup manager.

#include "engine/audio/clip.h"
#include "engine/scene/object.h"
#include "engine/scene/reflect.h"
#include "engine/skeleton/skeleton_animation.h"

namespace game {

class PopupWatchAds : public engine::Component {
 public:
  /// Coins that one video grants.
  static constexpr int kCoins = 1000;
  METHODS(CloseOnclick, WatchAdsOnclick)
  void CloseOnclick();
  void WatchAdsOnclick();
};

class PopupWatchAdsStars : public engine::Component {
 public:
  int stars = 1;  ///< Stars that one video grants.
  FIELDS(stars)
  METHODS(CloseOnclick, WatchAdsOnclick)
  void CloseOnclick();
  void WatchAdsOnclick();
};

class PopupUpdate : public engine::Component {
 public:
  METHODS(UpdateOnclick, CloseOnclick)
  void UpdateOnclick();
  void CloseOnclick();
};

class PopupCollectSkillEffect : public engine::Component {
 public:
  engine::Ref<engine::SkeletonAnimation> m_skeleton;
  engine::Ref<engine::Object> m_blockInput;  ///< Swallows touches while the effect shows.
  engine::Asset<engine::AudioClip> m_audio;
  FIELDS(m_skeleton, m_blockInput, m_audio)

  void OnShow(std::string skin, std::string weapon);
  bool showing() const { return m_showing; }

 protected:
  void OnCreate() override;

 private:
  void Hide();
  bool m_showing = false;
};

}  // namespace game

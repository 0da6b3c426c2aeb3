#pragma once
// The advertising service: rewarded videos that grant a reward through a continuation, and interstitials
// shown at named moments. The single instance is `api`, the first one created.
//
// This holds what the hubs rely on while the mediation service is not ready: an interstitial runs its
// continuation at once, and a rewarded video shows the notice that none is available and drops its reward.

#include <functional>
#include <string_view>

#include "engine/scene/object.h"
#include "engine/scene/reflect.h"

namespace game {

class AdsManager : public engine::Component {
 public:
  /// The mediation service reported that its initialisation completed.
  bool m_ready = false;
  /// The coming pause and resume are caused by an ad (or a native ad's click): no resume ad follows them.
  bool m_resumeFromAds = false;

  /// The single instance: the first one created, while it lives.
  static engine::Ref<AdsManager> api;

  /// Shows the interstitial "INTERSTITIAL_" + the upper-cased placement when the rules allow it; `doAction`
  /// (may be empty) runs after it, or at once when none is shown, so the flow that asked always goes on.
  void ShowInterstitial(std::string_view placement, std::function<void()> doAction);
  /// Shows a rewarded video; `doAction` runs only after the video reported its reward. Without one the
  /// player is told that no video is available and the action is dropped.
  void ShowVideoReward(std::string_view placement, std::function<void()> doAction);

  static void Reset();

 private:
  void OnCreate() override;
};

}  // namespace game

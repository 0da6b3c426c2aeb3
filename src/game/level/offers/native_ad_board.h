#pragma once
// A board in the level that shows a native ad. The ad holder on it loads and draws the ad and fetches one at
// the hero's first contact; the board hides the ad while a popup covers the level, reports impressions and
// clicks with the holder's ad tag, keeps the return from a clicked ad free of a resume ad (and fetches a new
// one then), and lets the holder fetch again 10 s of real time after the hero has left.

#include "engine/physics/collider.h"
#include "engine/scene/object.h"
#include "engine/scene/reflect.h"
#include "engine/scene/routine.h"
#include "outside/native_ads.h"

namespace game {

class ObjectPubscaleAd : public engine::Component {
 public:
  /// Real seconds after the hero leaves before the next contact fetches a fresh ad.
  static constexpr float kReArmSeconds = 10;

  engine::Ref<outside::NativeAdHolder> m_adHolder;
  bool m_adClicked = false;  ///< Clicked, and the game has not come back yet.
  FIELDS(m_adHolder, m_adClicked)
  METHODS(OnDisableAd, BlockAd, UnblockAd)

  /// Hides the ad (true, a popup opened over the level) or shows it again.
  void OnDisableAd(bool disable);
  void OnAdImpression();
  void OnAdClicked();
  /// Moves the board back (+1 z) or forward again.
  void BlockAd();
  void UnblockAd();
  bool reArmPending() const { return m_resetTimer.running(); }

 private:
  void OnCreate() override;
  void OnApplicationPause(bool paused) override;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;
  engine::Routine ResetTrigger();

  engine::RoutineHandle m_resetTimer;
};

}  // namespace game

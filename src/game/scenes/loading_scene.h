#pragma once
// The boot screen: loads the saved progress, shows the progress bar, starts the outside services one a
// rendered frame through the start-up hub, and once the asset start-up has loaded the game scene runs the bar
// to its end and lets the game scene replace the boot scene.
//
// The bar runs to 0.85 in 3 s and then crawls toward 1 over 15 s; when the game scene has loaded it runs
// from wherever it is to 1 in 0.1 s.

#include <functional>

#include "engine/scene/event.h"
#include "engine/scene/object.h"
#include "engine/scene/reflect.h"
#include "engine/tween/tween.h"
#include "engine/ui/graphic.h"
#include "game/core/state/kinds.h"

namespace game {

class LoadingScene : public engine::Component {
 public:
  /// The bar: a filled image whose fill runs from 0 to 1.
  engine::Ref<engine::UiImage> m_process;
  FIELDS(m_process)

  /// Runs the bar to `target` in `time` seconds, linearly, replacing the running bar tween (whose completion
  /// then never runs); `onComplete` runs when this one completes.
  void DoProgress(float target, float time, std::function<void()> onComplete = {});
  bool resourceComplete() const { return m_resourceComplete; }

  /// Whether a screen of this many pixels counts as a tablet: its width over its height, in whole numbers,
  /// is below 2.
  static bool IsTablet(int width, int height);

 protected:
  void OnCreate() override;

 private:
  void OnLoadResourceComplete() { m_resourceComplete = true; }
  void OnProcessUpdate(float) {}
  engine::Routine IComplete();

  bool m_resourceComplete = false;
  engine::Ref<engine::Tween> m_tweener;
};

/// Asks the store for an update a second after the home screen is first ready, once a run.
class Loader : public engine::Component {
 protected:
  void OnCreate() override;

 private:
  void OnSceneReady(SceneType sceneType);
  engine::Routine IUpdate();

  engine::Subscription m_ready;
};

}  // namespace game

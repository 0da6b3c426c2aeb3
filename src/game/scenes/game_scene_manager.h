#pragma once
// The swap between the two screens of the game scene: the home screen and the game. Exactly one of them
// exists at a time, as an instance under this component (a child of the game scene's persistent canvas).
// A request (MainController::OpenScene) destroys the shown screen, instantiates the requested template
// through the asset catalogue, waits for it to stand (the game's main camera), points the canvas at the
// right camera, opens the transition overlay and only then reports the screen ready. Whoever asks for a
// screen closes the overlay first, so the swap is never seen.
//
// A newer request stops the sequences of an older one; a screen of the older request that arrives anyway is
// destroyed on arrival, so that one screen stands at a time.

#include <optional>
#include <vector>

#include "engine/assets/asset_system.h"
#include "engine/audio/audio.h"
#include "engine/render/camera.h"
#include "engine/scene/object.h"
#include "engine/scene/reflect.h"
#include "engine/ui/canvas.h"
#include "game/core/state/kinds.h"

namespace game {

class GameSceneManager : public engine::Component {
 public:
  engine::Ref<engine::Object> m_home;  ///< The home screen's template.
  engine::Ref<engine::Object> m_game;  ///< The game's template.
  engine::Ref<engine::AudioListener> m_mainAudio;
  /// Draws the persistent canvas while the home screen (or a boss run) is shown.
  engine::Ref<engine::Camera> m_uiCamera;
  FIELDS(m_home, m_game, m_mainAudio, m_uiCamera)

  /// The screen shown now, or null.
  engine::Object* currentScene() const { return m_currentScene.get(); }
  /// The screen last reported ready; none while a request is on its way.
  std::optional<SceneType> readyScene() const { return m_readyScene; }

 protected:
  void OnCreate() override;
  void OnStart() override;

 private:
  void OnOpenScene(SceneType sceneType);
  engine::Routine IOpenScene(SceneType sceneType);
  engine::Routine IWaitHome(SceneType sceneType);
  engine::Routine IWaitGame(SceneType sceneType);
  /// The canvas that this component sits on.
  engine::Canvas* PersistentCanvas() const;
  void Ready(SceneType sceneType);

  engine::Ref<engine::Object> m_currentScene;
  engine::AssetHandle m_loading;                  // the instantiation of the requested screen
  std::vector<engine::AssetHandle> m_superseded;  // older instantiations still on their way
  std::optional<SceneType> m_readyScene;
};

}  // namespace game

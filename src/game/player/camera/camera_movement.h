#pragma once
// The gameplay camera: on the game's drawing camera, beside the rig's brain. It moves the target that the
// gameplay virtual camera follows toward the hero (with a follow height that does not chase every jump),
// zooms, shifts the follow offset in offset zones, switches the confiner's border after teleports and
// revivals, turns the level's shake requests into impulses, and keeps the parallax background in place,
// fitted to the view, cross-fading it to another season's and tinting it for rain. It is driven by the
// level-run hub's events and the brain's camera changes only.

#include <glm/glm.hpp>
#include <optional>
#include <vector>

#include "engine/assets/asset.h"
#include "engine/audio/clip.h"
#include "engine/camera/confiner.h"
#include "engine/camera/impulse.h"
#include "engine/camera/rig.h"
#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "engine/scene/object.h"
#include "engine/scene/reflect.h"
#include "engine/tween/tween.h"
#include "game/core/state/kinds.h"
#include "game/core/util/continuous_impulse.h"
#include "game/level/camera/change_camera_offset.h"
#include "game/scenes/background_parallax.h"

namespace game {

class STCameraMovement : public engine::Component {
 public:
  /// Seconds an offset change takes.
  static constexpr float kOffsetTime = 2;
  /// Frames the confiner keeps its old border after a teleport, then frames it stays off.
  static constexpr int kBorderDelayFrames = 3;
  /// Seconds between the revival's camera request and the revival's heart.
  static constexpr float kReviveDelay = 0.5f;
  /// The sprites of the background under rain.
  static constexpr glm::vec4 kRainTint{0.62f, 0.62f, 0.62f, 1};
  /// Drawing order given to the outgoing background during a season change, below the incoming one.
  static constexpr int kOutgoingOrderShift = -100;
  /// Settling passes of a new background stop here, whatever the layers say.
  static constexpr int kMaxSettlePasses = 64;

  float m_scale = 1;            ///< Lens size at zoom 1 = the gameplay camera's lens at creation × this.
  float m_smoothTime = 0.2f;    ///< Seconds of the follow's smoothing at the base size.
  float m_maxForceUpdateY = 4;  ///< A rise this far above the follow height lifts it.
  engine::Ref<engine::Transform> m_cameraFollowTarget;
  engine::Ref<engine::Object> m_background;     ///< The current background; its layers are under it.
  engine::Ref<engine::VirtualCamera> m_camera;  ///< The gameplay virtual camera, with a confiner.
  engine::Ref<engine::ImpulseSource> m_shaker;
  engine::Ref<ContinuousImpulse> m_shakerLoop;
  std::vector<engine::Ref<engine::PolygonCollider>> m_borders;  ///< Extra confiner borders, in order.
  engine::Asset<engine::AudioClip> m_audioRain;
  engine::Ref<engine::Transform> m_player;  ///< The hero; found on the first frames when unset.
  FIELDS(m_scale, m_smoothTime, m_maxForceUpdateY, m_cameraFollowTarget, m_background, m_camera, m_shaker,
         m_shakerLoop, m_borders, m_audioRain, m_player)

  // What tests and tools read.
  float targetY() const { return m_targetY; }
  float targetSize() const { return m_targetSize; }
  bool zoomed() const { return m_zoomed; }
  float currentParallaxSize() const { return m_currentParallaxSize; }
  const std::vector<engine::Ref<BackgroundParallax>>& parallaxes() const { return m_parallaxes; }
  engine::Object* fakeBackground() const { return m_fakeBackground.get(); }
  engine::Object* rainSound() const { return m_soundRain.get(); }
  ObjectChangeCameraOffset* currentOffsetChanger() const { return m_currentOffsetChanger.get(); }

  /// Places every layer for the camera as it now stands (after the rig has moved it).
  void PlaceBackground();

  // The hub's events.
  void OnZoom(float ratio, float time);
  void OnChangeOffSet(engine::Ref<ObjectChangeCameraOffset> zone, bool entered);
  void OnUpdateTargetY(float y) { m_targetY = y; }
  void OnUpdateTarget(glm::vec3 position);
  void OnLoadSavePoint(std::optional<glm::vec2> savePoint);
  void OnMaskTeleClosed(glm::vec3 destination) { UpdateBorder(destination); }
  void OnShake();
  void OnShakeWeak();
  void OnShakeLoop(float time);
  void OnVibrate(float force);
  void OnVibrateY();
  void OnVibrateCustom(glm::vec3 vibration, float duration);
  void OnChangeBackground(Season season, float fadeTime);
  void OnUpdateWeather(Weather weather);
  void OnUpdateBlendTime(float time);

 private:
  void OnCreate() override;
  void OnEnable() override;
  void OnStart() override { StartRoutine(IStart()); }
  void OnLateUpdate() override;
  void OnDestroy() override;

  engine::Routine IStart();
  engine::Routine DelayRevive();
  engine::Routine IDelayActiveConfiner(std::vector<glm::vec2> border);
  void OnVirtualCameraActive(engine::Ref<engine::VirtualCamera> activated,
                             engine::Ref<engine::VirtualCamera> left);
  void UpdateParallax(float size);
  void UpdateBorder(glm::vec3 point);
  void Shake(float duration, std::optional<engine::ImpulseShape> shape);
  void TweenOffset(glm::vec2 to);
  /// Half the view's width at this lens size.
  float HalfWidth(float size) const;
  static std::vector<engine::Ref<BackgroundParallax>> LayersOf(engine::Object* background);

  float m_baseSize = 7;
  float m_startSize = 7;
  float m_targetSize = 7;
  bool m_zoomed = false;
  float m_targetY = 0;
  glm::vec3 velocity{0, 0, 0};
  float m_currentParallaxSize = 7;
  float m_tweenSize = 7;  // the value of the zoom and parallax-size tweens
  engine::Ref<engine::CameraBrain> m_brain;
  engine::Ref<engine::VirtualCamera> m_virtualLiveCamera;
  bool m_firstTime = false;
  engine::Ref<engine::Camera> m_realCamera;
  std::vector<engine::Ref<BackgroundParallax>> m_parallaxes;
  engine::Ref<engine::Object> m_fakeBackground;
  std::vector<engine::Ref<BackgroundParallax>> m_fakeParallaxes;
  engine::Ref<engine::CameraConfiner> m_playerCameraConfiner;
  std::vector<glm::vec2> m_baseBorder;
  glm::vec2 m_baseOffset{0, 0};
  std::vector<engine::Ref<ObjectChangeCameraOffset>> m_offsetQueue;
  engine::Ref<ObjectChangeCameraOffset> m_currentOffsetChanger;
  engine::Ref<engine::Tween> m_changeOffsetTweener;
  engine::Ref<engine::Tween> m_tweener;
  engine::Ref<engine::Tween> m_fadeTween;
  engine::Ref<engine::Object> m_soundRain;  // kept under the camera: it ends with it
};

}  // namespace game

/*
 * Eases a follow target toward the player in late update, then lays out the parallax layers in the
 * camera phase. Events start the rest: tweens for lens size, follow offset and background fade,
 * and routines for border swaps and revival. Zooms and camera blends share m_tweener and
 * m_tweenSize, so starting one replaces the other. During a season change two sets of layers are
 * placed and fitted side by side, the current and the outgoing, until the fade completes.
 */
#include "game/player/camera/camera_movement.h"

#include <algorithm>
#include <cmath>

#include "engine/render/renderers.h"
#include "engine/scene/time.h"
#include "engine/scene/world.h"
#include "game/core/audio/owned_sound.h"
#include "game/core/audio/sound_manager.h"
#include "game/core/config/config_loader.h"
#include "game/core/config/game_config.h"
#include "game/core/events/game_controller.h"
#include "game/core/state/main_model.h"
#include "game/core/util/approximately.h"
#include "game/core/util/smooth_damp.h"
#include "game/player/hero/player_controller.h"

namespace game {

namespace {

/// Places the backgrounds after the rig has moved the cameras, so that they never lag a frame behind.
struct CameraAfterRig : engine::WorldSystem {
  explicit CameraAfterRig(engine::World& w) : world(w) {
    w.OnPhase(engine::Phase::Camera, [this] { Run(); });
  }
  void Run() {
    // OnEnable only adds to this list, so entries whose camera is gone are dropped here.
    std::erase_if(cameras, [](const engine::Ref<STCameraMovement>& c) { return !c; });
    // Loops over a copy, since a hook that enabled another camera would grow the list under the
    // loop.
    const auto now = cameras;
    for (const auto& ref : now) {
      STCameraMovement* c = ref.get();
      if (c && c->isActiveAndEnabled()) world.RunHook(*c, [c] { c->PlaceBackground(); });
    }
  }
  engine::World& world;
  std::vector<engine::Ref<STCameraMovement>> cameras;
};

// Adds the same shift to each renderer, so the layers keep their order among themselves: with
// -100, orders 3 and 5 become -97 and -95.
void ShiftOrder(engine::Object& background, int shift) {
  for (engine::Renderer* r : background.GetComponentsInChildren<engine::Renderer>(true))
    r->sortingOrder += shift;
}

}  // namespace

std::vector<engine::Ref<BackgroundParallax>> STCameraMovement::LayersOf(engine::Object* background) {
  std::vector<engine::Ref<BackgroundParallax>> layers;
  if (!background) return layers;
  for (BackgroundParallax* layer : background->GetComponentsInChildren<BackgroundParallax>(true))
    layers.emplace_back(layer);
  return layers;
}

void STCameraMovement::OnCreate() {
  // The lens size at creation is the divisor for later smoothing and parallax ratios, while
  // m_startSize is what zoom 1 means. A lens of 7 with m_scale 1.2 gives 8.4 at zoom 1, and a
  // parallax ratio of 1.2.
  m_baseSize = m_camera->lensSize;
  m_startSize = m_baseSize * m_scale;
  m_targetSize = m_startSize;
  m_currentParallaxSize = m_baseSize;
  m_brain = GetComponent<engine::CameraBrain>();
  if (m_brain) {
    m_brain->defaultBlendStyle = engine::BlendStyle::Linear;
    Listen(m_brain->cameraActivated, &STCameraMovement::OnVirtualCameraActive);
  }
  m_virtualLiveCamera = m_camera;
  m_parallaxes = LayersOf(m_background.get());
  m_playerCameraConfiner = m_camera->GetComponent<engine::CameraConfiner>();
  // Kept as the border UpdateBorder falls back to when a point lies in none of m_borders.
  if (m_playerCameraConfiner) m_baseBorder = m_playerCameraConfiner->points;
  m_baseOffset = glm::vec2(m_camera->followOffset);
  m_offsetQueue.clear();

  Listen(GameController::zoomCameraEvent, &STCameraMovement::OnZoom);
  Listen(GameController::changeCameraOffsetEvent, &STCameraMovement::OnChangeOffSet);
  Listen(GameController::updateTargetYCameraEvent, &STCameraMovement::OnUpdateTargetY);
  Listen(GameController::updateRevivalCameraEvent, &STCameraMovement::OnUpdateTarget);
  Listen(GameController::loadSavePointEvent, &STCameraMovement::OnLoadSavePoint);
  Listen(GameController::maskTeleClosedEvent, &STCameraMovement::OnMaskTeleClosed);
  Listen(GameController::shakeCameraEvent, &STCameraMovement::OnShake);
  Listen(GameController::shakeCameraWeakEvent, &STCameraMovement::OnShakeWeak);
  Listen(GameController::shakeCameraLoopEvent, &STCameraMovement::OnShakeLoop);
  Listen(GameController::vibrateCameraEvent, &STCameraMovement::OnVibrate);
  Listen(GameController::vibrateCameraYEvent, &STCameraMovement::OnVibrateY);
  Listen(GameController::vibrateCustomEvent, &STCameraMovement::OnVibrateCustom);
  Listen(GameController::changeBackgroundEvent, &STCameraMovement::OnChangeBackground);
  Listen(GameController::updateWeatherEvent, &STCameraMovement::OnUpdateWeather);
  Listen(GameController::updateBlendTimeEvent, &STCameraMovement::OnUpdateBlendTime);
}

void STCameraMovement::OnEnable() {
  auto& cameras = world().System<CameraAfterRig>().cameras;
  // Enabling can happen more than once; a second entry would place the same background twice a
  // frame.
  if (std::find(cameras.begin(), cameras.end(), engine::Ref<STCameraMovement>(this)) == cameras.end())
    cameras.emplace_back(this);
}

void STCameraMovement::OnDestroy() {
  // Shakes of this camera's level do not carry over to the next.
  engine::ImpulseManager::Current().Clear();
}

engine::Routine STCameraMovement::IStart() {
  m_realCamera = GetComponent<engine::Camera>();
  const glm::vec3 at = transform().position();
  for (const auto& layer : m_parallaxes) {
    if (layer) layer->Init(at.x, at.y);
  }
  // With time 0 this sets the lens to m_startSize and fits the layers at once, without waiting for
  // the hero.
  OnZoom(1, 0);
  // Looks again each frame until a hero exists. OnLateUpdate does nothing while m_player is unset.
  while (!m_player) {
    if (auto* hero = world().FindComponent<STPlayerController>()) m_player = &hero->transform();
    co_await engine::NextFrame();
  }
  const glm::vec3 p = m_player->position();
  m_targetY = p.y;
  // Starts the target on the hero, so that the smoothing does not sweep in from wherever the
  // target was placed.
  if (m_cameraFollowTarget) m_cameraFollowTarget->SetPosition(glm::vec3(p.x, p.y, 0));
  engine::ImpulseManager::Current().ignoreTimeScale = true;
}

void STCameraMovement::OnLateUpdate() {
  if (!m_player || !m_cameraFollowTarget) return;
  const glm::vec3 p = m_player->position();
  // The follow height drops with the hero at once but rises only in large steps. From height 0
  // with the default 4, a jump to 3 leaves it at 0, reaching 4 lifts it to 4, and falling to 3.5
  // brings it down to 3.5.
  if (p.y < m_targetY || p.y >= m_targetY + m_maxForceUpdateY) m_targetY = p.y;
  // A wider view follows more slowly in proportion: at base size 7 and 0.2 seconds, a lens of 14
  // smooths over 0.4.
  const float smooth = m_camera->lensSize / m_baseSize * m_smoothTime;
  const float dt = engine::Time::deltaTime();
  const glm::vec3 from = m_cameraFollowTarget->position();
  m_cameraFollowTarget->SetPosition(glm::vec3(SmoothDamp(from.x, p.x, velocity.x, smooth, dt),
                                              SmoothDamp(from.y, m_targetY, velocity.y, smooth, dt), 0));
}

float STCameraMovement::HalfWidth(float size) const {
  // Until IStart has found the drawing camera, 16:9 is assumed; size 7 then gives a half width of
  // about 12.4.
  const float aspect = m_realCamera ? m_realCamera->aspect() : 16.0f / 9.0f;
  return size * aspect;
}

void STCameraMovement::PlaceBackground() {
  if (!m_realCamera) return;
  // Read from the drawing camera, not from m_camera's lens, because another virtual camera may be
  // live.
  const float size = m_realCamera->size;
  const glm::vec3 at = transform().position();
  for (const auto& layer : m_parallaxes) {
    if (layer) layer->Execute(size, HalfWidth(size), at);
  }
  for (const auto& layer : m_fakeParallaxes) {
    if (layer) layer->Execute(size, HalfWidth(size), at);
  }
  // While another virtual camera is live, the fit follows the drawn size each frame. With the
  // gameplay camera live, the zoom and blend code sets it.
  if (m_virtualLiveCamera != m_camera) UpdateParallax(size);
}

void STCameraMovement::OnZoom(float ratio, float time) {
  m_zoomed = !Approximately(ratio, 1);
  // A tween left running would go on writing the lens size over the new zoom.
  m_tweener->Kill();
  // The ratio applies to m_startSize, not to the present lens, so zooms do not add up: from a
  // start of 7, asking for 2 twice gives 14 both times.
  m_targetSize = ratio * m_startSize;
  if (Approximately(time, 0)) {
    m_camera->lensSize = m_targetSize;
    UpdateParallax(m_targetSize);
    return;
  }
  // Begins at the lens size reached so far, so a zoom that interrupts another does not jump.
  m_tweenSize = m_camera->lensSize;
  m_tweener = Tweens()
                  .Float([this] { return m_tweenSize; },
                         [this](float size) {
                           m_tweenSize = size;
                           m_camera->lensSize = size;
                           UpdateParallax(size);
                         },
                         m_targetSize, time)
                  .SetEase(engine::Ease::Linear);
}

void STCameraMovement::OnVirtualCameraActive(engine::Ref<engine::VirtualCamera> activated,
                                             engine::Ref<engine::VirtualCamera> /*left*/) {
  if (!m_brain || (!activated && !m_brain->activeCamera())) return;
  // The first activation only sets the flag; OnCreate has already made m_camera the live one.
  if (!m_firstTime) {
    m_firstTime = true;
    return;
  }
  if (!activated) return;
  m_virtualLiveCamera = activated;
  m_tweener->Kill();
  // Starts from the size the background is fitted to now, which may be partway through an earlier
  // tween.
  const float from = m_currentParallaxSize;
  const float to = activated->lensSize;
  const bool gameplay = activated == m_camera;
  // On a cut there is no blend to keep pace with, so the fit jumps straight to the new lens size.
  if (!m_brain->isBlending()) {
    if (gameplay) m_brain->defaultBlendTime = 1;
    UpdateParallax(to);
    return;
  }
  m_tweenSize = from;
  // Runs linearly over the brain's own blend time, matching the linear style set in OnCreate, so
  // the background's fit keeps step with the view.
  engine::Tween& tween = Tweens()
                             .Float([this] { return m_tweenSize; },
                                    [this](float size) {
                                      m_tweenSize = size;
                                      UpdateParallax(size);
                                    },
                                    to, m_brain->blendDuration())
                             .SetEase(engine::Ease::Linear);
  if (gameplay) {
    tween.OnComplete([this, to] {
      if (!Approximately(m_targetSize, to) && !m_zoomed) OnZoom(m_targetSize / to, 0.25f);
    });
  }
  m_tweener = tween;
}

void STCameraMovement::UpdateParallax(float size) {
  // Remembered so that the next blend, or a new season's background, starts from the fit on
  // screen.
  m_currentParallaxSize = size;
  const float ratio = size / m_baseSize;
  for (const auto* layers : {&m_parallaxes, &m_fakeParallaxes}) {
    for (const auto& layer : *layers) {
      if (layer && layer->fitHeight) layer->UpdateFit(ratio);
    }
  }
}

// Zones queue in the order they were entered, and the front one sets the offset. Entering A and
// then B keeps A's offset; leaving A moves on to B's, and leaving B as well returns to
// m_baseOffset.
void STCameraMovement::OnChangeOffSet(engine::Ref<ObjectChangeCameraOffset> zone, bool entered) {
  const auto found = std::find(m_offsetQueue.begin(), m_offsetQueue.end(), zone);
  // A zone is queued once however often its entry is reported, so a single exit removes it.
  if (entered && found == m_offsetQueue.end()) m_offsetQueue.push_back(zone);
  if (!entered && found != m_offsetQueue.end()) m_offsetQueue.erase(found);
  // Zones that no longer exist are dropped, since the front one is dereferenced below.
  std::erase_if(m_offsetQueue, [](const engine::Ref<ObjectChangeCameraOffset>& z) { return !z; });
  if (m_offsetQueue.empty()) {
    m_currentOffsetChanger = nullptr;
    TweenOffset(m_baseOffset);
    return;
  }
  // With the front zone unchanged, the tween toward its offset is left to finish instead of
  // starting again.
  if (m_offsetQueue.front() == m_currentOffsetChanger) return;
  m_currentOffsetChanger = m_offsetQueue.front();
  TweenOffset(m_currentOffsetChanger->offset);
}

void STCameraMovement::TweenOffset(glm::vec2 to) {
  // Two offset tweens would both write followOffset. The new one starts from the offset reached so
  // far.
  m_changeOffsetTweener->Kill();
  m_changeOffsetTweener =
      Tweens().Vector2([this] { return glm::vec2(m_camera->followOffset); },
                       [this](glm::vec2 v) { m_camera->followOffset = glm::vec3(v, -10); }, to, kOffsetTime);
}

void STCameraMovement::UpdateBorder(glm::vec3 point) {
  if (m_borders.empty() || !m_playerCameraConfiner) return;
  // Stays the choice if no border holds the point. The loop stops at the first that does, so the
  // order of m_borders decides where they overlap.
  std::vector<glm::vec2> chosen = m_baseBorder;
  for (const auto& border : m_borders) {
    if (!border) continue;
    const engine::Bounds box = border->bounds();
    // Tests the bounding box, not the outline, so a point in a corner of the box outside the
    // polygon still picks this border. Points exactly on the edge count as inside.
    if (point.x < box.min().x || point.x > box.max().x || point.y < box.min().y || point.y > box.max().y)
      continue;
    chosen.clear();
    // The collider's offset is in its local space, so it is added before the transform is applied.
    for (glm::vec2 p : border->points())
      chosen.push_back(border->transform().TransformPoint(p + border->offset()));
    break;
  }
  // If the confiner already has these points, it is not switched off and on for nothing.
  if (chosen != m_playerCameraConfiner->points) StartRoutine(IDelayActiveConfiner(std::move(chosen)));
}

engine::Routine STCameraMovement::IDelayActiveConfiner(std::vector<glm::vec2> border) {
  for (int i = 0; i < kBorderDelayFrames; ++i) co_await engine::NextFrame();
  // Off while its points are swapped and for one frame after, so the new border takes hold only
  // when it is switched on again.
  m_playerCameraConfiner->SetEnabled(false);
  m_playerCameraConfiner->points = std::move(border);
  co_await engine::NextFrame();
  // An empty border leaves the confiner off, and the camera unconfined.
  if (!m_playerCameraConfiner->points.empty()) m_playerCameraConfiner->SetEnabled(true);
}

void STCameraMovement::OnUpdateTarget(glm::vec3 position) {
  // Set directly because OnLateUpdate ignores small rises: with the default 4, a revival 3 units
  // higher would leave the old follow height.
  m_targetY = position.y;
  StartRoutine(DelayRevive());
}

engine::Routine STCameraMovement::DelayRevive() {
  co_await engine::Seconds(kReviveDelay);
  // Without a save point the border stays as it is, but the heart below is still given.
  if (MainModel::gameInfo && MainModel::gameInfo->savePoint)
    UpdateBorder(glm::vec3(*MainModel::gameInfo->savePoint, 0));
  GameController::BuffHeart();
}

void STCameraMovement::OnLoadSavePoint(std::optional<glm::vec2> /*savePoint*/) {
  engine::ImpulseManager::Current().Clear();
}

// Settings stay on the shared m_shaker, so each handler calls this just before its impulse. With
// no shape given the last one remains: a custom vibration after OnVibrate is still a Rumble.
void STCameraMovement::Shake(float duration, std::optional<engine::ImpulseShape> shape) {
  m_shaker->definition.duration = duration;
  if (shape) m_shaker->definition.shape = *shape;
}

void STCameraMovement::OnShake() {
  Shake(0.2f, engine::ImpulseShape::Explosion);
  m_shaker->GenerateImpulseWithForce(1);
}

void STCameraMovement::OnShakeWeak() {
  Shake(0.2f, engine::ImpulseShape::Explosion);
  m_shaker->GenerateImpulseWithForce(0.3f);
}

void STCameraMovement::OnShakeLoop(float time) { m_shakerLoop->Active(true, time); }

void STCameraMovement::OnVibrate(float force) {
  Shake(0.1f, engine::ImpulseShape::Rumble);
  m_shaker->GenerateImpulseWithForce(force);
}

void STCameraMovement::OnVibrateY() {
  Shake(0.5f, engine::ImpulseShape::Explosion);
  m_shaker->GenerateImpulseWithForce(0.5f);
}

void STCameraMovement::OnVibrateCustom(glm::vec3 vibration, float duration) {
  Shake(duration, std::nullopt);
  m_shaker->GenerateImpulseWithVelocity(vibration);
}

void STCameraMovement::OnUpdateBlendTime(float time) {
  if (m_brain) m_brain->defaultBlendTime = time;
}

void STCameraMovement::OnChangeBackground(Season season, float fadeTime) {
  const GameConfigObject* config = ConfigLoader::Config();
  engine::Object* source = config ? config->GetBackground(season) : nullptr;
  // Without a background for the season nothing changes: the one on screen stays the current one, so that
  // a later change fades it out rather than dropping it at once.
  if (!source) return;
  // If a season changes during a fade, the older outgoing background goes at once and the one
  // still fading in becomes the outgoing, so no more than two exist.
  if (m_fakeBackground) world().DestroyImmediate(*m_fakeBackground);
  m_fakeBackground = m_background;
  m_fakeParallaxes = m_parallaxes;
  // Moved behind the incoming background, which then fades in over it; the fade does not touch the
  // outgoing layers' colour.
  if (m_fakeBackground) ShiftOrder(*m_fakeBackground, kOutgoingOrderShift);

  engine::Transform* parent = m_fakeBackground ? m_fakeBackground->transform().parent() : nullptr;
  engine::Object& made = engine::Instantiate(*source, parent);
  if (m_fakeBackground) made.transform().SetPosition(m_fakeBackground->transform().position());
  made.SetActive(true);
  m_background = &made;
  m_parallaxes = LayersOf(&made);

  const glm::vec3 at = transform().position();
  for (const auto& layer : m_parallaxes) {
    layer->Init(at.x, at.y);
    // Hidden before it is first drawn, and before the fade below reads its starting colour.
    layer->SetAlpha(0);
    // Fitted to the size on screen, which may be partway through a zoom or a blend.
    if (layer->fitHeight) layer->UpdateFit(m_currentParallaxSize / m_baseSize);
  }
  const float size = m_camera->lensSize;
  // A layer may need several shifts to reach its place from the starting point, so passes repeat
  // until none reports one.
  for (int pass = 0; pass < kMaxSettlePasses; ++pass) {
    bool shifted = false;
    // Execute stands before the || so that it runs for each layer even after an earlier one has
    // shifted.
    for (const auto& layer : m_parallaxes) shifted = layer->Execute(size, HalfWidth(size), at) || shifted;
    if (!shifted) break;
  }

  engine::Color colour{1, 1, 1, 0};
  // The fade takes its colour from the first renderer of the first layer and writes it to the
  // whole background. With no renderer to read, it fades in plain white.
  if (!m_parallaxes.empty() && !m_parallaxes.front()->renderers.empty()) {
    colour = m_parallaxes.front()->renderers.front()->color;
  }
  // The earlier fade writes through m_parallaxes, which now holds the new layers, so it must stop
  // before this one starts.
  m_fadeTween->Kill();
  // Held jointly by the two callbacks below, which outlive this call.
  auto shared = std::make_shared<engine::Color>(colour);
  m_fadeTween = Tweens()
                    .Fade([shared] { return *shared; },
                          [this, shared](engine::Color c) {
                            *shared = c;
                            for (const auto& layer : m_parallaxes) {
                              if (layer) layer->SetColor(c);
                            }
                          },
                          1, fadeTime)
                    .OnComplete([this] {
                      // Until this point PlaceBackground and UpdateParallax go on moving and
                      // fitting the outgoing layers, so they are let go only here.
                      if (m_fakeBackground) engine::Destroy(*m_fakeBackground);
                      m_fakeBackground = nullptr;
                      m_fakeParallaxes.clear();
                    });
}

void STCameraMovement::OnUpdateWeather(Weather weather) {
  if (weather != Weather::Rain) return;
  // Started once and kept while it lives, so repeated rain events do not stack loops. It plays
  // even when there is no background to tint.
  if (!m_soundRain) m_soundRain = KeepWith(SoundManager::PlaySound(m_audioRain, true), transform());
  if (!m_background) return;
  // The tint is set, not multiplied in, so a second rain event leaves 0.62 where multiplying would
  // darken it to about 0.38.
  for (engine::SpriteRenderer* r : m_background->GetComponentsInChildren<engine::SpriteRenderer>(true))
    r->color = engine::Color(kRainTint);
}

}  // namespace game

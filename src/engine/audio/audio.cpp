#include "engine/audio/audio.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/clip_library.h"
#include "engine/scene/world.h"

namespace engine {

namespace {
/// How far to one side a positional sound at the edge of its hearing pans: the far ear keeps 40 %.
constexpr float kMaxPan = 0.6f;
}  // namespace

/// The sound of one world: its playing sources, its listeners and the pause of all audio. It steps with the
/// world's frame (the playheads at the frame's start, the device's volumes after the camera) and goes with
/// it.
struct AudioWorld : WorldSystem {
  explicit AudioWorld(World& w) : world(&w) {
    w.OnPhase(Phase::FrameStart, [this] { Advance(); });
    w.OnPhase(Phase::Draw, [this] { Mix(); });
  }

  World* world;
  std::vector<Ref<AudioSource>> playing;  // in the order they began
  std::vector<Ref<AudioListener>> listeners;
  bool paused = false;

  static AudioWorld* Find(const World& w) { return w.FindSystem<AudioWorld>(); }
  static AudioWorld& Of(World& w) { return w.System<AudioWorld>(); }

  const AudioListener* Ear() const {
    for (const Ref<AudioListener>& l : listeners) {
      if (const AudioListener* p = l.get(); p && p->isActiveAndEnabled()) return p;
    }
    return nullptr;
  }

  /// Moves every playhead on by the frame's unscaled time; a sound that began in this frame starts at 0.
  void Advance() {
    const World::Clocks& clocks = world->clocks();
    const std::vector<Ref<AudioSource>> now = playing;
    for (const Ref<AudioSource>& ref : now) {
      AudioSource* s = ref.get();
      if (!s || !s->playing_ || s->startFrame_ == clocks.frameCount || s->isHeld()) continue;
      s->position_ += clocks.unscaledDeltaTime;
      const double length = s->clip ? static_cast<double>(s->clip->frames()) / s->clip->frequency() : 0;
      if (s->position_ < length) continue;
      if (s->loop && length > 0) {
        s->position_ = std::fmod(s->position_, length);
      } else {
        // Ended by the clock; the device may lag by its buffer, so it rings out on its own.
        AudioDevice::Release(s->voice_);
        s->voice_ = 0;
        s->playing_ = false;
        s->waitingForClip_ = false;
        s->position_ = 0;
      }
    }
    std::erase_if(playing, [](const Ref<AudioSource>& r) { return !r || !r->playing_; });
  }

  /// Gives the device this frame's volumes and pauses, and starts sounds whose clips have become ready.
  void Mix() {
    if (!AudioDevice::IsOpen()) return;
    for (const Ref<AudioSource>& ref : playing) {
      AudioSource* s = ref.get();
      if (!s || !s->playing_) continue;
      const glm::vec2 g = s->Gains();
      if (s->waitingForClip_ && s->clip && s->clip->ready()) {
        s->waitingForClip_ = false;
        s->voice_ = AudioDevice::Start(*s->clip, s->loop, g.x, g.y, s->isHeld());
      } else if (s->voice_) {
        AudioDevice::Set(s->voice_, g.x, g.y, s->isHeld());
      }
    }
  }
};

// ---- Sources -------------------------------------------------------------------------------------------

void AudioSource::Play() {
  if (!isActiveAndEnabled()) return;
  Stop();
  if (!clip) return;
  AudioWorld& audio = AudioWorld::Of(world());
  playing_ = true;
  position_ = 0;
  startFrame_ = world().clocks().frameCount;
  audio.playing.emplace_back(this);
  if (!AudioDevice::IsOpen()) return;
  clip->Prepare();
  if (clip->ready()) {
    const glm::vec2 g = Gains();
    voice_ = AudioDevice::Start(*clip, loop, g.x, g.y, isHeld());
  } else {
    waitingForClip_ = true;
  }
}

void AudioSource::Stop() {
  if (!playing_) return;
  playing_ = false;
  position_ = 0;
  waitingForClip_ = false;
  AudioDevice::Stop(voice_);
  voice_ = 0;
  if (AudioWorld* audio = AudioWorld::Find(world())) {
    std::erase_if(audio->playing, [this](const Ref<AudioSource>& r) { return r.get() == this; });
  }
}

bool AudioSource::isHeld() const {
  const AudioWorld* audio = AudioWorld::Find(world());
  return audio && audio->paused && !ignoreListenerPause;
}

glm::vec2 AudioSource::Gains() const {
  const AudioWorld* audio = AudioWorld::Find(world());
  const AudioListener* ear = audio ? audio->Ear() : nullptr;
  if (!ear) return {0, 0};
  const float blend = std::clamp(spatialBlend, 0.0f, 1.0f);
  float fade = 1, pan = 0;
  if (blend > 0) {
    const glm::vec2 d = glm::vec2(transform().position()) - glm::vec2(ear->transform().position());
    if (maxDistance > 0) {
      fade = std::clamp(1 - glm::length(d) / maxDistance, 0.0f, 1.0f);
      pan = std::clamp(d.x / (0.5f * maxDistance), -1.0f, 1.0f) * kMaxPan * blend;
    } else {
      fade = 0;
    }
  }
  const float gain = std::clamp(volume, 0.0f, 1.0f) * (1 - blend + blend * fade);
  return {gain * (pan > 0 ? 1 - pan : 1), gain * (pan < 0 ? 1 + pan : 1)};
}

float AudioSource::audibleVolume() const {
  const glm::vec2 g = Gains();
  return std::max(g.x, g.y);
}

void AudioSource::OnEnable() {
  if (playOnAwake) Play();
}

void AudioSource::OnDisable() { Stop(); }

// ---- Listener ------------------------------------------------------------------------------------------

void AudioListener::SetPause(bool paused) {
  if (World::Exists()) AudioWorld::Of(World::Current()).paused = paused;
}

bool AudioListener::pause() {
  const AudioWorld* audio = World::Exists() ? AudioWorld::Find(World::Current()) : nullptr;
  return audio && audio->paused;
}

void AudioListener::OnEnable() { AudioWorld::Of(world()).listeners.emplace_back(this); }

void AudioListener::OnDisable() {
  if (AudioWorld* audio = AudioWorld::Find(world())) {
    std::erase_if(audio->listeners, [this](const Ref<AudioListener>& r) { return !r || r.get() == this; });
  }
}

// ---- Registration --------------------------------------------------------------------------------------

void RegisterAudioComponents(Registry& registry) {
  REGISTER(AudioSource);
  REGISTER(AudioListener);
  AssetKinds::Register(typeid(AudioClip), "clip",
                       [](std::string_view name, std::string& error) -> const void* {
                         return AudioClipLibrary::Game().Find(name, error);
                       });
}

}  // namespace engine

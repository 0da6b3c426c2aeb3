#include "engine/audio/audio.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/clip_library.h"
#include "engine/scene/world.h"

namespace engine {

namespace {
/// How far to one side a positional sound at the edge of its hearing pans: the far ear keeps 40 %.
constexpr float kMaxPan = 0.6f;
constexpr float kMinPitch = 0.1f, kMaxPitch = 4;
}  // namespace

/// The sound of one world: its playing sources, its listeners and the pause of all audio. It steps with the
/// world's frame (the playheads at the frame's start, the device's volumes after the camera) and goes with
/// it.
struct AudioWorld : WorldSystem {
  explicit AudioWorld(World& w) : world(&w) {
    w.OnPhase(Phase::FrameStart, [this] { Advance(); });
    w.OnPhase(Phase::Draw, [this] { Mix(); });
    w.OnPhase(Phase::PauseChange, [this] { Suspend(world->applicationPaused()); });
    Suspend(w.applicationPaused());
  }
  ~AudioWorld() override { Suspend(false); }

  World* world;
  bool suspended = false;                 // the application is minimised: the device is held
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

  void Suspend(bool now) {
    if (now == suspended) return;
    suspended = now;
    AudioDevice::SetSuspended(now);
  }

  /// Moves every playhead on by the frame's unscaled time at its pitch; a sound that began in this frame
  /// starts where it was placed.
  void Advance() {
    const World::Clocks& clocks = world->clocks();
    const std::vector<Ref<AudioSource>> now = playing;
    for (const Ref<AudioSource>& ref : now) {
      AudioSource* s = ref.get();
      if (!s || !s->playing_ || s->startFrame_ == clocks.frameCount || s->isHeld()) continue;
      s->position_ += static_cast<double>(clocks.unscaledDeltaTime) * s->Rate();
      const double length = s->Length();
      if (s->position_ < length) continue;
      if (s->loop && length > 0) {
        s->position_ = std::fmod(s->position_, length);
      } else {
        // Ended by the clock; the device may lag by its buffer, so it rings out on its own.
        AudioDevice::Release(s->voice_);
        s->voice_ = 0;
        s->playing_ = false;
        s->paused_ = false;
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
      if (s->waitingForClip_ && s->clip && s->clip->ready()) {
        s->StartVoice();  // where the clock has got to meanwhile
      } else if (s->voice_ && s->Rate() != s->voiceRate_) {
        AudioDevice::Stop(s->voice_);  // a new pitch: on again from the playhead, at the new rate
        s->StartVoice();
      } else if (s->voice_) {
        const glm::vec2 g = s->Gains();
        AudioDevice::Set(s->voice_, g.x, g.y, s->isHeld());
      }
    }
  }
};

// ---- Sources -------------------------------------------------------------------------------------------

float AudioSource::Rate() const {
  return std::isfinite(pitch) ? std::clamp(pitch, kMinPitch, kMaxPitch) : 1.0f;
}

double AudioSource::Length() const {
  return clip && clip->frequency() > 0 ? static_cast<double>(clip->frames()) / clip->frequency() : 0;
}

double AudioSource::Place(float seconds) const {
  const double length = Length();
  const double at = std::isfinite(seconds) ? std::max(static_cast<double>(seconds), 0.0) : 0.0;
  if (loop && length > 0) return std::fmod(at, length);
  return at < length ? at : -1;
}

void AudioSource::PlayFrom(float seconds) {
  if (!isActiveAndEnabled()) return;
  Stop();
  if (!clip) return;
  const double at = Place(seconds);
  if (at < 0) return;
  AudioWorld& audio = AudioWorld::Of(world());
  playing_ = true;
  position_ = at;
  startFrame_ = world().clocks().frameCount;
  audio.playing.emplace_back(this);
  StartVoice();
}

void AudioSource::StartVoice() {
  voice_ = 0;
  waitingForClip_ = false;
  if (!AudioDevice::IsOpen() || !clip) return;
  clip->Prepare();
  if (!clip->ready()) {
    waitingForClip_ = true;
    return;
  }
  const glm::vec2 g = Gains();
  voiceRate_ = Rate();
  voice_ = AudioDevice::Start(*clip, loop, g.x, g.y, isHeld(), position_, voiceRate_);
}

void AudioSource::SetTime(float seconds) {
  if (!playing_) return;
  const double at = Place(seconds);
  if (at < 0) {
    Stop();
    return;
  }
  position_ = at;
  if (voice_) {
    AudioDevice::Stop(voice_);
    StartVoice();
  }
}

void AudioSource::Pause() {
  if (!playing_ || paused_) return;
  paused_ = true;
  if (voice_) {
    const glm::vec2 g = Gains();
    AudioDevice::Set(voice_, g.x, g.y, true);
  }
}

void AudioSource::UnPause() {
  if (!paused_) return;
  paused_ = false;
  if (voice_) {
    const glm::vec2 g = Gains();
    AudioDevice::Set(voice_, g.x, g.y, isHeld());
  }
}

void AudioSource::Stop() {
  if (!playing_) return;
  playing_ = false;
  paused_ = false;
  position_ = 0;
  waitingForClip_ = false;
  AudioDevice::Stop(voice_);
  voice_ = 0;
  if (AudioWorld* audio = AudioWorld::Find(world())) {
    std::erase_if(audio->playing, [this](const Ref<AudioSource>& r) { return r.get() == this; });
  }
}

bool AudioSource::isHeld() const {
  if (paused_) return true;
  const AudioWorld* audio = AudioWorld::Find(world());
  return audio && (audio->suspended || (audio->paused && !ignoreListenerPause));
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

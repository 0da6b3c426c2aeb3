/*
 * Plays music and effects by instantiating an audio object per sound and setting its volume from
 * the music or effects switch. The static calls find the service through s_api and lead to Play or
 * Effect, which both get their object from MakeAudio. Objects of sounds that do not loop destroy
 * themselves, so the service holds references that can go empty and tests them before use. The
 * switches are read from the store at creation; the mute calls change them later and pass the new
 * volume on to sources that already play.
 */
#include "game/core/audio/sound_manager.h"

#include <algorithm>

#include "engine/base/log.h"
#include "engine/base/static_state.h"
#include "engine/scene/time.h"
#include "engine/scene/world.h"
#include "engine/storage/key_value_store.h"
#include "game/core/state/data_key.h"
#include "game/core/state/main_model.h"

namespace game {

namespace {

engine::KeyValueStore& Store() { return engine::KeyValueStore::Game(); }

/// A saved switch is on only for 1.
bool ReadSwitch(std::string_view key) { return Store().GetInt(key, 1) == 1; }

void WriteSwitch(std::string_view key, bool on) {
  // The value must stay 1 for on, since ReadSwitch takes any other number as off; a key that was
  // never written reads as on.
  Store().SetInt(key, on ? 1 : 0);
  Store().Flush();
}

float Volume(bool on) { return on ? 1.0f : 0.0f; }

}  // namespace

// ---- AudioHelper ----

void AudioHelper::Play(engine::Asset<engine::AudioClip> clip, bool loop) {
  m_source->spatialBlend = 0;
  m_source->clip = clip;
  Start(loop);
}

void AudioHelper::Play3D(engine::Asset<engine::AudioClip> clip, float distance, bool loop,
                         glm::vec2 position) {
  // The object is moved before the clip starts, so that the sound is in place from its first
  // moment.
  transform().SetPosition(glm::vec3(position, 0));
  m_source->clip = clip;
  m_source->maxDistance = distance;
  Start(loop);
}

void AudioHelper::Start(bool loop) {
  m_source->loop = loop;
  m_source->Play();
  // A looping sound gets no watcher: its object lives until someone destroys it, as Play does with
  // the old music and StopKept with a kept sound.
  if (!loop) StartRoutine(WaitComplete());
}

// Polls once a frame. A source that has gone counts as finished, so the object does not outlive
// it.
engine::Routine AudioHelper::WaitComplete() {
  while (m_source && m_source->isPlaying()) co_await engine::NextFrame();
  engine::Destroy(object());
}

// ---- SoundManager ----

engine::Ref<SoundManager> SoundManager::s_api;
float SoundManager::m_currentMusicVolume;

void SoundManager::Reset() {
  s_api = nullptr;
  m_currentMusicVolume = 1;
}

STATIC_STATE(SoundManager);
// Runs Reset once at program start, as the plain definition above leaves the music volume at 0 and
// not 1. It has to stand below both definitions, because statics of one source file are
// initialised from top to bottom.
[[maybe_unused]] static const bool g_soundManagerInitial = (SoundManager::Reset(), true);

void SoundManager::OnCreate() {
  object().persistent = true;
  // A later instance does not take over while the first one lives.
  if (!s_api) s_api = this;
  ReadSwitches();
  // Clips without an entry here are not throttled; the key must equal the clip's name exactly.
  m_durationConfig = {{"collect-coin", kCoinRepeatSeconds}};
  m_duration.clear();
  // Starts at 0 when music is stored as off; the mute calls raise it to 1 once the switch goes on.
  m_currentMusicVolume = Volume(m_musicOn);
}

void SoundManager::OnApplicationQuit() { MainModel::SaveAllInfo(); }

void SoundManager::ReadSwitches() {
  m_musicOn = ReadSwitch(DataKey::MUSIC);
  m_soundOn = ReadSwitch(DataKey::SOUND);
}

engine::Asset<engine::AudioClip> SoundManager::FindClip(std::string_view name) const {
  for (const auto& clip : m_clips) {
    // Empty entries of the list are skipped, so a hole in it does not hide the clips behind.
    if (clip && clip.name() == name) return clip;
  }
  return nullptr;
}

engine::Ref<engine::Object> SoundManager::PlaySound(std::string_view clipName, bool loop, bool music) {
  SoundManager* api = s_api.get();
  if (!api) return nullptr;
  return api->Play(api->FindClip(clipName), loop, music, false, true);
}

engine::Ref<engine::Object> SoundManager::PlaySound(engine::Asset<engine::AudioClip> clip, bool loop,
                                                    bool music, bool unpause) {
  SoundManager* api = s_api.get();
  if (!api) return nullptr;
  return api->Play(clip, loop, music, unpause, false);
}

engine::Ref<engine::Object> SoundManager::PlaySound3D(engine::Asset<engine::AudioClip> clip, float distance,
                                                      bool loop, glm::vec2 position) {
  SoundManager* api = s_api.get();
  if (!api) return nullptr;
  return api->Effect(clip, loop, false, &position, distance);
}

engine::Ref<engine::Object> SoundManager::PlaySound3D(std::string_view clipName, float distance, bool loop,
                                                      glm::vec2 position) {
  SoundManager* api = s_api.get();
  if (!api) return nullptr;
  return api->Effect(api->FindClip(clipName), loop, false, &position, distance);
}

AudioHelper* SoundManager::MakeAudio() {
  // A missing or unsuitable template is logged and gives null, which Play and Effect pass on to
  // the caller as no sound.
  if (!m_audioPrefab) {
    engine::LogError("{}: no audio template to play a sound with", Describe());
    return nullptr;
  }
  // Under the service, so that music and effects outlive a change of scene like the service itself.
  engine::Object& audio = engine::Instantiate(*m_audioPrefab, &transform());
  AudioHelper* helper = audio.GetComponent<AudioHelper>();
  if (!helper || !helper->m_source) {
    engine::LogError("{}: the audio template {} has no AudioHelper with a source", Describe(),
                     m_audioPrefab->name());
    // The instance is already in the scene by now, so it must be destroyed here or it would stay
    // under the service.
    engine::Destroy(audio);
    return nullptr;
  }
  return helper;
}

// Starts music, or hands anything else to Effect. Music started by name takes the bare switch as
// its volume, while music from a clip takes the adjusted one: after AdjustVolumeMusic(0.5) a clip
// starts at 0.5 and a named one at 1. A request by name also does not play through a pause.
engine::Ref<engine::Object> SoundManager::Play(engine::Asset<engine::AudioClip> clip, bool loop, bool music,
                                               bool unpause, bool byName) {
  if (!music) return Effect(clip, loop, unpause && !byName, nullptr, 0);
  // The old music ends before the new object is made, so if MakeAudio fails there is silence and
  // an empty m_music.
  if (engine::AudioSource* old = m_music.get()) engine::Destroy(old->object());
  m_music = nullptr;
  AudioHelper* helper = MakeAudio();
  if (!helper) return nullptr;
  helper->Play(clip, loop);
  engine::AudioSource& source = *helper->m_source;
  m_music = &source;
  if (byName) {
    source.volume = Volume(m_musicOn);
  } else {
    source.volume = m_musicOn ? m_currentMusicVolume : 0;
    if (unpause) source.ignoreListenerPause = true;
  }
  return &helper->object();
}

// With the last play at 2.00 s and a gap of 0.1 s, a play at 2.05 s is dropped and one at 2.15 s
// goes through. Loops are exempt, and so is a clip with no recorded play.
bool SoundManager::Throttled(std::string_view name, bool loop) const {
  if (loop) return false;
  auto config = m_durationConfig.find(name);
  auto last = m_duration.find(name);
  if (config == m_durationConfig.end() || last == m_duration.end()) return false;
  return engine::Time::time() - last->second < config->second;
}

engine::Ref<engine::Object> SoundManager::Effect(engine::Asset<engine::AudioClip> clip, bool loop,
                                                 bool unpause, const glm::vec2* position, float distance) {
  const std::string name(clip.name());
  if (Throttled(name, loop)) return nullptr;
  // Recorded after the check, so dropped repeats do not lengthen the wait: of plays at 0, 0.06 and
  // 0.12 s the third is heard, as it is measured from the first.
  if (!position) m_duration[name] = engine::Time::time();
  AudioHelper* helper = MakeAudio();
  if (!helper) return nullptr;
  if (position) {
    helper->Play3D(clip, distance, loop, *position);
  } else {
    helper->Play(clip, loop);
  }
  engine::AudioSource& source = *helper->m_source;
  // With effects off the sound still runs, at volume 0, so that ApplySound can make it heard
  // part-way when the switch comes on.
  source.volume = Volume(m_soundOn);
  if (unpause) source.ignoreListenerPause = true;
  // Sources of finished effects leave the list as new ones come, so that it stays as long as what plays.
  std::erase_if(m_sounds, [](const engine::Ref<engine::AudioSource>& s) { return !s; });
  m_sounds.emplace_back(&source);
  return &helper->object();
}

void SoundManager::ApplySound() {
  // Must come before the loop, which dereferences the references without a test.
  std::erase_if(m_sounds, [](const engine::Ref<engine::AudioSource>& s) { return !s; });
  for (const auto& source : m_sounds) source->volume = Volume(m_soundOn);
}

void SoundManager::StopMusic() {
  SoundManager* api = s_api.get();
  if (!api) return;
  if (engine::AudioSource* music = api->m_music.get()) engine::Destroy(music->object());
  api->m_music = nullptr;
}

void SoundManager::MuteSound(bool mute, bool save) {
  SoundManager* api = s_api.get();
  if (!api) return;
  // Noted beforehand because unmuting without `save` rereads both switches, so this call can turn
  // the music flag back on as well.
  const bool musicWasOn = api->m_musicOn;
  if (save) {
    api->m_soundOn = !mute;
    WriteSwitch(DataKey::SOUND, api->m_soundOn);  // only this switch: the other may be muted for now
  } else if (mute) {
    api->m_soundOn = false;
  } else {
    api->ReadSwitches();
  }
  if (api->m_musicOn && !musicWasOn) m_currentMusicVolume = 1;
  api->ApplySound();
}

void SoundManager::MuteMusic(bool mute, bool save) {
  SoundManager* api = s_api.get();
  if (!api) return;
  const bool wasOn = api->m_musicOn;
  if (save) {
    api->m_musicOn = !mute;
    WriteSwitch(DataKey::MUSIC, api->m_musicOn);
  } else if (mute) {
    api->m_musicOn = false;
  } else {
    api->ReadSwitches();
  }
  // Music switched on plays at full volume from then on, also where it was off at start.
  if (api->m_musicOn && !wasOn) m_currentMusicVolume = 1;
  // The music is silenced and not stopped, so it is still there when the switch comes back on.
  if (engine::AudioSource* music = api->m_music.get()) music->volume = Volume(api->m_musicOn);
}

// With a service this includes a mute that was not saved; without one the stored switch answers.
bool SoundManager::IsMusicOn() { return s_api ? s_api->m_musicOn : ReadSwitch(DataKey::MUSIC); }

bool SoundManager::IsSoundOn() { return s_api ? s_api->m_soundOn : ReadSwitch(DataKey::SOUND); }

void SoundManager::AdjustVolumeMusic(float volume) {
  SoundManager* api = s_api.get();
  // Ignored while music is off, so that a fade cannot make muted music audible.
  if (!api || !api->m_musicOn) return;
  m_currentMusicVolume = volume;
  if (engine::AudioSource* music = api->m_music.get()) music->volume = volume;
}

float SoundManager::GetCurrentMusicVolume() {
  SoundManager* api = s_api.get();
  engine::AudioSource* music = api ? api->m_music.get() : nullptr;
  // Read from the source itself, so muted music gives 0.
  return music ? music->volume : 1.0f;
}

engine::Ref<engine::AudioSource> SoundManager::GetSource() { return s_api ? s_api->m_music : nullptr; }

}  // namespace game

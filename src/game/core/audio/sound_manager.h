#pragma once
// The sound service: one piece of music at a time and any number of effects, 2D or positional, each played
// by a short-lived audio object made from one template. It keeps the two switches of the settings (music,
// effects) in the store, applies them as volume 1 or 0, and drops a repeat of a throttled clip that comes too
// soon after its last play (a coin burst plays "collect-coin" at most once per 0.1 s of game time).
// Everything calls it through static operations on the single persistent instance; with none, they do
// nothing. It also saves the whole game state when the application quits.

#include <glm/glm.hpp>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/asset.h"
#include "engine/audio/audio.h"
#include "engine/scene/object.h"
#include "engine/scene/reflect.h"

namespace game {

/// The component of the audio-object template: plays one clip on its source, and destroys its object when a
/// clip that does not loop has ended.
class AudioHelper : public engine::Component {
 public:
  engine::Ref<engine::AudioSource> m_source;
  FIELDS(m_source)

  /// Fully 2D.
  void Play(engine::Asset<engine::AudioClip> clip, bool loop);
  /// At the position (z 0), heard within `distance`; the spatial blend stays as the template sets it.
  void Play3D(engine::Asset<engine::AudioClip> clip, float distance, bool loop, glm::vec2 position);

 private:
  void Start(bool loop);
  engine::Routine WaitComplete();
};

class SoundManager : public engine::Component {
 public:
  /// The least game time between two plays of a throttled clip.
  static constexpr float kCoinRepeatSeconds = 0.1f;

  engine::Ref<engine::Object> m_audioPrefab;              ///< The audio-object template, with an AudioHelper.
  std::vector<engine::Asset<engine::AudioClip>> m_clips;  ///< The clips that callers name.
  FIELDS(m_audioPrefab, m_clips)

  /// The service: the first one created, while it lives.
  static engine::Ref<SoundManager> s_api;
  /// The volume of music started from a clip while music is on.
  static float m_currentMusicVolume;

  /// A clip of the list by its name; music replaces the music that plays. Returns the audio object, or none
  /// when the effect was throttled (or there is no service).
  static engine::Ref<engine::Object> PlaySound(std::string_view clipName, bool loop = false,
                                               bool music = false);
  /// `unpause`: the sound plays on while all audio is paused.
  static engine::Ref<engine::Object> PlaySound(engine::Asset<engine::AudioClip> clip, bool loop = false,
                                               bool music = false, bool unpause = false);
  /// A positional effect, heard within `distance` of the position. It is throttled against the last 2D play
  /// of its clip but does not count as one.
  static engine::Ref<engine::Object> PlaySound3D(engine::Asset<engine::AudioClip> clip, float distance,
                                                 bool loop, glm::vec2 position);
  static engine::Ref<engine::Object> PlaySound3D(std::string_view clipName, float distance, bool loop,
                                                 glm::vec2 position);
  static void StopMusic();
  /// With `save` the switch is stored; without, muting silences for now and unmuting restores the stored
  /// switches.
  static void MuteSound(bool mute, bool save);
  static void MuteMusic(bool mute, bool save);
  static bool IsMusicOn();
  static bool IsSoundOn();
  /// While music is on: kept for music started later and applied to the music that plays.
  static void AdjustVolumeMusic(float volume);
  /// The playing music's volume; 1 when none plays.
  static float GetCurrentMusicVolume();
  static engine::Ref<engine::AudioSource> GetSource();

  /// The first clip of the list with exactly this name, or none.
  engine::Asset<engine::AudioClip> FindClip(std::string_view name) const;

  static void Reset();

 private:
  void OnCreate() override;
  void OnApplicationQuit() override;

  engine::Ref<engine::Object> Play(engine::Asset<engine::AudioClip> clip, bool loop, bool music, bool unpause,
                                   bool byName);
  engine::Ref<engine::Object> Effect(engine::Asset<engine::AudioClip> clip, bool loop, bool unpause,
                                     const glm::vec2* position, float distance);
  /// Whether a play of this clip now comes too soon after its last recorded one.
  bool Throttled(std::string_view name, bool loop) const;
  AudioHelper* MakeAudio();
  void ReadSwitches();
  /// Effects volume to every live source; the gone ones leave the list.
  void ApplySound();

  engine::Ref<engine::AudioSource> m_music;
  std::vector<engine::Ref<engine::AudioSource>> m_sounds;
  bool m_musicOn = true;
  bool m_soundOn = true;
  std::map<std::string, float, std::less<>> m_durationConfig;
  std::map<std::string, float, std::less<>> m_duration;  ///< Game time of each clip's last 2D play.
};

}  // namespace game

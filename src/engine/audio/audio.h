#pragma once
// Sources and the listener. A sound is an object: a source plays its clip while its object lives and is
// enabled; destroying or switching off the object stops it.
//
// Time: a source's playhead runs on the engine's unscaled clock (the sum of the frames' unscaled times), so a
// sound plays on while the game is paused by a time scale of 0, and a source that does not loop stops
// playing once the clip's length of unscaled time has passed since Play(). This is the same with a device, a
// dummy device or none at all: what the game logic sees never depends on the sound hardware.
//
// Pausing all audio (AudioListener::SetPause) holds every source's playhead where it is, except the sources
// that ignore it; a held source still counts as playing and goes on from there when the pause ends. While
// the application is minimised every source is held, and the device with it. A source's own Pause holds
// it too, and it does not count as playing until UnPause.
//
// Pitch is the playback rate: a source at pitch 2 sounds an octave higher and ends in half the time.
//
// Hearing: the ear is the first enabled AudioListener (in the order they were enabled); with none, nothing is
// heard. A source is heard at `volume`, times, as far as it is positional (`spatialBlend`), a fall-off from 1
// at the listener to 0 at `maxDistance` (distance in the plane, x and y), and it pans toward the side it is
// on. The device's volumes follow the sources and the listener every frame.

#include <glm/glm.hpp>

#include "engine/assets/asset.h"
#include "engine/audio/clip.h"
#include "engine/audio/device.h"
#include "engine/scene/object.h"
#include "engine/scene/reflect.h"

namespace engine {

class AudioSource : public Component {
 public:
  Asset<AudioClip> clip;
  bool loop = false;
  float volume = 1;         ///< 0 to 1.
  float pitch = 1;          ///< The playback rate, 0.1 to 4: 2 is an octave higher and twice as fast.
  float spatialBlend = 0;   ///< 0: heard alike everywhere (2D); 1: positional, by distance from the listener.
  float maxDistance = 500;  ///< World units from the listener at which a positional sound has faded to 0.
  bool ignoreListenerPause = false;  ///< Plays on while all audio is paused (AudioListener::SetPause).
  bool playOnAwake = false;          ///< Plays when first enabled.
  FIELDS(clip, loop, volume, pitch, spatialBlend, maxDistance, ignoreListenerPause, playOnAwake)
  METHODS(Play, Stop, Pause, UnPause)

  /// Plays the clip from its start (again, when it plays already). Does nothing without a clip, and on a
  /// source that is switched off.
  void Play() { PlayFrom(0); }
  /// Plays the clip from `seconds` into it (round a looping clip's length; past the end of another clip,
  /// nothing plays).
  void PlayFrom(float seconds);
  void Stop();
  /// Holds the sound where it is until UnPause; meanwhile it is not playing.
  void Pause();
  void UnPause();
  bool isPlaying() const { return playing_ && !paused_; }
  bool isPaused() const { return playing_ && paused_; }
  /// Seconds into the clip.
  float time() const { return static_cast<float>(position_); }
  /// Moves the playhead of a sound that plays or is paused, as PlayFrom would place it.
  void SetTime(float seconds);
  /// Whether the playhead is held: by its own pause, a pause of all audio or the application's.
  bool isHeld() const;
  /// How loud the listener hears it now, 0 to 1, before panning: what the device is given.
  float audibleVolume() const;

 private:
  friend struct AudioWorld;
  void OnEnable() override;
  void OnDisable() override;
  glm::vec2 Gains() const;  // left, right
  float Rate() const;       // the pitch, kept in range
  double Length() const;    // of the clip, in seconds
  /// Where a playhead at `seconds` lies in the clip, or below 0 when past the end of one that does not loop.
  double Place(float seconds) const;
  void StartVoice();  // on the device, at the playhead

  bool playing_ = false;
  bool paused_ = false;
  float voiceRate_ = 1;  // the rate the device's voice plays at
  double position_ = 0;
  int startFrame_ = 0;
  bool waitingForClip_ = false;  // playing on the clock while the clip's samples are still being made
  AudioDevice::Voice voice_ = 0;
};

class AudioListener : public Component {
 public:
  /// Pauses or resumes all audio of the running world, except sources that ignore the pause.
  static void SetPause(bool paused);
  static bool pause();

 private:
  void OnEnable() override;
  void OnDisable() override;
};

/// The sound components, and clips as assets that content names (through AudioClipLibrary::Game()).
void RegisterAudioComponents(Registry& registry);

}  // namespace engine

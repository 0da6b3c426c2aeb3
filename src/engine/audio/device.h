#pragma once
// The sound device: SDL_mixer's channels, one for each sound that plays, at 44100 Hz in stereo. Opening it is
// the program's choice; with no device, or none opened, sources play on the engine's clock all the same,
// silently.

#include <cstdint>
#include <span>

namespace engine {

class AudioClip;

namespace AudioDevice {

constexpr int kChannels = 64;

/// Opens the default device. False, with sound silent and everything else unchanged, when there is none.
bool Open();
void Close();
bool IsOpen();

/// A sound on a channel, as its source knows it: 0 for none. Ids are never reused, so a stale id is harmless.
using Voice = int64_t;

/// Starts a ready clip on a free channel (taking the one that has rung longest when all are busy) at the
/// gains of the left and right side (0 to 1); 0 when the device is closed. It starts `from` seconds into
/// the clip and plays at `rate` (2: twice as fast and an octave higher); a loop goes round to the clip's
/// start. At another point or rate than the start at 1, the voice plays a piece made for it.
Voice Start(const AudioClip& clip, bool loop, float left, float right, bool paused, double from = 0,
            float rate = 1);
void Set(Voice voice, float left, float right, bool paused);
/// Holds every channel (minimised), or lets each go on as its own pause says.
void SetSuspended(bool suspended);
bool IsSuspended();
/// Whether the voice's channel is held now, by its own pause or the device's.
bool IsHeld(Voice voice);
/// What a voice plays from its start: interleaved stereo at the device's rate (for meters and tests).
std::span<const int16_t> Samples(Voice voice);
/// Stops at once, with a fade of a few milliseconds that keeps it from clicking.
void Stop(Voice voice);
/// Lets the sound ring out to its end on its own (the clock says it has ended; the device may lag a little).
void Release(Voice voice);
/// Silences every channel playing the clip and drops the device's copy of it.
void Forget(const AudioClip& clip);
/// Channels that sources hold now.
int HeldChannels();

}  // namespace AudioDevice

}  // namespace engine

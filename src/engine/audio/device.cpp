#include "engine/audio/device.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <vector>

#include "engine/audio/clip.h"
#include "engine/base/log.h"

namespace engine::AudioDevice {

namespace {

constexpr int kRate = 44100;
constexpr int kFadeMs = 12;

/// The device's copy of a clip: SDL_mixer plays stereo at the device's rate, so other clips are converted
/// once.
struct Copy {
  std::vector<int16_t> converted;
  Mix_Chunk* chunk = nullptr;
  const int16_t* data = nullptr;  // interleaved stereo at the device's rate
  int64_t frames = 0;
};

struct Channel {
  Voice voice = 0;  // the source that owns it; 0 while free or ringing out
  const AudioClip* clip = nullptr;
  uint64_t started = 0;
  int volume = -1, left = -1, right = -1;
  bool paused = false;  // as its source asks
  bool held = false;    // as the mixer has it: its source's pause or the device's
  // A voice's own piece (started inside the clip, or at another rate), with what it plays.
  Mix_Chunk* own = nullptr;
  std::vector<int16_t> piece;
  std::span<const int16_t> playing;
};

struct State {
  bool open = false;
  bool suspended = false;
  Voice nextVoice = 1;
  uint64_t starts = 0;
  Channel channels[kChannels];
  std::unordered_map<const AudioClip*, Copy> copies;
};

// Never destroyed: clips that outlive everything else may still ask it to forget them.
State& S() {
  static State* state = new State;
  return *state;
}

Copy* CopyOf(const AudioClip& clip) {
  State& s = S();
  auto it = s.copies.find(&clip);
  if (it != s.copies.end()) return &it->second;
  Copy copy;
  const std::vector<int16_t>& in = clip.samples();
  const Uint8* data = nullptr;
  size_t bytes = 0;
  if (clip.channels() == 2 && clip.frequency() == kRate) {
    data = reinterpret_cast<const Uint8*>(in.data());
    bytes = in.size() * sizeof(int16_t);
  } else {
    // Linear interpolation to the device's rate, each side from its own channel.
    const int ch = clip.channels();
    const int64_t frames = clip.frames();
    const int64_t out = std::max<int64_t>(1, frames * kRate / clip.frequency());
    copy.converted.resize(static_cast<size_t>(out * 2));
    for (int64_t i = 0; i < out; ++i) {
      const double at = static_cast<double>(i) * clip.frequency() / kRate;
      const int64_t a = std::min<int64_t>(static_cast<int64_t>(at), frames - 1);
      const int64_t b = std::min<int64_t>(a + 1, frames - 1);
      const double t = at - static_cast<double>(a);
      for (int side = 0; side < 2; ++side) {
        const int c = std::min(side, ch - 1);
        const double v =
            in[static_cast<size_t>(a * ch + c)] * (1 - t) + in[static_cast<size_t>(b * ch + c)] * t;
        copy.converted[static_cast<size_t>(i * 2 + side)] = static_cast<int16_t>(std::lround(v));
      }
    }
    data = reinterpret_cast<const Uint8*>(copy.converted.data());
    bytes = copy.converted.size() * sizeof(int16_t);
  }
  if (bytes == 0) return nullptr;
  copy.data = reinterpret_cast<const int16_t*>(data);
  copy.frames = static_cast<int64_t>(bytes / (2 * sizeof(int16_t)));
  copy.chunk = Mix_QuickLoad_RAW(const_cast<Uint8*>(data), static_cast<Uint32>(bytes));
  if (!copy.chunk) {
    LogWarning("sound {} cannot be played: {}", clip.name, Mix_GetError());
    return nullptr;
  }
  return &s.copies.emplace(&clip, std::move(copy)).first->second;
}

// The frames of a copy from frame `from` (between frames too) on, read `rate` frames at a time; a loop goes
// round once, to where it began, so that playing it over and over continues the clip.
std::vector<int16_t> Piece(const Copy& copy, double from, double rate, bool loop) {
  const int64_t n = copy.frames;
  const int64_t count = loop ? std::max<int64_t>(1, std::llround(static_cast<double>(n) / rate))
                             : static_cast<int64_t>(std::ceil((static_cast<double>(n) - from) / rate));
  std::vector<int16_t> out(static_cast<size_t>(std::max<int64_t>(count, 0) * 2));
  for (int64_t i = 0; i < count; ++i) {
    double at = from + static_cast<double>(i) * rate;
    if (loop) at = std::fmod(at, static_cast<double>(n));
    const int64_t a = std::min(static_cast<int64_t>(at), n - 1);
    const int64_t b = loop ? (a + 1) % n : std::min(a + 1, n - 1);
    const double t = at - static_cast<double>(a);
    for (int side = 0; side < 2; ++side) {
      const double v = copy.data[a * 2 + side] * (1 - t) + copy.data[b * 2 + side] * t;
      out[static_cast<size_t>(i * 2 + side)] = static_cast<int16_t>(std::lround(v));
    }
  }
  return out;
}

// Back to a free channel; its own piece, if any, goes (the mixer stops playing a chunk that is freed).
void Clear(Channel& c) {
  if (c.own) Mix_FreeChunk(c.own);
  c = Channel{};
}

// Puts the mixer's pause of a channel where its source and the device say.
void Hold(int index) {
  Channel& c = S().channels[index];
  const bool held = c.paused || S().suspended;
  if (held == c.held) return;
  c.held = held;
  if (held) {
    Mix_Pause(index);
  } else {
    Mix_Resume(index);
  }
}

Channel* Find(Voice voice, int& index) {
  if (voice == 0) return nullptr;
  for (index = 0; index < kChannels; ++index) {
    if (S().channels[index].voice == voice) return &S().channels[index];
  }
  return nullptr;
}

void Apply(int index, float left, float right, bool paused) {
  Channel& c = S().channels[index];
  c.paused = paused;
  if (paused) Hold(index);
  const float loud = std::clamp(std::max(left, right), 0.0f, 1.0f);
  const int volume = static_cast<int>(std::lround(loud * MIX_MAX_VOLUME));
  const int l = loud > 0 ? static_cast<int>(std::lround(255 * std::clamp(left / loud, 0.0f, 1.0f))) : 255;
  const int r = loud > 0 ? static_cast<int>(std::lround(255 * std::clamp(right / loud, 0.0f, 1.0f))) : 255;
  if (volume != c.volume) Mix_Volume(index, c.volume = volume);
  if (l != c.left || r != c.right) {
    c.left = l;
    c.right = r;
    Mix_SetPanning(index, static_cast<Uint8>(l), static_cast<Uint8>(r));
  }
  if (!paused) Hold(index);
}

}  // namespace

bool Open() {
  State& s = S();
  if (s.open) return true;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    LogInfo("no sound: {}", SDL_GetError());
    return false;
  }
  // The format is fixed (no changes allowed): SDL converts for the hardware, and clips need no conversion.
  if (Mix_OpenAudioDevice(kRate, AUDIO_S16SYS, 2, 1024, nullptr, 0) != 0) {
    LogInfo("no sound: {}", Mix_GetError());
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  Mix_AllocateChannels(kChannels);
  for (Channel& c : s.channels) c = Channel{};
  s.open = true;
  s.suspended = false;
  return true;
}

void Close() {
  State& s = S();
  if (!s.open) return;
  Mix_HaltChannel(-1);
  for (auto& [clip, copy] : s.copies) Mix_FreeChunk(copy.chunk);
  s.copies.clear();
  for (Channel& c : s.channels) Clear(c);
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  s.open = false;
}

bool IsOpen() { return S().open; }

Voice Start(const AudioClip& clip, bool loop, float left, float right, bool paused, double from, float rate) {
  State& s = S();
  if (!s.open || clip.frames() == 0) return 0;
  Copy* copy = CopyOf(clip);
  if (!copy) return 0;
  const double start = std::max(from, 0.0) * kRate;
  if (!loop && start >= static_cast<double>(copy->frames)) return 0;
  // A free channel; else the one ringing out that started first; else the oldest of all.
  int pick = -1;
  for (int pass = 0; pass < 3 && pick < 0; ++pass) {
    uint64_t oldest = UINT64_MAX;
    for (int i = 0; i < kChannels; ++i) {
      const Channel& c = s.channels[i];
      const bool playing = Mix_Playing(i) != 0;
      const bool fits = pass == 0 ? c.voice == 0 && !playing : pass == 1 ? c.voice == 0 : true;
      if (fits && (pass == 0 || c.started < oldest)) {
        pick = i;
        oldest = c.started;
        if (pass == 0) break;
      }
    }
  }
  Channel& c = s.channels[pick];
  Mix_HaltChannel(pick);
  Clear(c);
  c.voice = s.nextVoice++;
  c.clip = &clip;
  c.started = ++s.starts;
  Mix_Chunk* chunk = copy->chunk;
  c.playing = {copy->data, static_cast<size_t>(copy->frames * 2)};
  if (start > 0 || rate != 1) {
    c.piece = Piece(*copy, loop ? std::fmod(start, static_cast<double>(copy->frames)) : start,
                    std::clamp(static_cast<double>(rate), 0.01, 100.0), loop);
    c.own = c.piece.empty() ? nullptr
                            : Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(c.piece.data()),
                                                static_cast<Uint32>(c.piece.size() * sizeof(int16_t)));
    if (!c.own) {
      Clear(c);
      return 0;
    }
    chunk = c.own;
    c.playing = c.piece;
  }
  Mix_Volume(pick, 0);
  c.volume = 0;
  if (Mix_PlayChannel(pick, chunk, loop ? -1 : 0) < 0) {
    LogWarning("sound {} cannot be played: {}", clip.name, Mix_GetError());
    Clear(c);
    return 0;
  }
  Apply(pick, left, right, paused);
  return c.voice;
}

void Set(Voice voice, float left, float right, bool paused) {
  int index = 0;
  if (Find(voice, index)) Apply(index, left, right, paused);
}

void Stop(Voice voice) {
  int index = 0;
  if (Channel* c = Find(voice, index)) {
    c->voice = 0;
    if (c->held) {
      Mix_HaltChannel(index);
    } else {
      Mix_FadeOutChannel(index, kFadeMs);
    }
  }
}

void Release(Voice voice) {
  int index = 0;
  if (Channel* c = Find(voice, index)) c->voice = 0;
}

void Forget(const AudioClip& clip) {
  State& s = S();
  auto it = s.copies.find(&clip);
  for (int i = 0; i < kChannels; ++i) {
    if (s.channels[i].clip == &clip) {
      if (s.open) Mix_HaltChannel(i);
      Clear(s.channels[i]);
    }
  }
  if (it != s.copies.end()) {
    if (s.open) Mix_FreeChunk(it->second.chunk);
    s.copies.erase(it);
  }
}

void SetSuspended(bool suspended) {
  State& s = S();
  if (s.suspended == suspended) return;
  s.suspended = suspended;
  if (!s.open) return;
  for (int i = 0; i < kChannels; ++i) Hold(i);
}

bool IsSuspended() { return S().suspended; }

bool IsHeld(Voice voice) {
  int index = 0;
  return Find(voice, index) && Mix_Paused(index) != 0;
}

std::span<const int16_t> Samples(Voice voice) {
  int index = 0;
  const Channel* c = Find(voice, index);
  return c ? c->playing : std::span<const int16_t>();
}

int HeldChannels() {
  int n = 0;
  for (const Channel& c : S().channels) n += c.voice != 0 ? 1 : 0;
  return n;
}

}  // namespace engine::AudioDevice

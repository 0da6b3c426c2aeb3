#pragma once
// A clip: a named piece of 16-bit PCM that sources play. Its length is known from the start; its samples may
// come later, from a render on a worker thread (music), so that asking for a long clip never stalls a frame.

#include <cstdint>
#include <functional>
#include <future>
#include <mutex>
#include <string>
#include <vector>

namespace engine {

class AudioClip {
 public:
  using Render = std::function<std::vector<int16_t>()>;

  /// A clip of samples at hand: `channels` 1 (mono) or 2 (interleaved left, right).
  AudioClip(std::string name, int channels, std::vector<int16_t> samples, int frequency = 44100);
  /// A clip of `frames` sample frames that `render` makes, on a worker thread, when first needed.
  AudioClip(std::string name, int channels, int64_t frames, Render render, int frequency = 44100);
  AudioClip(const AudioClip&) = delete;
  AudioClip& operator=(const AudioClip&) = delete;
  /// Silences whatever still plays it.
  ~AudioClip();

  const std::string name;
  /// Seconds.
  float length() const { return static_cast<float>(static_cast<double>(frames_) / frequency_); }
  int64_t frames() const { return frames_; }
  int channels() const { return channels_; }
  int frequency() const { return frequency_; }

  /// Starts the render when it has not started; returns at once.
  void Prepare() const;
  /// Whether the samples are there without waiting.
  bool ready() const;
  /// The samples, interleaved; waits for the render when it is still running.
  const std::vector<int16_t>& samples() const;

 private:
  int channels_;
  int frequency_;
  int64_t frames_;
  mutable std::vector<int16_t> samples_;
  mutable std::mutex mutex_;
  mutable Render render_;  // empty once started (or for a clip made with its samples)
  mutable std::shared_future<void> done_;
};

}  // namespace engine

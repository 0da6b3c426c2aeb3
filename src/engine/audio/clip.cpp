/*
 * Holds PCM that comes with the clip or is rendered once on a worker thread. Prepare() trades the
 * render function for a future under the mutex; ready() polls that future and samples() waits on
 * it. Until then the worker may still be writing the samples.
 */
#include "engine/audio/clip.h"

#include <algorithm>

#include "engine/audio/device.h"

namespace engine {

AudioClip::AudioClip(std::string name, int channels, std::vector<int16_t> samples, int frequency)
    : name(std::move(name)),
      channels_(std::clamp(channels, 1, 2)),
      frequency_(std::max(frequency, 1)),
      frames_(static_cast<int64_t>(samples.size()) / channels_),
      samples_(std::move(samples)) {}

AudioClip::AudioClip(std::string name, int channels, int64_t frames, Render render, int frequency)
    : name(std::move(name)),
      channels_(std::clamp(channels, 1, 2)),
      frequency_(std::max(frequency, 1)),
      frames_(std::max<int64_t>(frames, 0)),
      render_(std::move(render)) {}

AudioClip::~AudioClip() {
  AudioDevice::Forget(*this);
  if (done_.valid()) done_.wait();  // the worker writes into this clip
}

void AudioClip::Prepare() const {
  std::lock_guard lock(mutex_);
  if (!render_) return;
  Render render = std::move(render_);
  // A moved-from std::function may still test as full, so it is emptied by hand; otherwise a
  // second call could start another render.
  render_ = nullptr;
  done_ = std::async(std::launch::async, [this, render = std::move(render)] {
            std::vector<int16_t> samples = render();
            // Pads with silence or cuts, so that the frame count announced at construction holds
            // whatever the render returns.
            samples.resize(static_cast<size_t>(frames_ * channels_), 0);
            samples_ = std::move(samples);
          }).share();
}

bool AudioClip::ready() const {
  std::lock_guard lock(mutex_);
  if (render_) return false;
  return !done_.valid() || done_.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

const std::vector<int16_t>& AudioClip::samples() const {
  Prepare();
  std::shared_future<void> done;
  {
    std::lock_guard lock(mutex_);
    // Waiting on a copy, outside the lock, keeps ready() from blocking meanwhile.
    done = done_;
  }
  if (done.valid()) done.wait();
  return samples_;
}

}  // namespace engine

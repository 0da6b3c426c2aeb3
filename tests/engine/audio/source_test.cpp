// Sources and the listener: is-playing on the engine's clock with and without a device, ownership by the
// object, loops, the pause of all audio, and positional fall-off.

#include <gtest/gtest.h>

#include <cstdlib>
#include <future>
#include <span>

#include "engine/audio/audio.h"
#include "engine/scene/time.h"
#include "engine/scene/world.h"
#include "support/world_fixture.h"

namespace engine {
namespace {

std::vector<int16_t> Tone(float seconds) {
  return std::vector<int16_t>(static_cast<size_t>(seconds * 44100), 900);
}

/// Runs every case twice: with no device opened, and on SDL's dummy device.
class AudioTest : public WorldTest, public testing::WithParamInterface<bool> {
 protected:
  void SetUp() override {
    if (GetParam()) {
      setenv("SDL_AUDIODRIVER", "dummy", 0);
      ASSERT_TRUE(AudioDevice::Open());
    }
  }
  void TearDown() override { AudioDevice::Close(); }
  bool device() const { return GetParam(); }

  AudioSource& Source(const AudioClip& clip, glm::vec2 at = {0, 0}) {
    Object& o = world.CreateObject("sound");
    o.transform().SetPosition(at);
    auto& source = o.AddComponent<AudioSource>();
    source.clip = Asset<AudioClip>(&clip);
    return source;
  }
  AudioListener& Ear(glm::vec2 at = {0, 0}) {
    Object& o = world.CreateObject("camera");
    o.transform().SetPosition(at);
    return o.AddComponent<AudioListener>();
  }
  int onDevice(int expected) const { return device() ? expected : 0; }

  AudioClip second{"second", 1, Tone(1)};
  AudioClip half{"half", 1, Tone(0.5f)};
};

TEST_P(AudioTest, IsPlayingEndsAfterTheClipsLengthOfUnscaledTime) {
  Ear();
  for (float scale : {1.0f, 0.0f, 0.5f}) {
    Time::SetTimeScale(scale);
    AudioSource& source = Source(second);
    source.Play();
    EXPECT_TRUE(source.isPlaying());
    EXPECT_EQ(AudioDevice::HeldChannels(), onDevice(1));
    Run(0.95f);
    EXPECT_TRUE(source.isPlaying()) << "time scale " << scale;
    EXPECT_NEAR(source.time(), 0.95f, 0.02f);
    Run(0.1f);
    EXPECT_FALSE(source.isPlaying()) << "time scale " << scale;
    EXPECT_EQ(AudioDevice::HeldChannels(), 0);
  }
  // A long frame counts for 0.05 s, for sound as for everything else.
  Time::SetTimeScale(1);
  AudioSource& source = Source(second);
  source.Play();
  for (int i = 0; i < 10; ++i) Step(0.5f);
  EXPECT_TRUE(source.isPlaying());
  EXPECT_NEAR(source.time(), 0.5f, 1e-4f);
}

TEST_P(AudioTest, DestroyingOrSwitchingOffTheObjectStopsTheSound) {
  AudioSource& doomed = Source(second);
  AudioSource& hidden = Source(second);
  doomed.Play();
  hidden.Play();
  Ref<AudioSource> doomedRef = &doomed;
  Step();
  EXPECT_EQ(AudioDevice::HeldChannels(), onDevice(2));
  Destroy(doomed.object());
  Step();
  EXPECT_FALSE(doomedRef);
  EXPECT_EQ(AudioDevice::HeldChannels(), onDevice(1));
  hidden.object().SetActive(false);
  EXPECT_FALSE(hidden.isPlaying());
  EXPECT_EQ(AudioDevice::HeldChannels(), 0);
  // A switched-off source cannot play; switched on again it plays when asked.
  hidden.Play();
  EXPECT_FALSE(hidden.isPlaying());
  hidden.object().SetActive(true);
  hidden.Play();
  EXPECT_TRUE(hidden.isPlaying());
}

TEST_P(AudioTest, ALoopingSourcePlaysOnUntilStopped) {
  AudioSource& source = Source(half);
  source.loop = true;
  source.Play();
  Run(3.2f);
  EXPECT_TRUE(source.isPlaying());
  EXPECT_NEAR(source.time(), 0.2f, 0.02f);
  source.Stop();
  EXPECT_FALSE(source.isPlaying());
  EXPECT_EQ(AudioDevice::HeldChannels(), 0);
  // Playing again restarts from the beginning; a source without a clip plays nothing.
  source.Play();
  Step();
  EXPECT_NEAR(source.time(), 1.0f / 60, 1e-4f);
  source.clip = nullptr;
  source.Play();
  EXPECT_FALSE(source.isPlaying());
}

TEST_P(AudioTest, PausingAllAudioHoldsEverySourceButThoseThatIgnoreIt) {
  AudioSource& effect = Source(second);
  AudioSource& music = Source(second);
  music.ignoreListenerPause = true;
  effect.Play();
  music.Play();
  Run(0.5f);
  AudioListener::SetPause(true);
  EXPECT_TRUE(AudioListener::pause());
  Run(2);
  EXPECT_TRUE(effect.isPlaying());
  EXPECT_TRUE(effect.isHeld());
  EXPECT_NEAR(effect.time(), 0.5f, 0.02f);
  EXPECT_FALSE(music.isPlaying());
  // A source started during the pause waits for its end too.
  AudioSource& late = Source(half);
  late.Play();
  Run(1);
  EXPECT_TRUE(late.isPlaying());
  EXPECT_EQ(late.time(), 0);
  AudioListener::SetPause(false);
  Run(0.4f);
  EXPECT_TRUE(effect.isPlaying());
  EXPECT_NEAR(effect.time(), 0.9f, 0.02f);
  Run(0.2f);
  EXPECT_FALSE(effect.isPlaying());
  EXPECT_FALSE(late.isPlaying());
}

TEST_P(AudioTest, PositionalVolumeFallsOffLinearlyToZeroAtMaxDistance) {
  AudioListener& ear = Ear({100, 50});
  struct Case {
    glm::vec2 offset;
    float blend, volume, expected;
  };
  const Case cases[] = {
      {{0, 0}, 1, 1, 1},        {{3, 4}, 1, 1, 0.5f},      {{0, -7.5f}, 1, 0.8f, 0.2f}, {{10, 0}, 1, 1, 0},
      {{-30, 0}, 1, 1, 0},      {{-30, 0}, 0, 0.7f, 0.7f},  // 2D: heard alike everywhere
      {{10, 0}, 0.5f, 1, 0.5f},                             // half positional
  };
  for (const Case& c : cases) {
    AudioSource& source = Source(second, glm::vec2(100, 50) + c.offset);
    source.spatialBlend = c.blend;
    source.maxDistance = 10;
    source.volume = c.volume;
    source.Play();
    Step();
    EXPECT_NEAR(source.audibleVolume(), c.expected, 1e-5f) << c.offset.x << "," << c.offset.y;
    world.DestroyImmediate(source.object());
  }
  // It follows the source as it moves, and without a listener nothing is heard.
  AudioSource& source = Source(second, {100, 50});
  source.spatialBlend = 1;
  source.maxDistance = 10;
  source.Play();
  source.transform().SetPosition(glm::vec2(108, 50));
  EXPECT_NEAR(source.audibleVolume(), 0.2f, 1e-5f);
  ear.SetEnabled(false);
  EXPECT_EQ(source.audibleVolume(), 0);
}

TEST_P(AudioTest, AClipStillBeingRenderedPlaysOnTheClockAndSoundsWhenReady) {
  std::promise<void> go;
  std::shared_future<void> gate = go.get_future().share();
  AudioClip slow("slow", 2, 44100, [gate] {
    gate.wait();
    return std::vector<int16_t>(2 * 44100, 500);
  });
  EXPECT_FLOAT_EQ(slow.length(), 1);
  AudioSource& source = Source(slow);
  source.Play();
  Run(0.5f);
  EXPECT_TRUE(source.isPlaying());
  EXPECT_EQ(AudioDevice::HeldChannels(), 0);
  go.set_value();
  EXPECT_EQ(slow.samples().size(), 2u * 44100);
  Step();
  EXPECT_EQ(AudioDevice::HeldChannels(), onDevice(1));
  Run(0.6f);
  EXPECT_FALSE(source.isPlaying());
}

TEST_P(AudioTest, PitchAndStartingInsideTheClipKeepTheClock) {
  struct Case {
    float pitch, from;
    bool loop;
    float after, time;  // where the playhead is `after` seconds of play, or -1 once it has ended
  } cases[] = {
      {2, 0, false, 0.45f, 0.9f},     {2, 0, false, 0.55f, -1},    {0.5f, 0, false, 1.9f, 0.95f},
      {1, 0.5f, false, 0.45f, 0.95f}, {1, 0.5f, false, 0.55f, -1}, {1, 1.25f, true, 0.5f, 0.75f},
      {1, 1.5f, false, 0, -1},     // past the end: nothing plays
      {100, 0, true, 0.1f, 0.4f},  // kept in range: at most four times as fast
  };
  for (const Case& c : cases) {
    const std::string name = "pitch " + std::to_string(c.pitch) + " from " + std::to_string(c.from);
    AudioSource& source = Source(second);
    source.pitch = c.pitch;
    source.loop = c.loop;
    source.PlayFrom(c.from);
    Run(c.after);
    EXPECT_EQ(source.isPlaying(), c.time >= 0) << name;
    if (c.time >= 0) {
      EXPECT_NEAR(source.time(), c.time, 0.02f) << name;
    }
    world.DestroyImmediate(source.object());
  }
  // A new pitch midway goes on from the playhead at the new rate, on the device too.
  AudioSource& source = Source(second);
  source.Play();
  Run(0.25f);
  source.pitch = 3;
  Run(0.2f);
  EXPECT_NEAR(source.time(), 0.85f, 0.02f);
  EXPECT_EQ(AudioDevice::HeldChannels(), onDevice(1));
  source.SetTime(0.1f);
  EXPECT_NEAR(source.time(), 0.1f, 1e-5f);
  EXPECT_EQ(AudioDevice::HeldChannels(), onDevice(1));
}

TEST_P(AudioTest, PausedSourcesAndAMinimisedApplicationHoldTheirSounds) {
  Ear();
  AudioSource& effect = Source(second);
  AudioSource& music = Source(second);
  music.ignoreListenerPause = true;
  effect.Play();
  music.Play();
  Run(0.25f);
  effect.Pause();
  Run(0.25f);
  EXPECT_TRUE(effect.isPaused());
  EXPECT_FALSE(effect.isPlaying());
  EXPECT_NEAR(effect.time(), 0.25f, 0.02f);
  // Minimised: every source holds, also one that ignores a pause of all audio, and so does the device.
  world.SetApplicationPaused(true);
  EXPECT_EQ(AudioDevice::IsSuspended(), true);
  Run(2);
  EXPECT_TRUE(music.isPlaying());
  EXPECT_NEAR(music.time(), 0.5f, 0.02f);
  world.SetApplicationPaused(false);
  EXPECT_EQ(AudioDevice::IsSuspended(), false);
  Run(0.25f);
  EXPECT_NEAR(music.time(), 0.75f, 0.02f);
  EXPECT_NEAR(effect.time(), 0.25f, 0.02f);  // its own pause outlasts the restore
  effect.UnPause();
  Run(0.25f);
  EXPECT_TRUE(effect.isPlaying());
  EXPECT_NEAR(effect.time(), 0.5f, 0.02f);
}

INSTANTIATE_TEST_SUITE_P(Device, AudioTest, testing::Bool(), [](const testing::TestParamInfo<bool>& info) {
  return info.param ? "Dummy" : "None";
});

/// A mono clip whose samples count up, so that what a voice plays says where in the clip it is.
std::vector<int16_t> Ramp(int frames) {
  std::vector<int16_t> out(static_cast<size_t>(frames));
  for (int i = 0; i < frames; ++i) out[static_cast<size_t>(i)] = static_cast<int16_t>(i % 30000);
  return out;
}

TEST(AudioDevice, AVoiceStartsAtItsPointAndRateAndHoldsWhileSuspended) {
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  ASSERT_TRUE(AudioDevice::Open());
  AudioClip ramp("ramp", 1, Ramp(44100));
  struct Case {
    double from;
    float rate;
    bool loop;
    size_t frames;                               // what the voice plays
    std::vector<std::pair<size_t, int>> values;  // its frame, the clip's sample there
  } cases[] = {
      {0, 1, false, 44100, {{0, 0}, {100, 100}}},
      {0.5, 1, false, 22050, {{0, 22050}, {100, 22150}}},
      {0, 2, false, 22050, {{0, 0}, {100, 200}, {22049, 14098}}},  // the ramp starts again at 30000
      {0.5, 0.5f, false, 44100, {{0, 22050}, {2, 22051}}},
      {0.75, 1, true, 44100, {{0, 3075}, {11025, 0}, {11026, 1}}},  // round to the start and on
  };
  for (const Case& c : cases) {
    const std::string name = "from " + std::to_string(c.from) + " at " + std::to_string(c.rate);
    const AudioDevice::Voice voice = AudioDevice::Start(ramp, c.loop, 1, 1, false, c.from, c.rate);
    const std::span<const int16_t> samples = AudioDevice::Samples(voice);
    ASSERT_EQ(samples.size(), c.frames * 2) << name;
    for (const auto& [frame, value] : c.values) {
      EXPECT_EQ(samples[frame * 2], value) << name << " frame " << frame;
      EXPECT_EQ(samples[frame * 2 + 1], value) << name << " frame " << frame;
    }
    AudioDevice::Stop(voice);
  }
  EXPECT_EQ(AudioDevice::Start(ramp, false, 1, 1, false, 1.5), 0);  // past the end
  // Suspending holds every voice; resuming lets each go as its own pause says.
  const AudioDevice::Voice playing = AudioDevice::Start(ramp, true, 1, 1, false);
  const AudioDevice::Voice paused = AudioDevice::Start(ramp, true, 1, 1, true);
  EXPECT_FALSE(AudioDevice::IsHeld(playing));
  EXPECT_TRUE(AudioDevice::IsHeld(paused));
  AudioDevice::SetSuspended(true);
  EXPECT_TRUE(AudioDevice::IsHeld(playing));
  const AudioDevice::Voice late = AudioDevice::Start(ramp, true, 1, 1, false);
  EXPECT_TRUE(AudioDevice::IsHeld(late));
  AudioDevice::Set(playing, 1, 1, false);
  EXPECT_TRUE(AudioDevice::IsHeld(playing));
  AudioDevice::SetSuspended(false);
  EXPECT_FALSE(AudioDevice::IsHeld(playing));
  EXPECT_FALSE(AudioDevice::IsHeld(late));
  EXPECT_TRUE(AudioDevice::IsHeld(paused));
  AudioDevice::Close();
}

}  // namespace
}  // namespace engine

// Sources and the listener: is-playing on the engine's clock with and without a device, ownership by the
// object, loops, the pause of all audio, and positional fall-off.

#include <gtest/gtest.h>

#include <cstdlib>
#include <future>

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

INSTANTIATE_TEST_SUITE_P(Device, AudioTest, testing::Bool(), [](const testing::TestParamInfo<bool>& info) {
  return info.param ? "Dummy" : "None";
});

}  // namespace
}  // namespace engine

// The sound service on its shipped template: the saved switches, the coin's repeat throttle in game time, and
// the music volume once music is switched on.

#include "game/core/audio/sound_manager.h"

#include "engine/assets/content.h"
#include "engine/templates/library.h"
#include "game/core/core_fixture.h"
#include "game/core/state/data_key.h"

namespace game {
namespace {

class SoundTest : public CoreTest {
 protected:
  void SetUp() override {
    CoreTest::SetUp();
    std::string error;
    ASSERT_TRUE(engine::Content::Game().OpenFolder(VEROV_SOURCE_DIR "/content", error)) << error;
    library = std::make_unique<engine::TemplateLibrary>(world, engine::Content::Game());
  }
  SoundManager& Service() {
    engine::Object* made = library->Get("services/sound-manager");
    EXPECT_NE(made, nullptr);
    return *world.Instantiate(*made).GetComponent<SoundManager>();
  }
  static float VolumeOf(const engine::Ref<engine::Object>& audio) {
    return audio->GetComponent<engine::AudioSource>()->volume;
  }

  std::unique_ptr<engine::TemplateLibrary> library;
};

TEST_F(SoundTest, EachSwitchIsSavedAloneAndATemporaryMuteEndsInTheSavedState) {
  SoundManager& sound = Service();
  EXPECT_EQ(SoundManager::s_api.get(), &sound);
  EXPECT_TRUE(SoundManager::IsMusicOn());
  EXPECT_TRUE(SoundManager::IsSoundOn());
  engine::Ref<engine::Object> effect = SoundManager::PlaySound("jump", /*loop=*/true);
  ASSERT_TRUE(effect);

  SoundManager::MuteMusic(true, /*save=*/false);  // for now, as behind a video
  SoundManager::MuteSound(true, /*save=*/true);
  EXPECT_EQ(Store().GetInt(DataKey::SOUND, -1), 0);
  EXPECT_FALSE(Store().HasKey(DataKey::MUSIC));  // the temporary mute stays out of the store
  EXPECT_EQ(VolumeOf(effect), 0);

  SoundManager::MuteSound(false, /*save=*/false);  // ends every temporary mute: the saved switches
  EXPECT_TRUE(SoundManager::IsMusicOn());
  EXPECT_FALSE(SoundManager::IsSoundOn());
  SoundManager::MuteSound(false, /*save=*/true);
  EXPECT_EQ(Store().GetInt(DataKey::SOUND, -1), 1);
  EXPECT_EQ(VolumeOf(effect), 1);

  // A switch reads as on only for 1.
  Store().SetInt(DataKey::MUSIC, 2);
  SoundManager::MuteMusic(false, /*save=*/false);
  EXPECT_FALSE(SoundManager::IsMusicOn());
}

TEST_F(SoundTest, TheCoinSoundPlaysAtMostOnceATenthOfASecondOfGameTime) {
  Service();
  const auto coin = [] { return static_cast<bool>(SoundManager::PlaySound("collect-coin")); };
  const auto coinAt = [] {
    return static_cast<bool>(SoundManager::PlaySound3D("collect-coin", 10, false, {2, 1}));
  };
  EXPECT_TRUE(coin());
  Step(0.05f);
  EXPECT_FALSE(coin());
  EXPECT_FALSE(coinAt());  // positional plays test the 2D play's time
  Step(0.06f);
  EXPECT_TRUE(coinAt());
  EXPECT_TRUE(coinAt());  // and do not count as one themselves
  EXPECT_TRUE(coin());
  EXPECT_TRUE(SoundManager::PlaySound("hit"));
  EXPECT_TRUE(SoundManager::PlaySound("hit"));  // other clips are not throttled

  Step(0.2f);
  engine::Ref<engine::Object> loop = SoundManager::PlaySound("collect-coin", /*loop=*/true);
  EXPECT_TRUE(SoundManager::PlaySound("collect-coin", /*loop=*/true));  // a loop is never dropped
  EXPECT_FALSE(coin());                                                 // but it counts as a play
  ASSERT_TRUE(loop);

  // Effects go by themselves when their clip ends; loops stay until destroyed.
  Run(1);
  EXPECT_TRUE(loop);
  engine::Destroy(*loop.get());
  Step();
  EXPECT_FALSE(loop);
}

TEST_F(SoundTest, MusicSwitchedOnAfterAStartWithoutItPlaysAtFullVolume) {
  Store().SetInt(DataKey::MUSIC, 0);
  SoundManager& sound = Service();
  const engine::Asset<engine::AudioClip> home = sound.FindClip("music-home");
  ASSERT_TRUE(home);
  EXPECT_EQ(SoundManager::m_currentMusicVolume, 0);
  engine::Ref<engine::Object> music = SoundManager::PlaySound(home, /*loop=*/true, /*music=*/true);
  EXPECT_EQ(VolumeOf(music), 0);

  SoundManager::MuteMusic(false, /*save=*/true);
  EXPECT_EQ(VolumeOf(music), 1);
  engine::Ref<engine::Object> next = SoundManager::PlaySound(home, true, true);  // the next level's music
  EXPECT_EQ(VolumeOf(next), 1);
  EXPECT_EQ(SoundManager::GetCurrentMusicVolume(), 1);
  Step();
  EXPECT_FALSE(music);  // replaced

  SoundManager::AdjustVolumeMusic(0.4f);
  EXPECT_FLOAT_EQ(SoundManager::GetCurrentMusicVolume(), 0.4f);
  EXPECT_FLOAT_EQ(VolumeOf(SoundManager::PlaySound(home, true, true)), 0.4f);
  SoundManager::StopMusic();
  Step();
  EXPECT_EQ(SoundManager::GetCurrentMusicVolume(), 1);  // none plays
}

}  // namespace
}  // namespace game

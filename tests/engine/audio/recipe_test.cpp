// Sound recipes and the clip library: deterministic renders of the right length, seamless music loops, the
// pack's rendered effects, clips named by templates, and the errors that a content author sees.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "engine/assets/content.h"
#include "engine/audio/audio.h"
#include "engine/audio/clip_library.h"
#include "engine/audio/synth.h"
#include "engine/base/log.h"
#include "engine/engine_components.h"
#include "engine/templates/library.h"
#include "support/world_fixture.h"

namespace engine {
namespace {

// Turns YAML text into recipes and clips and compares the samples, lengths and error texts that
// come out. The recipe tests parse strings directly, with no content store, through the helper
// that expects no errors or, for faulty input, through the recipe parser itself. The library tests
// put the same kind of text into a content store, look clips up by name, and use a direct render
// as the reference for what the library returns. The last one goes through templates, whose clip
// names resolve against the game-wide library rather than the fixture's own content.
const std::string kMusic = R"(
tempo: 120
instruments:
  bell: {wave: sine, adsr: [0.005, 0.3, 0.4, 0.6]}
  bass: {layers: [{wave: triangle, gain: 0.4}, {wave: saw, transpose: 12, lowpass: 800, gain: 0.1}]}
tracks:
  - {play: bell, pan: -0.3, notes: "C5 8 E5 G5 4 C6+E5 2 | B4 4. D5 8 G5 2 |"}
  - {play: bass, notes: "C3 2 G2 | G2 1", gate: 0.8}
)";

// The first error is read only when the expectation fails, so the list is not empty then. A
// failure does not end the test, so the returned pointer may be null; the table test asserts on it
// before use.
std::unique_ptr<SoundRecipe> Parse(const std::string& yaml) {
  std::vector<std::string> errors;
  auto recipe = SoundRecipe::Parse(yaml, "sound/test.yaml", errors);
  EXPECT_TRUE(errors.empty()) << errors.front();
  return recipe;
}

// Loudest absolute sample in the half-open range [from, to), with `to` cut to the size and an
// empty range giving 0. The bounds count samples, not frames, so stereo callers double them.
// Widening to int first lets -32768 become 32768.
int Peak(const std::vector<int16_t>& s, size_t from = 0, size_t to = SIZE_MAX) {
  int peak = 0;
  for (size_t i = from; i < std::min(to, s.size()); ++i)
    peak = std::max(peak, std::abs(static_cast<int>(s[i])));
  return peak;
}

TEST(SoundRecipeTest, RendersTheSameSamplesEveryTimeForTheLengthItStates) {
  struct Case {
    std::string yaml;
    int channels;
    double seconds;
  };
  // The length runs to the end of the last release: 0.1 + 0.2 + 0.1 = 0.4 s in the first case. An
  // explicit `length` wins over the note, so 0.25 s is kept although `len` is 2. In the music a
  // duration carries over to the notes after it: C5 and E5 take half a beat each, G5 one and the
  // chord two, which fills the bar of four.
  const std::vector<Case> cases = {
      {"layers: [{wave: noise, at: 0.1, len: 0.2, adsr: [0.01, 0.05, 0.5, 0.1]}]", 1, 0.4},
      {"layers:\n  - {wave: square, note: C5, to: C6, len: 0.1}\n  - {wave: saw, hz: 220, at: 0.05, len: "
       "0.3}",
       1, 0.45},
      {"wave: triangle\nnote: A4\nlen: 2\nlength: 0.25", 1, 0.25},
      {kMusic, 2, 4},  // two bars of 4/4 at 120 beats a minute
      {kMusic + "bars: 3\n", 2, 6},
  };
  for (const Case& c : cases) {
    auto recipe = Parse(c.yaml);
    ASSERT_TRUE(recipe) << c.yaml;
    EXPECT_EQ(recipe->channels(), c.channels);
    EXPECT_EQ(recipe->frames(), std::llround(c.seconds * kSoundRate)) << c.yaml;
    const std::vector<int16_t> samples = recipe->Render();
    EXPECT_EQ(samples.size(), static_cast<size_t>(recipe->frames() * c.channels));
    // A second parse and render must match sample for sample, noise included.
    EXPECT_EQ(samples, Parse(c.yaml)->Render()) << c.yaml;
    EXPECT_GT(Peak(samples), 1000) << c.yaml;
    EXPECT_LT(Peak(samples), 32767) << c.yaml;
  }
}

TEST(SoundRecipeTest, MusicRingsOverItsEndOntoItsStartSoThatItLoopsWithoutASeam) {
  // The rest takes three beats, so C5 sounds from 1.5 s to the end of the bar at 2 s, and its
  // one-second release has to wrap round to the start.
  const std::string music = R"(
tempo: 120
bars: 1
instruments: {pad: {wave: sine, adsr: [0.001, 0.1, 0.8, 1.0]}}
tracks: [{play: pad, notes: "r 2. C5 4"}]
)";
  const std::vector<int16_t> loop = Parse(music)->Render();
  const size_t end = loop.size();
  ASSERT_EQ(end, 2u * 2 * kSoundRate);
  EXPECT_GT(Peak(loop, 0, 2 * 4410), 3000);  // the release of the last note sounds at the start
  // Samples are interleaved, so `end - 2` is the left channel of the last frame, matching the left
  // channel at 0.
  EXPECT_LT(std::abs(loop[0] - loop[end - 2]), Peak(loop) / 8);  // and joins the end sample to sample
  // Played once, it starts in silence and lasts until the note has died away.
  auto once = Parse(music + "loop: false\n");
  const std::vector<int16_t> single = once->Render();
  // Two channels for one second, well before the note enters at 1.5 s.
  EXPECT_EQ(Peak(single, 0, 2 * kSoundRate), 0);
  EXPECT_GT(once->frames(), 2 * kSoundRate);
}

TEST(SoundRecipeTest, AFaultyRecipeNamesFileLineAndTheNearestKnownName) {
  const std::string music = "tempo: 90\ninstruments: {bell: {wave: sine}}\ntracks:\n";
  struct Case {
    std::string yaml;
    const char* expected;
  };
  // Each text is a part of the first error, so the malformed YAML case can pin the file alone.
  // Durations are note values, not beats: `C4 4` is one beat, hence the bar line after 1, and `C4
  // 1 D4` is two whole notes, 8 beats.
  const std::vector<Case> cases = {
      {"layers: [{wave: sqare}]\n", "sound/bad.yaml:1: unknown wave sqare (did you mean square?)"},
      {"layers:\n  - {wave: sine}\n  - {wav: saw}\n",
       "sound/bad.yaml:3: a layer has no key wav (did you mean wave?)"},
      {"wave: sine\necko: {delay: 0.1}\n",
       "sound/bad.yaml:2: an effect has no key ecko (did you mean echo?)"},
      {"wave: sine\nnote: H4\n", "sound/bad.yaml:2: expected a note (C4, F#3, Bb2) or hertz"},
      {"wave: sine\ngain: 9\n", "sound/bad.yaml:2: 9 is out of range (0 to 4)"},
      {"wave: sine\nadsr: [0.1, 0.2]\n", "sound/bad.yaml:2: adsr is [attack, decay, sustain level, release]"},
      {"layers: [{wave: sine}\n", "sound/bad.yaml:"},
      {music + "  - {play: bel, notes: C4}\n", "sound/bad.yaml:4: no instrument bel (did you mean bell?)"},
      {music + "  - {play: bell, notes: C4, pan: 2}\n", "sound/bad.yaml:4: 2 is out of range (-1 to 1)"},
      {music + "  - play: bell\n    notes: |\n      C4 1 |\n      D4 2 X9 |\n",
       "sound/bad.yaml:7: bad note X9"},
      {music + "  - {play: bell, notes: \"C4 4 | D4\"}\n",
       "sound/bad.yaml:4: bar line after 1 beats, inside bar 1"},
      {music + "  - {play: bell, notes: \"C4 3\"}\n", "sound/bad.yaml:4: bad duration 3"},
      {music + "  - {play: bell, notes: \"C4 1 D4\"}\nbars: 1\n",
       "sound/bad.yaml:4: this track lasts 8 beats, longer than the 1 bars of 4 beats"},
      {"tempo: 90\ntracks: [{play: bell, notes: C4}]\n", "music needs instruments"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> errors;
    EXPECT_FALSE(SoundRecipe::Parse(c.yaml, "sound/bad.yaml", errors)) << c.yaml;
    ASSERT_FALSE(errors.empty()) << c.yaml;
    EXPECT_NE(errors[0].find(c.expected), std::string::npos) << errors[0];
  }
}

class ClipLibraryTest : public WorldTest {
 protected:
  // The templates below name AudioSource, which has to be registered before they are built.
  void SetUp() override { RegisterEngineComponents(Registry::Get()); }
  Content content;
};

TEST_F(ClipLibraryTest, ThePackCarriesRenderedEffectsAndAStaleRenderIsIgnored) {
  const std::string click = "wave: sine\nnote: A5\nto: E5\nlen: 0.01\nadsr: [0.001, 0.02, 0, 0.03]\n";
  content.Put("sound/ui/click.yaml", click);
  content.Put("sound/tune.yaml", kMusic);
  AudioClipLibrary library(content);
  // Names drop `sound/` and the extension, keep the subfolder, and come out sorted rather than in
  // the order they were put.
  EXPECT_EQ(library.Names(), (std::vector<std::string>{"tune", "ui/click"}));
  const AudioClip* rendered = library.Get("ui/click").get();
  ASSERT_TRUE(rendered);
  EXPECT_TRUE(rendered->ready());
  const AudioClip* tune = library.Get("tune").get();
  ASSERT_TRUE(tune);
  EXPECT_FLOAT_EQ(tune->length(), 4);  // known before the render
  EXPECT_EQ(tune->channels(), 2);
  EXPECT_EQ(tune->samples(), Parse(kMusic)->Render());

  // The pack holds the effects rendered, and not the music.
  const std::map<std::string, std::string> files = library.RenderEffects();
  // Stops here unless there is exactly one file, since the lines below read the first entry.
  ASSERT_EQ(files.size(), 1u);
  ASSERT_EQ(files.begin()->first, "sound/ui/click.pcm");
  Content pack = content;
  pack.Put("sound/ui/click.pcm", files.begin()->second);
  AudioClipLibrary packed(pack);
  EXPECT_EQ(packed.Get("ui/click")->samples(), rendered->samples());
  // A render made from an older recipe is not used.
  pack.Put("sound/ui/click.yaml", click + "volume: 0.5\n");
  // Halving the volume changes the samples but not the length, so equal frames with different
  // samples show that the new recipe was rendered.
  AudioClipLibrary edited(pack);
  EXPECT_NE(edited.Get("ui/click")->samples(), rendered->samples());
  EXPECT_EQ(edited.Get("ui/click")->frames(), rendered->frames());
}

TEST_F(ClipLibraryTest, TemplatesNameClipsAndAWrongNameIsAContentError) {
  // Content names clips of the game's own library, over the game's content.
  Content& game = Content::Game();
  game.Put("sound/test/blip.yaml", "{wave: sine, note: A5, len: 0.01}");
  game.Put("sound/test/buzz.yaml", "{wave: sqare, note: A5, len: 0.01}");
  content.Put("templates/beep.yaml", "AudioSource: {clip: test/blip, loop: true, spatialBlend: 1}\n");
  content.Put("templates/typo.yaml", "AudioSource: {clip: test/bilp}\n");
  content.Put("templates/faulty.yaml", "AudioSource: {clip: test/buzz}\n");
  TemplateLibrary templates(world, content);
  std::vector<std::string> errors;
  templates.CheckAll(errors);
  // The valid template adds no error, and the faulty one comes before the typo although it was put
  // later.
  ASSERT_EQ(errors.size(), 2u);
  EXPECT_EQ(errors[0],
            "templates/faulty.yaml:1: sound test/buzz is faulty: sound/test/buzz.yaml:1: unknown wave "
            "sqare (did you mean square?)");
  EXPECT_NE(errors[1].find("templates/typo.yaml:1: no sound test/bilp"), std::string::npos) << errors[1];
  EXPECT_NE(errors[1].find("(did you mean test/blip?)"), std::string::npos) << errors[1];

  Object* beep = templates.Get("beep");
  ASSERT_TRUE(beep);
  const auto* source = beep->GetComponent<AudioSource>();
  EXPECT_EQ(source->clip, AudioClipLibrary::Game().Get("test/blip"));
  EXPECT_EQ(source->clip.name(), "test/blip");
  EXPECT_TRUE(source->loop);
  // Copies share the clip.
  Object& copy = world.Instantiate(*beep);
  EXPECT_EQ(copy.GetComponent<AudioSource>()->clip, source->clip);

  // Announced before the lookup that logs it; an unknown name then gives an empty handle.
  ExpectError("no sound test/clack");
  EXPECT_FALSE(AudioClipLibrary::Game().Get("test/clack"));
}

}  // namespace
}  // namespace engine

#pragma once
// Sound recipes: every effect and every piece of music is a short YAML file under content/sound/, rendered by
// a small synthesiser to 16-bit PCM at 44100 Hz. Rendering is deterministic: one recipe, the same samples, on
// every run. docs/sound.md describes the format; in brief:
//
//   # an effect: layers of oscillators, each with its pitch, envelope and filters, mixed and finished
//   layers:
//     - {wave: square, duty: 0.25, note: B5, len: 0.06, adsr: [0.002, 0.04, 0.5, 0.08], gain: 0.3}
//     - {wave: sine, note: E6, at: 0.07, len: 0.1, adsr: [0.002, 0.2, 0.3, 0.3], lowpass: 6000}
//   echo: {delay: 0.09, feedback: 0.3, mix: 0.2}
//
//   # music: instruments (voices like the above) playing tracks of notes; a loop of whole bars
//   tempo: 76
//   bars: 8
//   instruments:
//     bell: {wave: sine, adsr: [0.005, 0.6, 0.2, 0.8]}
//   tracks:
//     - {play: bell, pan: -0.2, notes: "E5 8 G5 A5 4 | r 2 D5 4 C5"}
//
// An effect is mono and lasts until its last layer and echo have died away; music is stereo and, unless
// `loop: false`, exactly its bars long, with the ringing of its end folded onto its start so that it loops
// without a seam.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class DataNode;

/// The sample rate of every rendered sound and of the audio device.
constexpr int kSoundRate = 44100;

class SoundRecipe {
 public:
  ~SoundRecipe();
  /// Parses and checks a recipe. Null when it is faulty, with each error ("file:line: message", naming the
  /// nearest known name where there is one) added to `errors`. A recipe that parses always renders.
  static std::unique_ptr<SoundRecipe> Parse(std::string_view text, const std::string& file,
                                            std::vector<std::string>& errors);
  static std::unique_ptr<SoundRecipe> Parse(const DataNode& root, std::vector<std::string>& errors);

  bool isMusic() const;
  /// 1 for effects, 2 (interleaved left, right) for music.
  int channels() const;
  /// Sample frames that Render() gives: the length is frames() / kSoundRate seconds.
  int64_t frames() const;
  /// The samples, interleaved when stereo.
  std::vector<int16_t> Render() const;

  struct Data;

 private:
  explicit SoundRecipe(std::unique_ptr<Data> data);
  std::unique_ptr<Data> data_;
};

}  // namespace engine

/*
 * Turns a YAML sound recipe into 16-bit PCM. Parse() walks the tree with a Reader, which gathers
 * errors instead of stopping at the first, and yields a recipe only if none was found. Render()
 * adds oscillator layers into a buffer of doubles, applies echo and then reverb, and converts the
 * result to integers at the end. An effect is one mono voice; music mixes its instruments' notes
 * into interleaved stereo and folds the tail of a loop back onto its start. The length is computed
 * from the recipe alone, by the same function for frames() and Render(), so it is known before any
 * sound is made. Noise comes from seeds in the recipe, so rendering again gives the same sound.
 */
#include "engine/audio/synth.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <map>
#include <numbers>
#include <tuple>

#include "engine/base/nearest.h"
#include "engine/templates/data.h"

namespace engine {

namespace {

constexpr double kRate = kSoundRate;
constexpr double kTau = 2 * std::numbers::pi;

// ---- The recipe, as read -------------------------------------------------------------------------------

enum class Wave { Sine, Square, Saw, Triangle, Noise };
// In the order of Wave: ReadLayer() casts an index into this list straight to the enum.
const std::vector<std::string> kWaves = {"sine", "square", "saw", "triangle", "noise"};

/// A filter cutoff that may glide, exponentially, over the whole layer.
struct Glide {
  // Both in hertz, and equal for a cutoff that stands still.
  double from = 0, to = 0;
  bool on = false;
};

/// One oscillator with its pitch, envelope and filters.
struct Layer {
  Wave wave = Wave::Sine;
  bool hasPitch = false;  // an instrument's layer without a pitch of its own plays the note's
  // What an effect's layer plays when it gives no pitch.
  double hz = 440;
  // A target pitch, when given, takes the place of `bend`.
  bool hasTo = false;
  double toHz = 0;
  double bend = 0;   // semitones over the sweep
  double sweep = 0;  // seconds; 0: the gate
  // Semitones, applied to the layer's own pitch as well as to a played note, but not to `toHz`.
  double transpose = 0;
  double detune = 0;  // cents
  double at = 0;
  bool hasLen = false;  // an instrument's layer without a length of its own holds as long as the note
  double len = 0.1;
  double attack = 0.005, decay = 0.05, sustain = 0.7, release = 0.1;
  double gain = 0.5;
  double duty = 0.5;
  Glide lowpass, highpass;
  double vibratoRate = 0, vibratoDepth = 0;  // hertz, semitones
  uint32_t seed = 0;
};

// Layers sound together: each starts at its own `at` and is added to the others.
struct Voice {
  std::vector<Layer> layers;
};

struct Echo {
  double delay = 0.1, feedback = 0.3, mix = 0.3;
  bool on = false;
};

struct Reverb {
  double size = 0.5, mix = 0.2, damp = 0.4;
  bool on = false;
};

// Position and length count in beats from the start of the track, a beat being a quarter note.
struct NoteEvent {
  double beat = 0, beats = 1;
  std::vector<int> pitches;  // MIDI numbers; empty for a rest
};

// `instrument` indexes the recipe's list of instruments, `gate` is the share of a note's written
// length for which it is held, and `notes` has its repeats written out.
struct Track {
  int instrument = 0;
  double gain = 1, pan = 0, gate = 0.9;
  int transpose = 0;
  std::vector<NoteEvent> notes;
};

const std::vector<std::string> kLayerKeys = {"wave",      "note",    "hz",       "to",      "bend", "sweep",
                                             "transpose", "detune",  "at",       "len",     "adsr", "gain",
                                             "duty",      "lowpass", "highpass", "vibrato", "seed"};
// An effect's map may hold these beside the keys of a single layer. "tempo" and "tracks" are
// absent because either one makes the recipe music.
const std::vector<std::string> kEffectKeys = {"volume", "echo", "reverb", "length"};
const std::vector<std::string> kMusicKeys = {"tempo", "bars",   "meter",  "loop",       "volume",
                                             "echo",  "reverb", "tracks", "instruments"};
const std::vector<std::string> kTrackKeys = {"play", "notes", "gain", "pan", "gate", "repeat", "transpose"};

// Number 69 is A4 at 440 Hz, and 12 steps double the frequency: 60 (C4) gives about 261.6 Hz.
double MidiHz(double midi) { return 440.0 * std::exp2((midi - 69) / 12); }

/// "C4", "F#3", "Bb2": a MIDI number, or -1.
int ParseNoteName(std::string_view s) {
  // Semitones above C, as octave numbers change at C and not at A.
  static const int kSteps[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
  if (s.empty() || s[0] < 'A' || s[0] > 'G') return -1;
  int pitch = kSteps[s[0] - 'A'];
  size_t i = 1;
  // May step out of the octave, which the sum below takes care of: "Cb4" is 0 - 1 + 60 = 59, the
  // same as B3.
  if (i < s.size() && (s[i] == '#' || s[i] == 'b')) pitch += s[i++] == '#' ? 1 : -1;
  int octave = 0;
  const char* end = s.data() + s.size();
  auto [p, ec] = std::from_chars(s.data() + i, end, octave);
  // The whole name must be used up and an octave is required. The test for a negative one is
  // needed because from_chars accepts a minus sign.
  if (ec != std::errc() || p != end || i == s.size() || octave < 0 || octave > 9) return -1;
  // "Bb2" is (2 + 1) * 12 + 10 = 46.
  return (octave + 1) * 12 + pitch;
}

// ---- Reading -------------------------------------------------------------------------------------------

class Reader {
 public:
  explicit Reader(std::vector<std::string>& errors) : errors_(errors) {}

  // Records the error and returns, so reading goes on and one parse can report several mistakes.
  // Parse() looks at `failed` at the end and gives no recipe if it is set.
  void Error(const DataNode& at, const std::string& message) {
    errors_.push_back(fmt::format("{}: {}", at.Where(), message));
    failed = true;
  }
  // For text that spans several lines, where the place of the mistake is not the node's own line.
  void ErrorAt(const DataNode& at, int line, const std::string& message) {
    errors_.push_back(fmt::format("{}:{}: {}", at.file ? *at.file : "?", line, message));
    failed = true;
  }

  /// Every key of the map must be one of `known`.
  void Keys(const DataNode& map, const std::vector<std::string>& known, std::string_view what) {
    for (const auto& [key, value] : map.entries) {
      if (std::find(known.begin(), known.end(), key) == known.end()) {
        Error(value, fmt::format("{} has no key {}{}", what, key, DidYouMean(key, known)));
      }
    }
  }

  // `out` changes on success alone, so after an error the default stays and later steps still work
  // with a value in range.
  bool Number(const DataNode& n, double& out, double min, double max) {
    double v = 0;
    if (!n.IsScalar() || !ParseDouble(n.scalar, v)) {
      Error(n, fmt::format("expected a number, not {}", Show(n)));
      return false;
    }
    if (v < min || v > max) {
      Error(n, fmt::format("{} is out of range ({} to {})", n.scalar, min, max));
      return false;
    }
    out = v;
    return true;
  }
  // A missing key is no error: the default in `out` stands.
  void Number(const DataNode& map, std::string_view key, double& out, double min, double max) {
    if (const DataNode* n = map.Find(key)) Number(*n, out, min, max);
  }

  /// A pitch: a note name ("C5") or a number of hertz.
  bool Pitch(const DataNode& n, double& hz) {
    if (n.IsScalar()) {
      // Names are tried first; they begin with a letter from A to G, so no decimal number can be
      // taken for one.
      const int midi = ParseNoteName(n.scalar);
      if (midi >= 0) {
        hz = MidiHz(midi);
        return true;
      }
      double v = 0;
      if (ParseDouble(n.scalar, v) && v >= 1 && v <= 20000) {
        hz = v;
        return true;
      }
    }
    Error(n, fmt::format("expected a note (C4, F#3, Bb2) or hertz from 1 to 20000, not {}", Show(n)));
    return false;
  }

  /// A cutoff in hertz, or [from, to] gliding over the layer.
  void Cutoff(const DataNode& n, Glide& g) {
    if (n.IsSequence() && n.items.size() == 2) {
      // The lower bound of 10 matters beyond taste: RenderLayer() divides `to` by `from`. If
      // either number is bad, the filter stays off.
      g.on = Number(n.items[0], g.from, 10, 20000) && Number(n.items[1], g.to, 10, 20000);
    } else if (n.IsScalar()) {
      g.on = Number(n, g.from, 10, 20000);
      g.to = g.from;
    } else {
      Error(n, "expected a cutoff in hertz or [from, to]");
    }
  }

  void ReadLayer(const DataNode& n, Layer& l) {
    if (const DataNode* w = n.Find("wave")) {
      auto it = std::find(kWaves.begin(), kWaves.end(), w->scalar);
      if (!w->IsScalar() || it == kWaves.end()) {
        Error(*w, fmt::format("unknown wave {}{}", Show(*w), DidYouMean(w->scalar, kWaves)));
      } else {
        // The position in kWaves is the enum's value.
        l.wave = static_cast<Wave>(it - kWaves.begin());
      }
    }
    const DataNode* note = n.Find("note");
    const DataNode* hz = n.Find("hz");
    if (note && hz) Error(*hz, "give note or hz, not both");
    if (note || hz) l.hasPitch = Pitch(note ? *note : *hz, l.hz);
    if (const DataNode* to = n.Find("to")) l.hasTo = Pitch(*to, l.toHz);
    Number(n, "bend", l.bend, -96, 96);
    Number(n, "sweep", l.sweep, 0, 60);
    Number(n, "transpose", l.transpose, -96, 96);
    Number(n, "detune", l.detune, -100, 100);
    Number(n, "at", l.at, 0, 60);
    // The flag follows the outcome of the read, as it decides whether an instrument's layer obeys
    // the note's length.
    if (const DataNode* len = n.Find("len")) l.hasLen = Number(*len, l.len, 0, 60);
    if (const DataNode* adsr = n.Find("adsr")) {
      if (!adsr->IsSequence() || adsr->items.size() != 4) {
        Error(*adsr, "adsr is [attack, decay, sustain level, release]: seconds, seconds, 0 to 1, seconds");
      } else {
        Number(adsr->items[0], l.attack, 0, 60);
        Number(adsr->items[1], l.decay, 0, 60);
        Number(adsr->items[2], l.sustain, 0, 1);
        Number(adsr->items[3], l.release, 0, 60);
      }
    }
    Number(n, "gain", l.gain, 0, 4);
    Number(n, "duty", l.duty, 0.01, 0.99);
    if (const DataNode* lp = n.Find("lowpass")) Cutoff(*lp, l.lowpass);
    if (const DataNode* hp = n.Find("highpass")) Cutoff(*hp, l.highpass);
    if (const DataNode* v = n.Find("vibrato")) {
      if (!v->IsSequence() || v->items.size() != 2) {
        Error(*v, "vibrato is [rate in hertz, depth in semitones]");
      } else {
        Number(v->items[0], l.vibratoRate, 0, 50);
        Number(v->items[1], l.vibratoDepth, 0, 12);
      }
    }
    // Read as a double to share the range check; the limit of 1e9 fits in 32 bits, and a fraction
    // is dropped.
    double seed = 0;
    Number(n, "seed", seed, 0, 1e9);
    l.seed = static_cast<uint32_t>(seed);
  }

  /// A voice: `layers: [...]`, or the map itself as its only layer. `extra` are the keys of the owner.
  void ReadVoice(const DataNode& n, Voice& v, const std::vector<std::string>& extra, std::string_view what) {
    if (!n.IsMap()) {
      Error(n, fmt::format("{} is a map of layer settings or of layers", what));
      return;
    }
    std::vector<std::string> known = extra;
    known.emplace_back("layers");
    if (const DataNode* layers = n.Find("layers")) {
      if (!layers->IsSequence() || layers->items.empty()) {
        Error(*layers, "layers is a list of layers");
        return;
      }
      // Beside a `layers` list the layer keys are refused, so a stray "gain" next to it is
      // reported and not silently ignored.
      Keys(n, known, what);
      for (const DataNode& item : layers->items) {
        if (!item.IsMap()) {
          Error(item, "a layer is a map ({wave: sine, note: C5, ...})");
          continue;
        }
        Keys(item, kLayerKeys, "a layer");
        // The reference into the vector is used up before the next layer is added, which could
        // move the elements.
        ReadLayer(item, v.layers.emplace_back());
      }
    } else {
      known.insert(known.end(), kLayerKeys.begin(), kLayerKeys.end());
      Keys(n, known, what);
      ReadLayer(n, v.layers.emplace_back());
    }
  }

  void ReadEcho(const DataNode& root, Echo& e) {
    const DataNode* n = root.Find("echo");
    if (!n) return;
    if (!n->IsMap()) return Error(*n, "echo is {delay: seconds, feedback: 0 to 0.95, mix: 0 to 1}");
    Keys(*n, {"delay", "feedback", "mix"}, "echo");
    // The map's presence switches the echo on, so an empty one gives an echo with the defaults.
    e.on = true;
    Number(*n, "delay", e.delay, 0.001, 2);
    // Kept below 1 so that each repeat is weaker than the last.
    Number(*n, "feedback", e.feedback, 0, 0.95);
    Number(*n, "mix", e.mix, 0, 1);
  }

  void ReadReverb(const DataNode& root, Reverb& r) {
    const DataNode* n = root.Find("reverb");
    if (!n) return;
    if (!n->IsMap()) return Error(*n, "reverb is {size: 0 to 1, mix: 0 to 1, damp: 0 to 1}");
    Keys(*n, {"size", "mix", "damp"}, "reverb");
    r.on = true;
    Number(*n, "size", r.size, 0, 1);
    Number(*n, "mix", r.mix, 0, 1);
    Number(*n, "damp", r.damp, 0, 1);
  }

  /// Notes: "C4 8, E4 8, G4+B4 4. | r 2". A pitch (or a chord joined by +, or r for a rest) with an optional
  /// duration as a fraction of a whole note (4 a quarter; "8." dotted; "8t" a triplet; "2+8" tied); a pitch
  /// without one keeps the previous duration. "|" marks a bar line and must fall on one.
  void ReadNotes(const DataNode& n, double meter, std::vector<NoteEvent>& out, double& beats) {
    if (!n.IsScalar()) return Error(n, "notes is a text of notes (\"C4 8, E4 8, r 4 | ...\")");
    const std::string& s = n.scalar;
    // Text with line breaks is counted from the line after the node's, where a YAML block begins.
    const int firstLine = n.line + (s.find('\n') != std::string::npos ? 1 : 0);
    int line = firstLine;
    // In beats, and kept from note to note; a first note without a duration gets one beat.
    double duration = 1;
    bool pendingHasDuration = true;
    // The last note read, still waiting for a possible duration. It points into `out`, so it must
    // be cleared by close() before the next push_back can move the elements.
    NoteEvent* pending = nullptr;
    beats = 0;
    // Fixes the pending note's length and moves the clock on. This waits for the next note, bar
    // line or end of text, because a duration is written after its note.
    auto close = [&] {
      if (pending) {
        pending->beats = duration;
        beats += duration;
        pending = nullptr;
      }
    };
    size_t i = 0;
    while (i < s.size()) {
      const char c = s[i];
      if (c == '\n') ++line;
      if (c == '\n' || c == ' ' || c == '\t' || c == ',' || c == '\r') {
        ++i;
        continue;
      }
      size_t j = i;
      if (c == '|') {
        j = i + 1;
      } else {
        while (j < s.size() && std::string_view(" \t\r\n,|").find(s[j]) == std::string_view::npos) ++j;
      }
      const std::string_view token(s.data() + i, j - i);
      i = j;
      if (token == "|") {
        close();
        const double bar = beats / meter;
        // The tolerance absorbs rounding from triplets, whose thirds of a beat are not exact. With
        // a meter of 4, a bar line after 4.5 beats gives 1.125 and is reported as inside bar 2.
        if (std::abs(bar - std::round(bar)) > 1e-6) {
          ErrorAt(n, line,
                  fmt::format("bar line after {} beats, inside bar {}", beats,
                              static_cast<int>(std::floor(bar)) + 1));
        }
      } else if (token[0] >= '0' && token[0] <= '9') {
        double d = 0;
        // A note takes one duration at most, and a bar line closes the note before it, so "C4 | 8"
        // is an error too.
        if (!pending || pendingHasDuration) {
          ErrorAt(n, line, fmt::format("duration {} follows no note", token));
        } else if (!Duration(token, d)) {
          ErrorAt(n, line,
                  fmt::format("bad duration {} (1, 2, 4, 8, 16, 32; 4. dotted; 8t triplet; 2+8)", token));
        } else {
          duration = d;
          pendingHasDuration = true;
        }
      } else {
        close();
        NoteEvent e;
        e.beat = beats;
        // A rest keeps an empty list of pitches but still takes up time.
        if (token != "r") {
          size_t start = 0;
          // Running up to and including the size lets a trailing plus, as in "C4+", yield an empty
          // name, which is then reported.
          while (start <= token.size()) {
            size_t plus = token.find('+', start);
            if (plus == std::string_view::npos) plus = token.size();
            const std::string_view name = token.substr(start, plus - start);
            const int midi = ParseNoteName(name);
            if (midi < 0) {
              ErrorAt(n, line, fmt::format("bad note {} (C4, F#3, Bb2, r for a rest)", name));
            } else {
              e.pitches.push_back(midi);
            }
            start = plus + 1;
          }
        }
        out.push_back(std::move(e));
        pending = &out.back();
        pendingHasDuration = false;
      }
    }
    // The last note has nothing after it to close it.
    close();
  }

  bool failed = false;

 private:
  static bool ParseDouble(const std::string& s, double& v) {
    const char* end = s.data() + s.size();
    auto [p, ec] = std::from_chars(s.data(), end, v);
    // All of the text must be used, so "12x" fails. Infinity and NaN, which from_chars accepts,
    // are refused; a NaN would slip through the range checks in Number().
    return ec == std::errc() && p == end && std::isfinite(v);
  }
  static std::string Show(const DataNode& n) {
    if (n.IsScalar()) return n.scalar.empty() ? "an empty text" : n.scalar;
    return n.IsMap() ? "a map" : n.IsSequence() ? "a list" : "nothing";
  }
  static bool Duration(std::string_view token, double& beats) {
    beats = 0;
    size_t start = 0;
    while (start <= token.size()) {
      size_t plus = token.find('+', start);
      if (plus == std::string_view::npos) plus = token.size();
      std::string_view term = token.substr(start, plus - start);
      double factor = 1;
      // Suffixes are peeled off the end: "4." is 1 * 1.5 = 1.5 beats and "8t" is 0.5 * 2/3, a
      // third of a beat.
      while (!term.empty() && (term.back() == '.' || term.back() == 't')) {
        factor *= term.back() == '.' ? 1.5 : 2.0 / 3;
        term.remove_suffix(1);
      }
      int n = 0;
      auto [p, ec] = std::from_chars(term.data(), term.data() + term.size(), n);
      // One set bit means a power of two, so 1, 2, 4 and so on up to 64 pass and 3 or 12 do not.
      if (ec != std::errc() || p != term.data() + term.size() || n <= 0 || n > 64 || (n & (n - 1)) != 0) {
        return false;
      }
      beats += 4.0 / n * factor;
      start = plus + 1;
    }
    return true;
  }

  std::vector<std::string>& errors_;
};

// ---- Rendering -----------------------------------------------------------------------------------------

int64_t Frames(double seconds) { return static_cast<int64_t>(std::llround(seconds * kRate)); }

/// Corrects the steps of a square or saw wave at its discontinuities, so that high notes do not alias.
double PolyBlep(double t, double dt) {
  // `t` is the phase from 0 to 1 and `dt` its advance per frame. Just after the wrap the
  // correction rises from -1 to 0; just before it, from 0 to 1. Subtracted from a saw, it brings
  // both sides of the jump to 0 at the edge.
  if (t < dt) {
    t /= dt;
    return t + t - t * t - 1;
  }
  if (t > 1 - dt) {
    t = (t - 1) / dt;
    return t * t + t + t + 1;
  }
  return 0;
}

// The level at `t` seconds for a note let go at `gate`: a straight attack, then a decay and a
// release that are quadratic, fast at first. With a sustain of 0.7, halfway through the decay
// gives 0.7 + 0.3 * 0.25 = 0.775.
double Envelope(const Layer& l, double t, double gate) {
  auto held = [&l](double u) {
    // With an attack of 0 this test fails at once, so the division is not reached; the decay below
    // works the same way.
    if (u < l.attack) return u / l.attack;
    u -= l.attack;
    if (u < l.decay) {
      const double x = 1 - u / l.decay;
      return l.sustain + (1 - l.sustain) * x * x;
    }
    return l.sustain;
  };
  if (t < gate) return held(t);
  if (l.release <= 0) return 0;
  const double x = (t - gate) / l.release;
  if (x >= 1) return 0;
  // The release starts from the level reached at the gate, not from the sustain level, so a note
  // let go during its attack does not jump.
  return held(gate) * (1 - x) * (1 - x);
}

// The share of the distance to the input that a one-pole low pass covers in a frame: near 0 for a
// low cutoff, nearer 1 for a high one.
double OnePole(double cutoff) { return 1 - std::exp(-kTau * std::clamp(cutoff, 10.0, 20000.0) / kRate); }

/// Adds one layer into `out`. `playedHz` is the note an instrument plays (0 in an effect); `noteGate` its
/// held length.
void RenderLayer(const Layer& l, double playedHz, double noteGate, uint32_t salt, std::vector<double>& out) {
  const bool instrument = playedHz > 0;
  // VoiceEnd() and EffectLength() follow the same rule for the held length; if one changes, the
  // computed length no longer fits the sound.
  const double gate = instrument && !l.hasLen ? noteGate : l.len;
  double hz = instrument && !l.hasPitch ? playedHz : l.hz;
  hz *= std::exp2((l.transpose + l.detune / 100) / 12);
  const double endHz = l.hasTo ? l.toHz : hz * std::exp2(l.bend / 12);
  const double sweep = l.sweep > 0 ? l.sweep : std::max(gate, 1.0 / kRate);
  const int64_t sweepFrames = std::max<int64_t>(1, Frames(sweep));
  // A constant ratio per frame makes the glide even to the ear. From 440 to 880 Hz in 1000 frames
  // it is the 1000th root of 2; after the sweep the pitch stays at its end.
  const double step = std::pow(endHz / hz, 1.0 / static_cast<double>(sweepFrames));
  const int64_t start = Frames(l.at);
  const int64_t count = Frames(gate + l.release);
  // Grows the buffer but leaves it alone when an earlier layer is longer. New frames are zero
  // because layers are added in.
  if (static_cast<int64_t>(out.size()) < start + count) out.resize(static_cast<size_t>(start + count), 0.0);

  // The salt differs from layer to layer, so two noise layers with equal seeds do not play the
  // same noise. Unsigned arithmetic wraps by definition.
  uint32_t noise = 0x9e3779b9u ^ (l.seed * 2654435761u) ^ (salt * 40503u);
  auto random = [&noise] {
    noise = noise * 1664525u + 1013904223u;
    // The upper 24 bits, scaled to run from -1 to just below 1.
    return static_cast<double>(noise >> 8) / 8388608.0 - 1;
  };
  double phase = 0, f = hz, held = random();
  double lp = 0, hpLow = 0, lpCoef = 1, hpCoef = 0;
  const double total = std::max(gate + l.release, 1.0 / kRate);
  for (int64_t i = 0; i < count; ++i) {
    const double t = static_cast<double>(i) / kRate;
    // Cutoffs are refreshed once in 32 frames to save the costly powers. Frame 0 is among them, so
    // the coefficients are set before their first use.
    if ((i & 31) == 0) {
      const double x = t / total;
      // Exponential as well: from 200 to 3200 Hz, the halfway point is 800.
      if (l.lowpass.on) lpCoef = OnePole(l.lowpass.from * std::pow(l.lowpass.to / l.lowpass.from, x));
      if (l.highpass.on) hpCoef = OnePole(l.highpass.from * std::pow(l.highpass.to / l.highpass.from, x));
    }
    // Vibrato bends a copy, so `f` follows the sweep undisturbed.
    double freq = f;
    if (l.vibratoDepth > 0) freq *= std::exp2(l.vibratoDepth / 12 * std::sin(kTau * l.vibratoRate * t));
    // With at most half a cycle per frame, the phase stays below 1.5 and a single subtraction
    // brings it back under 1.
    const double dt = std::min(freq / kRate, 0.5);
    double v = 0;
    switch (l.wave) {
      case Wave::Sine: v = std::sin(kTau * phase); break;
      case Wave::Square:
        // The wave jumps twice a cycle, up at phase 0 and down at `duty`. The second correction
        // shifts the phase so that its own zero falls on the downward jump.
        v = (phase < l.duty ? 1.0 : -1.0) + PolyBlep(phase, dt) -
            PolyBlep(std::fmod(phase + 1 - l.duty, 1.0), dt);
        break;
      case Wave::Saw: v = 2 * phase - 1 - PolyBlep(phase, dt); break;
      // The shift by a quarter makes it start at 0 and peak at phase 0.25, as the sine does.
      case Wave::Triangle: v = 1 - 4 * std::abs(std::fmod(phase + 0.25, 1.0) - 0.5); break;
      // With a pitch, one random value is held for a whole cycle, which makes the noise coarser at
      // low pitches; without one, each frame draws a new value, whatever note is played.
      case Wave::Noise: v = l.hasPitch ? held : random(); break;
    }
    phase += dt;
    if (phase >= 1) {
      phase -= 1;
      held = random();
    }
    if (i < sweepFrames) f *= step;
    if (l.lowpass.on) v = lp += lpCoef * (v - lp);
    if (l.highpass.on) {
      // Tracks the low part of the signal, which is then taken away to leave the high part.
      hpLow += hpCoef * (v - hpLow);
      v -= hpLow;
    }
    out[static_cast<size_t>(start + i)] += v * Envelope(l, t, gate) * l.gain;
  }
}

void RenderVoice(const Voice& voice, double playedHz, double noteGate, std::vector<double>& out) {
  uint32_t salt = 0;
  for (const Layer& l : voice.layers) RenderLayer(l, playedHz, noteGate, salt++, out);
}

// Seconds from the start of a note until its last layer has died away.
double VoiceEnd(const Voice& voice, double noteGate) {
  double end = 0;
  for (const Layer& l : voice.layers) end = std::max(end, l.at + (l.hasLen ? l.len : noteGate) + l.release);
  return end;
}

/// Repeats at the delay, each `feedback` times the last, the first at `mix`.
void ApplyEcho(const Echo& e, std::vector<double>& x, int stride) {
  // Counted in samples, whole frames times channels, so left repeats into left. At least one
  // frame, so that the loop below reads earlier entries of `wet`.
  const size_t d = static_cast<size_t>(std::max<int64_t>(1, Frames(e.delay))) * static_cast<size_t>(stride);
  std::vector<double> wet(x.size(), 0.0);
  // Repeats are gathered apart, so `x` stays dry while it is read: with mix 0.3 and feedback 0.3
  // they come at 0.3, 0.09, 0.027. They end with the buffer, so the caller must have made room for
  // the tail.
  for (size_t i = d; i < x.size(); ++i) wet[i] = e.mix * x[i - d] + e.feedback * wet[i - d];
  for (size_t i = 0; i < x.size(); ++i) x[i] += wet[i];
}

double EchoTail(const Echo& e) {
  if (!e.on || e.mix <= 0) return 0;
  int repeats = 1;
  // Counts repeats until the next would be at 0.002 or less. The defaults give 5, so 0.5 seconds;
  // the cap of 40 bounds the tail at high feedback.
  for (double level = e.mix; level * e.feedback > 0.002 && repeats < 40; level *= e.feedback) ++repeats;
  return e.delay * repeats;
}

// From 0.4 seconds for the smallest room to 3 for the largest.
double ReverbTail(const Reverb& r) { return r.on && r.mix > 0 ? 0.4 + 2.6 * r.size : 0; }

/// A small room: parallel damped combs into series all-passes, a slightly different set for each side.
class Room {
 public:
  Room(const Reverb& r, int spread) {
    static const int kCombs[] = {1116, 1188, 1277, 1356, 1422, 1491};
    static const int kPasses[] = {556, 441, 341};
    // `spread` lengthens each delay line a little, so that the two sides of a stereo sound ring
    // differently.
    for (int c : kCombs) combs_.push_back({std::vector<double>(static_cast<size_t>(c + spread), 0.0)});
    for (int a : kPasses) passes_.push_back({std::vector<double>(static_cast<size_t>(a + spread), 0.0)});
    // Between 0.7 and 0.98: below 1, so the ringing dies away.
    feedback_ = 0.7 + 0.28 * r.size;
    damp_ = r.damp * 0.6;
  }
  double Process(double in) {
    double out = 0;
    for (Line& c : combs_) {
      const double y = c.buffer[c.at];
      // A low pass inside the loop, so high tones fade sooner with each round.
      c.store = y * (1 - damp_) + c.store * damp_;
      c.buffer[c.at] = in + c.store * feedback_;
      if (++c.at == c.buffer.size()) c.at = 0;
      out += y;
    }
    for (Line& a : passes_) {
      const double y = a.buffer[a.at];
      a.buffer[a.at] = out + y * 0.5;
      if (++a.at == a.buffer.size()) a.at = 0;
      out = y - out;
    }
    return out;
  }

 private:
  struct Line {
    std::vector<double> buffer;
    size_t at = 0;
    double store = 0;
  };
  std::vector<Line> combs_, passes_;
  double feedback_, damp_;
};

void ApplyReverb(const Reverb& r, std::vector<double>& x, int stride) {
  // Turns the input down because the combs build it up: at a feedback of 0.98, a steady input
  // grows up to 50 times in each.
  constexpr double kInput = 0.02;
  for (int ch = 0; ch < stride; ++ch) {
    // Each channel gets its own room, as the delay lines carry state from frame to frame.
    Room room(r, ch * 23);
    for (size_t i = static_cast<size_t>(ch); i < x.size(); i += static_cast<size_t>(stride)) {
      x[i] += r.mix * room.Process(x[i] * kInput);
    }
  }
}

/// Removes any constant offset (noise held at one level, uneven waves) with a 20 Hz high pass.
void BlockDc(std::vector<double>& x, int stride) {
  const double r = 1 - kTau * 20 / kRate;
  for (int ch = 0; ch < stride; ++ch) {
    double lastIn = 0, lastOut = 0;
    for (size_t i = static_cast<size_t>(ch); i < x.size(); i += static_cast<size_t>(stride)) {
      // The difference from the last input cancels a constant, while the factor just below 1 lets
      // most of the signal back in.
      const double y = x[i] - lastIn + r * lastOut;
      // Must be saved before the next statement overwrites the input in place.
      lastIn = x[i];
      x[i] = lastOut = y;
    }
  }
}

/// Volume, then a soft knee above 0.8 so that a loud mix rounds off below full scale instead of clipping.
std::vector<int16_t> Finish(const std::vector<double>& x, double volume) {
  std::vector<int16_t> out(x.size());
  for (size_t i = 0; i < x.size(); ++i) {
    double v = x[i] * volume;
    const double a = std::abs(v);
    // The curve meets the straight part with the same slope and stays within 0.99, so the cast
    // cannot overflow: 0.8 stays 0.8, and 1.0 becomes about 0.95.
    if (a > 0.8) v = std::copysign(0.8 + 0.19 * std::tanh((a - 0.8) / 0.19), v);
    out[i] = static_cast<int16_t>(std::lround(v * 32767));
  }
  return out;
}

}  // namespace

// ---- The recipe ----------------------------------------------------------------------------------------

struct SoundRecipe::Data {
  bool music = false;
  double volume = 1;
  Echo echo;
  Reverb reverb;
  // Effects.
  Voice effect;
  double length = 0;  // 0: until the layers and their echo have died away
  // Music.
  double tempo = 90, meter = 4;
  // Taken from the recipe or, without the key, from the longest track.
  int bars = 0;
  bool loop = true;
  std::vector<Voice> instruments;
  std::vector<Track> tracks;

  // `tempo` is in beats per minute, so 90 gives two thirds of a second.
  double beatSeconds() const { return 60 / tempo; }
  double EffectLength() const {
    if (length > 0) return length;
    double end = 0;
    for (const Layer& l : effect.layers) end = std::max(end, l.at + l.len + l.release);
    return end + EchoTail(echo) + ReverbTail(reverb);
  }
  // 8 bars of 4 beats at tempo 90 last 21.3 seconds.
  double LoopSeconds() const { return bars * meter * beatSeconds(); }
  // How long the sound rings past the last bar. A note that ends before it counts as 0, and rests
  // are skipped.
  double MusicTail() const {
    double tail = 0;
    for (const Track& t : tracks) {
      for (const NoteEvent& e : t.notes) {
        if (e.pitches.empty()) continue;
        const double start = e.beat * beatSeconds();
        const double end = start + VoiceEnd(instruments[static_cast<size_t>(t.instrument)],
                                            e.beats * beatSeconds() * t.gate);
        tail = std::max(tail, end - LoopSeconds());
      }
    }
    return tail + EchoTail(echo) + ReverbTail(reverb);
  }
  // At least one frame, even for an effect without any length. Looping music leaves its tail out,
  // because Render() folds it back into the loop.
  int64_t FrameCount() const {
    if (!music) return std::max<int64_t>(1, Frames(EffectLength()));
    return std::max<int64_t>(1, Frames(LoopSeconds() + (loop ? 0 : std::max(0.0, MusicTail()))));
  }
};

SoundRecipe::SoundRecipe(std::unique_ptr<Data> data) : data_(std::move(data)) {}
// Defined here because the unique_ptr must see the whole of Data to delete it.
SoundRecipe::~SoundRecipe() = default;

bool SoundRecipe::isMusic() const { return data_->music; }
int SoundRecipe::channels() const { return data_->music ? 2 : 1; }
int64_t SoundRecipe::frames() const { return data_->FrameCount(); }

std::unique_ptr<SoundRecipe> SoundRecipe::Parse(std::string_view text, const std::string& file,
                                                std::vector<std::string>& errors) {
  DataNode root;
  std::string error;
  if (!ParseYaml(text, file, root, error)) {
    errors.push_back(error);
    return nullptr;
  }
  return Parse(root, errors);
}

std::unique_ptr<SoundRecipe> SoundRecipe::Parse(const DataNode& root, std::vector<std::string>& errors) {
  Reader r(errors);
  auto d = std::make_unique<Data>();
  if (!root.IsMap()) {
    r.Error(root, "a sound is a map: layers for an effect, or tempo, instruments and tracks for music");
    return nullptr;
  }
  // Either key is enough, so a recipe with a tempo but no tracks gets the errors meant for music.
  d->music = root.Find("tracks") || root.Find("tempo");
  r.Number(root, "volume", d->volume, 0, 4);
  r.ReadEcho(root, d->echo);
  r.ReadReverb(root, d->reverb);
  if (!d->music) {
    r.ReadVoice(root, d->effect, kEffectKeys, "an effect");
    r.Number(root, "length", d->length, 0.001, 60);
    return r.failed ? nullptr : std::unique_ptr<SoundRecipe>(new SoundRecipe(std::move(d)));
  }

  r.Keys(root, kMusicKeys, "music");
  r.Number(root, "tempo", d->tempo, 20, 400);
  r.Number(root, "meter", d->meter, 1, 16);
  double bars = 0;
  const DataNode* barsNode = root.Find("bars");
  if (barsNode) r.Number(*barsNode, bars, 1, 256);
  if (const DataNode* loop = root.Find("loop")) {
    if (loop->scalar != "true" && loop->scalar != "false") r.Error(*loop, "loop is true or false");
    d->loop = loop->scalar != "false";
  }
  // Grows in step with d->instruments, so a name's index here is also its instrument's index
  // there.
  std::vector<std::string> names;
  if (const DataNode* instruments = root.Find("instruments"); instruments && instruments->IsMap()) {
    for (const auto& [name, voice] : instruments->entries) {
      names.push_back(name);
      r.ReadVoice(voice, d->instruments.emplace_back(), {}, fmt::format("instrument {}", name));
    }
  } else {
    r.Error(instruments ? *instruments : root, "music needs instruments: a map of names to voices");
  }
  const DataNode* tracks = root.Find("tracks");
  if (!tracks || !tracks->IsSequence() || tracks->items.empty()) {
    r.Error(tracks ? *tracks : root, "music needs tracks: a list of {play: instrument, notes: \"...\"}");
    return nullptr;
  }
  double longest = 0;
  for (const DataNode& t : tracks->items) {
    if (!t.IsMap()) {
      r.Error(t, "a track is {play: instrument, notes: \"...\"}");
      continue;
    }
    r.Keys(t, kTrackKeys, "a track");
    Track& track = d->tracks.emplace_back();
    const DataNode* play = t.Find("play");
    auto it = play ? std::find(names.begin(), names.end(), play->scalar) : names.end();
    if (!play) {
      r.Error(t, "a track needs play: the name of an instrument");
    } else if (it == names.end()) {
      r.Error(*play, fmt::format("no instrument {}{}", play->scalar, DidYouMean(play->scalar, names)));
    } else {
      track.instrument = static_cast<int>(it - names.begin());
    }
    r.Number(t, "gain", track.gain, 0, 4);
    r.Number(t, "pan", track.pan, -1, 1);
    r.Number(t, "gate", track.gate, 0.05, 1);
    double transpose = 0, repeat = 1;
    r.Number(t, "transpose", transpose, -48, 48);
    r.Number(t, "repeat", repeat, 1, 256);
    track.transpose = static_cast<int>(transpose);
    const DataNode* notes = t.Find("notes");
    if (!notes) {
      r.Error(t, "a track needs notes");
      continue;
    }
    double beats = 0;
    r.ReadNotes(*notes, d->meter, track.notes, beats);
    // Taken before the loop, because the list grows while it is being repeated.
    const size_t once = track.notes.size();
    for (int k = 1; k < static_cast<int>(repeat); ++k) {
      for (size_t i = 0; i < once; ++i) {
        // A copy is needed: push_back may move the elements that a reference would point to.
        NoteEvent e = track.notes[i];
        // A phrase of 4 beats played 3 times starts at beats 0, 4 and 8.
        e.beat += beats * k;
        track.notes.push_back(std::move(e));
      }
    }
    const double length = beats * static_cast<int>(repeat);
    longest = std::max(longest, length);
    if (barsNode && length > bars * d->meter + 1e-6) {
      r.Error(*notes, fmt::format("this track lasts {} beats, longer than the {} bars of {} beats", length,
                                  bars, d->meter));
    }
  }
  // Rounds up to whole bars: 14 beats in a meter of 4 make 4. The small subtraction keeps rounding
  // errors from adding an empty bar to a track that just fills its last one.
  d->bars = barsNode ? static_cast<int>(bars) : static_cast<int>(std::ceil(longest / d->meter - 1e-6));
  if (d->bars < 1) r.Error(root, "this music has no notes");
  return r.failed ? nullptr : std::unique_ptr<SoundRecipe>(new SoundRecipe(std::move(d)));
}

// Reads the recipe without changing it, so it can run on a worker thread and be called again.
std::vector<int16_t> SoundRecipe::Render() const {
  const Data& d = *data_;
  const int64_t frames = d.FrameCount();
  if (!d.music) {
    std::vector<double> x;
    // A played pitch of 0 tells RenderLayer() that this is an effect, so each layer uses its own
    // pitch and length.
    RenderVoice(d.effect, 0, 0, x);
    // Room for the echo and reverb to run in; what goes past the final length is cut off again
    // below.
    x.resize(static_cast<size_t>(frames + Frames(EchoTail(d.echo) + ReverbTail(d.reverb))), 0.0);
    if (d.echo.on) ApplyEcho(d.echo, x, 1);
    if (d.reverb.on) ApplyReverb(d.reverb, x, 1);
    x.resize(static_cast<size_t>(frames));
    BlockDc(x, 1);
    // A short fade at the very end, so that a cut tail never clicks.
    const int64_t fade = std::min<int64_t>(frames, Frames(0.005));
    for (int64_t i = 0; i < fade; ++i)
      x[static_cast<size_t>(frames - 1 - i)] *= static_cast<double>(i) / fade;
    return Finish(x, d.volume);
  }

  // Music: each distinct note of an instrument is rendered once and mixed wherever it plays.
  const double beat = d.beatSeconds();
  const int64_t loopFrames = Frames(d.LoopSeconds());
  // Two samples a frame, with one spare frame for rounding.
  std::vector<double> x(static_cast<size_t>(2 * (loopFrames + Frames(std::max(0.0, d.MusicTail())) + 1)),
                        0.0);
  // Keyed by instrument, final pitch and held frames, which together decide how a note sounds;
  // gain and pan are left out because they are applied while mixing.
  std::map<std::tuple<int, int, int64_t>, std::vector<double>> cache;
  for (const Track& t : d.tracks) {
    // Pan -1 to 1 becomes an angle from 0 to 90 degrees, which keeps the total power even. In the
    // middle both sides are at 1; hard left gives about 1.41 and 0.
    const double angle = (t.pan + 1) * std::numbers::pi / 4;
    const double left = std::numbers::sqrt2 * std::cos(angle) * t.gain;
    const double right = std::numbers::sqrt2 * std::sin(angle) * t.gain;
    const Voice& voice = d.instruments[static_cast<size_t>(t.instrument)];
    for (const NoteEvent& e : t.notes) {
      const int64_t gate = Frames(e.beats * beat * t.gate);
      const int64_t at = Frames(e.beat * beat);
      for (int pitch : e.pitches) {
        auto [it, fresh] = cache.try_emplace({t.instrument, pitch + t.transpose, gate});
        if (fresh) {
          RenderVoice(voice, MidiHz(pitch + t.transpose), static_cast<double>(gate) / kRate, it->second);
          BlockDc(it->second, 1);
        }
        const std::vector<double>& note = it->second;
        const size_t need = static_cast<size_t>(2 * (at + static_cast<int64_t>(note.size())));
        if (x.size() < need) x.resize(need, 0.0);
        // Fetched after the resize, which may have moved the buffer.
        double* out = x.data() + 2 * at;
        for (size_t i = 0; i < note.size(); ++i) {
          out[2 * i] += note[i] * left;
          out[2 * i + 1] += note[i] * right;
        }
      }
    }
  }
  // Runs over the finished mix, tail included, so that repeats past the last bar are there to be
  // folded.
  if (d.echo.on) ApplyEcho(d.echo, x, 2);
  if (d.reverb.on) ApplyReverb(d.reverb, x, 2);
  if (d.loop) {
    // What rings past the end sounds again at the start: the loop has no seam.
    const size_t loopSize = static_cast<size_t>(2 * loopFrames);
    // The remainder also handles a tail longer than the loop: with 1000 samples, 2300 lands on
    // 300. The loop size is even, so left stays on left.
    for (size_t i = loopSize; i < x.size(); ++i) x[i % loopSize] += x[i];
  }
  // Drops the folded tail and brings the result to the length that frames() reports.
  x.resize(static_cast<size_t>(2 * frames), 0.0);
  return Finish(x, d.volume);
}

}  // namespace engine

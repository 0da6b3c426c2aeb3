/*
 * Supplies clips by name and converts them to and from the pack's PCM form. A lookup first tries
 * the packed rendering, which counts only while its checksum matches the current recipe, and
 * otherwise parses the recipe: effects are rendered on the spot, music is handed to the clip as a
 * function to run later. RenderEffects() goes the other way and encodes what DecodePcm() reads, so
 * the two must agree byte for byte.
 */
#include "engine/audio/clip_library.h"

#include <zlib.h>

#include <fmt/format.h>

#include <cstring>

#include "engine/assets/content.h"
#include "engine/audio/synth.h"
#include "engine/base/log.h"
#include "engine/base/nearest.h"

namespace engine {

namespace {

constexpr char kPcmMagic[4] = {'V', 'P', 'C', 'M'};
constexpr uint32_t kPcmVersion = 1;
constexpr size_t kPcmHeader = 24;  // magic, version, recipe checksum, rate, channels, frames

uint32_t Crc(std::string_view data) {
  return static_cast<uint32_t>(
      crc32(0, reinterpret_cast<const Bytef*>(data.data()), static_cast<uInt>(data.size())));
}

void PutU32(std::string& out, uint32_t v) {
  // Low byte first whatever the machine's byte order: 44100 (0xAC44) is written as 44 AC 00 00.
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xffu));
}

uint32_t GetU32(std::string_view in, size_t at) {
  uint32_t v = 0;
  // The step through unsigned char matters: a byte of 0x80 or more in a signed char would extend
  // its sign and set all the higher bits. The caller makes sure that four bytes exist from `at`
  // on.
  for (int i = 0; i < 4; ++i) v |= static_cast<uint32_t>(static_cast<unsigned char>(in[at + i])) << (8 * i);
  return v;
}

}  // namespace

AudioClipLibrary::AudioClipLibrary(const Content& content)
    : ContentLibrary(content, "sound", "sound",
                     [&content](const std::string& name, const std::string& file, std::string_view recipe,
                                std::vector<std::string>& errors) -> std::unique_ptr<AudioClip> {
                       // The pack's rendering, unless it was made from another recipe.
                       if (auto pcm = content.Read(fmt::format("sound/{}.pcm", name))) {
                         if (auto clip = DecodePcm(name, *pcm, recipe)) return clip;
                       }
                       // Shared rather than unique, because the render function below is a
                       // std::function, whose callable must be copyable. The capture also keeps
                       // the recipe alive until the worker has used it.
                       std::shared_ptr<SoundRecipe> parsed = SoundRecipe::Parse(recipe, file, errors);
                       if (!parsed) return nullptr;
                       if (parsed->isMusic()) {
                         return std::make_unique<AudioClip>(name, parsed->channels(), parsed->frames(),
                                                            [parsed] { return parsed->Render(); });
                       }
                       return std::make_unique<AudioClip>(name, parsed->channels(), parsed->Render());
                     }) {}

AudioClipLibrary& AudioClipLibrary::Game() {
  static AudioClipLibrary library(Content::Game());
  return library;
}

void AudioClipLibrary::PrepareMusic() {
  std::string error;
  for (const std::string& name : Names()) {
    if (const AudioClip* clip = Find(name, error)) clip->Prepare();
  }
}

std::map<std::string, std::string> AudioClipLibrary::RenderEffects() {
  std::map<std::string, std::string> files;
  for (const std::string& name : Names()) {
    const std::string file = fmt::format("sound/{}.yaml", name);
    const std::string_view recipe = content().Read(file).value_or("");
    std::vector<std::string> errors;
    auto parsed = SoundRecipe::Parse(recipe, file, errors);
    // Recipes that fail to parse are passed over here and their errors dropped; music stays out of
    // the pack.
    if (!parsed || parsed->isMusic()) continue;
    const AudioClip clip(name, parsed->channels(), parsed->Render());
    files[fmt::format("sound/{}.pcm", name)] = EncodePcm(clip, recipe);
  }
  return files;
}

std::string AudioClipLibrary::EncodePcm(const AudioClip& clip, std::string_view recipe) {
  std::string out(kPcmMagic, 4);
  PutU32(out, kPcmVersion);
  PutU32(out, Crc(recipe));
  PutU32(out, static_cast<uint32_t>(clip.frequency()));
  PutU32(out, static_cast<uint32_t>(clip.channels()));
  PutU32(out, static_cast<uint32_t>(clip.frames()));
  for (int16_t s : clip.samples()) {
    const auto u = static_cast<uint16_t>(s);
    out.push_back(static_cast<char>(u & 0xffu));
    out.push_back(static_cast<char>(u >> 8));
  }
  return out;
}

std::unique_ptr<AudioClip> AudioClipLibrary::DecodePcm(std::string name, std::string_view data,
                                                       std::string_view recipe) {
  // The size test comes first, since the reads after it touch bytes up to offset 23.
  if (data.size() < kPcmHeader || std::memcmp(data.data(), kPcmMagic, 4) != 0 ||
      GetU32(data, 4) != kPcmVersion || GetU32(data, 8) != Crc(recipe)) {
    return nullptr;
  }
  const uint32_t rate = GetU32(data, 12), channels = GetU32(data, 16), frames = GetU32(data, 20);
  // The exact size guards the loop below: 100 mono frames need 24 + 200 = 224 bytes. Widening
  // `frames` to size_t keeps the product from wrapping at 32 bits.
  if (rate == 0 || channels < 1 || channels > 2 ||
      data.size() != kPcmHeader + size_t{frames} * channels * 2) {
    return nullptr;
  }
  std::vector<int16_t> samples(size_t{frames} * channels);
  for (size_t i = 0; i < samples.size(); ++i) {
    const auto lo = static_cast<unsigned char>(data[kPcmHeader + 2 * i]);
    const auto hi = static_cast<unsigned char>(data[kPcmHeader + 2 * i + 1]);
    samples[i] = static_cast<int16_t>(static_cast<uint16_t>(lo | (hi << 8)));
  }
  return std::make_unique<AudioClip>(std::move(name), static_cast<int>(channels), std::move(samples),
                                     static_cast<int>(rate));
}

}  // namespace engine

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
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xffu));
}

uint32_t GetU32(std::string_view in, size_t at) {
  uint32_t v = 0;
  for (int i = 0; i < 4; ++i) v |= static_cast<uint32_t>(static_cast<unsigned char>(in[at + i])) << (8 * i);
  return v;
}

// "sound/ui/click.yaml" -> "ui/click".
std::string NameOf(const std::string& file) { return file.substr(6, file.size() - 11); }

}  // namespace

AudioClipLibrary::AudioClipLibrary(const Content& content) : content_(content) {}

AudioClipLibrary::~AudioClipLibrary() = default;

AudioClipLibrary& AudioClipLibrary::Game() {
  static AudioClipLibrary library(Content::Game());
  return library;
}

std::vector<std::string> AudioClipLibrary::Names() const {
  std::vector<std::string> names;
  for (const std::string& file : content_.List("sound", ".yaml")) names.push_back(NameOf(file));
  return names;
}

const AudioClipLibrary::Entry& AudioClipLibrary::Load(std::string_view name) {
  if (auto it = entries_.find(name); it != entries_.end()) return it->second;
  Entry& e = entries_[std::string(name)];
  const std::string file = fmt::format("sound/{}.yaml", name);
  const std::optional<std::string_view> recipe = content_.Read(file);
  if (!recipe) {
    e.error = fmt::format("no sound {} (there is no {}){}", name, file, DidYouMean(name, Names()));
    return e;
  }
  if (auto pcm = content_.Read(fmt::format("sound/{}.pcm", name))) {
    e.clip = DecodePcm(std::string(name), *pcm, *recipe);
    if (e.clip) return e;
  }
  std::vector<std::string> errors;
  std::shared_ptr<SoundRecipe> parsed = SoundRecipe::Parse(*recipe, file, errors);
  if (!parsed) {
    e.error = fmt::format("sound {} is faulty: {}", name, errors.empty() ? file : errors.front());
  } else if (parsed->isMusic()) {
    e.clip = std::make_unique<AudioClip>(std::string(name), parsed->channels(), parsed->frames(),
                                         [parsed] { return parsed->Render(); });
  } else {
    e.clip = std::make_unique<AudioClip>(std::string(name), parsed->channels(), parsed->Render());
  }
  return e;
}

const AudioClip* AudioClipLibrary::Find(std::string_view name, std::string& error) {
  const Entry& e = Load(name);
  if (!e.clip) error = e.error;
  return e.clip.get();
}

Asset<AudioClip> AudioClipLibrary::Get(std::string_view name) {
  std::string error;
  const AudioClip* clip = Find(name, error);
  if (!clip) LogError("{}", error);
  return Asset<AudioClip>(clip);
}

void AudioClipLibrary::PrepareMusic() {
  for (const std::string& name : Names()) {
    if (const AudioClip* clip = Load(name).clip.get()) clip->Prepare();
  }
}

bool AudioClipLibrary::CheckAll(std::vector<std::string>& errors) {
  bool ok = true;
  for (const std::string& file : content_.List("sound", ".yaml")) {
    if (!SoundRecipe::Parse(content_.Read(file).value_or(""), file, errors)) ok = false;
  }
  return ok;
}

std::map<std::string, std::string> AudioClipLibrary::RenderEffects() {
  std::map<std::string, std::string> files;
  for (const std::string& file : content_.List("sound", ".yaml")) {
    const std::string_view recipe = content_.Read(file).value_or("");
    std::vector<std::string> errors;
    auto parsed = SoundRecipe::Parse(recipe, file, errors);
    if (!parsed || parsed->isMusic()) continue;
    const AudioClip clip(NameOf(file), parsed->channels(), parsed->Render());
    files[file.substr(0, file.size() - 5) + ".pcm"] = EncodePcm(clip, recipe);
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
  if (data.size() < kPcmHeader || std::memcmp(data.data(), kPcmMagic, 4) != 0 ||
      GetU32(data, 4) != kPcmVersion || GetU32(data, 8) != Crc(recipe)) {
    return nullptr;
  }
  const uint32_t rate = GetU32(data, 12), channels = GetU32(data, 16), frames = GetU32(data, 20);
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

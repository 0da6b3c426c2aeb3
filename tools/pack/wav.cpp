/*
 * Writes the library's sounds out as WAV files, one per clip, each built whole in memory as a
 * 44-byte header and its samples and then written in one go.
 */
#include "wav.h"

#include <filesystem>
#include <fstream>

#include "engine/audio/clip_library.h"

namespace {

// A sound as a 16-bit WAV file, to listen to and to measure.
bool WriteWav(const engine::AudioClip& clip, const std::filesystem::path& file) {
  std::string out;
  // Shifts put the lowest byte first, as WAV requires, whatever the machine's own byte order: 36
  // becomes 24 00 00 00 in hex.
  auto u32 = [&out](uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xffu));
  };
  auto u16 = [&out](uint16_t v) {
    out.push_back(static_cast<char>(v & 0xffu));
    out.push_back(static_cast<char>(v >> 8));
  };
  const std::vector<int16_t>& samples = clip.samples();
  const auto channels = static_cast<uint16_t>(clip.channels());
  const auto rate = static_cast<uint32_t>(clip.frequency());
  const auto bytes = static_cast<uint32_t>(samples.size() * 2);
  out += "RIFF";
  // Counts what follows this field: 4 for "WAVE", 24 for the format chunk, 8 for the data chunk's
  // head, then the samples.
  u32(36 + bytes);
  out += "WAVEfmt ";
  u32(16);
  u16(1);
  u16(channels);
  u32(rate);
  // Bytes a second: 44100 Hz in stereo gives 44100 * 2 * 2 = 176400.
  u32(rate * 2 * channels);
  u16(static_cast<uint16_t>(2 * channels));
  u16(16);
  out += "data";
  u32(bytes);
  for (int16_t s : samples) u16(static_cast<uint16_t>(s));
  std::error_code ec;
  // The error is not looked at here, since a folder that could not be made shows as a failed open
  // below.
  std::filesystem::create_directories(file.parent_path(), ec);
  std::ofstream f(file, std::ios::binary | std::ios::trunc);
  f.write(out.data(), static_cast<std::streamsize>(out.size()));
  return static_cast<bool>(f);
}

}  // namespace

// Stops at the first file that fails and leaves those already written. A name with a slash in it
// lands in a subfolder, which WriteWav makes.
bool WriteWavs(engine::AudioClipLibrary& clips, const std::string& folder, std::string& error) {
  clips.PrepareMusic();
  for (const std::string& name : clips.Names()) {
    const engine::AudioClip* clip = clips.Get(name).get();
    // A name without a clip is passed over and is no error.
    if (!clip) continue;
    const std::filesystem::path file = std::filesystem::path(folder) / (name + ".wav");
    if (!WriteWav(*clip, file)) {
      error = "cannot write " + file.string();
      return false;
    }
  }
  return true;
}

// verov-pack: checks all content, then packs it into the one file that the game reads.
// A content error stops it with file, line and the nearest known name.

#include <CLI/CLI.hpp>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "app/components.h"
#include "engine/assets/content.h"
#include "engine/audio/clip_library.h"
#include "engine/base/log.h"
#include "engine/scene/world.h"
#include "engine/templates/library.h"
#include "engine/timeline/library.h"

namespace {

// "fonts=/usr/share/fonts/truetype/quicksand": every file of that folder, under that prefix.
bool AddFolder(engine::Content& content, const std::string& spec, std::string& error) {
  const size_t eq = spec.find('=');
  if (eq == std::string::npos) {
    error = "--add takes PREFIX=FOLDER, not " + spec;
    return false;
  }
  engine::Content extra;
  if (!extra.OpenFolder(spec.substr(eq + 1), error)) return false;
  for (const std::string& file : extra.List("", ""))
    content.Put(spec.substr(0, eq) + "/" + file, std::string(*extra.Read(file)));
  return true;
}

// A sound as a 16-bit WAV file, to listen to and to measure.
bool WriteWav(const engine::AudioClip& clip, const std::filesystem::path& file) {
  std::string out;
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
  u32(36 + bytes);
  out += "WAVEfmt ";
  u32(16);
  u16(1);
  u16(channels);
  u32(rate);
  u32(rate * 2 * channels);
  u16(static_cast<uint16_t>(2 * channels));
  u16(16);
  out += "data";
  u32(bytes);
  for (int16_t s : samples) u16(static_cast<uint16_t>(s));
  std::error_code ec;
  std::filesystem::create_directories(file.parent_path(), ec);
  std::ofstream f(file, std::ios::binary | std::ios::trunc);
  f.write(out.data(), static_cast<std::streamsize>(out.size()));
  return static_cast<bool>(f);
}

bool WriteWavs(engine::AudioClipLibrary& clips, const std::string& folder, std::string& error) {
  clips.PrepareMusic();
  for (const std::string& name : clips.Names()) {
    const engine::AudioClip* clip = clips.Get(name).get();
    if (!clip) continue;
    const std::filesystem::path file = std::filesystem::path(folder) / (name + ".wav");
    if (!WriteWav(*clip, file)) {
      error = "cannot write " + file.string();
      return false;
    }
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App cli("Checks and packs the game's content.", "verov-pack");
  std::string folder, out;
  std::vector<std::string> adds;
  std::string wavFolder;
  cli.add_option("--content", folder, "The content folder")->required();
  cli.add_option("--out", out, "The pack to write");
  cli.add_option("--add", adds, "PREFIX=FOLDER: add a folder's files under a prefix (fonts)");
  cli.add_option("--wav", wavFolder,
                 "Also write every sound, effects and music, as a WAV file into this folder");
  try {
    cli.parse(argc, argv);
  } catch (const CLI::CallForHelp&) {
    std::fputs(cli.help().c_str(), stdout);
    return 0;
  } catch (const CLI::ParseError& e) {
    std::fprintf(stderr, "verov-pack: %s\n", e.what());
    return 2;
  }

  engine::SetLogLevel(engine::LogLevel::Warning);
  app::RegisterComponents();
  // Sprites and clips are checked through the game's own libraries, which read the game's content.
  engine::Content& content = engine::Content::Game();
  std::string error;
  if (!content.OpenFolder(folder, error)) {
    std::fprintf(stderr, "verov-pack: %s\n", error.c_str());
    return 1;
  }
  for (const std::string& spec : adds) {
    if (!AddFolder(content, spec, error)) {
      std::fprintf(stderr, "verov-pack: %s\n", error.c_str());
      return 1;
    }
  }

  engine::World world;
  engine::AudioClipLibrary& clips = engine::AudioClipLibrary::Game();
  std::vector<std::string> errors;
  clips.CheckAll(errors);
  engine::TimelineLibrary::Game().CheckAll(errors);
  engine::TemplateLibrary templates(world, content);
  // Directors are checked against the templates they stand in, once those build.
  if (templates.CheckAll(errors)) engine::CheckDirectors(templates, errors);
  for (const std::string& e : errors) std::fprintf(stderr, "%s/%s\n", folder.c_str(), e.c_str());
  if (!errors.empty()) {
    std::fprintf(stderr, "verov-pack: %zu content error%s\n", errors.size(), errors.size() == 1 ? "" : "s");
    return 1;
  }
  if (!wavFolder.empty() && !WriteWavs(clips, wavFolder, error)) {
    std::fprintf(stderr, "verov-pack: %s\n", error.c_str());
    return 1;
  }
  // Effects go into the pack rendered; music is rendered by the game (see clip_library.h).
  for (auto& [file, data] : clips.RenderEffects()) content.Put(file, std::move(data));
  if (!out.empty() && !content.WritePack(out, error)) {
    std::fprintf(stderr, "verov-pack: %s\n", error.c_str());
    return 1;
  }
  return 0;
}

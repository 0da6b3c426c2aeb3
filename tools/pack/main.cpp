// verov-pack: checks all content, then packs it into the one file that the game reads.
// A content error stops it with file, line and the nearest known name.

#include <CLI/CLI.hpp>

#include <cstdio>

#include "app/components.h"
#include "engine/assets/content.h"
#include "engine/base/log.h"
#include "engine/render/tile_map.h"
#include "engine/scene/world.h"
#include "engine/templates/library.h"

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

}  // namespace

int main(int argc, char** argv) {
  CLI::App cli("Checks and packs the game's content.", "verov-pack");
  std::string folder, out;
  std::vector<std::string> adds;
  cli.add_option("--content", folder, "The content folder")->required();
  cli.add_option("--out", out, "The pack to write");
  cli.add_option("--add", adds, "PREFIX=FOLDER: add a folder's files under a prefix (fonts)");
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
  engine::TemplateLibrary templates(world, content);
  std::vector<std::string> errors;
  templates.CheckAll(errors);
  for (const std::string& name : engine::TileSetLibrary::Game().Names()) {
    if (!engine::TileSetLibrary::Game().Find(name, error)) errors.push_back(error);
  }
  for (const std::string& e : errors) std::fprintf(stderr, "%s/%s\n", folder.c_str(), e.c_str());
  if (!errors.empty()) {
    std::fprintf(stderr, "verov-pack: %zu content error%s\n", errors.size(), errors.size() == 1 ? "" : "s");
    return 1;
  }
  if (!out.empty() && !content.WritePack(out, error)) {
    std::fprintf(stderr, "verov-pack: %s\n", error.c_str());
    return 1;
  }
  return 0;
}

// verov-pack: checks all content, then packs it: the levels into enciphered bundle files of their own
// (bundles/ beside the pack), everything else into the one pack that the game reads, with the asset
// catalogue inside it. A content error stops it with file, line and the nearest known name.

#include <CLI/CLI.hpp>

#include <cstdio>
#include <filesystem>
#include <map>

#include "app/components.h"
#include "engine/animator/animator.h"
#include "engine/assets/asset_system.h"
#include "engine/assets/catalogue.h"
#include "engine/assets/content.h"
#include "engine/audio/clip_library.h"
#include "engine/base/log.h"
#include "engine/render/tile_map.h"
#include "engine/scene/world.h"
#include "engine/skeleton/contact_sheet.h"
#include "engine/skeleton/skeleton_animation.h"
#include "engine/templates/library.h"
#include "engine/templates/template_sheet.h"
#include "engine/timeline/library.h"
#include "game/core/assets/level_bundles.h"
#include "wav.h"

namespace {

int Report(const std::vector<std::string>& errors, const std::string& folder) {
  for (const std::string& e : errors) std::fprintf(stderr, "%s/%s\n", folder.c_str(), e.c_str());
  std::fprintf(stderr, "verov-pack: %zu content error%s\n", errors.size(), errors.size() == 1 ? "" : "s");
  return 1;
}

int Fail(const std::string& error) {
  std::fprintf(stderr, "verov-pack: %s\n", error.c_str());
  return 1;
}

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

// Every kind of content, and the names that templates use of rigs and animators.
std::vector<std::string> CheckAll(const engine::Content& content) {
  std::vector<std::string> errors;
  engine::AudioClipLibrary::Game().CheckAll(errors);
  engine::World world;
  engine::TemplateLibrary templates(world, content);
  templates.CheckAll(errors);
  engine::RigLibrary::Game().CheckAll(errors);
  engine::AnimatorLibrary::Game().CheckAll(errors);
  engine::TimelineLibrary::Game().CheckAll(errors);
  std::string error;
  for (const std::string& name : engine::TileSetLibrary::Game().Names()) {
    if (!engine::TileSetLibrary::Game().Find(name, error)) errors.push_back(error);
  }
  if (errors.empty()) {
    engine::CheckDirectors(templates, errors);
    for (const std::string& name : templates.Names()) {
      if (engine::Object* t = templates.Get(name)) {
        engine::CheckSkeletonUses(*t, name, errors);
        engine::CheckAnimatorUses(*t, name, errors);
      }
    }
  }
  return errors;
}

// Levels leave the pack for bundles of their own. The game loads one at a time over the pack, so the pack
// must not need a level, and a level needs nothing but the pack.
int PackLevels(engine::Content& content, const std::string& folder, const std::string& out) {
  std::map<std::string, std::string> levels;
  for (const std::string& file : content.List("levels", ".yaml")) {
    if (game::encrypted_asset::IsBundledLevel(file)) levels[file] = std::string(*content.Read(file));
  }
  engine::Catalogue catalogue;
  const std::filesystem::path packFolder =
      out.empty() ? std::filesystem::path() : std::filesystem::path(out).parent_path();
  std::string error;
  if (!game::encrypted_asset::PackLevelBundles(content, packFolder, catalogue, error)) {
    return Fail(folder + "/" + error);
  }
  content.Put(std::string(engine::AssetSystem::kCatalogueFile), catalogue.Write());
  engine::World world;
  engine::TemplateLibrary templates(world, content);
  std::vector<std::string> errors;
  if (!templates.CheckAll(errors)) {
    std::fprintf(stderr,
                 "verov-pack: the pack may not refer to levels, which ship as bundles of their own\n");
    return Report(errors, folder);
  }
  for (const auto& [file, text] : levels) {
    content.Put(file, text);
    const std::string name = templates.AddFile(file);
    templates.CheckAll(errors);
    templates.Remove(name);
    content.Remove(file);
  }
  if (!errors.empty()) {
    std::fprintf(stderr, "verov-pack: a level may refer only to the pack, not to other levels\n");
    return Report(errors, folder);
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App cli("Checks and packs the game's content.", "verov-pack");
  std::string folder, out, wavFolder, rigSheet, sheetOut;
  std::vector<std::string> templateSheet;
  std::vector<std::string> adds;
  engine::ContactSheetOptions sheet;
  cli.add_option("--content", folder, "The content folder")->required();
  cli.add_option("--out", out, "The pack to write");
  cli.add_option("--add", adds, "PREFIX=FOLDER: add a folder's files under a prefix (fonts)");
  cli.add_option("--wav", wavFolder,
                 "Also write every sound, effects and music, as a WAV file into this folder");
  cli.add_option("--rig-sheet", rigSheet, "A rig whose animations to draw into a PNG (with --sheet-out)");
  cli.add_option("--template-sheet", templateSheet,
                 "Templates to draw into a PNG (with --sheet-out); a name ending in / takes a whole folder");
  cli.add_option("--sheet-out", sheetOut, "The PNG that --rig-sheet or --template-sheet writes");
  cli.add_option("--sheet-skin", sheet.skin, "Skins worn on the sheet, mixed with + (5+w1)");
  cli.add_option("--sheet-scale", sheet.pixelsPerUnit, "Pixels a unit on the sheet (77 is the game's 1080p)");
  cli.add_option("--sheet-frames", sheet.frames, "Frames in each row of the sheet");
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
  // Sprites, clips and rigs are checked through the game's own libraries, which read the game's content.
  engine::Content& content = engine::Content::Game();
  std::string error;
  if (!content.OpenFolder(folder, error)) return Fail(error);
  for (const std::string& spec : adds) {
    if (!AddFolder(content, spec, error)) return Fail(error);
  }

  if (const std::vector<std::string> errors = CheckAll(content); !errors.empty())
    return Report(errors, folder);
  if (!wavFolder.empty() && !WriteWavs(engine::AudioClipLibrary::Game(), wavFolder, error))
    return Fail(error);
  if (!rigSheet.empty()) {
    if (sheetOut.empty()) return Fail("--rig-sheet needs --sheet-out");
    const engine::Rig* rig = engine::RigLibrary::Game().Find(rigSheet, error);
    if (!rig || !engine::DrawContactSheet(*rig, sheetOut, error, sheet)) return Fail(error);
  }
  if (!templateSheet.empty()) {
    if (sheetOut.empty()) return Fail("--template-sheet needs --sheet-out");
    engine::World world;
    engine::TemplateLibrary templates(world, content);
    engine::TemplateLibrary::SetCurrent(&templates);
    const bool drawn = engine::DrawTemplateSheet(templates, templateSheet, sheetOut, error);
    engine::TemplateLibrary::SetCurrent(nullptr);
    if (!drawn) return Fail(error);
  }
  if (int code = PackLevels(content, folder, out)) return code;
  // Effects go into the pack rendered; music is rendered by the game (see clip_library.h).
  for (auto& [file, data] : engine::AudioClipLibrary::Game().RenderEffects())
    content.Put(file, std::move(data));
  if (!out.empty() && !content.WritePack(out, error)) return Fail(error);
  return 0;
}

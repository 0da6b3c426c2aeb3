#pragma once
// A contact sheet of templates: each built, run for a moment and drawn at game size in a labelled cell of a
// grid, into a PNG through an offscreen display. For judging art without running the game.

#include <filesystem>
#include <string>
#include <vector>

#include "engine/scene/reflect.h"

namespace engine {

class TemplateLibrary;

struct TemplateSheetOptions {
  int columns = 4;
  float pixelsPerUnit = 77;  ///< The game's own size at 1080p.
  float seconds = 0.5f;      ///< How long each copy runs before it is drawn (motions, particles).
  Color background{0.227f, 0.176f, 0.361f, 1};  ///< Dusk.
};

/// Draws the templates (their names, or every template whose name starts with a name that ends in "/")
/// into a PNG; false with `error` set when one is missing or the picture cannot be written.
bool DrawTemplateSheet(TemplateLibrary& templates, const std::vector<std::string>& names,
                       const std::filesystem::path& file, std::string& error,
                       const TemplateSheetOptions& options = {});

}  // namespace engine

#pragma once
// A contact sheet of a rig: every animation as a row of frames from its start to its end, labelled, drawn
// into a PNG through an offscreen display. For judging art and motion at game size without running the
// game.

#include <filesystem>
#include <string>

#include "engine/scene/reflect.h"

namespace engine {

struct Rig;

struct ContactSheetOptions {
  int frames = 8;            ///< Frames in each row, the first at 0 and the last at the end.
  float pixelsPerUnit = 77;  ///< The game's own size at 1080p.
  float cellUnits = 3;       ///< Width and height of a frame's cell, in world units.
  Color background{0.227f, 0.176f, 0.361f, 1};  ///< Dusk.
  std::string skin;  ///< Worn while drawing: a skin, or several mixed ("5+w1"); "" for the slots' own.
};

/// Draws the sheet into a PNG; false with `error` set when it cannot.
bool DrawContactSheet(const Rig& rig, const std::filesystem::path& file, std::string& error,
                      const ContactSheetOptions& options = {});

}  // namespace engine

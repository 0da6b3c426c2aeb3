/*
 * Lays out a grid of posed copies of a rig in a world of its own, one row per animation and one
 * column per sampled time, and saves one picture of it. Sizes are worked out in world units first
 * and then turned into pixels, so that the display, the camera and the cells agree. Nothing here
 * steps the world: each skeleton is posed by hand, then everything is drawn once and the
 * screenshot taken.
 */
#include "engine/skeleton/contact_sheet.h"

#include <cmath>

#include "engine/render/camera.h"
#include "engine/render/display.h"
#include "engine/render/renderers.h"
#include "engine/scene/world.h"
#include "engine/skeleton/skeleton_animation.h"

namespace engine {

bool DrawContactSheet(const Rig& rig, const std::filesystem::path& file, std::string& error,
                      const ContactSheetOptions& options) {
  const int frames = std::max(1, options.frames);
  const int rows = std::max<int>(1, static_cast<int>(rig.animations.size()));
  const float cell = options.cellUnits;
  const float label = cell * 0.9f;  // the column of names
  const float width = label + cell * static_cast<float>(frames), height = cell * static_cast<float>(rows);
  // With the default options and four animations the sheet is 2.7 + 8 * 3 = 26.7 units wide and 12
  // high, which rounds to 2056 by 924 pixels.
  const glm::ivec2 pixels(static_cast<int>(std::lround(width * options.pixelsPerUnit)),
                          static_cast<int>(std::lround(height * options.pixelsPerUnit)));
  try {
    World world;
    Display display(DisplayOptions{.window = false, .size = pixels});
    Object& eye = world.CreateObject("camera");
    eye.transform().SetLocalPosition(glm::vec2(width / 2, -height / 2));
    auto& camera = eye.AddComponent<Camera>();
    camera.size = height / 2;
    camera.backgroundColor = options.background;

    auto text = [&](const std::string& s, glm::vec2 at, float size, Color color) {
      Object& o = world.CreateObject("label");
      o.transform().SetLocalPosition(at);
      auto& t = o.AddComponent<TextRenderer>();
      t.text = s;
      t.size = size;
      t.color = color;
      t.alignment = TextAlignment::Left;
    };
    for (int r = 0; r < rows; ++r) {
      const Animation* animation = rig.animations.empty() ? nullptr : &rig.animations[static_cast<size_t>(r)];
      const float top = -cell * static_cast<float>(r);
      text(animation ? animation->name : "(setup pose)", {cell * 0.08f, top - cell * 0.45f}, cell * 0.14f,
           Color(0.969f, 0.918f, 0.824f, 1));
      for (int c = 0; c < frames; ++c) {
        const float duration = animation ? animation->duration : 0;
        // Dividing by frames - 1 puts the last column at the end: 1.4 seconds in 8 frames is
        // sampled every 0.2. A single frame stays at 0, which avoids a division by zero.
        const float t = frames > 1 ? duration * static_cast<float>(c) / static_cast<float>(frames - 1) : 0;
        const glm::vec2 centre(label + cell * (static_cast<float>(c) + 0.5f), top - cell * 0.5f);
        Object& o = world.CreateObject("frame");
        o.transform().SetLocalPosition(glm::vec2(centre.x, top - cell * 0.85f));
        auto& s = o.AddComponent<SkeletonAnimation>();
        s.rig = Asset<Rig>(&rig);
        if (!options.skin.empty()) {
          std::vector<std::string> skins;
          // Capping the search at the string's length ends the loop after the last name: "5+w1"
          // gives 5, then w1, and leaves `at` at 5, past the length of 4.
          for (size_t at = 0; at <= options.skin.size();) {
            const size_t plus = std::min(options.skin.find('+', at), options.skin.size());
            skins.push_back(options.skin.substr(at, plus - at));
            at = plus + 1;
          }
          if (!s.SetMixedSkin(skins)) {
            error = "rig " + rig.name + " has no skin for " + options.skin;
            return false;
          }
        }
        if (animation) {
          if (TrackEntry* e = s.SetAnimation(0, animation->name, false)) e->SetTrackTime(t);
        }
        // Comes after the skin and the track time, since both shape the pose that is drawn.
        s.ApplyNow();
        text(fmt::format("{:.2f}", t), {centre.x - cell * 0.45f, top - cell * 0.93f}, cell * 0.08f,
             Color(0.969f, 0.918f, 0.824f, 0.6f));
      }
    }
    display.Draw(world);
    if (!display.Screenshot(file)) {
      error = "cannot write " + file.string();
      return false;
    }
  } catch (const std::exception& e) {
    error = e.what();
    return false;
  }
  return true;
}

}  // namespace engine

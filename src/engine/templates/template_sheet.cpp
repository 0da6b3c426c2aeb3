#include "engine/templates/template_sheet.h"

#include <cmath>

#include "engine/render/camera.h"
#include "engine/render/display.h"
#include "engine/render/renderers.h"
#include "engine/scene/world.h"
#include "engine/templates/library.h"
#include "engine/ui/canvas.h"

namespace engine {

namespace {

/// Canvas units to a world unit in play: 1080 of them over the 14 units that the game's camera shows.
constexpr float kInterfaceUnitsPerWorldUnit = 1080.0f / 14;

// The world bounds of what an object and its descendants draw (the interface's renderers by their
// rectangles); false when they draw nothing measurable.
bool DrawnBounds(const Object& o, glm::vec2& min, glm::vec2& max) {
  bool any = false;
  auto add = [&](glm::vec2 lo, glm::vec2 hi) {
    min = any ? glm::min(min, lo) : lo;
    max = any ? glm::max(max, hi) : hi;
    any = true;
  };
  for (const Renderer* r : o.GetComponentsInChildren<Renderer>()) {
    glm::vec2 lo, hi;
    if (r->Bounds(lo, hi)) {
      add(lo, hi);
    } else if (const auto* rect = r->GetComponent<RectTransform>()) {
      glm::vec2 corners[4];
      rect->WorldCorners(corners);
      for (const glm::vec2& c : corners) add(c, c);
    }
  }
  return any;
}

}  // namespace

bool DrawTemplateSheet(TemplateLibrary& templates, const std::vector<std::string>& names,
                       const std::filesystem::path& file, std::string& error,
                       const TemplateSheetOptions& options) {
  std::vector<std::string> chosen;
  for (const std::string& n : names) {
    if (n.ends_with("/")) {
      for (const std::string& t : templates.Names()) {
        if (t.starts_with(n)) chosen.push_back(t);
      }
    } else if (templates.Has(n)) {
      chosen.push_back(n);
    } else {
      error = "no template " + n;
      return false;
    }
  }
  if (chosen.empty()) {
    error = "no template to draw";
    return false;
  }
  World& world = World::Current();
  // The sheet's camera is the only one that draws: the copies' own cameras are switched off, and the
  // interface lays itself out before it.
  Object& eye = world.CreateObject("sheet-camera");
  auto& camera = eye.AddComponent<Camera>();
  camera.depth = 1000;
  camera.backgroundColor = options.background;
  std::vector<Ref<Object>> copies;
  for (const std::string& n : chosen) {
    Object* proto = templates.Get(n);
    if (!proto) {
      error = "template " + n + " has errors";
      return false;
    }
    Object& copy = world.Instantiate(*proto);
    for (Camera* c : copy.GetComponentsInChildren<Camera>(true)) c->SetEnabled(false);
    copies.emplace_back(&copy);
  }
  if (UiSystem* ui = world.FindSystem<UiSystem>()) ui->LayoutNow();
  // Interface templates are in canvas units, a pixel each at 1080 lines: shrunk to the game's size, and
  // drawn as they were laid out, in their cells rather than over the whole view.
  const float interfaceScale = 1 / kInterfaceUnitsPerWorldUnit;
  for (Ref<Object>& ref : copies) {
    Object* copy = ref.get();
    if (!copy) continue;
    bool laidOut = false;
    for (Canvas* canvas : copy->GetComponentsInChildren<Canvas>(true)) {
      if (!canvas->isRoot()) continue;
      canvas->SetEnabled(false);
      Transform& t = canvas->transform();
      const Transform* parent = t.spaceParent();
      const glm::vec3 above = parent ? parent->lossyScale() : glm::vec3(1);
      auto safe = [](float f) { return std::abs(f) > 1e-9f ? f : 1.0f; };
      t.SetLocalScale(glm::vec3(interfaceScale / safe(above.x), interfaceScale / safe(above.y), 1));
      t.SetPosition(glm::vec2(copy->transform().position()));
      laidOut = true;
    }
    if (!laidOut && copy->GetComponent<RectTransform>()) {
      Object& holder = world.CreateObject("sheet-interface");
      holder.transform().SetLocalScale(glm::vec3(interfaceScale, interfaceScale, 1));
      copy->transform().SetParent(&holder.transform(), false);
      ref = &holder;
    }
  }
  // The cell is the largest of them.
  glm::vec2 largest(1, 1);
  for (const Ref<Object>& ref : copies) {
    glm::vec2 lo, hi;
    if (const Object* copy = ref.get(); copy && DrawnBounds(*copy, lo, hi))
      largest = glm::max(largest, hi - lo);
  }
  const float cell = std::min(std::max(largest.x, largest.y) + 1.0f, 30.0f);
  const int columns = std::max(1, std::min(options.columns, static_cast<int>(chosen.size())));
  const int rows = (static_cast<int>(chosen.size()) + columns - 1) / columns;
  const float labelHeight = 0.6f;
  const float width = cell * static_cast<float>(columns),
              height = (cell + labelHeight) * static_cast<float>(rows);
  // At game size, unless that makes a picture too large to draw.
  const float ppu = std::min(options.pixelsPerUnit, 4096.0f / std::max(width, height));
  const glm::ivec2 pixels(static_cast<int>(std::lround(width * ppu)),
                          static_cast<int>(std::lround(height * ppu)));
  try {
    Display display(DisplayOptions{.window = false, .size = pixels});
    display.Attach(world);
    eye.transform().SetLocalPosition(glm::vec3(width / 2, -height / 2, -10));
    camera.size = height / 2;
    for (size_t i = 0; i < copies.size(); ++i) {
      const int col = static_cast<int>(i) % columns, row = static_cast<int>(i) / columns;
      const glm::vec2 centre(cell * (static_cast<float>(col) + 0.5f),
                             -(cell + labelHeight) * static_cast<float>(row) - labelHeight - cell / 2);
      if (Object* copy = copies[i].get()) {
        glm::vec2 lo(0), hi(0);
        DrawnBounds(*copy, lo, hi);
        copy->transform().SetPosition(glm::vec2(copy->transform().position()) + centre - (lo + hi) / 2.0f);
      }
      Object& label = world.CreateObject("sheet-label");
      label.transform().SetLocalPosition(glm::vec2(centre.x, centre.y + cell / 2 + labelHeight / 2));
      auto& text = label.AddComponent<TextRenderer>();
      text.text = copies[i] ? chosen[i] : chosen[i] + " (gone)";
      text.size = 0.32f;
      text.color = Color(0.969f, 0.918f, 0.824f, 1);
      text.sortingLayer = SortingLayer::Overlay;
    }
    const int frames = std::max(1, static_cast<int>(std::lround(options.seconds * 60)));
    for (int f = 0; f < frames; ++f) world.Frame(1.0f / 60);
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

// The menu kit from content: its sample dialog at 16:9, 4:3 and 21:9 keeps every control on screen,
// apart from the others and reachable by a press at its centre; a picture of each is written into the
// test's working folder (ui-kit-16x9.png ...) for a person to look at.

#include <gtest/gtest.h>

#include "engine/assets/content.h"
#include "engine/engine_components.h"
#include "engine/templates/library.h"
#include "ui_fixture.h"

namespace engine {
namespace {

TEST(MenuKit, TheSampleDialogFitsEveryAspectAndEachControlTakesItsPresses) {
  World world;
  RegisterEngineComponents(Registry::Get());
  std::string error;
  ASSERT_TRUE(Content::Game().OpenFolder(VEROV_SOURCE_DIR "/content", error)) << error;
  Display display(DisplayOptions{.window = false, .size = {1280, 720}});
  display.Attach(world);
  PointerSystem pointers(world, display);
  TemplateLibrary library(world, Content::Game());
  world.CreateObject("camera").AddComponent<Camera>().transform().SetLocalPosition(glm::vec3(0, 0, -10));
  Object* screen = library.Get("ui/kit/sample-screen");
  ASSERT_NE(screen, nullptr);
  Object& shown = world.Instantiate(*screen);
  const Object& dialog = shown.transform().Find("sample-dialog/panel")->object();
  const char* controls[] = {"close", "tabs", "coins", "list", "bar", "allow", "fill", "later", "buy"};

  struct Case {
    glm::ivec2 size;
    const char* file;
  } cases[] = {
      {{1280, 720}, "ui-kit-16x9.png"}, {{1024, 768}, "ui-kit-4x3.png"}, {{2520, 1080}, "ui-kit-21x9.png"}};
  for (const Case& c : cases) {
    display.Resize(c.size);
    world.Frame(1.0f / 60);
    world.Frame(1.0f / 60);
    EXPECT_TRUE(display.Screenshot(c.file));
    std::vector<std::pair<glm::vec2, glm::vec2>> boxes;
    for (const char* name : controls) {
      const Object& o = dialog.transform().Find(name)->object();
      glm::vec2 min, max;
      ASSERT_TRUE(display.pass().InterfaceBounds(o, min, max)) << name;
      EXPECT_TRUE(min.x >= 0 && min.y >= 0 && max.x <= static_cast<float>(c.size.x) &&
                  max.y <= static_cast<float>(c.size.y))
          << c.file << ": " << name << " leaves the screen";
      for (size_t k = 0; k < boxes.size(); ++k) {
        const bool apart = max.x <= boxes[k].first.x || min.x >= boxes[k].second.x ||
                           max.y <= boxes[k].first.y || min.y >= boxes[k].second.y;
        EXPECT_TRUE(apart) << c.file << ": " << name << " overlaps " << controls[k];
      }
      boxes.emplace_back(min, max);
    }
    // Every control, down to each tab and each row that shows, takes a press at its centre (itself or a
    // control inside it: the list's rows).
    for (const Pointable* p : dialog.GetComponentsInChildren<Pointable>()) {
      glm::vec2 min, max;
      if (!display.pass().InterfaceBounds(p->object(), min, max)) continue;  // a row scrolled out of sight
      const Pointable* hit = pointers.TargetAt((min + max) * 0.5f);
      const Object* o = hit ? &hit->object() : nullptr;
      while (o && o != &p->object()) o = o->parent();
      EXPECT_TRUE(o) << c.file << ": " << p->object().Path() << " is covered by "
                     << (hit ? hit->object().Path() : "nothing");
    }
  }
}

}  // namespace
}  // namespace engine

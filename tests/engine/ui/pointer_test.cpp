// Presses through the interface: topmost-first hit testing with what lets presses through and what
// swallows them, the event sequences of the mouse and of fingers, and two fingers on two controls at once.

#include <gtest/gtest.h>

#include "ui_fixture.h"

namespace engine {
namespace {

TEST_F(UiTest, APressReachesTheTopmostControlThatTakesIt) {
  Probe("back", nullptr, {300, 160}, {0, 0});
  PointerProbe& front = Probe("front", nullptr, {80, 50}, {90, 40});
  Flat("icon", &front.object(), {20, 20}, {-20, 0});  // art on a control presses the control
  auto& label = Rect("label", &front.object(), {60, 30}, {10, -5}).object().AddComponent<UiText>();
  label.text = "Go";
  label.size = 20;
  Flat("glass", nullptr, {40, 40}, {-120, 40}).raycastTarget = false;  // lets presses through
  Object& faded = Rect("faded", nullptr, {60, 40}, {-40, 40}).object();
  faded.AddComponent<CanvasGroup>().alpha = 0;  // a faded-out control takes nothing
  Probe("hidden", &faded, {60, 40}, {0, 0});
  Object& open = Rect("open", nullptr, {40, 40}, {-120, -40}).object();
  open.AddComponent<CanvasGroup>().blocksRaycasts = false;
  Probe("ghost", &open, {40, 40}, {0, 0});
  Object& locked = Rect("locked", nullptr, {60, 40}, {-40, -40}).object();
  locked.AddComponent<CanvasGroup>().interactable = false;  // swallows, reaches nothing
  Probe("frozen", &locked, {60, 40}, {0, 0});
  Frame();

  struct Case {
    glm::vec2 at;
    const char* want;  // null: nothing
  } cases[] = {
      {{90, 40}, "front"},   {{70, 40}, "front"},   {{105, 35}, "front"},
      {{0, 0}, "back"},      {{-120, 40}, "back"},  {{-40, 40}, "back"},
      {{-120, -40}, "back"}, {{-40, -40}, nullptr}, {{155, 85}, nullptr},
  };
  for (const Case& c : cases) {
    Object* target = TargetAt(c.at);
    EXPECT_EQ(target ? target->name() : "nothing", c.want ? c.want : "nothing") << c.at.x << ", " << c.at.y;
  }

  // The covered part of the back gets nothing from a click on the front.
  Down(0, {90, 40});
  Up(0, {90, 40});
  EXPECT_EQ(log, (std::vector<std::string>{"enter front", "down front", "up front", "click front"}));
}

TEST_F(UiTest, EachPointerHasItsOwnSequence) {
  Probe("a", nullptr, {60, 60}, {-60, 0});
  Probe("b", nullptr, {60, 60}, {60, 0});
  Frame();
  using Steps = std::function<void()>;
  struct Case {
    const char* name;
    Steps steps;
    std::vector<std::string> want;
  } cases[] = {
      {"mouse click",
       [&] {
         Down(0, {-60, 0}), Up(0, {-60, 0});
       },
       {"enter a", "down a", "up a", "click a", "exit a"}},
      {"mouse released elsewhere",
       [&] {
         Down(0, {-60, 0}), MoveTo(0, {60, 0}), Up(0, {60, 0});
       },
       {"enter a", "down a", "exit a", "enter b", "up a", "exit b"}},
      {"mouse passing over",
       [&] {
         MoveTo(0, {-60, 0}), MoveTo(0, {0, 0});
       },
       {"enter a", "exit a"}},
      {"finger tap",
       [&] {
         Down(1, {60, 0}), Up(1, {60, 0});
       },
       {"enter b", "down b", "up b", "click b", "exit b"}},
      {"finger sliding across",
       [&] {
         Down(2, {-60, 0}), MoveTo(2, {60, 0}), Up(2, {60, 0});
       },
       {"enter a", "down a", "exit a", "enter b", "up a", "exit b"}},
  };
  for (const Case& c : cases) {
    log.clear();
    c.steps();
    MoveTo(0, {0, 80});  // the mouse leaves what it is over ("exit") between cases
    EXPECT_EQ(log, c.want) << c.name;
  }
}

TEST_F(UiTest, TwoFingersHoldAndTapTwoControlsAtOnce) {
  PointerProbe& left = Probe("left", nullptr, {60, 60}, {-100, -40});
  Probe("jump", nullptr, {60, 60}, {100, -40});
  Frame();
  Down(1, {-100, -40});  // held...
  Down(2, {100, -40});   // ...while the other finger taps
  EXPECT_EQ(left.held, 1);
  Up(2, {100, -40});
  EXPECT_EQ(left.held, 1);
  Up(1, {-100, -40});
  EXPECT_EQ(left.held, 0);
  EXPECT_EQ(log, (std::vector<std::string>{"enter left", "down left", "enter jump", "down jump", "up jump",
                                           "click jump", "exit jump", "up left", "click left", "exit left"}));
}

}  // namespace
}  // namespace engine

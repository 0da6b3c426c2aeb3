// The controls: a scroll view (clipping, dragging past a button, gliding, springing back), the button's
// pressed look with the game paused, toggles in a group, a slider and a text field.

#include <gtest/gtest.h>

#include "engine/scene/time.h"
#include "engine/ui/layout.h"
#include "ui_fixture.h"

namespace engine {
namespace {

class ScrollTest : public UiTest {
 protected:
  ScrollTest() {
    // A 100x100 view over ten rows of 40, each a control of its own colour.
    Object& view = Flat("view", nullptr, {100, 100}, {0, 0}, Color(0, 0, 0, 1)).object();
    view.AddComponent<RectMask>();
    scroll = &view.AddComponent<ScrollView>();
    RectTransform& content = Rect("content", &view, {0, 0}, {0, 0}, {0, 1}, {0.5f, 1});
    content.anchorMax = {1, 1};
    content.object().AddComponent<VerticalLayout>();
    content.object().AddComponent<ContentFit>().horizontal = FitMode::Unconstrained;
    scroll->content = &content;
    for (int i = 0; i < 10; ++i) {
      PointerProbe& row = Probe("row" + std::to_string(i), &content.object(), {100, 40}, {0, 0});
      row.GetComponent<UiImage>()->color = Color(0, static_cast<float>(i + 1) / 10, 1, 1);
    }
    Frame();
  }
  float offset() { return scroll->content->anchoredPosition().y; }
  ScrollView* scroll = nullptr;
};

TEST_F(ScrollTest, ItClipsItsRowsToTheView) {
  EXPECT_EQ(Pixel({0, 30}) & 0xff, 0xffu);  // row 0 inside
  EXPECT_EQ(Pixel({0, -60}), 0u);           // row 2 lies here, outside the view
  EXPECT_EQ(TargetAt({0, 30})->name(), "row0");
  EXPECT_EQ(TargetAt({0, -60}), nullptr);
  scroll->SetNormalizedPosition({0, 1});  // the end: the last rows show
  Frame();
  EXPECT_NEAR(offset(), 300, 0.01f);
  EXPECT_EQ(TargetAt({0, -30})->name(), "row9");
  EXPECT_EQ(TargetAt({0, 40})->name(), "row7");
}

TEST_F(ScrollTest, ADragScrollsPastTheButtonsThenGlidesAndSpringsBack) {
  Down(1, {0, -20});
  for (int y = -10; y <= 60; y += 10) MoveTo(1, {0, static_cast<float>(y)});
  EXPECT_NEAR(offset(), 80, 0.01f);
  Up(1, {0, 60});
  EXPECT_EQ(log, (std::vector<std::string>{"enter row1", "down row1", "up row1", "exit row1"}));
  const float released = offset();
  Run(0.3f);
  EXPECT_GT(offset(), released + 10);  // it glides on...
  Run(3);
  EXPECT_EQ(scroll->velocity(), glm::vec2(0));  // ...and stops
  const float rest = offset();
  Run(0.5f);
  EXPECT_EQ(offset(), rest);

  // Pulled past the start it follows at half the speed and springs back.
  scroll->SetNormalizedPosition({0, 0});
  Frame();
  Down(1, {0, 0});
  for (int y = -10; y >= -60; y -= 10) MoveTo(1, {0, static_cast<float>(y)});
  EXPECT_NEAR(offset(), -35, 0.01f);  // 10 inside, then five steps of 10 at half
  Up(1, {0, -60});
  Run(1);
  EXPECT_EQ(offset(), 0);
}

TEST_F(UiTest, TheButtonsPressedLookRunsWhileTheGameIsPaused) {
  Button& button = Flat("button", nullptr, {80, 40}, {0, 0}).object().AddComponent<Button>();
  button.pressedScale = 0.9f;
  Frame();
  Time::SetTimeScale(0);
  Down(0, {0, 0});
  Run(0.2f);
  EXPECT_TRUE(button.pressed());
  EXPECT_NEAR(button.transform().localScale().x, 0.9f, 1e-3f);
  Up(0, {0, 0});
  Run(0.5f);
  EXPECT_NEAR(button.transform().localScale().x, 1.0f, 1e-3f);
  Time::SetTimeScale(1);

  // Not interactable: greyed, no press, no sinking.
  button.SetInteractable(false);
  Down(0, {0, 0});
  Run(0.2f);
  Up(0, {0, 0});
  EXPECT_FALSE(button.pressed());
  EXPECT_EQ(button.transform().localScale().x, 1.0f);
  EXPECT_LT(button.GetComponent<UiImage>()->color.r, 0.7f);
  button.SetInteractable(true);
  EXPECT_EQ(button.GetComponent<UiImage>()->color.r, 1.0f);
}

TEST_F(UiTest, TogglesInAGroupSlidersAndTextFields) {
  // Three tabs in a group: one is on at a time, and a click on the one that is on keeps it on.
  Object& tabs = Rect("tabs", nullptr, {300, 40}, {0, 60}).object();
  auto& group = tabs.AddComponent<ToggleGroup>();
  std::vector<Toggle*> tab;
  for (int i = 0; i < 3; ++i) {
    Toggle& t = Flat("tab" + std::to_string(i), &tabs, {80, 40}, {static_cast<float>(i - 1) * 100, 0})
                    .object()
                    .AddComponent<Toggle>();
    t.group = &group;
    t.isOn = i == 0;
    tab.push_back(&t);
  }
  // A slider from 0 to 10 over a 200-unit track, and a field of at most 5 letters.
  Object& track = Flat("track", nullptr, {200, 20}, {0, 0}).object();
  Slider& slider = track.AddComponent<Slider>();
  slider.maxValue = 10;
  slider.wholeNumbers = true;
  Object& fill = Flat("fill", &track, {0, 0}, {0, 0}).object();
  slider.fill = fill.GetComponent<RectTransform>();
  fill.GetComponent<RectTransform>()->anchorMax = {0, 1};
  Object& field = Flat("field", nullptr, {200, 30}, {0, -60}).object();
  TextField& text = field.AddComponent<TextField>();
  text.characterLimit = 5;
  auto& label = Rect("label", &field, {200, 30}).object().AddComponent<UiText>();
  text.label = &label;
  Frame();

  auto click = [&](glm::vec2 at) { Down(0, at), Up(0, at); };
  click({100, 60});
  EXPECT_EQ((std::vector<bool>{tab[0]->isOn, tab[1]->isOn, tab[2]->isOn}),
            (std::vector<bool>{false, false, true}));
  click({100, 60});
  EXPECT_TRUE(tab[2]->isOn);

  click({-40, 0});  // three tenths along the track
  EXPECT_EQ(slider.value, 3);
  Down(0, {-100, 0});
  MoveTo(0, {60, 0});
  Up(0, {60, 0});
  EXPECT_EQ(slider.value, 8);
  Frame();
  EXPECT_NEAR(fill.GetComponent<RectTransform>()->rectSize().x, 160, 0.01f);

  click({0, -60});
  EXPECT_TRUE(text.focused());
  Input::Type("héllo!");
  Frame();
  EXPECT_EQ(text.text, "héllo");
  Input::SetKey(Key::Backspace, true);
  Frame();
  Input::SetKey(Key::Backspace, false);
  EXPECT_EQ(text.text, "héll");
  click({0, 60});  // a press elsewhere ends the edit
  EXPECT_FALSE(text.focused());
  Frame();
  EXPECT_EQ(label.text, "héll");
}

}  // namespace
}  // namespace engine

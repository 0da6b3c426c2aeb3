#pragma once
// A canvas of 320x180 units on a 320x180 display in memory (a unit is a pixel at 16:9), with the pointer
// system, and helpers that build rectangles, flat images and controls and press them like a player.

#include <SDL2/SDL.h>

#include <string>
#include <vector>

#include "engine/input/input.h"
#include "engine/render/display.h"
#include "engine/render/register.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/pointer.h"
#include "engine/ui/register.h"
#include "engine/ui/widgets.h"
#include "support/world_fixture.h"

/// Writes what its control hears, as "down name", into a shared list.
class PointerProbe : public engine::Pointable {
 public:
  std::vector<std::string>* log = nullptr;
  int held = 0;  ///< Pointers pressed on it now.

 protected:
  void Add(const char* what) {
    if (log) log->push_back(std::string(what) + " " + object().name());
  }
  void OnPointerEnter(const engine::PointerEvent&) override { Add("enter"); }
  void OnPointerExit(const engine::PointerEvent&) override { Add("exit"); }
  void OnPointerDown(const engine::PointerEvent&) override {
    ++held;
    Add("down");
  }
  void OnPointerUp(const engine::PointerEvent&) override {
    --held;
    Add("up");
  }
  void OnPointerClick(const engine::PointerEvent&) override { Add("click"); }
};

class UiTest : public WorldTest {
 protected:
  static constexpr int kWidth = 320, kHeight = 180;

  UiTest() {
    engine::RegisterRenderComponents(engine::Registry::Get());
    engine::RegisterUiComponents(engine::Registry::Get());
    engine::Input::ReleaseAll();
    engine::Input::NewFrame();
    engine::SafeArea::Reset();
    display.Attach(world);
    camera = &world.CreateObject("camera").AddComponent<engine::Camera>();
    camera->transform().SetLocalPosition(glm::vec3(0, 0, -10));
    camera->size = 5;
    camera->backgroundColor = engine::Color(0, 0, 0, 1);
    engine::Object& o = world.CreateObject("canvas");
    canvas = &o.AddComponent<engine::Canvas>();
    canvas->referenceResolution = {kWidth, kHeight};
  }
  ~UiTest() override {
    engine::Input::ReleaseAll();
    engine::Input::NewFrame();
    engine::SafeArea::Reset();
  }

  /// A rectangle under `parent` (the canvas when null), centred on its anchors unless said otherwise.
  engine::RectTransform& Rect(const std::string& name, engine::Object* parent, glm::vec2 size,
                              glm::vec2 at = {0, 0}, glm::vec2 anchor = {0.5f, 0.5f},
                              glm::vec2 pivot = {0.5f, 0.5f}) {
    engine::Object& o = world.CreateObject(name, &(parent ? *parent : canvas->object()).transform());
    auto& r = o.AddComponent<engine::RectTransform>();
    r.anchorMin = r.anchorMax = anchor;
    r.pivot = pivot;
    r.size = size;
    o.transform().SetLocalPosition(at);
    return r;
  }
  /// A rectangle with a flat image of a colour.
  engine::UiImage& Flat(const std::string& name, engine::Object* parent, glm::vec2 size, glm::vec2 at,
                        engine::Color color = engine::Color(1, 1, 1, 1)) {
    engine::RectTransform& r = Rect(name, parent, size, at);
    auto& image = r.object().AddComponent<engine::UiImage>();
    image.color = color;
    return image;
  }
  /// A flat image that writes its pointer events into `log`.
  PointerProbe& Probe(const std::string& name, engine::Object* parent, glm::vec2 size, glm::vec2 at) {
    engine::UiImage& image = Flat(name, parent, size, at);
    auto& probe = image.object().AddComponent<PointerProbe>();
    probe.log = &log;
    return probe;
  }

  /// One frame, then the input of the next one starts.
  void Frame(float seconds = 1.0f / 60) {
    Step(seconds);
    engine::Input::NewFrame();
  }
  /// Canvas units (from the centre, y up) to output pixels (from the top-left, y down) at 16:9.
  static glm::vec2 Px(glm::vec2 units) { return {kWidth / 2.0f + units.x, kHeight / 2.0f - units.y}; }
  void Down(int pointer, glm::vec2 units) {
    engine::Input::PointerDown(pointer, Px(units));
    Frame();
  }
  void MoveTo(int pointer, glm::vec2 units) {
    engine::Input::PointerMove(pointer, Px(units));
    Frame();
  }
  void Up(int pointer, glm::vec2 units) {
    engine::Input::PointerUp(pointer, Px(units));
    Frame();
  }
  engine::Object* TargetAt(glm::vec2 units) {
    engine::Pointable* p = pointers.TargetAt(Px(units));
    return p ? &p->object() : nullptr;
  }
  /// The drawn pixel as 0xRRGGBB.
  uint32_t Pixel(glm::vec2 units) {
    const glm::vec2 p = Px(units);
    uint32_t argb = 0;
    SDL_Rect at{static_cast<int>(p.x), static_cast<int>(p.y), 1, 1};
    SDL_RenderReadPixels(display.sdl(), &at, SDL_PIXELFORMAT_ARGB8888, &argb, 4);
    return argb & 0xffffffu;
  }

  engine::Display display{engine::DisplayOptions{.window = false, .size = {kWidth, kHeight}}};
  engine::PointerSystem pointers{world, display};
  engine::Camera* camera = nullptr;
  engine::Canvas* canvas = nullptr;
  std::vector<std::string> log;
};

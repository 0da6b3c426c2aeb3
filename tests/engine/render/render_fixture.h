#pragma once
// A world drawn by a small display in memory, with its own content and sprites, and a camera that shows
// 10 pixels a unit.

#include <SDL2/SDL.h>

#include <string>

#include "engine/assets/content.h"
#include "engine/render/display.h"
#include "engine/render/register.h"
#include "engine/render/sprite.h"
#include "support/world_fixture.h"

class RenderTest : public WorldTest {
 public:
  /// An SVG of one or two flat colours (side by side) in a viewBox of w x h user units.
  static std::string Flat(const char* left, const char* right = nullptr, int w = 100, int h = 100,
                          const char* extra = "") {
    std::string svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 " + std::to_string(w) + " " +
                      std::to_string(h) + "\" " + extra + ">";
    const int half = right ? w / 2 : w;
    svg += "<rect x=\"0\" y=\"0\" width=\"" + std::to_string(half) + "\" height=\"" + std::to_string(h) +
           "\" fill=\"" + left + "\"/>";
    if (right) {
      svg += "<rect x=\"" + std::to_string(half) + "\" y=\"0\" width=\"" + std::to_string(w - half) +
             "\" height=\"" + std::to_string(h) + "\" fill=\"" + right + "\"/>";
    }
    return svg + "</svg>";
  }

 protected:
  static constexpr int kWidth = 160, kHeight = 90;

  RenderTest() {
    engine::RegisterRenderComponents(engine::Registry::Get());
    display.Attach(world);
    camera = &world.CreateObject("camera").AddComponent<engine::Camera>();
    camera->size = 4.5f;
    camera->backgroundColor = engine::Color(0, 0, 0, 1);
  }

  engine::Asset<engine::Sprite> Art(const std::string& name, const std::string& svg) {
    content.Put("art/" + name + ".svg", svg);
    return sprites.Get(name);
  }

  engine::SpriteRenderer& Place(engine::Asset<engine::Sprite> sprite, glm::vec3 at,
                                engine::Color color = engine::Color()) {
    engine::Object& o = world.CreateObject(std::string(sprite.name()));
    o.transform().SetLocalPosition(at);
    auto& r = o.AddComponent<engine::SpriteRenderer>();
    r.sprite = sprite;
    r.color = color;
    return r;
  }

  /// The drawn pixel as 0xRRGGBB.
  uint32_t Pixel(int x, int y) {
    uint32_t argb = 0;
    SDL_Rect at{x, y, 1, 1};
    SDL_RenderReadPixels(display.sdl(), &at, SDL_PIXELFORMAT_ARGB8888, &argb, 4);
    return argb & 0xffffffu;
  }

  engine::Content content;
  engine::SpriteLibrary sprites{content};
  engine::Display display{engine::DisplayOptions{.window = false, .size = {kWidth, kHeight}}};
  engine::Camera* camera = nullptr;
};

/*
 * Turns named SVG art into sprites packed on atlas pages. Find returns a cached sprite, or reads
 * the file and hands it to Rasterise, which takes size, pivot and slice borders from ReadSvgFrame,
 * renders the art, asks Place for a free block and copies the pixels there. pages_ and layout_
 * grow together, so one index serves both. Sprites point at the page images, which are held by
 * pointer and stay put as the vector grows.
 */
#include "engine/render/sprite.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <algorithm>
#include <charconv>
#include <cmath>

#include "engine/assets/content.h"
#include "engine/base/log.h"
#include "engine/base/nearest.h"

namespace engine {

namespace {

/// 100 user units make one world unit.
constexpr float kUserUnitsPerUnit = 100;

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == ','; }

/// Numbers separated by spaces or commas; false when any part is not a number.
bool ReadNumbers(std::string_view text, std::vector<float>& out) {
  // Empty text gives an empty list and true, so callers must check the count as well as the
  // result.
  out.clear();
  size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && IsSpace(text[i])) ++i;
    if (i == text.size()) break;
    size_t j = i;
    while (j < text.size() && !IsSpace(text[j])) ++j;
    std::string_view part = text.substr(i, j - i);
    // from_chars takes neither a unit nor a leading plus: "200px" and "+200" both become 200,
    // while "50%" keeps its sign and fails below.
    if (part.ends_with("px")) part.remove_suffix(2);
    if (!part.empty() && part[0] == '+') part.remove_prefix(1);
    float value = 0;
    auto [ptr, ec] = std::from_chars(part.data(), part.data() + part.size(), value);
    // The whole part must be used up, and from_chars also reads "inf" and "nan", which isfinite
    // turns away.
    if (ec != std::errc() || ptr != part.data() + part.size() || !std::isfinite(value)) return false;
    out.push_back(value);
    i = j;
  }
  return true;
}

/// The value of an attribute in the text of one start tag, or nothing.
std::optional<std::string_view> Attribute(std::string_view tag, std::string_view name) {
  size_t at = 0;
  while ((at = tag.find(name, at)) != std::string_view::npos) {
    const bool startsWord = at > 0 && (IsSpace(tag[at - 1]) || tag[at - 1] == '\n');
    size_t i = at + name.size();
    at = i;
    // A name that follows other letters is part of a longer one: "width" must not match inside
    // "stroke-width". The search position has already moved past it, so the loop goes on from
    // there.
    if (!startsWord) continue;
    while (i < tag.size() && IsSpace(tag[i])) ++i;
    if (i >= tag.size() || tag[i] != '=') continue;
    ++i;
    while (i < tag.size() && IsSpace(tag[i])) ++i;
    if (i >= tag.size() || (tag[i] != '"' && tag[i] != '\'')) continue;
    const char quote = tag[i];
    const size_t end = tag.find(quote, i + 1);
    if (end == std::string_view::npos) return std::nullopt;
    return tag.substr(i + 1, end - i - 1);
  }
  return std::nullopt;
}

}  // namespace

bool ReadSvgFrame(std::string_view svg, SvgFrame& frame, std::string& error) {
  // The root element is the first start tag after any declaration, comment or doctype.
  size_t start = 0;
  for (;;) {
    start = svg.find('<', start);
    if (start == std::string_view::npos) {
      error = "it has no <svg> element";
      return false;
    }
    const std::string_view rest = svg.substr(start);
    if (rest.starts_with("<!--")) {
      // A comment may hold '>' and whole tags, so only "-->" ends it. One that is never closed
      // moves start to the end, where the next search finds no element.
      const size_t close = svg.find("-->", start + 4);
      start = close == std::string_view::npos ? svg.size() : close + 3;
    } else if (rest.starts_with("<?") || rest.starts_with("<!")) {
      const size_t close = svg.find('>', start);
      start = close == std::string_view::npos ? svg.size() : close + 1;
    } else {
      const char after = rest.size() > 4 ? rest[4] : '\0';
      if (!rest.starts_with("<svg") || !(IsSpace(after) || after == '>' || after == '/')) {
        error = "its root element is not <svg>";
        return false;
      }
      break;
    }
  }
  // Finds the '>' that ends the tag, passing over those inside quotes, since an attribute value
  // may hold one.
  size_t end = start;
  char quote = 0;
  for (; end < svg.size(); ++end) {
    const char c = svg[end];
    if (quote) {
      if (c == quote) quote = 0;
    } else if (c == '"' || c == '\'') {
      quote = c;
    } else if (c == '>') {
      break;
    }
  }
  const std::string_view tag = svg.substr(start, end - start);
  std::vector<float> numbers;
  if (auto viewBox = Attribute(tag, "viewBox")) {
    if (!ReadNumbers(*viewBox, numbers) || numbers.size() != 4 || numbers[2] <= 0 || numbers[3] <= 0) {
      error = fmt::format("its viewBox \"{}\" is not four numbers with a positive size", *viewBox);
      return false;
    }
    frame.size = {numbers[2], numbers[3]};
  } else {
    auto width = Attribute(tag, "width"), height = Attribute(tag, "height");
    std::vector<float> h;
    if (!width || !height || !ReadNumbers(*width, numbers) || !ReadNumbers(*height, h) ||
        numbers.size() != 1 || h.size() != 1 || numbers[0] <= 0 || h[0] <= 0) {
      error = "its root element has neither a viewBox nor a width and height in user units";
      return false;
    }
    frame.size = {numbers[0], h[0]};
  }
  frame.pivot = {0.5f, 0.5f};
  if (auto pivot = Attribute(tag, "data-pivot")) {
    if (!ReadNumbers(*pivot, numbers) || numbers.size() != 2) {
      error =
          fmt::format("its data-pivot \"{}\" is not two numbers (fractions from the bottom-left)", *pivot);
      return false;
    }
    frame.pivot = {numbers[0], numbers[1]};
  }
  frame.slice = {0, 0, 0, 0};
  if (auto slice = Attribute(tag, "data-slice")) {
    if (!ReadNumbers(*slice, numbers) || numbers.size() != 4 ||
        !std::all_of(numbers.begin(), numbers.end(), [](float v) { return v >= 0; })) {
      error = fmt::format("its data-slice \"{}\" is not four numbers of 0 or more (left top right bottom)",
                          *slice);
      return false;
    }
    // Opposite borders may meet but not overlap: on 200 x 100 art, "100 10 100 10" passes with 100
    // + 100 = 200, and "120 10 100 10" fails.
    if (numbers[0] + numbers[2] > frame.size.x || numbers[1] + numbers[3] > frame.size.y) {
      error = fmt::format("its data-slice \"{}\" has borders wider or taller than the art", *slice);
      return false;
    }
    frame.slice = {numbers[0], numbers[1], numbers[2], numbers[3]};
  }
  return true;
}

SpriteLibrary::SpriteLibrary(const Content& content, float pixelsPerUnit, int pageSize)
    : content_(content), pixelsPerUnit_(pixelsPerUnit), pageSize_(pageSize) {}

SpriteLibrary::~SpriteLibrary() = default;

SpriteLibrary& SpriteLibrary::Game() {
  static SpriteLibrary library(Content::Game());
  return library;
}

std::vector<std::string> SpriteLibrary::Names() const {
  std::vector<std::string> names;
  for (const std::string& path : content_.List("art", ".svg")) {
    // The two fixed parts have 4 characters each: "art/hero/body.svg" has 17, so 9 are taken from
    // index 4, "hero/body".
    names.push_back(path.substr(4, path.size() - 8));  // "art/" ... ".svg"
  }
  return names;
}

// Only successes are stored, so a name that failed is looked up and reported again at the next
// request. The map owns its sprites through pointers, so results stay valid as it grows.
const Sprite* SpriteLibrary::Find(std::string_view name, std::string& error) {
  if (auto it = sprites_.find(name); it != sprites_.end()) return it->second.get();
  const std::string path = fmt::format("art/{}.svg", name);
  const std::optional<std::string_view> svg = content_.Read(path);
  if (!svg) {
    error = fmt::format("no sprite {} (there is no {}){}", name, path, DidYouMean(name, Names()));
    return nullptr;
  }
  auto sprite = std::make_unique<Sprite>();
  sprite->name = std::string(name);
  std::string why;
  if (!Rasterise(*svg, *sprite, why)) {
    error = fmt::format("sprite {} ({}): {}", name, path, why);
    return nullptr;
  }
  const Sprite* result = sprite.get();
  sprites_.emplace(sprite->name, std::move(sprite));
  return result;
}

Asset<Sprite> SpriteLibrary::Get(std::string_view name) {
  std::string error;
  const Sprite* sprite = Find(name, error);
  if (!sprite) LogError("{}", error);
  return Asset<Sprite>(sprite);
}

// Shelf packing: a page is cut into rows filled from left to right, and no place is given back.
// Pages are tried in order before a new one is opened. False means the block is wider or taller
// than a page; page and at are then untouched.
bool SpriteLibrary::Place(int w, int h, size_t& page, glm::ivec2& at) {
  for (size_t p = 0; p < layout_.size(); ++p) {
    Page& layout = layout_[p];
    if (pages_[p]->size() != glm::ivec2(pageSize_)) continue;  // an oversized sprite's own page
    // The lowest shelf that fits best; a shelf much taller than the block wastes its height, so a new
    // shelf is opened instead while there is room for one.
    Shelf* best = nullptr;
    for (Shelf& s : layout.shelves) {
      if (s.height >= h && s.x + w <= pageSize_ && (!best || s.height < best->height)) best = &s;
    }
    const bool roomBelow = layout.nextY + h <= pageSize_;
    // With h = 40, a shelf of height 80 is still used; one of 100 is passed over while a new shelf
    // fits below.
    if (best && (best->height <= h * 2 || !roomBelow)) {
      at = {best->x, best->y};
      best->x += w;
      page = p;
      return true;
    }
    if (roomBelow && w <= pageSize_) {
      layout.shelves.push_back(Shelf{layout.nextY, h, w});
      at = {0, layout.nextY};
      layout.nextY += h;
      page = p;
      return true;
    }
  }
  if (w > pageSize_ || h > pageSize_) return false;
  pages_.push_back(std::make_unique<Image>(pageSize_, pageSize_));
  pages_.back()->keep = true;
  layout_.push_back(Page{{Shelf{0, h, w}}, h});
  page = pages_.size() - 1;
  at = {0, 0};
  return true;
}

// At 50 pixels per unit, a 200 x 100 viewBox becomes 2 x 1 world units and a 100 x 50 raster.
// Nothing is placed before the raster exists, so a failure leaves the pages as they were.
bool SpriteLibrary::Rasterise(std::string_view svg, Sprite& sprite, std::string& error) {
  SvgFrame frame;
  if (!ReadSvgFrame(svg, frame, error)) return false;
  sprite.size = frame.size / kUserUnitsPerUnit;
  sprite.pivot = frame.pivot;
  sprite.border = frame.slice / kUserUnitsPerUnit;
  glm::vec2 pixels = sprite.size * pixelsPerUnit_;
  const float longest = std::max(pixels.x, pixels.y);
  if (longest > kMaxSide) pixels *= kMaxSide / longest;  // huge art keeps its size in the world, blurred
  const int w = std::max(1, static_cast<int>(std::lround(pixels.x)));
  const int h = std::max(1, static_cast<int>(std::lround(pixels.y)));

  // The memory is read in place, so svg must stay alive until the stream is closed. The loader
  // does not close it, hence the call below on success and failure alike.
  SDL_RWops* rw = SDL_RWFromConstMem(svg.data(), static_cast<int>(svg.size()));
  SDL_Surface* raster = rw ? IMG_LoadSizedSVG_RW(rw, w, h) : nullptr;
  if (rw) SDL_RWclose(rw);
  if (!raster) {
    error = fmt::format("cannot rasterise it: {}", SDL_GetError());
    return false;
  }
  // Makes the blit copy alpha as it is instead of blending the art over the page.
  SDL_SetSurfaceBlendMode(raster, SDL_BLENDMODE_NONE);

  const int pad = kPadding;
  const int blockW = raster->w + 2 * pad, blockH = raster->h + 2 * pad;
  size_t page = 0;
  glm::ivec2 at{0, 0};
  if (!Place(blockW, blockH, page, at)) {
    // Larger than a page: a page of its own.
    pages_.push_back(std::make_unique<Image>(blockW, blockH));
    pages_.back()->keep = true;
    // An empty entry keeps layout_ in step with pages_. at is still {0, 0}, the corner of the new
    // page.
    layout_.push_back(Page{});
    page = pages_.size() - 1;
  }
  Image& image = *pages_[page];
  SDL_Rect dst{at.x + pad, at.y + pad, raster->w, raster->h};
  SDL_BlitSurface(raster, nullptr, image.surface(), &dst);
  BleedColour(image.surface(), at.x, at.y, at.x + blockW, at.y + blockH, pad);
  image.Touch();

  const glm::vec2 pageSize(image.size());
  sprite.image = &image;
  sprite.pixelSize = {raster->w, raster->h};
  // Measured without the padding: on a 2048-pixel page, a raster 100 wide in a block at x = 0 runs
  // from 2/2048 to 102/2048.
  sprite.uvMin = glm::vec2(dst.x, dst.y) / pageSize;
  sprite.uvMax = glm::vec2(dst.x + dst.w, dst.y + dst.h) / pageSize;
  SDL_FreeSurface(raster);
  return true;
}

}  // namespace engine

/*
 * Keeps each image as an SDL surface in one 32-bit ARGB format with a unique id, and spreads
 * colour into transparent pixels. Both constructors end with blending off, so that copying from an
 * image transfers its alpha unchanged instead of mixing.
 */
#include "engine/render/image.h"

#include <SDL2/SDL.h>

#include <stdexcept>
#include <vector>

namespace engine {

namespace {
// Counts up without reuse, so a cache keyed by id cannot mistake a new image for a destroyed one.
uint64_t g_nextImageId = 1;

SDL_Surface* MakeSurface(int width, int height) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!s) throw std::runtime_error(std::string("cannot make an image: ") + SDL_GetError());
  SDL_FillRect(s, nullptr, 0);
  SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_NONE);
  return s;
}
}  // namespace

Image::Image(int width, int height) : surface_(MakeSurface(width, height)), size_(width, height) {
  id_ = g_nextImageId++;
}

Image::Image(SDL_Surface* surface) : id_(g_nextImageId++) {
  // The image takes ownership of the surface, which must not be null. A surface in another format
  // is freed even when conversion fails, so the caller must not free it after an exception.
  if (surface->format->format != SDL_PIXELFORMAT_ARGB8888) {
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(surface);
    if (!converted) throw std::runtime_error(std::string("cannot convert an image: ") + SDL_GetError());
    surface = converted;
  }
  SDL_SetSurfaceBlendMode(surface, SDL_BLENDMODE_NONE);
  surface_ = surface;
  size_ = {surface->w, surface->h};
}

Image::~Image() { SDL_FreeSurface(surface_); }

// Filtering blends in the colour of transparent neighbours, which would darken edges. Each pass
// reaches one pixel further; x1 and y1 are exclusive, and pixels outside the rectangle are never
// sources. The surface must be 32-bit with alpha in the top byte.
void BleedColour(SDL_Surface* s, int x0, int y0, int x1, int y1, int passes) {
  x0 = std::max(x0, 0);
  y0 = std::max(y0, 0);
  x1 = std::min(x1, s->w);
  y1 = std::min(y1, s->h);
  const int w = x1 - x0, h = y1 - y0;
  if (w <= 0 || h <= 0) return;
  auto pixel = [s](int x, int y) -> uint32_t& {
    return reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + y * s->pitch)[x];
  };
  // Which pixels have a colour worth spreading: the visible ones, then those that received one.
  std::vector<uint8_t> coloured(static_cast<size_t>(w) * h);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) coloured[y * w + x] = (pixel(x0 + x, y0 + y) >> 24) != 0;
  }
  std::vector<uint8_t> next;
  for (int pass = 0; pass < passes; ++pass) {
    // Pixels filled in this pass are marked only in `next`, so they cannot act as sources until
    // the following one.
    next = coloured;
    bool changed = false;
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x) {
        if (coloured[y * w + x]) continue;
        uint32_t r = 0, g = 0, b = 0, n = 0;
        const int dx[4] = {-1, 1, 0, 0}, dy[4] = {0, 0, -1, 1};
        for (int k = 0; k < 4; ++k) {
          const int nx = x + dx[k], ny = y + dy[k];
          if (nx < 0 || ny < 0 || nx >= w || ny >= h || !coloured[ny * w + nx]) continue;
          const uint32_t p = pixel(x0 + nx, y0 + ny);
          r += (p >> 16) & 0xff;
          g += (p >> 8) & 0xff;
          b += p & 0xff;
          ++n;
        }
        if (n == 0) continue;
        // A plain average whatever the neighbours' alpha: reds of 200 and 101 give 150.
        pixel(x0 + x, y0 + y) = ((r / n) << 16) | ((g / n) << 8) | (b / n);  // alpha stays 0
        next[y * w + x] = 1;
        changed = true;
      }
    }
    coloured.swap(next);
    if (!changed) break;
  }
}

}  // namespace engine

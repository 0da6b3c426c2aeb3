#pragma once
// Pixels in memory that the display copies into textures: atlas pages and rendered texts. They live apart
// from any window, so that content loads, is checked and is laid out (sizes, culling, visibility) without
// one.

#include <cstdint>
#include <glm/glm.hpp>

struct SDL_Surface;

namespace engine {

/// The resolution at which art and text are rasterised: the default camera shows 14 units of height, about
/// 77 pixels a unit at 1080p, so 100 keeps them sharp there with room for a little zoom.
constexpr float kRasterPixelsPerUnit = 100;

/// 32-bit pixels with straight (not premultiplied) alpha, ARGB8888. Transparent pixels next to opaque ones
/// carry their neighbours' colour, so that filtering at the edges brings in no dark fringe.
class Image {
 public:
  Image(int width, int height);
  /// Takes ownership of a surface (converted to ARGB8888 when it has another format).
  explicit Image(SDL_Surface* surface);
  Image(const Image&) = delete;
  Image& operator=(const Image&) = delete;
  ~Image();

  SDL_Surface* surface() const { return surface_; }
  glm::ivec2 size() const { return size_; }
  /// Unique in the process: how a display knows its texture of this image.
  uint64_t id() const { return id_; }
  /// Bumped by every change of the pixels, so that a display uploads them again.
  uint32_t version() const { return version_; }
  void Touch() { ++version_; }
  /// Kept as a texture while unused (atlas pages); texts are dropped when unused for a while.
  bool keep = false;

 private:
  SDL_Surface* surface_ = nullptr;
  glm::ivec2 size_{0, 0};
  uint64_t id_;
  uint32_t version_ = 1;
};

/// Gives the fully transparent pixels of a rectangle the average colour of their visible neighbours,
/// spreading `passes` pixels outward, so that filtering toward transparency keeps the art's own colour.
void BleedColour(SDL_Surface* surface, int x0, int y0, int x1, int y1, int passes);

}  // namespace engine

#pragma once
// Lines through points (beams, links, aiming guides) and trails that fade behind a moving object. Both are
// strips of quads with mitred joins and optional round caps, flat colour or a sprite stretched or repeated
// along them, and a colour gradient along their length.

#include <deque>
#include <vector>

#include "engine/render/curves.h"
#include "engine/render/renderers.h"

namespace engine {

enum class LineTextureMode {
  Stretch,  ///< The sprite spans the whole line once.
  Tile,     ///< The sprite repeats along the line at its own width per repeat.
};

/// A polyline. Its points are in world space, or in its object's space when `useWorldSpace` is off.
class LineRenderer : public Renderer {
 public:
  std::vector<glm::vec2> positions;
  bool useWorldSpace = true;
  bool loop = false;  ///< Joins the last point back to the first.
  float startWidth = 0.1f, endWidth = 0.1f;
  Gradient gradient;  ///< From the first point (0) to the last (1).
  bool roundCaps = false;
  Asset<Sprite> sprite;  ///< Across the line the sprite's height is the width; none is a flat colour.
  LineTextureMode textureMode = LineTextureMode::Stretch;
  FIELDS(positions, useWorldSpace, loop, startWidth, endWidth, gradient, roundCaps, sprite, textureMode)

  int positionCount() const { return static_cast<int>(positions.size()); }
  /// Keeps the first points, or adds points at the origin.
  void SetPositionCount(int count) { positions.resize(static_cast<size_t>(std::max(count, 0))); }
  void SetPosition(int index, glm::vec2 position);
  glm::vec2 GetPosition(int index) const;
  void SetColors(const Color& start, const Color& end) { gradient = Gradient{start, end}; }
  bool Bounds(glm::vec2& min, glm::vec2& max) const override;

 protected:
  void Draw(DrawContext& context) override;
};

/// A strip left behind its object as it moves, in world space: each point lives `time` seconds of game time,
/// narrowing from startWidth at the object to endWidth and following the gradient from the object (0) to the
/// end of its life (1), which by default fades to nothing.
class TrailRenderer : public Renderer {
 public:
  float time = 0.5f;               ///< Seconds that a point lives.
  float minVertexDistance = 0.1f;  ///< World units the object moves before a new point is left.
  float startWidth = 0.2f, endWidth = 0;
  Gradient gradient{Color(1, 1, 1, 1), Color(1, 1, 1, 0)};
  bool emitting = true;  ///< Off: no new points, the old ones still fade.
  bool roundCaps = false;
  Asset<Sprite> sprite;
  FIELDS(time, minVertexDistance, startWidth, endWidth, gradient, emitting, roundCaps, sprite)

  /// Forgets every point (after a teleport).
  void Clear() { points_.clear(); }
  /// The points left behind and still alive.
  int pointCount() const { return static_cast<int>(points_.size()); }
  bool Bounds(glm::vec2& min, glm::vec2& max) const override;

 protected:
  /// A trail switched back on starts afresh rather than bridging the gap.
  void OnEnable() override;
  void OnLateUpdate() override;
  void Draw(DrawContext& context) override;

 private:
  struct Point {
    glm::vec2 position;
    float born;
  };
  std::deque<Point> points_;  // newest first
};

/// A corner of a strip: where the line passes, how wide it is there, its colour and how far along it is in
/// texture repeats (or fractions of the whole, when stretched).
struct StripPoint {
  glm::vec2 position;
  float width;
  Color color;
  float u;
};

/// Adds the quads of a strip through the points to the context; with a sprite, texture coordinates run
/// along it by `u` (repeating every whole number when `tile`). A closed strip repeats its first point last,
/// with the u of the whole length, and is mitred there too. `left` is the share of the width on the left of
/// the line (the top of the sprite), half by default.
void AddStrip(DrawContext& context, std::vector<StripPoint> points, bool closed, bool roundCaps,
              const Sprite* sprite, bool tile, float left = 0.5f);

}  // namespace engine

ENUM_NAMES(engine::LineTextureMode, Stretch, Tile);

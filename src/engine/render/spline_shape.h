#pragma once
// Shapes drawn from an outline of points with tangents: a closed outline filled with a repeating sprite and
// edged with another (islands, curved ground), or an open one that is only edged (vines, ropes). Layout
// tools rebuild the outline; collider builders read its points.

#include <vector>

#include "engine/render/draw_pass.h"
#include "engine/render/renderers.h"

namespace engine {

enum class TangentMode {
  Linear,      ///< Straight to the neighbours; the tangents are ignored.
  Continuous,  ///< A smooth curve: the left tangent is the right one reversed.
  Broken,      ///< Each side has its own tangent.
};

/// A point of an outline in its object's space; the tangents are offsets from it toward the previous point
/// (left) and the next one (right), the handles of the curves on either side.
struct ShapePoint {
  glm::vec2 position{0, 0};
  glm::vec2 leftTangent{0, 0};
  glm::vec2 rightTangent{0, 0};
  TangentMode mode = TangentMode::Linear;
  FIELDS(position, leftTangent, rightTangent, mode)
};

/// An outline with a fill and an edge. The fill repeats its sprite at the sprite's size from the object's
/// origin (shifted by fillOffset); the edge repeats its sprite along the outline, the sprite's pivot row on
/// the line and its top toward the outline's left (outward on a clockwise outline). The segments whose
/// direction lies between edgeFrom and edgeTo (degrees, 0 is to the right, counter-clockwise) get `edge`; the
/// others get `sideEdge` (an outline, say), drawn under it.
class SplineShape : public Renderer {
 public:
  std::vector<ShapePoint> points;
  bool closed = true;
  Asset<Sprite> fillSprite;  ///< Named apart from the renderers' own `fill`, the flat-colour share.
  glm::vec2 fillOffset{0, 0};
  Asset<Sprite> edge;
  float edgeFrom = -180, edgeTo = 180;
  Asset<Sprite> sideEdge;
  Color color;
  int detail = 12;  ///< Straight pieces per curved segment.
  FIELDS(points, closed, fillSprite, fillOffset, edge, edgeFrom, edgeTo, sideEdge, color, detail)

  int pointCount() const { return static_cast<int>(points.size()); }
  bool isOpenEnded() const { return !closed; }
  glm::vec2 GetPosition(int index) const;
  void SetPosition(int index, glm::vec2 position);
  /// A linear point at `index` (clamped to the ends), the later points moving up.
  void InsertPoint(int index, glm::vec2 position);
  void RemovePoint(int index);
  void Clear() { points.clear(); }
  void SetTangentMode(int index, TangentMode mode);
  void SetLeftTangent(int index, glm::vec2 tangent);
  void SetRightTangent(int index, glm::vec2 tangent);

  /// The right tangent of a smooth point between two neighbours: along the line from the previous point to
  /// the next, `scale` times half the mean distance to them (2/3 keeps the points of a regular polygon on a
  /// nearly round curve). The left tangent is its reverse.
  static glm::vec2 ContinuousTangent(glm::vec2 previous, glm::vec2 point, glm::vec2 next, float scale);
  /// The outline as straight pieces in the object's space: curves sampled `detail` times; a closed outline
  /// does not repeat its first point.
  std::vector<glm::vec2> Outline() const;

 protected:
  void Draw(DrawContext& context) override;
  bool LocalBounds(glm::vec2& min, glm::vec2& max) const override;

 private:
  struct Piece {
    const Image* image;
    std::vector<DrawVertex> corners;  // a convex polygon
  };
  void Refresh() const;
  mutable std::vector<Piece> pieces_;
  mutable std::vector<ShapePoint> builtPoints_;
  mutable bool builtClosed_ = false;
  mutable const Sprite* builtFill_ = nullptr;
  mutable const Sprite* builtEdge_ = nullptr;
  mutable glm::vec4 builtColor_{-1};
  mutable glm::vec4 builtParams_{0};
  mutable int builtDetail_ = -1;
  mutable bool built_ = false;
};

}  // namespace engine

ENUM_NAMES(engine::TangentMode, Linear, Continuous, Broken);

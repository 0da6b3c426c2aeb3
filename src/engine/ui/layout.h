#pragma once
// Automatic layout: groups that place their children in a row, a column or a grid, elements that tell a
// group what size they want, and fits that size a rectangle to its content (a label to its text, a list to
// its rows).

#include "engine/scene/reflect.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"

namespace engine {

/// Places the active children that have rectangles, in order, inside its own rectangle less the padding.
class LayoutGroup : public Component, public LayoutDriver {
 public:
  glm::vec4 padding{0, 0, 0, 0};  ///< Left, right, top, bottom.
  float spacing = 0;
  /// Where the children sit when they do not fill the rectangle.
  TextAnchor childAlignment = TextAnchor::UpperLeft;
  /// Sizes the children along each axis: to their preferred size, or (expand) sharing the room.
  bool controlWidth = false;
  bool controlHeight = false;
  bool expandWidth = false;
  bool expandHeight = false;
  FIELDS(padding, spacing, childAlignment, controlWidth, controlHeight, expandWidth, expandHeight)

  /// The size that fits every child with the padding and spacing.
  virtual glm::vec2 PreferredSize() const = 0;

 protected:
  /// The children that it places.
  std::vector<RectTransform*> Children() const;
  glm::vec2 ChildSize(RectTransform& child) const;
};

/// Children left to right.
class HorizontalLayout : public LayoutGroup {
 public:
  glm::vec2 PreferredSize() const override;
  void OnLayout() override;
};

/// Children top to bottom.
class VerticalLayout : public LayoutGroup {
 public:
  glm::vec2 PreferredSize() const override;
  void OnLayout() override;
};

/// Children in cells of one size, row after row from the top-left; `columns` 0 fits as many as the width
/// holds.
class GridLayout : public LayoutGroup {
 public:
  glm::vec2 cellSize{100, 100};
  glm::vec2 cellSpacing{0, 0};
  int columns = 0;
  FIELDS(cellSize, cellSpacing, columns)
  glm::vec2 PreferredSize() const override;
  void OnLayout() override;

 private:
  int ColumnCount() const;
};

/// What one child asks of its layout group: a preferred size (below 0: its own), a share of the spare room,
/// or to be left out.
class LayoutElement : public Component {
 public:
  glm::vec2 preferredSize{-1, -1};
  glm::vec2 flexible{0, 0};
  bool ignoreLayout = false;
  FIELDS(preferredSize, flexible, ignoreLayout)
};

enum class FitMode { Unconstrained, Preferred };

/// Sizes its own rectangle to its preferred size (its text, its image or its layout group's content) on the
/// chosen axes; `padding` adds room around a label's text.
class ContentFit : public Component {
 public:
  FitMode horizontal = FitMode::Preferred;
  FitMode vertical = FitMode::Preferred;
  glm::vec2 padding{0, 0};  ///< Added to the width and the height.
  FIELDS(horizontal, vertical, padding)
};

}  // namespace engine

ENUM_NAMES(engine::FitMode, Unconstrained, Preferred);

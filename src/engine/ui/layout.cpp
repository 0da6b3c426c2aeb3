/*
 * Works out where a group's children go and how large the group would like to be. OnLayout gathers
 * the children, sizes them and hands each rectangle to PlaceIn; PreferredSize runs similar sums
 * the other way, from the children to the group. Rows and columns share one routine, told apart by
 * an axis index, while grids use one cell size throughout. Y grows upwards, so vertical placing
 * starts at the top edge and subtracts. Nothing is kept between calls: the child list is built
 * anew each time.
 */
#include "engine/ui/layout.h"

#include <cmath>

namespace engine {

namespace {

struct Inner {
  glm::vec2 min, max;
};

// Bottom padding goes on the minimum and top padding comes off the maximum, because y grows
// upwards. A rectangle from (0, 0) to (200, 100) with padding 10, 20, 5, 15 leaves (10, 15) to
// (180, 95).
Inner InnerRect(const RectTransform& rect, glm::vec4 padding) {
  // padding: left, right, top, bottom
  return {rect.rectMin() + glm::vec2(padding.x, padding.w), rect.rectMax() - glm::vec2(padding.y, padding.z)};
}

// Where a block of `used` starts along an axis of [lo, hi]: 0 at the start, 1 centred, 2 at the end.
float Align(float lo, float hi, float used, int where) {
  // In [0, 100] a block of 40 starts at 0, 30 or 60. A block of 140 centred starts at -20, so it
  // sticks out equally on both sides.
  return where == 0 ? lo : where == 2 ? hi - used : lo + (hi - lo - used) * 0.5f;
}

}  // namespace

// The order of the object's children is the placing order. The pointers are raw, so the list is
// good only while those children live.
std::vector<RectTransform*> LayoutGroup::Children() const {
  std::vector<RectTransform*> out;
  for (const auto& child : object().children()) {
    if (!child->activeSelf()) continue;
    auto* rect = child->GetComponent<RectTransform>();
    if (!rect) continue;
    // A disabled LayoutElement does not count, so its child is placed even with ignoreLayout set.
    if (const auto* e = child->GetComponent<LayoutElement>(); e && e->enabled() && e->ignoreLayout) continue;
    out.push_back(rect);
  }
  return out;
}

// An axis that the group does not control keeps the child's present size; the preferred size is
// asked for only when at least one axis is controlled.
glm::vec2 LayoutGroup::ChildSize(RectTransform& child) const {
  glm::vec2 s = child.rectSize();
  if (controlWidth || controlHeight) {
    const glm::vec2 want = UiLayout::Preferred(child.object());
    if (controlWidth) s.x = want.x;
    if (controlHeight) s.y = want.y;
  }
  return s;
}

// ---- Rows and columns ----------------------------------------------------------------------------------

namespace {

// Lays children along `axis` (0 x, 1 y; y runs top to bottom), for both linear groups.
void Line(const LayoutGroup& group, const RectTransform& rect, const std::vector<RectTransform*>& kids,
          const std::vector<glm::vec2>& sizes, int axis, bool expandAlong, bool expandAcross,
          bool controlAlong, bool controlAcross) {
  const Inner in = InnerRect(rect, group.padding);
  const int across = 1 - axis;
  const glm::vec2 room = in.max - in.min;
  std::vector<glm::vec2> s = sizes;
  float total = 0;
  for (const glm::vec2& v : s) total += v[axis];
  // The max keeps the unsigned subtraction from wrapping round when there are no children.
  total += group.spacing * static_cast<float>(std::max<size_t>(kids.size(), 1) - 1);
  // Expanding only grows children, and needs control of the same axis. Three children of 50 with
  // spacing 10 take 170; in a room of 320 each gets 50 more and becomes 100.
  if (expandAlong && controlAlong && !kids.empty() && room[axis] > total) {
    const float extra = (room[axis] - total) / static_cast<float>(kids.size());
    for (glm::vec2& v : s) v[axis] += extra;
    // The block now fills the room, so Align returns the starting edge whatever the alignment.
    total = room[axis];
  }
  // Across the line each child is set to the room itself, so here it may shrink as well as grow.
  if (expandAcross && controlAcross) {
    for (glm::vec2& v : s) v[across] = room[across];
  }
  // The anchor's value counts row by row, three to a row: 5 gives column 2 and row 1, the right
  // edge at middle height.
  const int column = static_cast<int>(group.childAlignment) % 3;
  const int row = static_cast<int>(group.childAlignment) / 3;  // 0 upper
  if (axis == 0) {
    float x = Align(in.min.x, in.max.x, total, column);
    for (size_t i = 0; i < kids.size(); ++i) {
      // Row 0 is the top, which is the high end of y, hence the flipped index.
      const float y = Align(in.min.y, in.max.y, s[i].y, 2 - row);
      kids[i]->PlaceIn({x, y}, s[i]);
      x += s[i].x + group.spacing;
    }
  } else {
    // Align measures downwards from the top here. With a room of 100, a total of 40 and row 2 it
    // gives 60, so the last child ends on the bottom edge.
    float top = in.max.y - Align(0, room.y, total, row);
    for (size_t i = 0; i < kids.size(); ++i) {
      const float x = Align(in.min.x, in.max.x, s[i].x, column);
      // PlaceIn is given the lower corner, so the height comes off before placing and the spacing
      // after.
      top -= s[i].y;
      kids[i]->PlaceIn({x, top}, s[i]);
      top -= group.spacing;
    }
  }
}

// Sums the children along the axis and takes the largest across it. In a row, 50x20 and 30x40 with
// spacing 10 and padding 5 on each side give 100x50.
glm::vec2 LinePreferred(const LayoutGroup& group, const std::vector<RectTransform*>& kids, int axis) {
  glm::vec2 want(0);
  for (RectTransform* k : kids) {
    const glm::vec2 p = UiLayout::Preferred(k->object());
    want[axis] += p[axis];
    want[1 - axis] = std::max(want[1 - axis], p[1 - axis]);
  }
  want[axis] += group.spacing * static_cast<float>(std::max<size_t>(kids.size(), 1) - 1);
  return want + glm::vec2(group.padding.x + group.padding.y, group.padding.z + group.padding.w);
}

}  // namespace

void HorizontalLayout::OnLayout() {
  auto* rect = GetComponent<RectTransform>();
  if (!rect) return;
  const std::vector<RectTransform*> kids = Children();
  std::vector<glm::vec2> sizes;
  for (RectTransform* k : kids) sizes.push_back(ChildSize(*k));
  Line(*this, *rect, kids, sizes, 0, expandWidth, expandHeight, controlWidth, controlHeight);
}

glm::vec2 HorizontalLayout::PreferredSize() const { return LinePreferred(*this, Children(), 0); }

void VerticalLayout::OnLayout() {
  auto* rect = GetComponent<RectTransform>();
  if (!rect) return;
  const std::vector<RectTransform*> kids = Children();
  std::vector<glm::vec2> sizes;
  for (RectTransform* k : kids) sizes.push_back(ChildSize(*k));
  // The width and height flags trade places against the row, since height now runs along the line.
  Line(*this, *rect, kids, sizes, 1, expandHeight, expandWidth, controlHeight, controlWidth);
}

glm::vec2 VerticalLayout::PreferredSize() const { return LinePreferred(*this, Children(), 1); }

// ---- Grids ---------------------------------------------------------------------------------------------

int GridLayout::ColumnCount() const {
  if (columns > 0) return columns;
  const auto* rect = GetComponent<RectTransform>();
  // Without a rectangle the width is one cell, which gives one column.
  const float width = rect ? rect->rectSize().x - padding.x - padding.y : cellSize.x;
  // n columns need n cells but only n - 1 gaps, so one gap is added before dividing: width 320,
  // cells 100, gap 10 give 330 / 110 = 3. A width too small for one cell still gets one column.
  return std::max(1, static_cast<int>(std::floor((width + cellSpacing.x) / (cellSize.x + cellSpacing.x))));
}

void GridLayout::OnLayout() {
  auto* rect = GetComponent<RectTransform>();
  if (!rect) return;
  const std::vector<RectTransform*> kids = Children();
  // No more columns than children, so that alignment acts on the cells in use; at least one,
  // because the next line divides by it.
  const int cols = std::min(ColumnCount(), std::max(1, static_cast<int>(kids.size())));
  // Rounds up: 7 children in 3 columns take 3 rows, and no children take 0.
  const int rows = (static_cast<int>(kids.size()) + cols - 1) / cols;
  const Inner in = InnerRect(*rect, padding);
  const glm::vec2 block(
      static_cast<float>(cols) * cellSize.x + static_cast<float>(cols - 1) * cellSpacing.x,
      static_cast<float>(rows) * cellSize.y + static_cast<float>(std::max(rows - 1, 0)) * cellSpacing.y);
  const int column = static_cast<int>(childAlignment) % 3, row = static_cast<int>(childAlignment) / 3;
  const float left = Align(in.min.x, in.max.x, block.x, column);
  const float top = in.max.y - Align(0, in.max.y - in.min.y, block.y, row);
  for (size_t i = 0; i < kids.size(); ++i) {
    const int c = static_cast<int>(i) % cols, r = static_cast<int>(i) / cols;
    // The corner is the cell's lower left, so row r lies r + 1 heights and r gaps below the top:
    // 210 for row 1 with cells of 100 and a gap of 10.
    const glm::vec2 at(left + static_cast<float>(c) * (cellSize.x + cellSpacing.x),
                       top - static_cast<float>(r + 1) * cellSize.y - static_cast<float>(r) * cellSpacing.y);
    kids[i]->PlaceIn(at, cellSize);
  }
}

glm::vec2 GridLayout::PreferredSize() const {
  const std::vector<RectTransform*> kids = Children();
  const int n = static_cast<int>(kids.size());
  // With `columns` at 0 the count comes from the present width, so the preferred height changes
  // when the rectangle gets wider or narrower.
  const int cols = std::max(1, std::min(columns > 0 ? columns : ColumnCount(), std::max(n, 1)));
  const int rows = (n + cols - 1) / cols;
  return {padding.x + padding.y + static_cast<float>(cols) * cellSize.x +
              static_cast<float>(cols - 1) * cellSpacing.x,
          padding.z + padding.w + static_cast<float>(rows) * cellSize.y +
              static_cast<float>(std::max(rows - 1, 0)) * cellSpacing.y};
}

}  // namespace engine

/*
 * Turns what a world's enabled renderers draw into quads, then into sorted batches for its
 * cameras. Renderers and cameras enlist themselves in lists shared by all passes; Build() runs the
 * preparers, collects the cameras and then the renderers, and culls and sorts the result once per
 * camera. DrawContext::Push() brings shapes into world space and appends them to quads_, where a
 * renderer's looks and interface place then rewrite its own range. A view holds a range of
 * batches_, a batch a range of order_, and order_ holds indices into quads_. Results stay until
 * the next Build(), so InterfaceAt() and InterfaceBounds() answer for the last frame built.
 */
#include "engine/render/draw_pass.h"

#include <algorithm>
#include <cmath>

#include <SDL2/SDL.h>

#include "engine/render/geometry.h"
#include "engine/scene/world.h"

namespace engine {

// Packs as RGBA with red in the top byte, clamping each channel to 0..1 and taking a non-finite
// one as 0. For example (1, 0.5, 0, 1) becomes 0xff8000ff, since 127.5 rounds up to 128. Image
// pixels are ARGB instead, so the two layouts must not be mixed.
uint32_t PackColor(const Color& c) {
  auto byte = [](float x) {
    return static_cast<uint32_t>(std::lround(std::clamp(std::isfinite(x) ? x : 0.0f, 0.0f, 1.0f) * 255));
  };
  return (byte(c.r) << 24) | (byte(c.g) << 16) | (byte(c.b) << 8) | byte(c.a);
}

Color UnpackColor(uint32_t c) {
  return Color(static_cast<float>(c >> 24) / 255, static_cast<float>((c >> 16) & 0xff) / 255,
               static_cast<float>((c >> 8) & 0xff) / 255, static_cast<float>(c & 0xff) / 255);
}

namespace {

bool Finite(glm::vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

// The determinant is the area scale of the matrix. The test is negated so that a NaN determinant,
// for which comparisons are false, also counts as collapsed.
bool Collapsed(const glm::mat3& m) {
  const float det = m[0][0] * m[1][1] - m[1][0] * m[0][1];
  return !(std::abs(det) > 1e-12f);
}

}  // namespace

// ---- Lists of what may draw ----------------------------------------------------------------------------

std::vector<Ref<Renderer>>& DrawPass::ListedRenderers() {
  // A function-local static is built on first use, so a renderer can enlist whatever the order in
  // which other static objects are set up.
  static std::vector<Ref<Renderer>> list;
  return list;
}

std::vector<Ref<Camera>>& DrawPass::ListedCameras() {
  static std::vector<Ref<Camera>> list;
  return list;
}

// The flag keeps a renderer from being listed, and so drawn, twice. CollectRenderers() clears it
// when it drops a disabled renderer, which must then be enlisted again to be drawn.
void DrawPass::Enlist(Renderer& renderer) {
  if (renderer.listed_) return;
  renderer.listed_ = true;
  ListedRenderers().emplace_back(&renderer);
}

void DrawPass::Enlist(Camera& camera) {
  if (camera.listed_) return;
  camera.listed_ = true;
  ListedCameras().emplace_back(&camera);
}

// ---- Drawing context -----------------------------------------------------------------------------------

TextCache& DrawContext::texts() { return pass_.texts_; }
int DrawContext::frame() const { return pass_.frame_; }

const BuiltinArt& DrawContext::builtins() { return pass_.builtins(); }

// In world space the object's matrix does not matter, so even an object scaled to 0 can draw
// there.
bool DrawContext::drawable() const { return world_ || !Collapsed(matrix_); }

void DrawContext::SetWorldSpace(bool world) { world_ = world; }

void DrawContext::Push(const Image* image, const glm::vec2* positions, const glm::vec2* uvs,
                       const uint32_t* colors, bool triangle) {
  // A collapsed matrix (a scale of 0) draws nothing; a NaN fails the test too.
  if (!drawable()) return;
  const glm::mat3& m = matrix();
  DrawQuad q;
  q.image = image;
  q.triangle = triangle;
  const int n = triangle ? 3 : 4;
  for (int i = 0; i < n; ++i) {
    q.corners[i] = glm::vec2(m * glm::vec3(positions[i], 1));
    // One bad corner drops the whole shape. Bounds, sorting and clipping further on rely on finite
    // corners.
    if (!Finite(q.corners[i]) || !Finite(uvs[i])) return;
    q.uv[i] = uvs[i];
    q.colors[i] = colors[i];
  }
  // A triangle repeats its third corner as the fourth, so code that walks four corners (bounds,
  // clipping, hit tests) needs no special case.
  if (triangle) {
    q.corners[3] = q.corners[2];
    q.uv[3] = q.uv[2];
    q.colors[3] = q.colors[2];
  }
  pass_.quads_.push_back(q);
}

// Corners run from (min, min) through (max, min) and (max, max) to (min, max). Texture v runs
// downward while local y runs upward, so the lower corners take uvMax.y.
void DrawContext::AddQuad(const Image* image, glm::vec2 localMin, glm::vec2 localMax, glm::vec2 uvMin,
                          glm::vec2 uvMax, const Color& color, bool flipX, bool flipY) {
  glm::vec2 p[4] = {
      {localMin.x, localMin.y}, {localMax.x, localMin.y}, {localMax.x, localMax.y}, {localMin.x, localMax.y}};
  // Flipping mirrors about the local origin, not the quad's centre: x from 1 to 3 becomes -1 to
  // -3. Texture coordinates stay with their corners, so the art is mirrored too, and the winding
  // turns round when just one axis is flipped.
  for (glm::vec2& v : p) v = glm::vec2(flipX ? -v.x : v.x, flipY ? -v.y : v.y);
  const glm::vec2 uv[4] = {{uvMin.x, uvMax.y}, {uvMax.x, uvMax.y}, {uvMax.x, uvMin.y}, {uvMin.x, uvMin.y}};
  const uint32_t c = PackColor(color);
  const uint32_t colors[4] = {c, c, c, c};
  Push(image, p, uv, colors, false);
}

// The corners must come in the same order as in the overload above, starting at the one that takes
// (uvMin.x, uvMax.y).
void DrawContext::AddQuad(const Image* image, const glm::vec2 (&local)[4], glm::vec2 uvMin, glm::vec2 uvMax,
                          const Color& color) {
  const glm::vec2 uv[4] = {{uvMin.x, uvMax.y}, {uvMax.x, uvMax.y}, {uvMax.x, uvMin.y}, {uvMin.x, uvMin.y}};
  const uint32_t c = PackColor(color);
  const uint32_t colors[4] = {c, c, c, c};
  Push(image, local, uv, colors, false);
}

void DrawContext::AddQuad(const Image* image, const DrawVertex (&v)[4]) {
  const glm::vec2 p[4] = {v[0].position, v[1].position, v[2].position, v[3].position};
  const glm::vec2 uv[4] = {v[0].uv, v[1].uv, v[2].uv, v[3].uv};
  const uint32_t colors[4] = {PackColor(v[0].color), PackColor(v[1].color), PackColor(v[2].color),
                              PackColor(v[3].color)};
  Push(image, p, uv, colors, false);
}

void DrawContext::AddTriangle(const Image* image, const DrawVertex (&v)[3]) {
  const glm::vec2 p[3] = {v[0].position, v[1].position, v[2].position};
  const glm::vec2 uv[3] = {v[0].uv, v[1].uv, v[2].uv};
  const uint32_t colors[3] = {PackColor(v[0].color), PackColor(v[1].color), PackColor(v[2].color)};
  Push(image, p, uv, colors, true);
}

// The corners must go round a convex outline. Five of them give the quad 0-1-2-3 and the triangle
// 0-3-4, six give two quads, and fewer than three draw nothing.
void DrawContext::AddConvex(const Image* image, const DrawVertex* v, size_t count) {
  // Fan triangles two at a time: a quad 0-i-(i+1)-(i+2) draws as the fan's triangles from corner 0.
  size_t i = 1;
  for (; i + 2 < count; i += 2) AddQuad(image, {v[0], v[i], v[i + 1], v[i + 2]});
  if (i + 1 < count) AddTriangle(image, {v[0], v[i], v[i + 1]});
}

// ---- The pass ------------------------------------------------------------------------------------------

DrawPass::DrawPass(std::filesystem::path fontFolder) : texts_(std::move(fontFolder)) {}

DrawPass::~DrawPass() = default;

std::vector<DrawPass::Preparer>& DrawPass::Preparers() {
  static std::vector<Preparer> list;
  return list;
}

// Adding the same preparer again has no effect, so it runs once a frame however often it is
// registered.
void DrawPass::AddPreparer(Preparer preparer) {
  if (std::find(Preparers().begin(), Preparers().end(), preparer) == Preparers().end())
    Preparers().push_back(preparer);
}

// A place counts for one frame: CollectRenderers() uses it only if the stamp equals the current
// frame_. Build() raises frame_ before it runs the preparers, so a place set ahead of Build() is
// already out of date and must be set again from a preparer.
void DrawPass::Place(Renderer& renderer, const InterfacePlace& place) {
  renderer.place_ = place;
  renderer.placedAt_ = frame_;
}

namespace {
// A convex polygon in world space cut from a quad, as quads like it: a fan from its first corner, two
// triangles a quad, the last triangle of an odd count as a quad whose last two corners coincide. The pieces
// take the quad's image, blend and first colour (interface art is one colour a piece).
void PushFan(std::vector<DrawQuad>& out, const DrawQuad& from, const glm::vec2* positions,
             const glm::vec2* uvs, size_t count) {
  for (size_t i = 1; i + 1 < count; i += 2) {
    DrawQuad q;
    q.image = from.image;
    q.blend = from.blend;
    for (uint32_t& c : q.colors) c = from.colors[0];
    // With 5 corners, i = 1 gives 0-1-2-3 and i = 3 gives 0-3-4-4, where the cap at count - 1
    // repeats the last corner.
    const size_t last = std::min(i + 2, count - 1);
    const size_t corners[4] = {0, i, i + 1, last};
    for (int k = 0; k < 4; ++k) {
      q.corners[k] = positions[corners[k]];
      q.uv[k] = uvs[corners[k]];
    }
    out.push_back(q);
  }
}
}  // namespace

// Works on the quads from first to the end of quads_, which must all belong to the placed
// renderer. Alpha is scaled in place; clipping rebuilds the range and may leave it empty.
void DrawPass::ApplyPlace(const InterfacePlace& place, uint32_t first) {
  const auto end = static_cast<uint32_t>(quads_.size());
  if (place.alpha < 1) {
    const float alpha = std::clamp(std::isfinite(place.alpha) ? place.alpha : 0.0f, 0.0f, 1.0f);
    for (uint32_t i = first; i < end; ++i) {
      for (uint32_t& c : quads_[i].colors) {
        const auto a = static_cast<uint32_t>(std::lround(static_cast<float>(c & 0xffu) * alpha));
        // Colour lives in the upper three bytes and stays as it is. An alpha byte of 200 under a
        // place alpha of 0.5 becomes 100.
        c = (c & ~0xffu) | a;
      }
    }
  }
  if (!place.clip) return;
  // Each quad is cut to the rectangle in the clip's space: the corners and texture coordinates of the cut
  // lie on the quad's edges, so interpolating along them is exact.
  clipped_.clear();
  // Cut pieces have to return to world space, so worldToClip must be invertible.
  const glm::mat3 clipToWorld = glm::inverse(place.worldToClip);
  for (uint32_t i = first; i < end; ++i) {
    const DrawQuad& q = quads_[i];
    // Cutting a convex outline by one edge adds at most one corner, so four corners and four edges
    // give at most 8, within the 12 reserved.
    glm::vec2 p[12], uv[12], np[12], nuv[12];
    size_t n = 4;
    glm::vec2 lo(INFINITY), hi(-INFINITY);
    for (int k = 0; k < 4; ++k) {
      p[k] = glm::vec2(place.worldToClip * glm::vec3(q.corners[k], 1));
      uv[k] = q.uv[k];
      lo = glm::min(lo, p[k]);
      hi = glm::max(hi, p[k]);
    }
    // Touching the rectangle from outside counts as outside, so no pieces without area are
    // produced.
    if (hi.x <= place.clipMin.x || lo.x >= place.clipMax.x || hi.y <= place.clipMin.y ||
        lo.y >= place.clipMax.y)
      continue;
    // A quad wholly inside goes through untouched and keeps its four corner colours, which
    // PushFan() would replace with the first.
    if (lo.x >= place.clipMin.x && hi.x <= place.clipMax.x && lo.y >= place.clipMin.y &&
        hi.y <= place.clipMax.y) {
      clipped_.push_back(q);
      continue;
    }
    // Edges 0 and 1 are the lower x and y limits, 2 and 3 the upper ones. Each round cuts the
    // outline left by the round before and stops once fewer than three corners remain.
    for (int edge = 0; edge < 4 && n >= 3; ++edge) {
      const int axis = edge % 2;
      const bool upper = edge >= 2;
      const float limit = upper ? place.clipMax[axis] : place.clipMin[axis];
      auto inside = [&](glm::vec2 v) { return upper ? v[axis] <= limit : v[axis] >= limit; };
      size_t m = 0;
      for (size_t k = 0; k < n; ++k) {
        const size_t j = (k + 1) % n;
        const bool a = inside(p[k]), b = inside(p[j]);
        if (a) {
          np[m] = p[k];
          nuv[m++] = uv[k];
        }
        if (a != b && m < 12) {
          // The two ends lie on different sides of the limit, so the divisor is not 0. Going from
          // 6 to 14 with a limit of 10 gives t = 0.5, and the same t places the texture
          // coordinate.
          const float t = (limit - p[k][axis]) / (p[j][axis] - p[k][axis]);
          np[m] = p[k] + (p[j] - p[k]) * t;
          nuv[m++] = uv[k] + (uv[j] - uv[k]) * t;
        }
      }
      n = m;
      std::copy(np, np + n, p);
      std::copy(nuv, nuv + n, uv);
    }
    if (n < 3) continue;
    for (size_t k = 0; k < n; ++k) p[k] = glm::vec2(clipToWorld * glm::vec3(p[k], 1));
    PushFan(clipped_, q, p, uv, n);
  }
  quads_.resize(first);
  quads_.insert(quads_.end(), clipped_.begin(), clipped_.end());
}

// The output size is copied into the hook, so later frames keep the size given here. The weak
// pointer lets the hook do nothing once the pass is gone, as the world may outlive it.
void DrawPass::Attach(World& world, glm::ivec2 output) {
  std::weak_ptr<int> alive = alive_;
  world.OnPhase(Phase::Draw, [this, alive, &world, output] {
    if (!alive.expired()) Build(world, output);
  });
}

void DrawPass::CollectCameras(World& world, glm::ivec2 output) {
  cameras_.clear();
  std::erase_if(ListedCameras(), [&](const Ref<Camera>& ref) {
    Camera* c = ref.get();
    if (!c) return true;
    if (&c->world() != &world) return false;  // another world's: its own pass sees it
    if (!c->isActiveAndEnabled()) {
      // Clearing the flag as the entry goes lets Enlist() take the camera again later.
      c->listed_ = false;
      return true;
    }
    cameras_.push_back(c);
    return false;
  });
  // An output without height would divide by zero, so the aspect falls back to 1.
  const float aspect = output.y > 0 ? static_cast<float>(output.x) / static_cast<float>(output.y) : 1.0f;
  for (Camera* c : cameras_) c->aspect_ = aspect;
  // Lower depth comes first, and the id settles ties so that cameras of equal depth keep the same
  // order from frame to frame.
  std::sort(cameras_.begin(), cameras_.end(), [](const Camera* a, const Camera* b) {
    if (a->depth != b->depth) return a->depth < b->depth;
    return a->life()->id < b->life()->id;
  });
}

void DrawPass::CollectRenderers(World& world) {
  items_.clear();
  quads_.clear();
  // Renderers seen last time start unseen, also those that will not be collected (now disabled).
  for (const Ref<Renderer>& ref : visible_) {
    if (Renderer* r = ref.get()) r->seen_ = false;
  }
  // Gathered first and drawn afterwards, because the list must not change while erase_if walks it,
  // and a Draw hook could enlist another renderer.
  collected_.clear();
  std::erase_if(ListedRenderers(), [&](const Ref<Renderer>& ref) {
    Renderer* r = ref.get();
    if (!r) return true;
    if (&r->world() != &world) return false;
    if (!r->isActiveAndEnabled()) {
      r->listed_ = false;
      return true;
    }
    collected_.push_back(r);
    return false;
  });
  for (Renderer* r : collected_) {
    r->seen_ = false;
    Transform& t = r->transform();
    const glm::mat3& matrix = t.worldMatrix();
    // Whatever the hook appends from this index on belongs to this renderer. The looks and the
    // place rewrite that range, so they must run before the next renderer draws.
    const auto first = static_cast<uint32_t>(quads_.size());
    DrawContext context(*this, matrix);
    world.RunHook(*r, [r, &context] { r->Draw(context); });
    const bool looks = r->grey || r->fill > 0 || r->maskInteraction != MaskInteraction::None ||
                       r->blend != BlendMode::Normal;
    if (looks && quads_.size() > first) world.RunHook(*r, [this, r, first] { ApplyLooks(*r, first); });
    const bool placed = r->placedAt_ == frame_;
    // Comes after the looks, so that the place's alpha and clip also reach the quads that a fill
    // adds.
    if (placed) ApplyPlace(r->place_, first);
    const auto count = static_cast<uint32_t>(quads_.size()) - first;
    // A renderer that produced no quads gets no item, and so can neither be seen by a camera nor
    // be found by a press.
    if (count == 0) continue;
    Item item;
    item.renderer = r;
    item.layer = static_cast<int>(placed ? r->place_.layer : r->sortingLayer);
    item.order = placed ? r->place_.order : r->sortingOrder;
    item.tree = placed ? r->place_.index : 0;
    item.z = t.worldZ();
    // A NaN here would break the strict ordering that std::sort needs in Cull().
    if (!std::isfinite(item.z)) item.z = 0;
    item.id = r->life()->id;
    item.firstQuad = first;
    item.quadCount = count;
    item.min = item.max = quads_[first].corners[0];
    for (uint32_t q = first; q < first + count; ++q) {
      for (const glm::vec2& p : quads_[q].corners) {
        item.min = glm::min(item.min, p);
        item.max = glm::max(item.max, p);
      }
    }
    // The mask keeps the shift within 0..31, as a larger shift is undefined. Layer 33 would share
    // the bit of layer 1.
    item.layerBit = 1u << (static_cast<unsigned>(r->object().layer()) & 31u);
    items_.push_back(item);
  }
}

// Appends one view with its batches and press targets. It reads items_ and quads_, so both
// collecting steps must have run, and it marks what it keeps as seen for UpdateVisibility().
void DrawPass::Cull(const Camera& camera, glm::ivec2 output) {
  // The view's bounds in the world (of its rotated rectangle).
  const glm::vec2 half = camera.halfExtents();
  const glm::vec2 centre(camera.transform().position());
  const float r = glm::radians(camera.transform().rotation());
  const glm::vec2 ax(std::cos(r), std::sin(r)), ay(-std::sin(r), std::cos(r));
  // Half the size of the upright box around the rotated view. A view of half size 8 by 4.5 turned
  // by 90 degrees gives 4.5 by 8.
  const glm::vec2 extent = glm::abs(ax) * half.x + glm::abs(ay) * half.y;
  const glm::vec2 viewMin = centre - extent, viewMax = centre + extent;
  const auto mask = static_cast<uint32_t>(camera.cullingMask);

  sorted_.clear();
  for (uint32_t i = 0; i < items_.size(); ++i) {
    const Item& it = items_[i];
    if (!(it.layerBit & mask)) continue;
    // Box against box, so near the corners of a rotated view an item may pass without really
    // showing. Nothing that shows is lost.
    if (it.max.x < viewMin.x || it.min.x > viewMax.x || it.max.y < viewMin.y || it.min.y > viewMax.y)
      continue;
    sorted_.push_back(i);
  }
  // Layer decides first, then order, then the place's index, then depth. The id makes the order
  // total, so equal items do not swap between frames.
  std::sort(sorted_.begin(), sorted_.end(), [this](uint32_t ia, uint32_t ib) {
    const Item& a = items_[ia];
    const Item& b = items_[ib];
    if (a.layer != b.layer) return a.layer < b.layer;
    if (a.order != b.order) return a.order < b.order;
    if (a.tree != b.tree) return a.tree < b.tree;
    if (a.z != b.z) return a.z > b.z;  // farther first
    return a.id < b.id;
  });

  View view;
  view.worldToPixels = camera.WorldToPixels(output);
  view.clearColor = camera.backgroundColor;
  view.clear = camera.clear;
  view.firstBatch = static_cast<uint32_t>(batches_.size());
  for (uint32_t i : sorted_) {
    Item& it = items_[i];
    it.renderer->seen_ = true;
    // Layers from UI upward can be pressed. Their quads are stored in this camera's pixels and in
    // drawing order, which InterfaceAt() relies on.
    if (it.layer >= static_cast<int>(SortingLayer::UI)) {
      for (uint32_t q = it.firstQuad; q < it.firstQuad + it.quadCount; ++q) {
        Target t{Ref<Renderer>(it.renderer), {}};
        for (int k = 0; k < 4; ++k)
          t.corners[k] = glm::vec2(view.worldToPixels * glm::vec3(quads_[q].corners[k], 1));
        targets_.push_back(std::move(t));
      }
    }
    for (uint32_t q = it.firstQuad; q < it.firstQuad + it.quadCount; ++q) {
      const Image* image = quads_[q].image;
      const BlendMode blend = quads_[q].blend;
      // Only neighbours in drawing order share a batch, since merging across others would change
      // what covers what: images A, A, B, A make three batches. The first test keeps a view from
      // extending the last batch of the camera before it.
      if (batches_.size() == view.firstBatch || batches_.back().image != image ||
          batches_.back().blend != blend) {
        batches_.push_back(Batch{image, blend, static_cast<uint32_t>(order_.size()), 0});
      }
      order_.push_back(q);
      ++batches_.back().count;
    }
  }
  view.batchCount = static_cast<uint32_t>(batches_.size()) - view.firstBatch;
  views_.push_back(view);
  // A renderer shown by two cameras counts twice.
  stats_.renderers += static_cast<int>(sorted_.size());
}

// Compares the renderers seen this frame with those of the last one and reports the differences.
// Being seen by one camera is enough, so this must run after Cull() has run for every camera.
void DrawPass::UpdateVisibility(World& world) {
  std::vector<Ref<Renderer>> previous;
  previous.swap(visible_);
  for (const Item& it : items_) {
    if (it.renderer->seen_) visible_.emplace_back(it.renderer);
  }
  // Decide every change first, then call: a callback may destroy or switch off any renderer.
  std::vector<std::pair<Ref<Renderer>, bool>> changes;
  for (const Ref<Renderer>& ref : previous) {
    Renderer* r = ref.get();
    if (r && r->visible_ && !r->seen_) {
      r->visible_ = false;
      changes.emplace_back(ref, false);
    }
  }
  for (const Ref<Renderer>& ref : visible_) {
    Renderer* r = ref.get();
    if (!r->visible_) {
      r->visible_ = true;
      changes.emplace_back(ref, true);
    }
  }
  for (const auto& [ref, visible] : changes) {
    // An earlier callback may have destroyed this renderer or moved it to another world, so both
    // are checked again right before the call.
    if (Renderer* r = ref.get(); r && &r->world() == &world) world.NotifyVisibility(r->object(), visible);
  }
}

namespace {
// Inside a convex quad whatever its winding (mirrored art winds the other way).
bool Inside(const glm::vec2 (&c)[4], glm::vec2 p) {
  int sign = 0;
  for (int k = 0; k < 4; ++k) {
    const glm::vec2 a = c[k], b = c[(k + 1) % 4];
    const float cross = (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
    const int s = cross > 0 ? 1 : (cross < 0 ? -1 : 0);
    // A cross product of 0 means the point is on the edge's line or the edge has no length, as in
    // a triangle's repeated corner. Skipping it lets the other edges decide.
    if (s == 0) continue;
    if (sign == 0) sign = s;
    if (s != sign) return false;
  }
  // If no edge gave a side, the quad is collapsed to a point or line and cannot be hit.
  return sign != 0;
}

bool Within(const Object& o, const Object& ancestor) {
  for (const Object* p = &o; p; p = p->parent()) {
    if (p == &ancestor) return true;
  }
  return false;
}
}  // namespace

// Walks the targets backwards, so the renderer drawn last, on top, comes first. One with several
// quads under the pixel is listed once, and those destroyed or disabled since the frame was built
// are left out.
std::vector<Renderer*> DrawPass::InterfaceAt(glm::vec2 pixel) const {
  std::vector<Renderer*> out;
  for (auto it = targets_.rbegin(); it != targets_.rend(); ++it) {
    Renderer* r = it->renderer.get();
    if (r && r->isActiveAndEnabled() && Inside(it->corners, pixel) &&
        std::find(out.begin(), out.end(), r) == out.end()) {
      out.push_back(r);
    }
  }
  return out;
}

// Joins the pixel bounds of the object's and its descendants' interface quads from the last frame
// built. When none was drawn it returns false and leaves min and max as they were.
bool DrawPass::InterfaceBounds(const Object& object, glm::vec2& min, glm::vec2& max) const {
  bool any = false;
  for (const Target& t : targets_) {
    const Renderer* r = t.renderer.get();
    if (!r || !Within(r->object(), object)) continue;
    for (const glm::vec2& c : t.corners) {
      min = any ? glm::min(min, c) : c;
      max = any ? glm::max(max, c) : c;
      any = true;
    }
  }
  return any;
}

void DrawPass::Build(World& world, glm::ivec2 output) {
  // Raised before anything else, because places, cached texts and derived images are all dated by
  // this number.
  ++frame_;
  stats_ = {};
  order_.clear();
  batches_.clear();
  views_.clear();
  targets_.clear();
  // Preparers run ahead of collecting, so that renderers they place or enlist take part in this
  // same frame.
  for (Preparer prepare : Preparers()) prepare(world, *this, output);
  CollectCameras(world, output);
  CollectRenderers(world);
  for (Camera* c : cameras_) Cull(*c, output);
  stats_.cameras = static_cast<int>(cameras_.size());
  stats_.quads = static_cast<int>(order_.size());
  stats_.drawCalls = static_cast<int>(batches_.size());
  UpdateVisibility(world);
  if (frame_ % 60 == 0) {
    texts_.Sweep(frame_);
    // Checked every 60 frames, so an unused image goes 121 to 180 frames after its last use.
    // Images of this frame's quads carry the current frame number and stay.
    std::erase_if(derived_, [this](const auto& entry) { return frame_ - entry.second.lastUsed > 120; });
  }
}

}  // namespace engine

// ---- Renderer-wide looks -------------------------------------------------------------------------------

namespace engine {

namespace {

// The weights add up to 256, so white stays 255 and the shift replaces a division; 128 rounds to
// nearest. Pure red, 255, becomes 77. Alpha is kept.
uint32_t GreyColor(uint32_t c) {
  const uint32_t r = c >> 24, g = (c >> 16) & 0xff, b = (c >> 8) & 0xff;
  const uint32_t y = (r * 77 + g * 150 + b * 29 + 128) >> 8;
  return (y << 24) | (y << 16) | (y << 8) | (c & 0xff);
}

// Unlike Inside(), this needs a fixed winding, with the interior to the left of each edge. Points
// on an edge count as inside, and an empty polygon would contain everything, so callers rule that
// out first.
bool InsideConvex(const std::vector<glm::vec2>& polygon, glm::vec2 p) {
  for (size_t i = 0, n = polygon.size(); i < n; ++i) {
    const glm::vec2 a = polygon[i], d = polygon[(i + 1) % n] - a;
    if (d.x * (p.y - a.y) - d.y * (p.x - a.x) < 0) return false;
  }
  return true;
}

}  // namespace

// The order matters: grey comes before the fill so that the fill colour keeps its hue, and the
// blend is set before the fill so that the added silhouettes can stay additive.
void DrawPass::ApplyLooks(Renderer& r, uint32_t first) {
  if (r.grey) {
    for (size_t i = first; i < quads_.size(); ++i) {
      DrawQuad& q = quads_[i];
      // Image and corner colours multiply when drawn, so both must turn grey or a tint would bring
      // colour back.
      if (q.image) q.image = Derived(q.image, Variant::Grey);
      for (uint32_t& c : q.colors) c = GreyColor(c);
    }
  }
  if (r.maskInteraction != MaskInteraction::None) {
    const bool inside = r.maskInteraction == MaskInteraction::VisibleInside;
    if (const SpriteMask* mask = r.ActiveMask()) {
      ClipToMask(*mask, inside, first);
    } else if (inside) {
      quads_.resize(first);  // inside no mask at all: nothing shows
    }
  }
  for (size_t i = first; i < quads_.size(); ++i) quads_[i].blend = r.blend;
  const float fill = std::isfinite(r.fill) ? std::clamp(r.fill, 0.0f, 1.0f) : 0.0f;
  if (fill > 0 && quads_.size() > first) {
    // Each piece, darkened by the fill, then its silhouette in the flat colour added over it: together the
    // art moves toward the colour and keeps its alpha. Piece by piece, so overlapping parts stay right.
    const Color& flat = r.fillColor;
    scratch_.clear();
    for (size_t i = first; i < quads_.size(); ++i) {
      DrawQuad base = quads_[i];
      DrawQuad added = base;
      for (int k = 0; k < 4; ++k) {
        const Color c = UnpackColor(base.colors[k]);
        // With a fill of 0.25, a red of 0.8 drops to 0.6 here, and a flat red of 1 adds 0.25 over
        // it.
        base.colors[k] = PackColor(Color(c.r * (1 - fill), c.g * (1 - fill), c.b * (1 - fill), c.a));
        added.colors[k] = PackColor(Color(flat.r * fill, flat.g * fill, flat.b * fill, c.a));
      }
      if (added.image) added.image = Derived(added.image, Variant::Silhouette);
      added.blend = BlendMode::Additive;
      // Each base is followed directly by its silhouette, so a later overlapping piece covers
      // both.
      scratch_.push_back(base);
      scratch_.push_back(added);
    }
    quads_.resize(first);
    quads_.insert(quads_.end(), scratch_.begin(), scratch_.end());
  }
}

// Keeps the part of the quads from first on that lies inside the mask's convex polygon, or outside
// it. Results gather in scratch_ and replace the range at the end, so quads_ stays unchanged while
// it is being read.
void DrawPass::ClipToMask(const SpriteMask& mask, bool inside, uint32_t first) {
  const std::vector<glm::vec2> polygon = mask.WorldPolygon();
  // A mask without area shows nothing inside it and hides nothing outside it.
  if (polygon.empty()) {
    if (inside) quads_.resize(first);
    return;
  }
  glm::vec2 lo = polygon[0], hi = lo;
  for (glm::vec2 p : polygon) {
    lo = glm::min(lo, p);
    hi = glm::max(hi, p);
  }
  scratch_.clear();
  std::vector<ShapeVertex> piece, next;
  // Emits a clipped convex piece as a fan of quads, with a triangle for an odd corner left over.
  // Colours are set per corner, so gradients survive the cut.
  auto emit = [&](const DrawQuad& from, const std::vector<ShapeVertex>& corners) {
    DrawQuad q = from;
    auto set = [&q](int k, const ShapeVertex& v) {
      q.corners[k] = v.position;
      q.uv[k] = v.uv;
      q.colors[k] = PackColor(Color(v.color));
    };
    size_t i = 1;
    for (; i + 2 < corners.size(); i += 2) {
      q.triangle = false;
      set(0, corners[0]);
      set(1, corners[i]);
      set(2, corners[i + 1]);
      set(3, corners[i + 2]);
      scratch_.push_back(q);
    }
    if (i + 1 < corners.size()) {
      q.triangle = true;
      set(0, corners[0]);
      set(1, corners[i]);
      set(2, corners[i + 1]);
      set(3, corners[i + 1]);
      scratch_.push_back(q);
    }
  };
  const size_t n = polygon.size();
  for (size_t i = first; i < quads_.size(); ++i) {
    const DrawQuad& q = quads_[i];
    const int corners = q.triangle ? 3 : 4;
    glm::vec2 qlo = q.corners[0], qhi = qlo;
    bool allInside = true;
    for (int k = 0; k < corners; ++k) {
      qlo = glm::min(qlo, q.corners[k]);
      qhi = glm::max(qhi, q.corners[k]);
      allInside = allInside && InsideConvex(polygon, q.corners[k]);
    }
    const bool apart = qhi.x < lo.x || qlo.x > hi.x || qhi.y < lo.y || qlo.y > hi.y;
    if (apart || allInside) {
      // Apart from the mask is kept when drawing outside, and within it is kept when drawing
      // inside; the other two cases are dropped.
      if (apart != inside) scratch_.push_back(q);  // wholly kept; otherwise wholly dropped
      continue;
    }
    // The quad draws as the triangles 0-1-2 and 0-2-3, each with its own linear interpolation: clip them
    // apart so that texture and colour stay exactly where they were.
    const int triangles[2][3] = {{0, 1, 2}, {0, 2, 3}};
    for (int t = 0; t < (q.triangle ? 1 : 2); ++t) {
      std::vector<ShapeVertex> tri;
      for (int k : triangles[t]) tri.push_back(ShapeVertex{q.corners[k], q.uv[k], UnpackColor(q.colors[k])});
      if (inside) {
        piece = tri;
        // Cutting by the inner side of every edge in turn leaves the overlap of triangle and
        // polygon, and stops early once nothing is left.
        for (size_t e = 0; e < n && !piece.empty(); ++e) {
          ClipHalfPlane(piece, polygon[e], polygon[(e + 1) % n], true, next);
          piece.swap(next);
        }
        if (!piece.empty()) emit(q, piece);
      } else {
        // Outside a convex area: the part beyond edge e that is within every edge before it.
        for (size_t e = 0; e < n; ++e) {
          // Cutting again by the earlier edges keeps the pieces from overlapping. Otherwise an
          // area beyond two edges would be drawn twice and show through translucent art.
          ClipHalfPlane(tri, polygon[e], polygon[(e + 1) % n], false, piece);
          for (size_t f = 0; f < e && !piece.empty(); ++f) {
            ClipHalfPlane(piece, polygon[f], polygon[(f + 1) % n], true, next);
            piece.swap(next);
          }
          if (!piece.empty()) emit(q, piece);
        }
      }
    }
  }
  quads_.resize(first);
  quads_.insert(quads_.end(), scratch_.begin(), scratch_.end());
}

// ---- Derived and built-in images -----------------------------------------------------------------------

const Image* DrawPass::Derived(const Image* source, Variant variant) {
  if (!source) return nullptr;
  // Two keys are set aside for each image id, so variants must stay below 2 or they would run into
  // the next image's keys.
  DerivedImage& entry = derived_[source->id() * 2 + static_cast<uint64_t>(variant)];
  entry.lastUsed = frame_;
  // The copy is reused until the source's version moves on. Then its pixels are rewritten, in the
  // same Image if the size still fits, so pointers to it remain valid.
  if (entry.image && entry.sourceVersion == source->version()) return entry.image.get();
  const glm::ivec2 size = source->size();
  if (!entry.image || entry.image->size() != size) entry.image = std::make_unique<Image>(size.x, size.y);
  entry.image->keep = source->keep;
  SDL_Surface* from = source->surface();
  SDL_Surface* to = entry.image->surface();
  for (int y = 0; y < size.y; ++y) {
    const auto* in =
        reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(from->pixels) + y * from->pitch);
    auto* out = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(to->pixels) + y * to->pitch);
    for (int x = 0; x < size.x; ++x) {
      const uint32_t p = in[x];  // ARGB
      if (variant == Variant::Silhouette) {
        // White pixels with the source's alpha leave the colour entirely to the quad's corners.
        out[x] = (p & 0xff000000u) | 0xffffffu;
      } else {
        const uint32_t r = (p >> 16) & 0xff, g = (p >> 8) & 0xff, b = p & 0xff;
        const uint32_t l = (r * 77 + g * 150 + b * 29 + 128) >> 8;
        out[x] = (p & 0xff000000u) | (l << 16) | (l << 8) | l;
      }
    }
  }
  entry.image->Touch();
  entry.sourceVersion = source->version();
  return entry.image.get();
}

// Draws the glow strip on the first call and returns the same art afterwards: kGlows square tiles
// side by side, with a larger solid core from one to the next.
const BuiltinArt& DrawPass::builtins() {
  if (!glows_) {
    constexpr int kSide = 128;
    glows_ = std::make_unique<Image>(kSide * BuiltinArt::kGlows, kSide);
    glows_->keep = true;
    SDL_Surface* s = glows_->surface();
    for (int k = 0; k < BuiltinArt::kGlows; ++k) {
      const float bright = static_cast<float>(k) / (BuiltinArt::kGlows - 1);
      for (int y = 0; y < kSide; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < kSide; ++x) {
          // Pixel centres are mapped to -1..1 across the tile, so column 0 lands at -0.992 and
          // column 127 at 0.992, keeping the glow symmetric.
          const glm::vec2 d((static_cast<float>(x) + 0.5f) / kSide * 2 - 1,
                            (static_cast<float>(y) + 0.5f) / kSide * 2 - 1);
          const float r = glm::length(d);
          float a = 0;
          // Handled apart because the falloff below divides by 1 - bright. The rim fades over 1/64
          // of the radius, which is one pixel.
          if (bright >= 1) {
            a = std::clamp((1 - r) * kSide / 2, 0.0f, 1.0f);  // a disc with a smooth rim
          } else if (r <= bright) {
            a = 1;
          } else if (r < 1) {
            // t runs from 1 at the core's edge to 0 at the rim. Halfway, at 0.5, the curve gives
            // 0.25, an alpha of 64.
            const float t = 1 - (r - bright) / (1 - bright);
            a = t * t * (3 - 2 * t) * t;  // soft at the rim, without a ring where the core ends
          }
          const auto alpha = static_cast<uint32_t>(std::lround(a * 255));
          row[k * kSide + x] = (alpha << 24) | 0xffffffu;
        }
      }
    }
    // A plain pointer to the image that glows_ owns, so it is valid as long as the pass lives.
    builtins_.glows = glows_.get();
  }
  return builtins_;
}

}  // namespace engine

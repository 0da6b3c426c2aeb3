#include "engine/render/draw_pass.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/world.h"

namespace engine {

namespace {

uint32_t PackColor(const Color& c) {
  auto byte = [](float x) {
    return static_cast<uint32_t>(std::lround(std::clamp(std::isfinite(x) ? x : 0.0f, 0.0f, 1.0f) * 255));
  };
  return (byte(c.r) << 24) | (byte(c.g) << 16) | (byte(c.b) << 8) | byte(c.a);
}

bool Finite(glm::vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

// A convex polygon in world space as quads: a fan from its first corner, two triangles a quad, the last
// triangle of an odd count as a quad whose last two corners coincide.
void PushFan(std::vector<DrawQuad>& out, const Image* image, const glm::vec2* positions, const glm::vec2* uvs,
             size_t count, uint32_t color) {
  for (size_t i = 1; i + 1 < count; i += 2) {
    DrawQuad q;
    q.image = image;
    q.color = color;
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

// ---- Lists of what may draw ----------------------------------------------------------------------------

std::vector<Ref<Renderer>>& DrawPass::ListedRenderers() {
  static std::vector<Ref<Renderer>> list;
  return list;
}

std::vector<Ref<Camera>>& DrawPass::ListedCameras() {
  static std::vector<Ref<Camera>> list;
  return list;
}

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

void DrawContext::AddQuad(const Image* image, glm::vec2 localMin, glm::vec2 localMax, glm::vec2 uvMin,
                          glm::vec2 uvMax, const Color& color, bool flipX, bool flipY) {
  const glm::mat3& m = matrix_;
  // A collapsed matrix (a scale of 0) draws nothing; a NaN fails the test too.
  const float det = m[0][0] * m[1][1] - m[1][0] * m[0][1];
  if (!(std::abs(det) > 1e-12f)) return;
  const glm::vec2 local[4] = {
      {localMin.x, localMin.y}, {localMax.x, localMin.y}, {localMax.x, localMax.y}, {localMin.x, localMax.y}};
  DrawQuad q;
  q.image = image;
  q.color = PackColor(color);
  q.uv[0] = {uvMin.x, uvMax.y};
  q.uv[1] = {uvMax.x, uvMax.y};
  q.uv[2] = {uvMax.x, uvMin.y};
  q.uv[3] = {uvMin.x, uvMin.y};
  for (int i = 0; i < 4; ++i) {
    const glm::vec2 p(flipX ? -local[i].x : local[i].x, flipY ? -local[i].y : local[i].y);
    q.corners[i] = glm::vec2(m * glm::vec3(p, 1));
    if (!Finite(q.corners[i])) return;
  }
  pass_.quads_.push_back(q);
}

void DrawContext::AddConvex(const Image* image, const DrawVertex* corners, size_t count) {
  const glm::mat3& m = matrix_;
  const float det = m[0][0] * m[1][1] - m[1][0] * m[0][1];
  if (count < 3 || !(std::abs(det) > 1e-12f)) return;
  glm::vec2 positions[16], uvs[16];
  count = std::min<size_t>(count, 16);
  for (size_t i = 0; i < count; ++i) {
    positions[i] = glm::vec2(m * glm::vec3(corners[i].position, 1));
    uvs[i] = corners[i].uv;
    if (!Finite(positions[i])) return;
  }
  PushFan(pass_.quads_, image, positions, uvs, count, PackColor(corners[0].color));
}

// ---- The pass ------------------------------------------------------------------------------------------

DrawPass::DrawPass(std::filesystem::path fontFolder) : texts_(std::move(fontFolder)) {}

DrawPass::~DrawPass() = default;

std::vector<DrawPass::Preparer>& DrawPass::Preparers() {
  static std::vector<Preparer> list;
  return list;
}

void DrawPass::AddPreparer(Preparer preparer) {
  if (std::find(Preparers().begin(), Preparers().end(), preparer) == Preparers().end())
    Preparers().push_back(preparer);
}

void DrawPass::Place(Renderer& renderer, const InterfacePlace& place) {
  renderer.place_ = place;
  renderer.placedAt_ = frame_;
}

void DrawPass::ApplyPlace(const InterfacePlace& place, uint32_t first) {
  const auto end = static_cast<uint32_t>(quads_.size());
  if (place.alpha < 1) {
    const float alpha = std::clamp(std::isfinite(place.alpha) ? place.alpha : 0.0f, 0.0f, 1.0f);
    for (uint32_t i = first; i < end; ++i) {
      const auto a = static_cast<uint32_t>(std::lround(static_cast<float>(quads_[i].color & 0xffu) * alpha));
      quads_[i].color = (quads_[i].color & ~0xffu) | a;
    }
  }
  if (!place.clip) return;
  // Each quad is cut to the rectangle in the clip's space: the corners and texture coordinates of the cut
  // lie on the quad's edges, so interpolating along them is exact.
  clipped_.clear();
  const glm::mat3 clipToWorld = glm::inverse(place.worldToClip);
  for (uint32_t i = first; i < end; ++i) {
    const DrawQuad& q = quads_[i];
    glm::vec2 p[12], uv[12], np[12], nuv[12];
    size_t n = 4;
    glm::vec2 lo(INFINITY), hi(-INFINITY);
    for (int k = 0; k < 4; ++k) {
      p[k] = glm::vec2(place.worldToClip * glm::vec3(q.corners[k], 1));
      uv[k] = q.uv[k];
      lo = glm::min(lo, p[k]);
      hi = glm::max(hi, p[k]);
    }
    if (hi.x <= place.clipMin.x || lo.x >= place.clipMax.x || hi.y <= place.clipMin.y ||
        lo.y >= place.clipMax.y)
      continue;
    if (lo.x >= place.clipMin.x && hi.x <= place.clipMax.x && lo.y >= place.clipMin.y &&
        hi.y <= place.clipMax.y) {
      clipped_.push_back(q);
      continue;
    }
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
    PushFan(clipped_, q.image, p, uv, n, q.color);
  }
  quads_.resize(first);
  quads_.insert(quads_.end(), clipped_.begin(), clipped_.end());
}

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
      c->listed_ = false;
      return true;
    }
    cameras_.push_back(c);
    return false;
  });
  const float aspect = output.y > 0 ? static_cast<float>(output.x) / static_cast<float>(output.y) : 1.0f;
  for (Camera* c : cameras_) c->aspect_ = aspect;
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
    const auto first = static_cast<uint32_t>(quads_.size());
    DrawContext context(*this, matrix);
    world.RunHook(*r, [r, &context] { r->Draw(context); });
    const bool placed = r->placedAt_ == frame_;
    if (placed) ApplyPlace(r->place_, first);
    const auto count = static_cast<uint32_t>(quads_.size()) - first;
    if (count == 0) continue;
    Item item;
    item.renderer = r;
    item.layer = static_cast<int>(placed ? r->place_.layer : r->sortingLayer);
    item.order = placed ? r->place_.order : r->sortingOrder;
    item.tree = placed ? r->place_.index : 0;
    item.z = t.worldZ();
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
    item.layerBit = 1u << (static_cast<unsigned>(r->object().layer()) & 31u);
    items_.push_back(item);
  }
}

void DrawPass::Cull(const Camera& camera, glm::ivec2 output) {
  // The view's bounds in the world (of its rotated rectangle).
  const glm::vec2 half = camera.halfExtents();
  const glm::vec2 centre(camera.transform().position());
  const float r = glm::radians(camera.transform().rotation());
  const glm::vec2 ax(std::cos(r), std::sin(r)), ay(-std::sin(r), std::cos(r));
  const glm::vec2 extent = glm::abs(ax) * half.x + glm::abs(ay) * half.y;
  const glm::vec2 viewMin = centre - extent, viewMax = centre + extent;
  const auto mask = static_cast<uint32_t>(camera.cullingMask);

  sorted_.clear();
  for (uint32_t i = 0; i < items_.size(); ++i) {
    const Item& it = items_[i];
    if (!(it.layerBit & mask)) continue;
    if (it.max.x < viewMin.x || it.min.x > viewMax.x || it.max.y < viewMin.y || it.min.y > viewMax.y)
      continue;
    sorted_.push_back(i);
  }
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
      if (batches_.size() == view.firstBatch || batches_.back().image != image) {
        batches_.push_back(Batch{image, static_cast<uint32_t>(order_.size()), 0});
      }
      order_.push_back(q);
      ++batches_.back().count;
    }
  }
  view.batchCount = static_cast<uint32_t>(batches_.size()) - view.firstBatch;
  views_.push_back(view);
  stats_.renderers += static_cast<int>(sorted_.size());
}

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
    if (s == 0) continue;
    if (sign == 0) sign = s;
    if (s != sign) return false;
  }
  return sign != 0;
}

bool Within(const Object& o, const Object& ancestor) {
  for (const Object* p = &o; p; p = p->parent()) {
    if (p == &ancestor) return true;
  }
  return false;
}
}  // namespace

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
  ++frame_;
  stats_ = {};
  order_.clear();
  batches_.clear();
  views_.clear();
  targets_.clear();
  for (Preparer prepare : Preparers()) prepare(world, *this, output);
  CollectCameras(world, output);
  CollectRenderers(world);
  for (Camera* c : cameras_) Cull(*c, output);
  stats_.cameras = static_cast<int>(cameras_.size());
  stats_.quads = static_cast<int>(order_.size());
  stats_.drawCalls = static_cast<int>(batches_.size());
  UpdateVisibility(world);
  if (frame_ % 60 == 0) texts_.Sweep(frame_);
}

}  // namespace engine

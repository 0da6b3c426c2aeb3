/*
 * Turns lines and trails into quads and convex caps for the draw context. Each renderer's Draw
 * builds a list of strip points, working out width, colour and texture u from the length along a
 * line or from the age of a trail's points, and hands it to AddStrip. That drops coinciding
 * points, gives each remaining one a mitred side offset and joins neighbours with quads. A trail
 * collects and expires its points in OnLateUpdate, newest first, and Draw only reads them, adding
 * the object's present position as the head.
 */
#include "engine/render/lines.h"

#include <cmath>
#include <numbers>

#include "engine/render/draw_pass.h"
#include "engine/scene/time.h"

namespace engine {

namespace {

// A quarter turn counter-clockwise: (1, 0) gives (0, 1), so the left of a line running right is
// up.
glm::vec2 Left(glm::vec2 d) { return {-d.y, d.x}; }

bool Finite(glm::vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

/// Where the strip's sides pass a point: the offset from the line to its left side.
glm::vec2 SideOffset(glm::vec2 before, glm::vec2 after, bool hasBefore, bool hasAfter, float halfWidth) {
  if (!hasBefore) return Left(after) * halfWidth;
  if (!hasAfter) return Left(before) * halfWidth;
  // The sum of two unit directions points along their bisector; its length nears zero as the line
  // doubles back.
  const glm::vec2 sum = before + after;
  const float length = glm::length(sum);
  if (length < 1e-4f) return Left(before) * halfWidth;  // turning straight back: no sensible mitre
  const glm::vec2 normal = Left(sum / length);
  // A mitre keeps the sides parallel to both segments; at sharp turns it is cut at twice the width.
  const float cosine = glm::dot(normal, Left(after));
  // The cosine is that of half the turn: a right angle gives about 0.71 and an offset of 1.41 half
  // widths. Past a turn of 120 degrees it falls below 0.5 and the offset stays at 2 half widths.
  return normal * (halfWidth / std::max(cosine, 0.5f));
}

}  // namespace

void AddStrip(DrawContext& context, std::vector<StripPoint> points, bool closed, bool roundCaps,
              const Sprite* sprite, bool tile, float left) {
  // Points on top of each other give no direction.
  std::vector<StripPoint> p;
  for (const StripPoint& s : points) {
    // One value that is not finite drops the whole strip, before anything has reached the context.
    if (!Finite(s.position) || !std::isfinite(s.width) || !std::isfinite(s.u)) return;
    if (!p.empty() && glm::length(s.position - p.back().position) < 1e-5f) {
      p.back().u = s.u;  // the later u keeps the texture's progress
      continue;
    }
    p.push_back(s);
  }
  const size_t n = p.size();
  if (n < 2) return;
  // A closed strip holds its first point twice, so a triangle has n = 4. With fewer points there
  // is no area to go round and the strip is drawn open.
  closed = closed && n > 3;
  std::vector<glm::vec2> offsets(n);
  for (size_t i = 0; i < n; ++i) {
    // At i = 0 the subtraction wraps round; that index is never read, since hasBefore is false or
    // the closed case replaces it.
    size_t before = i - 1, after = i + 1;
    bool hasBefore = i > 0, hasAfter = i + 1 < n;
    if (closed && (i == 0 || i == n - 1)) {  // the first and last points are one: join round the loop
      // For A B C A, n is 4 and the neighbours of A are index 2 (C) and index 1 (B). Both copies
      // of A get the same mitre direction, so the ends meet.
      before = n - 2;
      after = 1;
      hasBefore = hasAfter = true;
    }
    const glm::vec2 dBefore = hasBefore ? glm::normalize(p[i].position - p[before].position) : glm::vec2(0);
    const glm::vec2 dAfter = hasAfter ? glm::normalize(p[after].position - p[i].position) : glm::vec2(0);
    offsets[i] = SideOffset(dBefore, dAfter, hasBefore, hasAfter, std::max(p[i].width, 0.0f) / 2);
  }
  const Image* image = sprite ? sprite->image : nullptr;
  const glm::vec2 uvMin = sprite ? sprite->uvMin : glm::vec2(0),
                  uvMax = sprite ? sprite->uvMax : glm::vec2(0);
  // Half a texel as a fraction of the sprite's width, about 0.0078 for 64 pixels: filtering at the
  // ends of a repeat then stays within the sprite.
  const float inset = sprite && tile ? 0.5f / std::max(1.0f, static_cast<float>(sprite->pixelSize.x)) : 0.0f;
  // Texture u of a position along the strip: repeats of [inset, 1 - inset] when tiled, 0 to 1 when stretched.
  auto texU = [&](float u, bool endOfRepeat) {
    float f = u;
    if (tile) {
      f = u - std::floor(u);
      // A whole u both ends one repeat and starts the next: u = 3 gives 0 as a start but must give
      // 1 as an end, or the piece would run its texture backwards.
      if (endOfRepeat && f == 0 && u > 0) f = 1;
      f = inset + f * (1 - 2 * inset);
    }
    return uvMin.x + (uvMax.x - uvMin.x) * std::clamp(f, 0.0f, 1.0f);
  };
  // Offsets are half widths, so the two scales add up to 2: a left of 0.25 gives 0.5 on the left
  // and 1.5 on the right, and the total width stays the same.
  const float leftScale = 2 * std::clamp(left, 0.0f, 1.0f), rightScale = 2 - leftScale;
  auto emit = [&](const StripPoint& a, glm::vec2 offA, const StripPoint& b, glm::vec2 offB, float ua,
                  float ub) {
    DrawVertex v[4];
    v[0] = {a.position - offA * rightScale, {ua, uvMax.y}, a.color};
    v[1] = {b.position - offB * rightScale, {ub, uvMax.y}, b.color};
    v[2] = {b.position + offB * leftScale, {ub, uvMin.y}, b.color};
    v[3] = {a.position + offA * leftScale, {ua, uvMin.y}, a.color};
    context.AddQuad(image, v);
  };
  for (size_t i = 0; i + 1 < n; ++i) {
    const StripPoint &a = p[i], &b = p[i + 1];
    // Drawn in one piece when nothing repeats, when u does not grow (the division by b.u - a.u
    // needs it to) or when more than 4096 repeats would have to be cut.
    if (!tile || !sprite || !(b.u > a.u) || b.u - a.u > 4096) {
      emit(a, offsets[i], b, offsets[i + 1], texU(a.u, false), texU(b.u, true));
      continue;
    }
    // Cut where one repeat of the sprite ends and the next begins.
    float from = a.u;
    // For u from 0.5 to 2.25 the pieces are 0.5 to 1, 1 to 2 and 2 to 2.25; the first covers f
    // from 0 to about 0.29 of the segment.
    while (from < b.u) {
      const float to = std::min(std::floor(from) + 1, b.u);
      const float f0 = (from - a.u) / (b.u - a.u), f1 = (to - a.u) / (b.u - a.u);
      auto at = [&](float f) {
        // Width and u can stay 0: emit reads only position and colour, and the width is already in
        // the offsets.
        return StripPoint{glm::mix(a.position, b.position, f), 0,
                          Color(glm::mix(glm::vec4(a.color), glm::vec4(b.color), f)), 0};
      };
      emit(at(f0), glm::mix(offsets[i], offsets[i + 1], f0), at(f1), glm::mix(offsets[i], offsets[i + 1], f1),
           texU(from, false), texU(to, true));
      from = to;
    }
  }
  if (roundCaps && !closed) {
    constexpr int kSteps = 8;
    const float vMid = (uvMin.y + uvMax.y) / 2, vHalf = (uvMax.y - uvMin.y) / 2;
    for (bool start : {true, false}) {
      const StripPoint& end = start ? p.front() : p.back();
      const glm::vec2 side = start ? offsets.front() : offsets.back();
      // At an open end the offset is square to the segment and half the width long, which makes it
      // the cap's radius; an end narrowed to nothing gets no cap.
      const float radius = glm::length(side);
      if (!(radius > 0)) continue;
      // Half a disc beyond the end, from one side round to the other.
      const glm::vec2 outward =
          glm::normalize(start ? p[0].position - p[1].position : p[n - 1].position - p[n - 2].position);
      const glm::vec2 left =
          Left(-outward) * radius;  // the strip's left side at this end, seen going outward
      // The whole cap shares one u, so it carries on the sprite's column at that end.
      const float u = texU(end.u, !start);
      DrawVertex fan[kSteps + 1];
      for (int k = 0; k <= kSteps; ++k) {
        const float a = std::numbers::pi_v<float> * static_cast<float>(k) / kSteps;
        const glm::vec2 offset = left * std::cos(a) + outward * radius * std::sin(a);
        // This is 1 on the strip's left side, 0 at the tip and -1 on its right at both ends, so
        // the cap's v matches the quad it touches.
        const float across = glm::dot(offset, glm::normalize(side)) / radius;
        fan[k] = {end.position + offset, {u, vMid - across * vHalf}, end.color};
      }
      context.AddConvex(image, fan, kSteps + 1);
    }
  }
}

// ---- Lines ---------------------------------------------------------------------------------------------

void LineRenderer::SetPosition(int index, glm::vec2 position) {
  // An index outside the list is ignored; SetPositionCount is what makes room.
  if (index >= 0 && index < positionCount()) positions[static_cast<size_t>(index)] = position;
}

glm::vec2 LineRenderer::GetPosition(int index) const {
  return index >= 0 && index < positionCount() ? positions[static_cast<size_t>(index)] : glm::vec2(0);
}

void LineRenderer::Draw(DrawContext& context) {
  if (positions.size() < 2) return;
  context.SetWorldSpace(useWorldSpace);
  float total = 0;
  // The extra entry holds a loop's full length: for a triangle with sides 3, 4 and 5 the entries
  // are 0, 3, 7 and 12. An open line never reads it.
  std::vector<float> along(positions.size() + 1, 0);
  for (size_t i = 1; i < positions.size(); ++i)
    along[i] = total += glm::length(positions[i] - positions[i - 1]);
  if (loop) along[positions.size()] = total += glm::length(positions.front() - positions.back());
  const float unit = sprite && textureMode == LineTextureMode::Tile ? sprite->size.x : 0;
  std::vector<StripPoint> strip;
  const size_t count = positions.size() + (loop ? 1 : 0);
  for (size_t i = 0; i < count; ++i) {
    const float t = total > 0 ? along[i] / total : 0;
    // With a sprite 0.5 units wide, a point 2 units along has u = 4. A unit of 0 means stretched,
    // and u is then the fraction t.
    const float u = unit > 0 ? along[i] / unit : t;
    strip.push_back(
        {positions[i % positions.size()], startWidth + (endWidth - startWidth) * t, gradient.Evaluate(t), u});
  }
  AddStrip(context, std::move(strip), loop, roundCaps, sprite.get(), unit > 0);
}

bool LineRenderer::Bounds(glm::vec2& min, glm::vec2& max) const {
  if (positions.size() < 2) return false;
  glm::vec2 lo = positions[0], hi = lo;
  for (glm::vec2 p : positions) {
    lo = glm::min(lo, p);
    hi = glm::max(hi, p);
  }
  // A mitred corner reaches up to half the width over 0.5, one full width, so padding by half
  // would cut sharp corners off.
  const float pad = std::max(std::abs(startWidth), std::abs(endWidth));
  lo -= pad;
  hi += pad;
  if (useWorldSpace) {
    min = lo;
    max = hi;
    return Finite(min) && Finite(max);
  }
  // The padding is added in the object's space, so its scale applies to the width as well.
  return WorldBoxOf(lo, hi, min, max);
}

// ---- Trails --------------------------------------------------------------------------------------------

void TrailRenderer::OnEnable() {
  points_.clear();
  Renderer::OnEnable();
}

void TrailRenderer::OnLateUpdate() {
  const float now = Time::time();
  const glm::vec2 here = transform().position();
  // The floor of 1e-4 keeps an object at rest from leaving a point every frame when
  // minVertexDistance is 0.
  if (emitting && Finite(here) &&
      (points_.empty() ||
       glm::length(here - points_.front().position) >= std::max(minVertexDistance, 1e-4f))) {
    points_.push_front({here, now});
  }
  // Keep one point past the end of life: the tail is cut between it and the next.
  while (points_.size() > 1 && now - points_[points_.size() - 2].born >= time) points_.pop_back();
  // The loop above stops at one point, so the last is dropped here once its time is up.
  if (points_.size() == 1 && now - points_.back().born >= time) points_.clear();
}

void TrailRenderer::Draw(DrawContext& context) {
  // Also keeps age / time below from dividing by zero.
  if (!(time > 0)) return;
  context.SetWorldSpace(true);
  const float now = Time::time();
  std::vector<std::pair<glm::vec2, float>> path;  // position and age
  if (emitting) path.push_back({glm::vec2(transform().position()), 0.0f});
  for (const Point& p : points_) path.push_back({p.position, now - p.born});
  std::vector<StripPoint> strip;
  const float unit = sprite ? sprite->size.x : 0;
  float along = 0;
  for (size_t i = 0; i < path.size(); ++i) {
    glm::vec2 position = path[i].first;
    float age = path[i].second;
    if (age >= time) {
      // Even the newest point is too old, which can happen once emitting is off, and there is no
      // earlier one to cut against.
      if (i == 0) break;
      // The tail ends where a point's age reaches the trail's time, between this point and the previous one.
      const float before = path[i - 1].second;
      // With time 0.5 and ages 0.4 and 0.6, f is 0.5 and the tail ends midway.
      const float f = age > before ? (time - before) / (age - before) : 0;
      position = glm::mix(path[i - 1].first, position, f);
      age = time;
    }
    if (!strip.empty()) along += glm::length(position - strip.back().position);
    // Width and colour follow age, so the trail fades even while the object rests; a repeated
    // sprite goes by distance from the head instead.
    const float t = age / time;
    strip.push_back({position, startWidth + (endWidth - startWidth) * t, gradient.Evaluate(t),
                     unit > 0 ? along / unit : t});
    if (age >= time) break;
  }
  AddStrip(context, std::move(strip), false, roundCaps, sprite.get(), unit > 0);
}

bool TrailRenderer::Bounds(glm::vec2& min, glm::vec2& max) const {
  // Starting at the object covers the head that Draw adds and gives a box even with no points
  // left.
  glm::vec2 lo = transform().position(), hi = lo;
  for (const Point& p : points_) {
    lo = glm::min(lo, p.position);
    hi = glm::max(hi, p.position);
  }
  const float pad = std::max(std::abs(startWidth), std::abs(endWidth));
  min = lo - pad;
  max = hi + pad;
  return Finite(min) && Finite(max);
}

}  // namespace engine

// Casts, overlaps and the settings of the physics, over the running world's simulation.

#include <algorithm>
#include <array>

#include <box2d/b2_distance.h>

#include "engine/base/static_state.h"
#include "engine/physics/detail/physics_world.h"
#include "engine/scene/world.h"

namespace engine {

namespace {

// Longest cast that Box2D's tree is asked for: "unlimited" casts stop here.
constexpr float kMaxCastDistance = 1e5f;

b2Vec2 ToB2(glm::vec2 v) { return {v.x, v.y}; }
glm::vec2 ToGlm(b2Vec2 v) { return {v.x, v.y}; }

// Row a holds one bit for each layer b, set when the two collide. The table is static, so every
// world shares it, while gravity and the query flags live on each PhysicsWorld.
struct LayerMatrix {
  static std::array<uint32_t, 32>& Rows() {
    static std::array<uint32_t, 32> rows = [] {
      std::array<uint32_t, 32> r;
      r.fill(~0u);
      return r;
    }();
    return rows;
  }
  // Goes up with each change to the rows, so a reader can compare numbers instead of 32 rows to
  // learn that a cached answer is stale. Code that writes to Rows() has to raise it too.
  static uint32_t& Version() {
    static uint32_t version = 1;
    return version;
  }
  static void Reset() {
    Rows().fill(~0u);
    ++Version();
  }
};
STATIC_STATE(LayerMatrix);

// Broad phase collector: Box2D reports fixtures whose tree boxes meet the query box, so what lands
// here still needs an exact test. Call Sort() before reading found.
class Candidates : public b2QueryCallback {
 public:
  std::vector<ColliderRecord*> found;  // once for each fixture until sorted
  bool ReportFixture(b2Fixture* f) override {
    // A fixture with no record in its user data is passed over. Returning true below keeps the
    // query going; false would end it at the first fixture.
    if (auto* r = reinterpret_cast<ColliderRecord*>(f->GetUserData().pointer)) found.push_back(r);
    return true;
  }
  // Each collider once, in the order they were switched on, never in address order.
  void Sort() {
    std::sort(found.begin(), found.end(),
              [](const ColliderRecord* a, const ColliderRecord* b) { return a->id < b->id; });
    // std::unique drops only neighbours, so it relies on the sort by id having put the repeats of
    // one record side by side.
    found.erase(std::unique(found.begin(), found.end()), found.end());
  }
};

struct Found {
  ColliderRecord* record;
  RaycastHit hit;
};

// Keeps one hit for each collider, the nearest over all its fixtures. Fractions 0.6, 0.4, 0.5 for
// one record leave 0.4; on a tie the hit noted first stays.
void Note(std::vector<Found>& found, ColliderRecord* record, const RaycastHit& hit) {
  for (Found& f : found) {
    if (f.record == record) {
      if (hit.fraction < f.hit.fraction) f.hit = hit;
      return;
    }
  }
  found.push_back({record, hit});
}

// Nearest first, with the id settling equal fractions so that results don't depend on the order
// Box2D's tree reports in. firstOnly can cut the list only after the sort, because the first hit
// found need not be the nearest.
std::vector<RaycastHit> Sorted(std::vector<Found>& found, bool firstOnly) {
  std::sort(found.begin(), found.end(), [](const Found& a, const Found& b) {
    return a.hit.fraction != b.hit.fraction ? a.hit.fraction < b.hit.fraction : a.record->id < b.record->id;
  });
  std::vector<RaycastHit> out;
  for (const Found& f : found) {
    out.push_back(f.hit);
    if (firstOnly) break;
  }
  return out;
}

// Entry point for the queries below: it syncs the running world's simulation before handing it
// out, so that a query doesn't run ahead of pending changes. The plain settings skip this step.
PhysicsWorld& Current() {
  PhysicsWorld& pw = PhysicsWorld::Of(World::Current());
  pw.Sync();
  return pw;
}

PhysicsWorld::Keep MaskKeep(const PhysicsWorld& pw, LayerMask mask) {
  // The flag is copied into the filter, so a later change to queriesHitTriggers doesn't affect a
  // filter already made.
  const bool triggers = pw.queriesHitTriggers;
  return [mask, triggers](const ColliderRecord& r) {
    return mask.Contains(r.layer) && (triggers || !r.isTrigger);
  };
}

// Here the filter's own useTriggers decides about triggers and the world's queriesHitTriggers
// isn't consulted. The filter is captured by value, so the result doesn't depend on the caller's
// object staying alive.
PhysicsWorld::Keep FilterKeep(const ContactFilter& filter) {
  return [filter](const ColliderRecord& r) { return filter.KeepsCollider(*r.collider); };
}

b2PolygonShape BoxShape(glm::vec2 size) {
  b2PolygonShape box;
  // Takes sizes of either sign and keeps each half extent at least b2_linearSlop, so a flat box
  // still has area: size (-4, 0) gives half extents (2, b2_linearSlop).
  const glm::vec2 half = glm::max(glm::abs(size) * 0.5f, glm::vec2(b2_linearSlop));
  box.SetAsBox(half.x, half.y);
  // Box2D gives polygons a small skin radius, which its distance tests add to the shape. Zero
  // makes the box end at its edges.
  box.m_radius = 0;
  return box;
}

// The circle's own centre stays at the local origin, so the transform passed with the query places
// it. A zero radius becomes b2_linearSlop.
b2CircleShape CircleShape(float radius) {
  b2CircleShape circle;
  circle.m_radius = std::max(std::abs(radius), b2_linearSlop);
  return circle;
}

Ref<Collider> First(const std::vector<Ref<Collider>>& list) {
  return list.empty() ? Ref<Collider>() : list[0];
}

}  // namespace

namespace physics_detail {
bool LayersCollide(int a, int b) {
  // Layers outside 0..31 have no bit and count as colliding; the test also keeps the array index
  // and the shift in range.
  if (a < 0 || a >= 32 || b < 0 || b >= 32) return true;
  // The shift binds tighter than &, so this reads bit b of row a. With bit 5 of row 3 cleared,
  // LayersCollide(3, 5) is false.
  return (LayerMatrix::Rows()[a] >> b & 1u) != 0;
}
uint32_t LayerMatrixVersion() { return LayerMatrix::Version(); }
}  // namespace physics_detail

// ---- The simulation's queries ---------------------------------------------------------------------------

bool PhysicsWorld::ContainsPoint(const ColliderRecord& c, glm::vec2 point) const {
  // One fixture containing the point is enough. Box2D's edge and chain shapes have no inside and
  // answer false, so a collider made only of those contains no point.
  for (b2Fixture* f : c.fixtures) {
    if (f->TestPoint(ToB2(point))) return true;
  }
  return false;
}

std::vector<RaycastHit> PhysicsWorld::RayCast(glm::vec2 origin, glm::vec2 direction, float distance,
                                              const Keep& keep, bool firstOnly) {
  const float length = glm::length(direction);
  // The comparisons are written negated so that NaN fails them as well. Distance 0 passes, since
  // colliders at the origin can still be reported, and infinity passes to be cut to the limit
  // below.
  if (!(length > 1e-12f) || !(distance >= 0) || !std::isfinite(origin.x) || !std::isfinite(origin.y))
    return {};
  const glm::vec2 d = direction / length;
  // Fractions are measured against this shortened reach and not the distance asked for: with an
  // infinite distance, a hit at fraction 0.001 is 100 units away.
  const float reach = std::min(distance, kMaxCastDistance);

  std::vector<Found> found;
  std::vector<const ColliderRecord*> inside;
  // Box2D's ray test doesn't report a solid shape that the ray starts inside, so these colliders
  // are found separately. All are needed, even for firstOnly, because the callback must recognise
  // each of them.
  for (Ref<Collider>& c : OverlapPoint(origin, keep, false)) inside.push_back(c->record_);
  if (queriesStartInColliders) {
    for (const ColliderRecord* r : inside) {
      RaycastHit hit;
      hit.collider = r->collider;
      hit.point = hit.centroid = origin;
      // There is no surface crossing at the start, so the normal simply points back along the ray.
      hit.normal = -d;
      Note(found, const_cast<ColliderRecord*>(r), hit);
    }
  }
  // Box2D's tree asserts that a ray has length, so a cast with zero reach ends with the hits at
  // the start.
  if (reach > 0) {
    struct Callback : b2RayCastCallback {
      const Keep* keep;
      const std::vector<const ColliderRecord*>* inside;
      std::vector<Found>* found;
      glm::vec2 origin, d;
      float reach;
      float ReportFixture(b2Fixture* f, const b2Vec2& point, const b2Vec2& normal, float fraction) override {
        auto* r = reinterpret_cast<ColliderRecord*>(f->GetUserData().pointer);
        // To Box2D, -1 means to ignore this fixture and carry on with the ray unchanged.
        if (!r || !(*keep)(*r)) return -1;
        // A collider the ray starts in was either reported at the start or is skipped.
        if (std::find(inside->begin(), inside->end(), r) != inside->end()) return -1;
        RaycastHit hit;
        hit.collider = r->collider;
        hit.point = hit.centroid = ToGlm(point);
        hit.normal = ToGlm(normal);
        hit.fraction = fraction;
        hit.distance = fraction * reach;
        Note(*found, r, hit);
        // Returning 1 leaves the ray at full length, so farther hits are reported too; returning
        // the fraction would clip it there and lose them for the "all" casts.
        return 1;
      }
    } callback;
    callback.keep = &keep;
    callback.inside = &inside;
    callback.found = &found;
    callback.origin = origin;
    callback.d = d;
    callback.reach = reach;
    world_.RayCast(&callback, ToB2(origin), ToB2(origin + d * reach));
  }
  return Sorted(found, firstOnly);
}

// Sweeps the shape without turning it. A box query over the whole path gathers candidates, then
// each is tested for overlap at the start and, failing that, for the time of first contact. Only
// child 0 of the shape is used, which covers circles and polygons. The angle is in degrees.
std::vector<RaycastHit> PhysicsWorld::ShapeCast(const b2Shape& shape, glm::vec2 center, float angle,
                                                glm::vec2 direction, float distance, const Keep& keep,
                                                bool firstOnly) {
  const float length = glm::length(direction);
  if (!(length > 1e-12f) || !(distance >= 0) || !std::isfinite(center.x) || !std::isfinite(center.y))
    return {};
  const glm::vec2 d = direction / length;
  const float reach = std::min(distance, kMaxCastDistance);
  const b2Transform start(ToB2(center), b2Rot(glm::radians(angle)));
  b2AABB from, to;
  shape.ComputeAABB(&from, start, 0);
  to.lowerBound = from.lowerBound + ToB2(d * reach);
  to.upperBound = from.upperBound + ToB2(d * reach);
  b2AABB sweep;
  // Joins the bounds at both ends of the path. A box of half width 0.5 at x = 0 cast 10 to the
  // right covers x from -0.5 to 10.5. A diagonal sweep takes in colliders off the path, which the
  // exact cast discards.
  sweep.Combine(from, to);
  Candidates query;
  world_.QueryAABB(&query, sweep);
  query.Sort();

  std::vector<Found> found;
  for (ColliderRecord* r : query.found) {
    if (!keep(*r)) continue;
    bool startsIn = false;
    // Starting overlap is settled for the whole collider before any fixture is cast, so one
    // touched fixture is enough to treat the collider as started in.
    for (b2Fixture* f : r->fixtures) {
      for (int i = 0; i < f->GetShape()->GetChildCount() && !startsIn; ++i) {
        startsIn = b2TestOverlap(&shape, 0, f->GetShape(), i, start, f->GetBody()->GetTransform());
      }
    }
    if (startsIn) {
      // With the option off, the collider is left out of this cast entirely, including fixtures of
      // it that lie farther along the path.
      if (!queriesStartInColliders) continue;
      RaycastHit hit;
      hit.collider = r->collider;
      hit.point = hit.centroid = center;
      hit.normal = -d;
      Note(found, r, hit);
      continue;
    }
    if (reach <= 0) continue;
    for (b2Fixture* f : r->fixtures) {
      for (int i = 0; i < f->GetShape()->GetChildCount(); ++i) {
        // The collider is proxy A and stands still; the cast shape is proxy B and carries the
        // whole movement, so lambda is the fraction of reach travelled at contact.
        b2ShapeCastInput in;
        in.proxyA.Set(f->GetShape(), i);
        in.proxyB.Set(&shape, 0);
        in.transformA = f->GetBody()->GetTransform();
        in.transformB = start;
        in.translationB = ToB2(d * reach);
        b2ShapeCastOutput out;
        // No contact, or a lambda that is NaN or outside 0..1, gives no hit.
        if (!b2ShapeCast(&out, &in) || !(out.lambda >= 0) || out.lambda > 1) continue;
        RaycastHit hit;
        hit.collider = r->collider;
        hit.point = ToGlm(out.point);
        hit.normal = ToGlm(out.normal);
        hit.fraction = out.lambda;
        hit.distance = out.lambda * reach;
        // The shape's centre at the moment of contact, as opposed to the contact point: with reach
        // 10 and lambda 0.3, it is 3 units along d from the start.
        hit.centroid = center + d * hit.distance;
        Note(found, r, hit);
      }
    }
  }
  return Sorted(found, firstOnly);
}

// Results come in id order, so firstOnly returns the matching collider with the lowest id, not the
// nearest one. The angle is in degrees.
std::vector<Ref<Collider>> PhysicsWorld::OverlapShape(const b2Shape& shape, glm::vec2 center, float angle,
                                                      const Keep& keep, bool firstOnly) {
  std::vector<Ref<Collider>> out;
  if (!std::isfinite(center.x) || !std::isfinite(center.y)) return out;
  const b2Transform xf(ToB2(center), b2Rot(glm::radians(angle)));
  b2AABB box;
  shape.ComputeAABB(&box, xf, 0);
  Candidates query;
  world_.QueryAABB(&query, box);
  query.Sort();
  for (ColliderRecord* r : query.found) {
    if (!keep(*r)) continue;
    bool hit = false;
    for (b2Fixture* f : r->fixtures) {
      // Box2D tests one child at a time, and a chain has one for each segment, so each child is
      // tried until one overlaps.
      for (int i = 0; i < f->GetShape()->GetChildCount() && !hit; ++i) {
        hit = b2TestOverlap(&shape, 0, f->GetShape(), i, xf, f->GetBody()->GetTransform());
      }
    }
    if (!hit) continue;
    out.emplace_back(r->collider);
    if (firstOnly) break;
  }
  return out;
}

std::vector<Ref<Collider>> PhysicsWorld::OverlapPoint(glm::vec2 point, const Keep& keep, bool firstOnly) {
  std::vector<Ref<Collider>> out;
  if (!std::isfinite(point.x) || !std::isfinite(point.y)) return out;
  b2AABB box;
  // The small margin only gives the tree query an area to search; ContainsPoint below decides with
  // the exact point.
  box.lowerBound = ToB2(point) - b2Vec2(1e-4f, 1e-4f);
  box.upperBound = ToB2(point) + b2Vec2(1e-4f, 1e-4f);
  Candidates query;
  world_.QueryAABB(&query, box);
  query.Sort();
  for (ColliderRecord* r : query.found) {
    if (!keep(*r) || !ContainsPoint(*r, point)) continue;
    out.emplace_back(r->collider);
    if (firstOnly) break;
  }
  return out;
}

std::vector<Ref<Collider>> PhysicsWorld::OverlapCollider(const ColliderRecord& c, const Keep& keep) {
  std::vector<Ref<Collider>> out;
  // Without fixtures the box below would stay inside out and mean nothing as a query.
  if (c.fixtures.empty()) return out;
  b2AABB box;
  // Starts inside out, with lower above upper, so the first Combine takes over the child's bounds
  // whole and later ones only widen them.
  box.lowerBound = {std::numeric_limits<float>::max(), std::numeric_limits<float>::max()};
  box.upperBound = {-std::numeric_limits<float>::max(), -std::numeric_limits<float>::max()};
  for (b2Fixture* f : c.fixtures) {
    for (int i = 0; i < f->GetShape()->GetChildCount(); ++i) box.Combine(physics_detail::ChildAABB(*f, i));
  }
  Candidates query;
  world_.QueryAABB(&query, box);
  query.Sort();
  for (ColliderRecord* r : query.found) {
    // Leaves out the collider itself and others on the same body. The exact shape test comes last
    // because it costs the most.
    if (r == &c || r->body == c.body || !keep(*r) || !ShapesOverlap(c, *r)) continue;
    out.emplace_back(r->collider);
  }
  return out;
}

// ---- Filters --------------------------------------------------------------------------------------------

bool ContactFilter::KeepsCollider(const Collider& c) const {
  // Triggers are rejected first, whatever their layer; the layer mask has a say only when
  // useLayerMask is set.
  if (!useTriggers && c.isTrigger()) return false;
  return !useLayerMask || layerMask.Contains(c.object().layer());
}

bool ContactFilter::KeepsNormal(glm::vec2 normal) const {
  if (!useNormalAngle) return true;
  auto wrap = [](float a) {
    // fmod keeps the sign of its input, so negative results are moved up by a turn: -45 becomes
    // 315.
    a = std::fmod(a, 360.0f);
    return a < 0 ? a + 360 : a;
  };
  const float angle = wrap(glm::degrees(std::atan2(normal.y, normal.x)));
  // Has to look at the limits before they are wrapped: 0 to 360 would wrap to 0 to 0 and accept a
  // single angle.
  if (maxNormalAngle - minNormalAngle >= 360) return true;
  const float lo = wrap(minNormalAngle), hi = wrap(maxNormalAngle);
  // When lo is above hi the range passes through 0 and either side will do. Limits -45 and 45
  // become 315 and 45, so a normal at 0 degrees is kept and one at 90 is not.
  return lo <= hi ? angle >= lo && angle <= hi : angle >= lo || angle <= hi;
}

// ---- Settings and queries of the running world ----------------------------------------------------------

namespace Physics {

// These settings belong to the PhysicsWorld of the world running at the time of the call, so
// setting one doesn't carry over to another world.
glm::vec2 gravity() { return ToGlm(PhysicsWorld::Of(World::Current()).gravity()); }
void SetGravity(glm::vec2 g) { PhysicsWorld::Of(World::Current()).SetGravity(ToB2(g)); }
bool queriesStartInColliders() { return PhysicsWorld::Of(World::Current()).queriesStartInColliders; }
void SetQueriesStartInColliders(bool on) { PhysicsWorld::Of(World::Current()).queriesStartInColliders = on; }
bool queriesHitTriggers() { return PhysicsWorld::Of(World::Current()).queriesHitTriggers; }
void SetQueriesHitTriggers(bool on) { PhysicsWorld::Of(World::Current()).queriesHitTriggers = on; }

// Writes both rows to keep the matrix symmetric, so the order of the layers doesn't matter to
// LayersCollide. Layers outside 0..31 are ignored.
void SetLayerCollision(int layerA, int layerB, bool collide) {
  if (layerA < 0 || layerA >= 32 || layerB < 0 || layerB >= 32) return;
  auto& rows = LayerMatrix::Rows();
  if (collide) {
    rows[layerA] |= 1u << layerB;
    rows[layerB] |= 1u << layerA;
  } else {
    rows[layerA] &= ~(1u << layerB);
    rows[layerB] &= ~(1u << layerA);
  }
  // Raised even when the bits were already as asked, which may cost a reader of the version a
  // needless refresh but can't hide a change.
  ++LayerMatrix::Version();
}

bool LayersCollide(int layerA, int layerB) { return physics_detail::LayersCollide(layerA, layerB); }

// A layer outside 0..31 gets the full mask, in line with LayersCollide, which answers true for it.
LayerMask CollisionMask(int layer) {
  return layer >= 0 && layer < 32 ? LayerMask{LayerMatrix::Rows()[layer]} : LayerMask::All();
}

void ResetLayerCollisions() { LayerMatrix::Reset(); }

void IgnoreCollision(Collider& a, Collider& b, bool ignore) {
  PhysicsWorld::Of(World::Current()).IgnorePair(a, b, ignore);
}

bool IsIgnoringCollision(const Collider& a, const Collider& b) {
  return PhysicsWorld::Of(World::Current()).Ignoring(a, b);
}

void SyncTransforms() { PhysicsWorld::Of(World::Current()).SyncAll(); }

// With no hit, returns a default RaycastHit. Asking for the first hit shortens the list, not the
// search.
RaycastHit Raycast(glm::vec2 origin, glm::vec2 direction, float distance, LayerMask mask) {
  PhysicsWorld& pw = Current();
  std::vector<RaycastHit> hits = pw.RayCast(origin, direction, distance, MaskKeep(pw, mask), true);
  return hits.empty() ? RaycastHit() : hits[0];
}

std::vector<RaycastHit> RaycastAll(glm::vec2 origin, glm::vec2 direction, float distance, LayerMask mask) {
  PhysicsWorld& pw = Current();
  return pw.RayCast(origin, direction, distance, MaskKeep(pw, mask), false);
}

RaycastHit Linecast(glm::vec2 start, glm::vec2 end, LayerMask mask) {
  const float length = glm::distance(start, end);
  // RayCast refuses a direction without length, so coinciding ends are handled as a point query,
  // under the same queriesStartInColliders rule that a ray follows.
  if (length <= 0) {
    PhysicsWorld& pw = Current();
    if (!pw.queriesStartInColliders) return {};
    std::vector<Ref<Collider>> at = pw.OverlapPoint(start, MaskKeep(pw, mask), true);
    RaycastHit hit;
    if (!at.empty()) {
      hit.collider = at[0];
      hit.point = hit.centroid = start;
    }
    return hit;
  }
  // The length serves as the distance, so fraction 1 falls on end: from (0, 0) to (3, 4), a hit at
  // (1.5, 2) has fraction 0.5 and distance 2.5. Lines longer than kMaxCastDistance are cut there.
  return Raycast(start, end - start, length, mask);
}

std::vector<RaycastHit> LinecastAll(glm::vec2 start, glm::vec2 end, LayerMask mask) {
  const float length = glm::distance(start, end);
  if (length <= 0) return {};
  return RaycastAll(start, end - start, length, mask);
}

RaycastHit BoxCast(glm::vec2 center, glm::vec2 size, float angle, glm::vec2 direction, float distance,
                   LayerMask mask) {
  PhysicsWorld& pw = Current();
  std::vector<RaycastHit> hits =
      pw.ShapeCast(BoxShape(size), center, angle, direction, distance, MaskKeep(pw, mask), true);
  return hits.empty() ? RaycastHit() : hits[0];
}

std::vector<RaycastHit> BoxCastAll(glm::vec2 center, glm::vec2 size, float angle, glm::vec2 direction,
                                   float distance, LayerMask mask) {
  PhysicsWorld& pw = Current();
  return pw.ShapeCast(BoxShape(size), center, angle, direction, distance, MaskKeep(pw, mask), false);
}

// The angle passed on is 0, since turning a circle about its centre changes nothing.
RaycastHit CircleCast(glm::vec2 center, float radius, glm::vec2 direction, float distance, LayerMask mask) {
  PhysicsWorld& pw = Current();
  std::vector<RaycastHit> hits =
      pw.ShapeCast(CircleShape(radius), center, 0, direction, distance, MaskKeep(pw, mask), true);
  return hits.empty() ? RaycastHit() : hits[0];
}

std::vector<RaycastHit> CircleCastAll(glm::vec2 center, float radius, glm::vec2 direction, float distance,
                                      LayerMask mask) {
  PhysicsWorld& pw = Current();
  return pw.ShapeCast(CircleShape(radius), center, 0, direction, distance, MaskKeep(pw, mask), false);
}

// Where several colliders cover the point, the one with the lowest id is returned.
Ref<Collider> OverlapPoint(glm::vec2 point, LayerMask mask) {
  PhysicsWorld& pw = Current();
  return First(pw.OverlapPoint(point, MaskKeep(pw, mask), true));
}

std::vector<Ref<Collider>> OverlapPointAll(glm::vec2 point, LayerMask mask) {
  PhysicsWorld& pw = Current();
  return pw.OverlapPoint(point, MaskKeep(pw, mask), false);
}

Ref<Collider> OverlapBox(glm::vec2 center, glm::vec2 size, float angle, LayerMask mask) {
  PhysicsWorld& pw = Current();
  return First(pw.OverlapShape(BoxShape(size), center, angle, MaskKeep(pw, mask), true));
}

std::vector<Ref<Collider>> OverlapBoxAll(glm::vec2 center, glm::vec2 size, float angle, LayerMask mask) {
  PhysicsWorld& pw = Current();
  return pw.OverlapShape(BoxShape(size), center, angle, MaskKeep(pw, mask), false);
}

// Returns every match, unlike the mask version of the same name, which returns one. Only the
// filter's trigger and layer rules apply, as an overlap yields no normal to check.
std::vector<Ref<Collider>> OverlapBox(glm::vec2 center, glm::vec2 size, float angle,
                                      const ContactFilter& filter) {
  return Current().OverlapShape(BoxShape(size), center, angle, FilterKeep(filter), false);
}

Ref<Collider> OverlapCircle(glm::vec2 center, float radius, LayerMask mask) {
  PhysicsWorld& pw = Current();
  return First(pw.OverlapShape(CircleShape(radius), center, 0, MaskKeep(pw, mask), true));
}

std::vector<Ref<Collider>> OverlapCircleAll(glm::vec2 center, float radius, LayerMask mask) {
  PhysicsWorld& pw = Current();
  return pw.OverlapShape(CircleShape(radius), center, 0, MaskKeep(pw, mask), false);
}

std::vector<Ref<Collider>> OverlapCircle(glm::vec2 center, float radius, const ContactFilter& filter) {
  return Current().OverlapShape(CircleShape(radius), center, 0, FilterKeep(filter), false);
}

std::vector<Ref<Collider>> OverlapCollider(const Collider& collider, const ContactFilter& filter) {
  return collider.Overlap(filter);
}

}  // namespace Physics

}  // namespace engine

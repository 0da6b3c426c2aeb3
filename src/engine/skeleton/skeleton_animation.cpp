/*
 * Turns a rig, its worn skin and its playing animations into a pose, draws that pose as sprite
 * quads, and lets other objects and ghost copies use it. Skeleton and animation state are built on
 * first use and rebuilt when the rig pointer changes, so entry points that touch them call
 * EnsureBuilt first. Each step advances the animation state, writes it into the skeleton, lets
 * handlers adjust bones, then computes world matrices. Followers and afterimages enlist in a
 * separate group of the animation phase and read bones and quads from that pose. Quads and bone
 * matrices stay in the object's local space until a caller applies its transform.
 */
#include "engine/skeleton/skeleton_animation.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "engine/base/log.h"
#include "engine/base/nearest.h"
#include "engine/render/draw_pass.h"
#include "engine/scene/world.h"
#include "engine/skeleton/animate_phase.h"

namespace engine {

namespace {

// Stands in for an unset rig, so that skeleton() and state() still have something to refer to.
// Being static, it keeps one address, which EnsureBuilt compares against.
const Rig& NoRig() {
  static const Rig rig{.name = "(no rig)"};
  return rig;
}

Color Multiply(const Color& a, const Color& b) { return Color(glm::vec4(a) * glm::vec4(b)); }

}  // namespace

// ---- Silhouettes ---------------------------------------------------------------------------------------

const Image* SilhouetteOf(const Image* page) {
  struct Entry {
    std::unique_ptr<Image> image;
    uint32_t version = 0;
  };
  // The cache owns the images. A page that changes size gets a new Image in place of the old one,
  // so fetch the pointer again for each use instead of storing it.
  static std::unordered_map<uint64_t, Entry> cache;
  if (!page || !page->surface()) return nullptr;
  Entry& e = cache[page->id()];
  if (e.image && e.version == page->version()) return e.image.get();
  const glm::ivec2 size = page->size();
  if (!e.image || e.image->size() != size) e.image = std::make_unique<Image>(size.x, size.y);
  SDL_Surface* from = page->surface();
  SDL_Surface* to = e.image->surface();
  SDL_LockSurface(from);
  SDL_LockSurface(to);
  for (int y = 0; y < size.y; ++y) {
    // Rows are stepped by pitch, since a surface may pad its rows beyond width times 4 bytes.
    const auto* src =
        reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(from->pixels) + y * from->pitch);
    auto* dst = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(to->pixels) + y * to->pitch);
    // Keeps the top byte as alpha and fills the other three: 0x80123456 becomes 0x80ffffff. This
    // relies on 32-bit pixels with alpha in the top byte.
    for (int x = 0; x < size.x; ++x) dst[x] = (src[x] & 0xff000000u) | 0x00ffffffu;
  }
  SDL_UnlockSurface(to);
  SDL_UnlockSurface(from);
  e.image->keep = true;
  e.image->Touch();
  e.version = page->version();
  return e.image.get();
}

// ---- SkeletonAnimation ---------------------------------------------------------------------------------

void SkeletonAnimation::EnsureBuilt() {
  const Rig* want = rig.get() ? rig.get() : &NoRig();
  if (built_ == want && skeleton_) return;
  // Set before SetSkin below, which calls EnsureBuilt again: with built_ and skeleton_ in place
  // that inner call returns at once instead of recursing.
  built_ = want;
  state_ = std::make_unique<AnimationState>(*want);
  skeleton_ = std::make_unique<Skeleton>(*want);
  // flipX is read here, at build time, so changing it later does not by itself turn an existing
  // skeleton.
  skeleton_->scale = glm::vec2(flipX ? -1 : 1, 1);
  // This also poses the skeleton, so a first call to an accessor such as skeleton() can raise
  // updateLocal and posed.
  if (!skin.empty() && rig) SetSkin(skin);
}

Skeleton& SkeletonAnimation::skeleton() {
  EnsureBuilt();
  return *skeleton_;
}

AnimationState& SkeletonAnimation::state() {
  EnsureBuilt();
  return *state_;
}

void SkeletonAnimation::OnCreate() {
  EnsureBuilt();
  // Started before ApplyNow, so the first visible pose already comes from the animation and not
  // from the setup pose.
  if (!animation.empty() && rig) state_->SetAnimation(0, animation, loop);
  ApplyNow();
}

void SkeletonAnimation::OnEnable() {
  Renderer::OnEnable();
  AnimatePhase::Enlist(*this, AnimatePhase::kSkeletons,
                       [](Component& c, float delta) { static_cast<SkeletonAnimation&>(c).Step(delta); });
}

TrackEntry* SkeletonAnimation::SetAnimation(int track, std::string_view name, bool loopIt) {
  return state().SetAnimation(track, name, loopIt);
}

TrackEntry* SkeletonAnimation::AddAnimation(int track, std::string_view name, bool loopIt, float delay) {
  return state().AddAnimation(track, name, loopIt, delay);
}

bool SkeletonAnimation::HasAnimation(std::string_view name) const {
  return rig && rig->FindAnimation(name) != nullptr;
}

bool SkeletonAnimation::SetSkin(std::string_view name) {
  EnsureBuilt();
  if (!skeleton_->SetSkin(name)) {
    LogError("{}: rig {} has no skin {}{}", Describe(), built_->name, name,
             DidYouMean(name, built_->SkinNames()));
    return false;
  }
  // The reset drops what the previous skin and animation left in the slots. ApplyNow then puts the
  // current animation back on top; without it the setup pose would show until the next step.
  skeleton_->SetToSetupPose();
  ApplyNow();
  return true;
}

// Unknown names are logged and skipped, and the rest is still worn: of a known "body" and an
// unknown "swrod", the body goes on and the result is false.
bool SkeletonAnimation::SetMixedSkin(const std::vector<std::string>& skins, std::string name) {
  EnsureBuilt();
  Skin mixed(std::move(name));
  bool ok = true;
  for (const std::string& s : skins) {
    const Skin* part = built_->FindSkin(s);
    if (!part) {
      LogError("{}: rig {} has no skin {}{}", Describe(), built_->name, s,
               DidYouMean(s, built_->SkinNames()));
      ok = false;
      continue;
    }
    mixed.AddSkin(*part);
  }
  SetSkin(mixed);
  return ok;
}

void SkeletonAnimation::SetSkin(const Skin& newSkin) {
  EnsureBuilt();
  skeleton_->SetSkin(newSkin);
  skeleton_->SetToSetupPose();
  ApplyNow();
}

void SkeletonAnimation::Pose() {
  state_->Apply(*skeleton_);
  // A handler of updateLocal may destroy this component. The Ref shows that afterwards, and no
  // member may be touched once it is empty.
  Ref<SkeletonAnimation> self(this);
  updateLocal.Raise(*this);
  if (!self) return;
  // Runs after the handlers so that bones they placed by hand count in the world matrices.
  skeleton_->UpdateWorld();
  posed.Raise(*this);
}

void SkeletonAnimation::ApplyNow() {
  EnsureBuilt();
  Pose();
}

void SkeletonAnimation::Step(float delta) {
  EnsureBuilt();
  Ref<SkeletonAnimation> self(this);
  // A negative timeScale stops the animation instead of reversing it: a delta of 0.02 gives 0.01
  // at scale 0.5 and 0 at scale -2.
  state_->Update(delta * std::max(0.0f, timeScale));
  if (!self || !skeleton_) return;
  // Repeated because code run during Update may have assigned another rig, and Pose needs the
  // state and skeleton to match it.
  EnsureBuilt();
  Pose();
}

// Asks the rig directly and builds nothing, so it stays const and gives -1 when no rig is set.
int SkeletonAnimation::FindBone(std::string_view name) const {
  const Rig* r = rig.get();
  return r ? r->FindBone(name) : -1;
}

BoneWorld SkeletonAnimation::Bone(std::string_view name) {
  EnsureBuilt();
  const int i = built_->FindBone(name);
  if (i < 0)
    LogError("{}: rig {} has no bone {}{}", Describe(), built_->name, name,
             DidYouMean(name, built_->BoneNames()));
  return Bone(i);
}

BoneWorld SkeletonAnimation::Bone(int index) {
  EnsureBuilt();
  const glm::mat3& object = transform().worldMatrix();
  glm::mat3 m = object;
  // An index out of range, including the -1 of a failed lookup, leaves m as the object's own
  // matrix.
  if (index >= 0 && static_cast<size_t>(index) < skeleton_->bones().size())
    m = object * skeleton_->bones()[static_cast<size_t>(index)].world;
  BoneWorld out;
  out.position = glm::vec2(m[2]);
  const glm::vec2 x(m[0]), y(m[1]);
  // The sign of the determinant tells mirroring. With axes x = (-2, 0) and y = (0, 1) it is -2, so
  // the scale becomes (-2, 1) and the rotation 0 degrees, not 180.
  const float det = x.x * y.y - x.y * y.x;
  out.scale = glm::vec2(glm::length(x) * (det < 0 ? -1.0f : 1.0f), glm::length(y));
  // With a mirrored x the bone's x axis points the other way; its rotation is that of the unmirrored one.
  const glm::vec2 ax = det < 0 ? -x : x;
  out.rotation = glm::degrees(std::atan2(ax.y, ax.x));
  return out;
}

bool SkeletonAnimation::BoundingBoxLocal(std::string_view slot, std::vector<glm::vec2>& local) {
  EnsureBuilt();
  // Cleared before any early return, so a false result always leaves the list empty.
  local.clear();
  const int s = built_->FindSlot(slot);
  if (s < 0) return false;
  const SlotPose& pose = skeleton_->slots()[static_cast<size_t>(s)];
  if (!pose.attachment || pose.attachment->kind != Attachment::Kind::Box) return false;
  const Attachment& a = *pose.attachment;
  // Read right to left: the attachment's placement on its bone, then the bone's place in the
  // skeleton. The object's transform is left out; BoundingBox adds it.
  const glm::mat3 m =
      skeleton_->bones()[static_cast<size_t>(built_->slots[static_cast<size_t>(s)].bone)].world *
      Placement(a.position, a.rotation, a.scale);
  for (const glm::vec2& p : a.polygon) local.emplace_back(m * glm::vec3(p, 1));
  return true;
}

bool SkeletonAnimation::BoundingBox(std::string_view slot, std::vector<glm::vec2>& world) {
  if (!BoundingBoxLocal(slot, world)) return false;
  for (glm::vec2& p : world) p = transform().TransformPoint(p);
  return true;
}

std::vector<std::string> SkeletonAnimation::BoundingBoxSlots() {
  EnsureBuilt();
  std::vector<std::string> out;
  // Looks through everything a skin offers for the slot, not just what it shows now. The answer
  // depends on the worn skin, so ask again after changing it.
  auto has = [&](const Skin& skin, int slot) {
    for (const auto& [key, a] : skin.entries()) {
      if (key.first == slot && a->kind == Attachment::Kind::Box) return true;
    }
    return false;
  };
  for (size_t i = 0; i < built_->slots.size(); ++i) {
    const int s = static_cast<int>(i);
    if (has(built_->defaultSkin, s) || (skeleton_->skin() && has(*skeleton_->skin(), s)))
      out.push_back(built_->slots[i].name);
  }
  return out;
}

void SkeletonAnimation::CollectQuads(std::vector<SkeletonQuad>& out) {
  EnsureBuilt();
  out.clear();
  const Rig& r = *built_;
  // Goes by the rig's slot order, which is the drawing order; the skeleton's slot poses share the
  // same indices.
  for (size_t i = 0; i < r.slots.size(); ++i) {
    const SlotPose& pose = skeleton_->slots()[i];
    const Attachment* a = pose.attachment;
    if (!a || a->kind != Attachment::Kind::Sprite || !a->sprite) continue;
    const Sprite& sprite = *a->sprite;
    const glm::mat3 m = skeleton_->bones()[static_cast<size_t>(r.slots[i].bone)].world *
                        Placement(a->position, a->rotation, a->scale);
    const glm::vec2 lo = sprite.localMin(), hi = sprite.localMax();
    SkeletonQuad q;
    // The quad borrows the sprite by pointer, so the sprite must outlive every stored quad, ghosts
    // included.
    q.sprite = &sprite;
    const glm::vec2 corners[4] = {{lo.x, lo.y}, {hi.x, lo.y}, {hi.x, hi.y}, {lo.x, hi.y}};
    for (int c = 0; c < 4; ++c) q.corners[c] = glm::vec2(m * glm::vec3(corners[c], 1));
    q.color = Multiply(color, pose.color);
    out.push_back(q);
  }
}

void SkeletonAnimation::Draw(DrawContext& context) {
  if (!rig) return;
  // Shared by all skeletons to reuse its memory; the contents hold only for the current call.
  static std::vector<SkeletonQuad> quads;
  CollectQuads(quads);
  // The hit flash (the renderer's fill toward a flat colour) is the draw pass's, as for every renderer.
  for (const SkeletonQuad& q : quads) {
    if (q.color.a <= 0 || !q.sprite->image) continue;
    context.AddQuad(q.sprite->image, q.corners, q.sprite->uvMin, q.sprite->uvMax, q.color);
  }
}

// ---- BoneFollower --------------------------------------------------------------------------------------

void BoneFollower::OnEnable() {
  AnimatePhase::Enlist(*this, AnimatePhase::kFollowers,
                       [](Component& c, float) { static_cast<BoneFollower&>(c).Follow(); });
}

void BoneFollower::Follow() {
  SkeletonAnimation* s = skeleton.get();
  // Searched anew on each call, so an object moved under another skeleton follows that one.
  if (!s) s = object().GetComponentInParent<SkeletonAnimation>();
  if (!s || !s->valid()) return;
  const int index = s->FindBone(bone);
  if (index < 0) {
    LogError("{}: rig {} has no bone {}{}", Describe(), s->rig->name, bone,
             DidYouMean(bone, s->rig->BoneNames()));
    // Disabling keeps a wrong bone name from logging the same error on every step.
    SetEnabled(false);
    return;
  }
  const BoneWorld b = s->Bone(index);
  Transform& t = transform();
  t.SetPosition(b.position);
  if (followRotation) t.SetRotation(b.rotation);
  if (followScale) {
    const Transform* parent = t.spaceParent();
    const glm::vec3 p = parent ? parent->lossyScale() : glm::vec3(1);
    // The bone's scale is in world units, so the parent's is divided out: bone 2 under parent 4
    // gives a local 0.5. A parent scale near zero leaves the value undivided.
    auto divide = [](float a, float b) { return std::abs(b) > 1e-6f ? a / b : a; };
    t.SetLocalScale(glm::vec3(divide(b.scale.x, p.x), divide(b.scale.y, p.y), t.localScale().z));
  }
}

// ---- Afterimage ----------------------------------------------------------------------------------------

void Afterimage::OnEnable() {
  Renderer::OnEnable();
  AnimatePhase::Enlist(*this, AnimatePhase::kFollowers,
                       [](Component& c, float delta) { static_cast<Afterimage&>(c).Step(delta); });
}

void Afterimage::SetEmitting(bool on) {
  // Only the change from off to on primes the timer, so repeated calls with true add no extra
  // ghosts.
  if (on && !emitting) sinceLast_ = interval;  // the first ghost at once
  emitting = on;
}

void Afterimage::Step(float delta) {
  // Ageing comes before the emitting check, so ghosts go on fading after emission stops.
  for (Ghost& g : ghosts_) g.age += delta;
  std::erase_if(ghosts_, [this](const Ghost& g) { return g.age >= lifetime; });
  if (!emitting) return;
  sinceLast_ += delta;
  if (sinceLast_ < interval) return;
  // The excess is dropped and a step adds at most one ghost: with interval 0.05 and steps of 0.03,
  // ghosts come every 0.06 seconds.
  sinceLast_ = 0;
  SkeletonAnimation* s = source.get();
  if (!s) s = object().GetComponentInParent<SkeletonAnimation>();
  if (!s || !s->valid()) return;
  Ghost ghost;
  s->CollectQuads(ghost.quads);
  const Transform& t = s->transform();
  for (SkeletonQuad& q : ghost.quads) {
    // Corners are fixed in world space now, so the ghost stays put while the skeleton moves on.
    for (glm::vec2& c : q.corners) c = t.TransformPoint(c);
  }
  ghosts_.push_back(std::move(ghost));
  // A maxGhosts of 100 counts as 32, and a negative one as 0, which removes even the ghost just
  // added. New ghosts join at the back, so the front is the oldest.
  const auto cap = static_cast<size_t>(std::clamp(maxGhosts, 0, kMostGhosts));
  while (ghosts_.size() > cap) ghosts_.erase(ghosts_.begin());
}

void Afterimage::Draw(DrawContext& context) {
  if (ghosts_.empty()) return;
  // The context's matrix is applied to what is drawn, so the world corners are first taken through
  // its inverse to cancel it.
  const glm::mat3 toLocal = glm::inverse(context.matrix());
  for (const Ghost& g : ghosts_) {
    // Fades linearly: age 0.15 of lifetime 0.3 gives 0.5. A lifetime of zero or less gives 0 and
    // avoids the division.
    const float fade = lifetime > 0 ? std::clamp(1 - g.age / lifetime, 0.0f, 1.0f) : 0.0f;
    for (const SkeletonQuad& q : g.quads) {
      Color c = flat ? color : Multiply(color, q.color);
      // Flat ghosts ignore the quad's tint but keep its alpha: 0.6 * 0.5 * 0.5 gives 0.15.
      c.a = color.a * q.color.a * fade;
      if (c.a <= 0 || !q.sprite->image) continue;
      glm::vec2 local[4];
      for (int i = 0; i < 4; ++i) local[i] = glm::vec2(toLocal * glm::vec3(q.corners[i], 1));
      // The silhouette has the page's size, so the same texture coordinates fit both.
      context.AddQuad(flat ? SilhouetteOf(q.sprite->image) : q.sprite->image, local, q.sprite->uvMin,
                      q.sprite->uvMax, c);
    }
  }
}

// ---- Registration and checks ---------------------------------------------------------------------------

void RegisterSkeletonComponents(Registry& registry) {
  REGISTER(SkeletonAnimation);
  REGISTER(BoneFollower);
  REGISTER(Afterimage);
  // The result travels as const void*, so it must point to a Rig, the type registered beside it.
  AssetKinds::Register(typeid(Rig), "rig", [](std::string_view name, std::string& error) -> const void* {
    return RigLibrary::Game().Find(name, error);
  });
}

void CheckSkeletonUses(Object& root, const std::string& templateName, std::vector<std::string>& errors) {
  for (SkeletonAnimation* s : root.GetComponentsInChildren<SkeletonAnimation>(true)) {
    if (!s->rig) continue;
    const Rig& r = *s->rig;
    const std::string where = templateName + ": '" + s->object().Path() + "' (SkeletonAnimation): ";
    if (!s->skin.empty() && !r.FindSkin(s->skin))
      errors.push_back(where + "rig " + r.name + " has no skin " + s->skin +
                       DidYouMean(s->skin, r.SkinNames()));
    if (!s->animation.empty() && !r.FindAnimation(s->animation))
      errors.push_back(where + "rig " + r.name + " has no animation " + s->animation +
                       DidYouMean(s->animation, r.AnimationNames()));
  }
  for (BoneFollower* f : root.GetComponentsInChildren<BoneFollower>(true)) {
    // Picks the skeleton the same way as BoneFollower::Follow, so the check judges the rig that
    // will be used.
    SkeletonAnimation* s =
        f->skeleton.get() ? f->skeleton.get() : f->object().GetComponentInParent<SkeletonAnimation>();
    // A follower without a skeleton or rig is no error here, as Follow also just waits for one.
    if (!s || !s->rig || s->rig->FindBone(f->bone) >= 0) continue;
    errors.push_back(templateName + ": '" + f->object().Path() + "' (BoneFollower): rig " + s->rig->name +
                     " has no bone " + f->bone + DidYouMean(f->bone, s->rig->BoneNames()));
  }
}

}  // namespace engine

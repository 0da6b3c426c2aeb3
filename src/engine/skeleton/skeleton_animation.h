#pragma once
// The components of skeletons: SkeletonAnimation plays a rig on its object and draws it; BoneFollower keeps
// an object on a bone; Afterimage leaves fading ghost copies of a skeleton behind it.
//
// Skeletons step in the frame's animation phase whether or not anything draws them (off screen, at alpha 0,
// without a window), by the frame's game time times their own time scale: the world's time scale 0 stops
// them.

#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/asset.h"
#include "engine/render/renderers.h"
#include "engine/skeleton/skeleton.h"

namespace engine {

/// A bone's placement in the world.
struct BoneWorld {
  glm::vec2 position{0, 0};
  float rotation = 0;     ///< Degrees.
  glm::vec2 scale{1, 1};  ///< Lengths of the bone's axes in world units (negative x where mirrored).
};

/// One drawn piece of a pose, in the skeleton's object's local space.
struct SkeletonQuad {
  const Sprite* sprite = nullptr;
  glm::vec2 corners[4];  ///< Bottom-left, bottom-right, top-right, top-left of the art.
  Color color;
};

class SkeletonAnimation : public Renderer {
 public:
  Asset<Rig> rig;
  std::string skin;       ///< Worn from creation ("" for the slots' own attachments only).
  std::string animation;  ///< Played on track 0 from creation ("" for none).
  bool loop = true;
  float timeScale = 1;  ///< The skeleton's own speed, on top of the world's.
  bool flipX = false;   ///< Starts mirrored (the skeleton's x scale -1).
  Color color;          ///< Tint and alpha over every slot.
  FIELDS(rig, skin, animation, loop, timeScale, flipX, color)

  Skeleton& skeleton();
  AnimationState& state();
  /// Has a rig to play.
  bool valid() const { return rig.get() != nullptr; }

  // Short forms of state().
  TrackEntry* SetAnimation(int track, std::string_view name, bool loop);
  TrackEntry* AddAnimation(int track, std::string_view name, bool loop, float delay = 0);
  bool HasAnimation(std::string_view name) const;

  /// Wears a skin of the rig (logs an error naming the nearest skin when there is none such).
  bool SetSkin(std::string_view name);
  /// Wears a new skin made of several of the rig's, later ones over earlier ones (a body and a weapon);
  /// slots go back to their setup attachments and the pose is applied at once.
  bool SetMixedSkin(const std::vector<std::string>& skins, std::string name = "character-base");
  void SetSkin(const Skin& skin);
  /// Poses the skeleton from the animation state now, without advancing time.
  void ApplyNow();

  /// A bone by name: its index, or -1 (logging nothing).
  int FindBone(std::string_view name) const;
  /// A bone's placement in the world; the object's own placement for an unknown bone (logged).
  BoneWorld Bone(std::string_view name);
  BoneWorld Bone(int index);

  /// The polygon of a bounding-box attachment that the slot shows now, in world space (or in the object's
  /// local space); false when the slot shows no box.
  bool BoundingBox(std::string_view slot, std::vector<glm::vec2>& world);
  bool BoundingBoxLocal(std::string_view slot, std::vector<glm::vec2>& local);
  /// Slots that can show a bounding box, for colliders that follow them.
  std::vector<std::string> BoundingBoxSlots();

  /// The pieces as last posed, back to front, in the object's local space.
  void CollectQuads(std::vector<SkeletonQuad>& out);

  /// After animation and before bone matrices: where game code may place bones by hand.
  Event<SkeletonAnimation&> updateLocal;
  /// After each posing: bones, boxes and quads are current.
  Event<SkeletonAnimation&> posed;

  /// One animation step (the animation phase calls it).
  void Step(float delta);

 protected:
  void OnCreate() override;
  void OnEnable() override;
  void Draw(DrawContext& context) override;

 private:
  void EnsureBuilt();
  void Pose();

  const Rig* built_ = nullptr;
  std::unique_ptr<Skeleton> skeleton_;
  std::unique_ptr<AnimationState> state_;
};

/// Keeps its object on a bone of a skeleton, in each animation step after the skeletons.
class BoneFollower : public Component {
 public:
  Ref<SkeletonAnimation> skeleton;  ///< Unset: the nearest one up the tree.
  std::string bone;
  bool followRotation = false;
  bool followScale = false;  ///< Also takes the bone's scale (and mirroring).
  FIELDS(skeleton, bone, followRotation, followScale)

  /// Moves the object to the bone now.
  void Follow();

 protected:
  void OnEnable() override;
};

/// Fading ghost copies of a skeleton, left where it was: while emitting, one every `interval` seconds, at
/// most `maxGhosts` at once (the oldest goes first). Drawn behind the skeleton by default.
class Afterimage : public Renderer {
 public:
  static constexpr int kMostGhosts = 32;

  Ref<SkeletonAnimation> source;  ///< Unset: the one on this object or the nearest up the tree.
  bool emitting = false;
  float interval = 0.05f;  ///< Seconds between ghosts.
  float lifetime = 0.3f;   ///< Seconds for a ghost to fade away.
  int maxGhosts = 5;
  Color color{0.5f, 0.85f, 1, 0.6f};
  bool flat = true;  ///< Ghosts in the flat colour; false: tinted copies of the art.
  FIELDS(source, emitting, interval, lifetime, maxGhosts, color, flat)

  Afterimage() { sortingOrder = -1; }
  void SetEmitting(bool on);
  /// Removes every ghost at once.
  void Clear() { ghosts_.clear(); }
  int ghostCount() const { return static_cast<int>(ghosts_.size()); }

  void Step(float delta);

 protected:
  void OnEnable() override;
  void Draw(DrawContext& context) override;

 private:
  struct Ghost {
    std::vector<SkeletonQuad> quads;  // in world space
    float age = 0;
  };
  std::vector<Ghost> ghosts_;
  std::vector<SkeletonQuad> scratch_;
  float sinceLast_ = 0;
};

/// Registers the skeleton components and the game's rig library as the resolver of Asset<Rig> fields.
void RegisterSkeletonComponents(Registry& registry);

/// Checks what a built template asks of its skeletons (skins and animations that their rigs have); one
/// line for each fault, naming the template and the nearest known name.
void CheckSkeletonUses(Object& root, const std::string& templateName, std::vector<std::string>& errors);

/// The silhouette of an atlas page: every pixel white with the page's alpha, for fills and flat ghosts.
/// Rebuilt when the page changes.
const Image* SilhouetteOf(const Image* page);

}  // namespace engine

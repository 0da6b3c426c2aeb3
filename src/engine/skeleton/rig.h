#pragma once
// Rigs: cut-out skeletons over SVG pieces, read from content/rigs/NAME.yaml. A rig has bones (a tree of
// placements), slots (what is drawn, back to front, each on a bone), skins (named sets of attachments that
// can be mixed), events and animations with keyed curves. Keys of bones are offsets from the setup pose,
// so that rigs of one build share motions (`base:` another rig and add or override).
//
//   bones:
//     hip:   {at: [0, 0.9]}
//     thigh: {parent: hip, rot: -90, len: 0.4}
//   slots:                                   # back to front
//     - {name: thigh, bone: thigh, sprite: hero/thigh, at: [0.2, 0]}
//     - {name: hitbox, bone: hip, box: [[-0.3, 0], [0.3, 0], [0.3, 1], [-0.3, 1]]}
//   skins:
//     "5": {thigh: hero/5/thigh}             # slot (or slot/attachment): sprite or {sprite, at, rot, scale}
//   events: [step]
//   mix: 0.1                                 # default crossfade, seconds
//   animations:
//     walk:
//       times: [0, 0.3, 0.6]                 # shared key times: then keys are values only
//       curve: ease                          # linear (default), step, ease, in, out
//       thigh: {rot: [20, -20, 20]}          # bone channels: rot (degrees), move [x, y], scale [x, y]
//       events: [[0.3, step]]                # [time, name, optional value]
//     blink:
//       slots: {eyes: {attach: [[0, eyes_shut], [0.1, eyes]]}}   # also color: [[t, "#rrggbbaa"]]

#include <glm/glm.hpp>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/assets/asset.h"
#include "engine/assets/content_library.h"
#include "engine/render/sprite.h"
#include "engine/scene/reflect.h"

namespace engine {

class Content;
class SpriteLibrary;

struct BoneData {
  std::string name;
  int parent = -1;  ///< Index of the parent bone, which always comes earlier; -1 for a root.
  glm::vec2 position{0, 0};
  float rotation = 0;  ///< Degrees, counter-clockwise.
  glm::vec2 scale{1, 1};
  float length = 0;  ///< For drawing the rig while authoring it.
};

/// What a slot shows: a sprite placed on its bone, or a bounding box (a polygon that draws nothing, for
/// hit areas and triggers).
struct Attachment {
  enum class Kind { Sprite, Box };
  std::string name;
  Kind kind = Kind::Sprite;
  Asset<Sprite> sprite;
  glm::vec2 position{0, 0};
  float rotation = 0;
  glm::vec2 scale{1, 1};
  std::vector<glm::vec2> polygon;  ///< For boxes, in the bone's space.
};

struct SlotData {
  std::string name;
  int bone = 0;
  std::string attachment;  ///< Shown in the setup pose ("" for none).
  Color color;
};

/// Orders (slot, name) keys, also against keys that only view their name.
struct SlotKeyLess {
  using is_transparent = void;
  template <class A, class B>
  bool operator()(const std::pair<int, A>& a, const std::pair<int, B>& b) const {
    if (a.first != b.first) return a.first < b.first;
    return std::string_view(a.second) < std::string_view(b.second);
  }
};

/// Orders (from, to) pairs of names, also against pairs of views.
struct NamePairLess {
  using is_transparent = void;
  template <class A, class B>
  bool operator()(const std::pair<A, A>& a, const std::pair<B, B>& b) const {
    const int first = std::string_view(a.first).compare(std::string_view(b.first));
    if (first != 0) return first < 0;
    return std::string_view(a.second) < std::string_view(b.second);
  }
};

/// A named set of attachments, each for a slot under an attachment name. A skin can be built from several
/// (a body skin and a weapon skin): later ones replace earlier ones where they overlap.
class Skin {
 public:
  explicit Skin(std::string name = "") : name_(std::move(name)) {}
  const std::string& name() const { return name_; }
  const Attachment* Find(int slot, std::string_view attachment) const;
  void Set(int slot, std::string attachment, std::shared_ptr<const Attachment> value);
  /// Adds every attachment of another skin.
  void AddSkin(const Skin& other);
  bool empty() const { return entries_.empty(); }
  const std::map<std::pair<int, std::string>, std::shared_ptr<const Attachment>, SlotKeyLess>& entries()
      const {
    return entries_;
  }

 private:
  std::string name_;
  std::map<std::pair<int, std::string>, std::shared_ptr<const Attachment>, SlotKeyLess> entries_;
};

enum class KeyCurve { Linear, Step, Ease, In, Out };
/// The fraction of the way from one key to the next after `t` (0 to 1) of the time between them.
float ApplyCurve(KeyCurve curve, float t);

struct EventData {
  std::string name;
  int intValue = 0;
  float floatValue = 0;
  std::string text;
};

/// An event key of an animation; values given on the key replace the event's defaults.
struct EventKey {
  float time = 0;
  int event = 0;  ///< Index into Rig::events.
  int intValue = 0;
  float floatValue = 0;
  std::string text;
};

struct ChannelKey {
  float time = 0;
  glm::vec4 value{0};  ///< rot: x; move, scale: x, y; colour: rgba.
  KeyCurve curve = KeyCurve::Linear;
};

struct AttachmentKey {
  float time = 0;
  std::string attachment;  ///< "" hides the slot.
};

struct BoneTimeline {
  enum class Channel { Rotate, Translate, Scale };
  int bone = 0;
  Channel channel = Channel::Rotate;
  std::vector<ChannelKey> keys;
};

struct SlotTimeline {
  int slot = 0;
  std::vector<ChannelKey> colors;
  std::vector<AttachmentKey> attachments;
};

struct Animation {
  std::string name;
  float duration = 0;
  std::vector<BoneTimeline> bones;
  std::vector<SlotTimeline> slots;
  std::vector<EventKey> events;  ///< By time.
};

/// The value of keyed curves at a time (clamped to the first and last key).
glm::vec4 Sample(const std::vector<ChannelKey>& keys, float time);

struct Rig {
  std::string name;  ///< "hero" for rigs/hero.yaml.
  std::vector<BoneData> bones;
  std::vector<SlotData> slots;  ///< In draw order, back to front.
  Skin defaultSkin{"default"};  ///< The attachments that slots declare themselves.
  std::vector<Skin> skins;
  std::vector<EventData> events;
  std::vector<Animation> animations;
  float defaultMix = 0;
  std::map<std::pair<std::string, std::string>, float, NamePairLess> mixes;  ///< (from, to) -> seconds.

  int FindBone(std::string_view name) const;
  int FindSlot(std::string_view name) const;
  const Skin* FindSkin(std::string_view name) const;
  const Animation* FindAnimation(std::string_view name) const;
  int FindEvent(std::string_view name) const;
  /// The crossfade from one animation to another.
  float Mix(std::string_view from, std::string_view to) const;
  std::vector<std::string> BoneNames() const;
  std::vector<std::string> SlotNames() const;
  std::vector<std::string> SkinNames() const;
  std::vector<std::string> AnimationNames() const;
  std::vector<std::string> EventNames() const;
};

/// The rigs of one content source (content/rigs/NAME.yaml). A rig may start from another (`base:`).
class RigLibrary : public ContentLibrary<Rig> {
 public:
  RigLibrary(const Content& content, SpriteLibrary& sprites);

  /// The library over the game's content and sprites: the resolver of Asset<Rig> fields.
  static RigLibrary& Game();

 private:
  std::unique_ptr<Rig> Read(const std::string& name, const std::string& file, std::string_view text,
                            std::vector<std::string>& errors);

  SpriteLibrary& sprites_;
};

}  // namespace engine

/*
 * Turns the text of a rig into bones, slots, skins, events and animations, and supplies the
 * lookups, curve shaping and key sampling used on the result. The library parses the text, copies
 * the base rig if one is named, and lets a reader edit that copy in place. Names are resolved to
 * indexes into the rig's lists, so inherited entries keep their positions and new ones go at the
 * end. Checks that depend on later sections are queued until the animations have been read. Most
 * mistakes are added to a list of errors while reading goes on, so one pass can report several.
 */
#include "engine/skeleton/rig.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <set>

#include "engine/assets/content.h"
#include "engine/base/log.h"
#include "engine/base/nearest.h"
#include "engine/templates/data.h"

namespace engine {

// ---- Skins, curves, lookups ----------------------------------------------------------------------------

const Attachment* Skin::Find(int slot, std::string_view attachment) const {
  // The key holds a view, so the map's ordering has to accept one beside its stored strings; no
  // string is built for a lookup.
  auto it = entries_.find(std::pair<int, std::string_view>(slot, attachment));
  return it == entries_.end() ? nullptr : it->second.get();
}

void Skin::Set(int slot, std::string attachment, std::shared_ptr<const Attachment> value) {
  // An entry already held for the same slot and name is replaced.
  entries_[{slot, std::move(attachment)}] = std::move(value);
}

void Skin::AddSkin(const Skin& other) {
  // On a clash the other skin wins, so the order of adding matters when skins are mixed. The
  // attachments themselves are shared, not copied.
  for (const auto& [key, value] : other.entries_) entries_[key] = value;
}

// Maps progress between two keys to a blend factor. At t = 0.25, Linear gives 0.25, Ease about
// 0.156, In 0.0625 and Out 0.4375. Step stays at 0, so the earlier key's value holds until the
// next key is reached.
float ApplyCurve(KeyCurve curve, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  switch (curve) {
    case KeyCurve::Linear: return t;
    case KeyCurve::Step: return 0;
    case KeyCurve::Ease: return t * t * (3 - 2 * t);
    case KeyCurve::In: return t * t;
    case KeyCurve::Out: return t * (2 - t);
  }
  return t;
}

// Needs keys in ascending time, as the search is binary. Times outside the keys give the first or
// last value, and no keys give zero, so a caller for whom zero is no neutral value must check for
// an empty list.
glm::vec4 Sample(const std::vector<ChannelKey>& keys, float time) {
  if (keys.empty()) return glm::vec4(0);
  if (time <= keys.front().time) return keys.front().value;
  if (time >= keys.back().time) return keys.back().value;
  // The last key at or before the time.
  auto next = std::upper_bound(keys.begin(), keys.end(), time,
                               [](float t, const ChannelKey& k) { return t < k.time; });
  // The two early returns guarantee a key on either side here. Where two inner keys share a time,
  // the later one is taken at that time, which makes a clean jump.
  const ChannelKey& a = *(next - 1);
  const ChannelKey& b = *next;
  // The curve belongs to the earlier key. Keys at 1 and 3 with values 10 and 20, sampled at 1.5,
  // give progress 0.25 and, with a linear curve, 12.5.
  const float span = b.time - a.time;
  const float f = span > 0 ? ApplyCurve(a.curve, (time - a.time) / span) : 1.0f;
  return a.value + (b.value - a.value) * f;
}

namespace {

template <class T>
int IndexByName(const std::vector<T>& list, std::string_view name) {
  // The first match wins. The reader looks a name up before appending it, so the lists it builds
  // hold each name once.
  for (size_t i = 0; i < list.size(); ++i) {
    if (list[i].name == name) return static_cast<int>(i);
  }
  return -1;
}

template <class T>
std::vector<std::string> NamesOf(const std::vector<T>& list) {
  std::vector<std::string> out;
  for (const T& t : list) out.push_back(t.name);
  return out;
}

}  // namespace

int Rig::FindBone(std::string_view name) const { return IndexByName(bones, name); }
int Rig::FindSlot(std::string_view name) const { return IndexByName(slots, name); }
int Rig::FindEvent(std::string_view name) const { return IndexByName(events, name); }
const Skin* Rig::FindSkin(std::string_view name) const {
  // This name is reserved for the rig's own skin, which is kept apart from the list and so is not
  // among SkinNames.
  if (name == "default") return &defaultSkin;
  for (const Skin& s : skins) {
    if (s.name() == name) return &s;
  }
  return nullptr;
}
const Animation* Rig::FindAnimation(std::string_view name) const {
  const int i = IndexByName(animations, name);
  // Points into the vector, so adding an animation may leave the pointer dangling.
  return i < 0 ? nullptr : &animations[static_cast<size_t>(i)];
}
float Rig::Mix(std::string_view from, std::string_view to) const {
  // The pair is ordered: a time set for walk to run says nothing about run to walk, which then
  // takes the default.
  auto it = mixes.find(std::pair<std::string_view, std::string_view>(from, to));
  return it == mixes.end() ? defaultMix : it->second;
}
std::vector<std::string> Rig::BoneNames() const { return NamesOf(bones); }
std::vector<std::string> Rig::SlotNames() const { return NamesOf(slots); }
std::vector<std::string> Rig::AnimationNames() const { return NamesOf(animations); }
std::vector<std::string> Rig::EventNames() const { return NamesOf(events); }
std::vector<std::string> Rig::SkinNames() const {
  std::vector<std::string> out;
  for (const Skin& s : skins) out.push_back(s.name());
  return out;
}

// ---- Reading -------------------------------------------------------------------------------------------

namespace {

// The key "base" is accepted here but acted on by RigLibrary::Read, before the reader starts.
const std::vector<std::string> kRigKeys = {"base",   "bones", "slots", "skins",
                                           "events", "mix",   "mixes", "animations"};
const std::vector<std::string> kBoneKeys = {"parent", "at", "rot", "scale", "len"};
const std::vector<std::string> kSlotKeys = {"name", "bone",  "sprite", "box",         "at",
                                            "rot",  "scale", "attach", "attachments", "color"};
const std::vector<std::string> kAttachmentKeys = {"sprite", "box", "at", "rot", "scale"};
// Keys of an animation that are not bone names.
const std::vector<std::string> kAnimationKeys = {"length", "curve", "times", "slots", "events"};
const std::vector<std::string> kBoneChannels = {"rot", "move", "scale"};
const std::vector<std::string> kSlotChannels = {"attach", "color"};
// ReadCurve casts a position in this list to KeyCurve, so the order must match the enum.
const std::vector<std::string> kCurves = {"linear", "step", "ease", "in", "out"};

// Applies one parsed text to a rig that may already hold a base's content. Bones, slots, skins and
// events found by name are changed where they stand, keeping their indexes valid. The queues at
// the end of the class carry work from one section to a later one, so a reader serves for one
// Read. It keeps references to the rig, the sprites and the errors, which must outlive it.
class RigReader : public ListReadContext {
 public:
  RigReader(Rig& rig, SpriteLibrary& sprites, std::vector<std::string>& errors)
      : ListReadContext(errors, "a rig holds no references"), rig_(rig), sprites_(sprites) {}

  // Sprite names go through ReadSprite, so an asset lookup that arrives here is out of place and
  // reported.
  const void* ResolveAsset(const DataNode& node, std::type_index) override {
    Error(node, "a rig names sprites only where it says sprite");
    return nullptr;
  }

  void Read(const DataNode& root) {
    for (const auto& [key, value] : root.entries) {
      if (std::find(kRigKeys.begin(), kRigKeys.end(), key) == kRigKeys.end())
        Error(value, "unknown key " + key + DidYouMean(key, kRigKeys));
    }
    // A fixed order, whatever the file's: animations name everything else.
    if (const DataNode* n = root.Find("bones")) ReadBones(*n);
    if (const DataNode* n = root.Find("slots")) ReadSlots(*n);
    if (const DataNode* n = root.Find("skins")) ReadSkins(*n);
    if (const DataNode* n = root.Find("events")) ReadEvents(*n);
    // A negative time is raised to 0.
    if (const DataNode* n = root.Find("mix")) rig_.defaultMix = std::max(0.0f, ReadFloat(*n, *this));
    if (const DataNode* n = root.Find("mixes")) ReadMixes(*n);
    if (const DataNode* n = root.Find("animations")) ReadAnimations(*n);
    // Runs last because it needs the event keys of the finished animations.
    CheckEventsUsed();
  }

 private:
  bool Expect(const DataNode& n, DataNode::Kind kind, const char* what) {
    if (n.kind == kind) return true;
    Error(n, std::string("expected ") + what);
    return false;
  }

  void CheckKeys(const DataNode& n, const std::vector<std::string>& known, const char* what) {
    for (const auto& [key, value] : n.entries) {
      if (std::find(known.begin(), known.end(), key) == known.end())
        Error(value, std::string("unknown key of ") + what + ": " + key + DidYouMean(key, known));
    }
  }

  // A single number scales both axes: 2 becomes (2, 2).
  glm::vec2 ReadScale(const DataNode& n) {
    if (n.IsScalar()) {
      const float s = ReadFloat(n, *this);
      return {s, s};
    }
    return glm::vec2(ReadVector(n, *this, 2, 2, glm::vec4(1)));
  }

  // Returns -1 once the error is given, so callers must test the index before using it.
  int BoneIndex(const DataNode& n) {
    const std::string name = ReadText(n, *this);
    const int i = rig_.FindBone(name);
    if (i < 0) Error(n, "no bone " + name + DidYouMean(name, rig_.BoneNames()));
    return i;
  }

  int SlotIndex(const DataNode& n, const std::string& name) {
    const int i = rig_.FindSlot(name);
    if (i < 0) Error(n, "no slot " + name + DidYouMean(name, rig_.SlotNames()));
    return i;
  }

  Asset<Sprite> ReadSprite(const DataNode& n) {
    const std::string name = ReadText(n, *this);
    std::string error;
    const Sprite* s = sprites_.Find(name, error);
    if (!s) Error(n, error);
    // An unknown sprite leaves an empty asset beside the error, and the attachment around it is
    // still built.
    return Asset<Sprite>(s);
  }

  std::vector<glm::vec2> ReadPolygon(const DataNode& n) {
    std::vector<glm::vec2> out;
    if (!Expect(n, DataNode::Kind::Sequence, "a list of points [x, y]")) return out;
    for (const DataNode& p : n.items) out.emplace_back(ReadVector(p, *this, 2, 2, glm::vec4(0)));
    // Too few points are reported, but those that were read are still returned.
    if (out.size() < 3) Error(n, "a box needs at least three points");
    return out;
  }

  /// An attachment: a sprite name, or a map of sprite or box with a placement.
  std::shared_ptr<Attachment> ReadAttachment(const DataNode& n, std::string name) {
    auto a = std::make_shared<Attachment>();
    a->name = std::move(name);
    if (n.IsScalar()) {
      a->sprite = ReadSprite(n);
      return a;
    }
    // Null tells the caller to store nothing in the skin.
    if (!Expect(n, DataNode::Kind::Map, "a sprite name or {sprite, at, rot, scale}")) return nullptr;
    CheckKeys(n, kAttachmentKeys, "an attachment");
    ReadPlacement(n, *a);
    return a;
  }

  // Writes only the fields whose keys are present, which is what lets an override start from a
  // copy of the old attachment. With both sprite and box given, the box is read second and decides
  // the kind.
  void ReadPlacement(const DataNode& n, Attachment& a) {
    if (const DataNode* s = n.Find("sprite")) {
      a.kind = Attachment::Kind::Sprite;
      a.sprite = ReadSprite(*s);
    }
    if (const DataNode* b = n.Find("box")) {
      a.kind = Attachment::Kind::Box;
      a.polygon = ReadPolygon(*b);
    }
    if (const DataNode* at = n.Find("at")) a.position = glm::vec2(ReadVector(*at, *this, 2, 2, glm::vec4(0)));
    if (const DataNode* r = n.Find("rot")) a.rotation = ReadFloat(*r, *this);
    if (const DataNode* s = n.Find("scale")) a.scale = ReadScale(*s);
  }

  void ReadBones(const DataNode& n) {
    if (!Expect(n, DataNode::Kind::Map, "a map of bones: name: {parent, at, rot, scale, len}")) return;
    for (const auto& [name, value] : n.entries) {
      // Bone names and these words share one map inside an animation, where ReadAnimation passes
      // over the words; a bone with such a name could never be animated.
      if (std::find(kAnimationKeys.begin(), kAnimationKeys.end(), name) != kAnimationKeys.end()) {
        Error(value, "a bone may not be called " + name + " (animations use that word)");
        continue;
      }
      // A bone from the base is edited under its old index, since inherited children, slots and
      // timelines refer to it by number.
      int index = rig_.FindBone(name);
      if (index < 0) {
        rig_.bones.push_back(BoneData{.name = name});
        index = static_cast<int>(rig_.bones.size()) - 1;
      }
      BoneData& bone = rig_.bones[static_cast<size_t>(index)];
      // A name with no body adds a bone with default values, or leaves an inherited one as it is.
      if (value.IsNull()) continue;
      if (!Expect(value, DataNode::Kind::Map, "{parent, at, rot, scale, len}")) continue;
      CheckKeys(value, kBoneKeys, "a bone");
      if (const DataNode* p = value.Find("parent")) {
        const std::string parent = ReadText(*p, *this);
        const int pi = rig_.FindBone(parent);
        // A parent must have a lower index, which rules out cycles and lets a single pass from the
        // front meet parents before children. The bone at index 2 may hang from 0 or 1; naming
        // itself gives 2 >= 2 and an error.
        if (pi < 0 || pi >= index) {
          std::vector<std::string> earlier = rig_.BoneNames();
          // Cuts the list to the bones before this one, so that no suggestion is one that would be
          // refused again.
          earlier.resize(static_cast<size_t>(index));
          Error(*p, "no bone " + parent + " before " + name + DidYouMean(parent, earlier));
        } else {
          bone.parent = pi;
        }
      }
      if (const DataNode* at = value.Find("at"))
        bone.position = glm::vec2(ReadVector(*at, *this, 2, 2, glm::vec4(0)));
      if (const DataNode* r = value.Find("rot")) bone.rotation = ReadFloat(*r, *this);
      if (const DataNode* s = value.Find("scale")) bone.scale = ReadScale(*s);
      if (const DataNode* l = value.Find("len")) bone.length = ReadFloat(*l, *this);
    }
  }

  // List order is drawing order, back to front. Inherited slots keep their place and new ones are
  // added in front of them, whatever the position of an override in this list.
  void ReadSlots(const DataNode& n) {
    if (!Expect(n, DataNode::Kind::Sequence, "a list of slots, back to front")) return;
    for (const DataNode& s : n.items) {
      if (!Expect(s, DataNode::Kind::Map, "{name, bone, sprite, at, rot, scale}")) continue;
      CheckKeys(s, kSlotKeys, "a slot");
      const DataNode* nameNode = s.Find("name");
      if (!nameNode) {
        Error(s, "a slot needs a name");
        continue;
      }
      const std::string name = ReadText(*nameNode, *this);
      int index = rig_.FindSlot(name);
      if (index < 0) {
        // Only a new slot must name its bone; an override may leave it out and keep the one it
        // has.
        if (!s.Find("bone")) {
          Error(s, "slot " + name + " needs a bone");
          continue;
        }
        // A slot shows the attachment named after it, from its own sprite or from a skin.
        rig_.slots.push_back(SlotData{.name = name, .attachment = name});
        index = static_cast<int>(rig_.slots.size()) - 1;
      }
      SlotData& slot = rig_.slots[static_cast<size_t>(index)];
      if (const DataNode* b = s.Find("bone")) {
        const int bone = BoneIndex(*b);
        // An unknown bone has been reported by now, and the slot keeps its previous index.
        if (bone >= 0) slot.bone = bone;
      }
      if (const DataNode* c = s.Find("color")) slot.color = ReadColor(*c, *this);
      // The slot's own attachment, named after it; an override keeps the placement it does not restate.
      if (s.Find("sprite") || s.Find("box") || s.Find("at") || s.Find("rot") || s.Find("scale")) {
        const Attachment* old = rig_.defaultSkin.Find(index, name);
        // Stored attachments are shared with the base rig through the copied skin, so the change
        // is made to a fresh copy and then set in its place. Editing the old one would alter the
        // base as well.
        auto a = std::make_shared<Attachment>(old ? *old : Attachment{});
        a->name = name;
        ReadPlacement(s, *a);
        rig_.defaultSkin.Set(index, name, std::move(a));
      }
      if (const DataNode* list = s.Find("attachments")) {
        if (Expect(*list, DataNode::Kind::Map, "a map of attachment names to sprites")) {
          for (const auto& [aname, value] : list->entries) {
            if (auto a = ReadAttachment(value, aname)) rig_.defaultSkin.Set(index, aname, std::move(a));
          }
        }
      }
      if (const DataNode* at = s.Find("attach")) {
        // Both ~ and none leave the slot empty in the setup pose.
        slot.attachment = at->IsNull() || at->scalar == "none" ? "" : ReadText(*at, *this);
        // The attachment may come from a skin, and skins are read after slots, so the check waits
        // for the end of ReadAnimations.
        if (!slot.attachment.empty()) setupChecks_.push_back({*at, index, slot.attachment});
      }
    }
  }

  void ReadSkins(const DataNode& n) {
    if (!Expect(n, DataNode::Kind::Map, "a map of skins: name: {slot: sprite}")) return;
    for (const auto& [skinName, entries] : n.entries) {
      // A skin known from the base is extended entry by entry. The pointer goes into the vector
      // and is good only until the next skin is added, so it is found afresh for each name.
      Skin* skin = nullptr;
      for (Skin& s : rig_.skins) {
        if (s.name() == skinName) skin = &s;
      }
      if (!skin) skin = &rig_.skins.emplace_back(skinName);
      if (entries.IsNull()) continue;
      if (!Expect(entries, DataNode::Kind::Map, "a map of slot (or slot/attachment) to sprite")) continue;
      for (const auto& [key, value] : entries.entries) {
        const size_t slash = key.find('/');
        const std::string slotName = key.substr(0, slash);
        const int slot = SlotIndex(value, slotName);
        if (slot < 0) continue;
        const SlotData& sd = rig_.slots[static_cast<size_t>(slot)];
        // "hand/sword" sets the attachment sword of slot hand. A plain "hand" sets the one the
        // slot shows in its setup pose, or the one named after the slot if it shows none. This is
        // why the slots, with their attach values, have to be read first.
        const std::string attachment = slash != std::string::npos
                                           ? key.substr(slash + 1)
                                           : (sd.attachment.empty() ? sd.name : sd.attachment);
        if (auto a = ReadAttachment(value, attachment)) skin->Set(slot, attachment, std::move(a));
      }
    }
  }

  void ReadEvents(const DataNode& n) {
    if (!Expect(n, DataNode::Kind::Sequence, "a list of event names")) return;
    for (const DataNode& e : n.items) {
      EventData data;
      if (e.IsMap()) {
        CheckKeys(e, {"name", "int", "float", "text"}, "an event");
        if (const DataNode* v = e.Find("name")) data.name = ReadText(*v, *this);
        if (const DataNode* v = e.Find("int")) data.intValue = ReadInt(*v, *this);
        if (const DataNode* v = e.Find("float")) data.floatValue = ReadFloat(*v, *this);
        if (const DataNode* v = e.Find("text")) data.text = ReadText(*v, *this);
      } else {
        data.name = ReadText(e, *this);
      }
      if (data.name.empty()) {
        Error(e, "an event needs a name");
        continue;
      }
      const int existing = rig_.FindEvent(data.name);
      if (existing >= 0) {
        // Replacing in place keeps the index that inherited event keys hold. Those keys carry
        // their own copies of the values, so new defaults reach only keys read after this.
        rig_.events[static_cast<size_t>(existing)] = data;
      } else {
        rig_.events.push_back(data);
      }
      // Only events listed in this text are checked for use, not those that come from the base
      // alone.
      declared_.push_back({e, data.name});
    }
  }

  void ReadMixes(const DataNode& n) {
    if (!Expect(n, DataNode::Kind::Sequence, "a list of [from, to, seconds]")) return;
    for (const DataNode& m : n.items) {
      if (!m.IsSequence() || m.items.size() != 3) {
        Error(m, "expected [from, to, seconds]");
        continue;
      }
      // Kept as a pointer into the parsed tree, which therefore has to outlive the reader; the
      // names are checked once the animations exist.
      pendingMixes_.push_back(&m);
    }
  }

  KeyCurve ReadCurve(const DataNode& n) {
    const std::string name = ReadText(n, *this);
    for (size_t i = 0; i < kCurves.size(); ++i) {
      if (kCurves[i] == name) return static_cast<KeyCurve>(i);
    }
    Error(n, "no curve " + name + DidYouMean(name, kCurves));
    // After the error, reading goes on with a usable curve.
    return KeyCurve::Linear;
  }

  // The whole scalar must parse: "0.5" is a number, while "0.5s" leaves the s unread and is not.
  // Key lists use this to tell a trailing curve name from a value.
  bool IsNumber(const DataNode& n) {
    if (!n.IsScalar() || n.scalar.empty()) return false;
    char* end = nullptr;
    std::strtof(n.scalar.c_str(), &end);
    return end && *end == '\0';
  }

  // What the keys of one animation have in common. `times` points at a local of ReadAnimation, so
  // a context must not be kept beyond that call.
  struct AnimContext {
    Animation* animation;
    const std::vector<float>* times;  // shared key times, or null
    KeyCurve curve;
  };

  /// A list of keys, one per item: with the animation's shared times, one item for each (~ skips a key) and
  /// `read(item, &time, key)`; else `read(item, nullptr, key)`, the item giving its own time. A false
  /// `read` (its error given) drops the key.
  template <class K, class Read>
  std::vector<K> ReadKeyList(const DataNode& n, const AnimContext& ctx, Read read) {
    std::vector<K> keys;
    if (!Expect(n, DataNode::Kind::Sequence, "a list of keys")) return keys;
    // A wrong count drops the whole list, since the keys could no longer be paired with their
    // times.
    if (ctx.times && n.items.size() != ctx.times->size()) {
      Error(n, fmt::format("expected {} keys, one for each of the animation's times", ctx.times->size()));
      return keys;
    }
    for (size_t i = 0; i < n.items.size(); ++i) {
      const DataNode& item = n.items[i];
      // With times [0, 0.5, 1], the list [10, ~, 30] gives keys at 0 and 1 only, and sampling
      // blends straight across the gap.
      if (ctx.times && item.IsNull()) continue;
      K key;
      if (read(item, ctx.times ? &(*ctx.times)[i] : nullptr, key)) keys.push_back(std::move(key));
    }
    return keys;
  }

  /// The parts of a key's item (the item itself unless `split`), its trailing curve name taken off into
  /// `curve` when there are at least `least` parts; `colour` keeps "#rrggbb" a value.
  std::vector<const DataNode*> KeyParts(const DataNode& item, bool split, size_t least, bool colour,
                                        KeyCurve& curve) {
    // The parts point into the item's node and are valid only as long as it is.
    std::vector<const DataNode*> parts;
    if (split) {
      for (const DataNode& p : item.items) parts.push_back(&p);
    } else {
      parts.push_back(&item);
    }
    // [0.5, 90, ease] loses its last part and leaves a time and a value. A minimum of two parts
    // keeps a colour that stands alone from being read as a curve name.
    if (parts.size() >= least && parts.back()->IsScalar() && !IsNumber(*parts.back()) &&
        !(colour && parts.back()->scalar.starts_with("#"))) {
      curve = ReadCurve(*parts.back());
      parts.pop_back();
    }
    return parts;
  }

  /// Keys of `dims` numbers: [t, v..., curve?], or with shared times v or [v..., curve?] (~ skips a key).
  std::vector<ChannelKey> ReadKeys(const DataNode& n, int dims, const AnimContext& ctx) {
    // Lives across all calls of the lambda below, so that each key is compared with the one before
    // it. Starting at minus infinity lets the first key have any finite time.
    float last = -std::numeric_limits<float>::infinity();
    return ReadKeyList<ChannelKey>(n, ctx, [&](const DataNode& item, const float* time, ChannelKey& key) {
      // The animation's curve is the default, set first because KeyParts overwrites it only when
      // the key names its own.
      key.curve = ctx.curve;
      const std::vector<const DataNode*> parts = KeyParts(item, item.IsSequence(), 1, false, key.curve);
      // A rotation needs two parts, time and angle, or one with shared times; move and scale need
      // three or two.
      const size_t want = static_cast<size_t>(dims) + (time ? 0 : 1);
      if (parts.size() != want) {
        Error(item,
              time ? fmt::format("expected {} number{} (and a curve)", dims, dims == 1 ? "" : "s")
                   : fmt::format("expected [time, {} number{}] (and a curve)", dims, dims == 1 ? "" : "s"));
        return false;
      }
      size_t p = 0;
      key.time = time ? *time : ReadFloat(*parts[p++], *this);
      for (int d = 0; d < dims; ++d) key.value[d] = ReadFloat(*parts[p++], *this);
      // Equal times are allowed and make a jump; going back is an error, because Sample relies on
      // sorted keys.
      if (key.time < last) Error(item, "keys go forward in time");
      last = key.time;
      return true;
    });
  }

  void ReadAnimations(const DataNode& n) {
    if (!Expect(n, DataNode::Kind::Map, "a map of animations")) return;
    for (const auto& [name, body] : n.entries) {
      Animation animation;
      animation.name = name;
      if (!body.IsNull() && Expect(body, DataNode::Kind::Map, "a map of bones and keys"))
        ReadAnimation(body, animation);
      // An animation with the name of an inherited one replaces it whole. Its timelines are not
      // merged, unlike the fields of bones and slots.
      const int existing = IndexByName(rig_.animations, name);
      if (existing >= 0) {
        rig_.animations[static_cast<size_t>(existing)] = std::move(animation);
      } else {
        rig_.animations.push_back(std::move(animation));
      }
    }
    // Mixes name animations, which may come from a base.
    for (const DataNode* m : pendingMixes_) {
      const std::string from = ReadText(m->items[0], *this), to = ReadText(m->items[1], *this);
      // Each name is checked at its own node, so the error points at the one that is wrong.
      for (const auto& [node, anim] : {std::pair{&m->items[0], from}, std::pair{&m->items[1], to}}) {
        if (!rig_.FindAnimation(anim))
          Error(*node, "no animation " + anim + DidYouMean(anim, rig_.AnimationNames()));
      }
      rig_.mixes[{from, to}] = std::max(0.0f, ReadFloat(m->items[2], *this));
    }
    // By now all skins and animations are read. An attachment passes if the default skin or at
    // least one other skin has it for that slot; which skin will be worn is not known here.
    for (const SetupCheck& c : setupChecks_) {
      if (!rig_.defaultSkin.Find(c.slot, c.attachment) && !AnySkinHas(c.slot, c.attachment))
        Error(c.at,
              "slot " + rig_.slots[static_cast<size_t>(c.slot)].name + " has no attachment " + c.attachment);
    }
  }

  bool AnySkinHas(int slot, const std::string& attachment) const {
    for (const Skin& s : rig_.skins) {
      if (s.Find(slot, attachment)) return true;
    }
    return false;
  }

  // The curve and the shared times are taken before any track, wherever they stand in the text,
  // because the keys of every track depend on them.
  void ReadAnimation(const DataNode& body, Animation& animation) {
    std::vector<float> times;
    AnimContext ctx{&animation, nullptr, KeyCurve::Linear};
    if (const DataNode* c = body.Find("curve")) ctx.curve = ReadCurve(*c);
    if (const DataNode* t = body.Find("times")) {
      if (Expect(*t, DataNode::Kind::Sequence, "a list of key times")) {
        for (const DataNode& v : t->items) times.push_back(ReadFloat(v, *this));
        ctx.times = &times;
      }
    }
    float end = 0;
    for (const auto& [key, value] : body.entries) {
      if (std::find(kAnimationKeys.begin(), kAnimationKeys.end(), key) != kAnimationKeys.end()) continue;
      const int bone = rig_.FindBone(key);
      if (bone < 0) {
        std::vector<std::string> known = rig_.BoneNames();
        // A key that is neither a bone nor a known word ends up here, so the words join the
        // suggestions and a misspelt "length" can be matched too.
        known.insert(known.end(), kAnimationKeys.begin(), kAnimationKeys.end());
        Error(value, "no bone " + key + DidYouMean(key, known));
        continue;
      }
      if (!Expect(value, DataNode::Kind::Map, "a map of channels: rot, move, scale")) continue;
      for (const auto& [channel, keys] : value.entries) {
        BoneTimeline tl;
        tl.bone = bone;
        int dims = 2;
        if (channel == "rot") {
          tl.channel = BoneTimeline::Channel::Rotate;
          dims = 1;
        } else if (channel == "move") {
          tl.channel = BoneTimeline::Channel::Translate;
        } else if (channel == "scale") {
          tl.channel = BoneTimeline::Channel::Scale;
        } else {
          Error(keys, "no channel " + channel + DidYouMean(channel, kBoneChannels));
          continue;
        }
        tl.keys = ReadKeys(keys, dims, ctx);
        // A track without keys is dropped, as the next line needs a last key.
        if (tl.keys.empty()) continue;
        end = std::max(end, tl.keys.back().time);
        animation.bones.push_back(std::move(tl));
      }
    }
    if (const DataNode* slots = body.Find("slots")) {
      if (Expect(*slots, DataNode::Kind::Map, "a map of slots: {attach, color}")) {
        for (const auto& [slotName, value] : slots->entries) {
          const int slot = SlotIndex(value, slotName);
          if (slot < 0 || !Expect(value, DataNode::Kind::Map, "a map of channels: attach, color")) continue;
          SlotTimeline tl;
          tl.slot = slot;
          for (const auto& [channel, keys] : value.entries) {
            if (channel == "attach") {
              tl.attachments = ReadAttachmentKeys(keys, slot, ctx);
              if (!tl.attachments.empty()) end = std::max(end, tl.attachments.back().time);
            } else if (channel == "color") {
              tl.colors = ReadColorKeys(keys, ctx);
              if (!tl.colors.empty()) end = std::max(end, tl.colors.back().time);
            } else {
              Error(keys, "no channel " + channel + DidYouMean(channel, kSlotChannels));
            }
          }
          animation.slots.push_back(std::move(tl));
        }
      }
    }
    if (const DataNode* events = body.Find("events")) {
      if (Expect(*events, DataNode::Kind::Sequence, "a list of [time, name, value]")) {
        for (const DataNode& e : events->items) {
          if (!e.IsSequence() || e.items.size() < 2 || e.items.size() > 3) {
            Error(e, "expected [time, name] or [time, name, value]");
            continue;
          }
          const std::string name = ReadText(e.items[1], *this);
          const int index = rig_.FindEvent(name);
          if (index < 0) {
            Error(e.items[1], "no event " + name + DidYouMean(name, rig_.EventNames()) +
                                  " (a rig lists its events under events:)");
            continue;
          }
          used_.insert(name);
          const EventData& data = rig_.events[static_cast<size_t>(index)];
          // A key starts with the values declared for its event and changes only what its third
          // item gives.
          EventKey key{ReadFloat(e.items[0], *this), index, data.intValue, data.floatValue, data.text};
          if (e.items.size() == 3) {
            const DataNode& v = e.items[2];
            if (IsNumber(v)) {
              key.floatValue = ReadFloat(v, *this);
              // A number fills both fields: 2.7 is kept as the float, and the int is cut to 2.
              key.intValue = static_cast<int>(key.floatValue);
            } else {
              key.text = ReadText(v, *this);
            }
          }
          end = std::max(end, key.time);
          animation.events.push_back(key);
        }
        // Events may be listed in any order. The stable sort keeps those at the same time in the
        // order written.
        std::stable_sort(animation.events.begin(), animation.events.end(),
                         [](const EventKey& a, const EventKey& b) { return a.time < b.time; });
      }
    }
    animation.duration = end;
    if (const DataNode* l = body.Find("length")) {
      // With a last key at 0.8, a length of 1.2 leaves 0.4 seconds in which the final values hold.
      // Without a length the animation ends at its last key.
      animation.duration = ReadFloat(*l, *this);
      if (animation.duration < end) Error(*l, "the length ends before the last key");
    }
  }

  std::vector<AttachmentKey> ReadAttachmentKeys(const DataNode& n, int slot, const AnimContext& ctx) {
    return ReadKeyList<AttachmentKey>(
        n, ctx, [&](const DataNode& item, const float* time, AttachmentKey& key) {
          const DataNode* name = &item;
          if (time) {
            key.time = *time;
          } else if (item.IsSequence() && item.items.size() == 2) {
            key.time = ReadFloat(item.items[0], *this);
            name = &item.items[1];
          } else {
            Error(item, "expected [time, attachment name or none]");
            return false;
          }
          // An empty name stands for no attachment. With shared times, ~ has already been skipped
          // by ReadKeyList, so there only none clears the slot; [0.5, ~] does so with a time of
          // its own.
          key.attachment = name->IsNull() || name->scalar == "none" ? "" : ReadText(*name, *this);
          if (!key.attachment.empty()) setupChecks_.push_back({*name, slot, key.attachment});
          return true;
        });
  }

  std::vector<ChannelKey> ReadColorKeys(const DataNode& n, const AnimContext& ctx) {
    return ReadKeyList<ChannelKey>(n, ctx, [&](const DataNode& item, const float* time, ChannelKey& key) {
      key.curve = ctx.curve;
      // With shared times, [r, g, b...] is one colour written as numbers.
      const bool split = item.IsSequence() && !(time && item.items.size() >= 3 && IsNumber(item.items[0]));
      // With shared times, [1, 0.5, 0] stays whole as one colour, while ["#ff0000", ease] is split
      // and gives up its curve.
      const std::vector<const DataNode*> parts = KeyParts(item, split, 2, true, key.curve);
      size_t p = 0;
      if (!time) {
        if (parts.size() != 2) {
          Error(item, "expected [time, colour] (and a curve)");
          return false;
        }
        key.time = ReadFloat(*parts[p++], *this);
      } else {
        key.time = *time;
      }
      // The colour is part 1 after a time of its own, and part 0 with shared times.
      key.value = ReadColor(*parts[p], *this);
      return true;
    });
  }

  void CheckEventsUsed() {
    for (const Animation& a : rig_.animations) {
      // Goes through inherited animations as well, so an event listed again here counts as used
      // when only the base's animations raise it.
      for (const EventKey& k : a.events) used_.insert(rig_.events[static_cast<size_t>(k.event)].name);
    }
    for (const auto& [node, name] : declared_) {
      if (!used_.count(name)) Error(node, "event " + name + " is used by no animation");
    }
  }

  // An attachment name to verify later, with a copy of its node so that the error can still point
  // at the text.
  struct SetupCheck {
    DataNode at;
    int slot;
    std::string attachment;
  };

  Rig& rig_;
  SpriteLibrary& sprites_;
  std::vector<const DataNode*> pendingMixes_;
  std::vector<SetupCheck> setupChecks_;
  std::vector<std::pair<DataNode, std::string>> declared_;
  std::set<std::string> used_;
};

}  // namespace

// ---- Library -------------------------------------------------------------------------------------------

RigLibrary::RigLibrary(const Content& content, SpriteLibrary& sprites)
    : ContentLibrary(content, "rigs", "rig",
                     [this](const std::string& name, const std::string& file, std::string_view text,
                            std::vector<std::string>& errors) { return Read(name, file, text, errors); }),
      sprites_(sprites) {}

RigLibrary& RigLibrary::Game() {
  // Built on first use and shared from then on, together with the game's content and sprites.
  static RigLibrary library(Content::Game(), SpriteLibrary::Game());
  return library;
}

// Gives null only when the text does not parse as a map. Otherwise a rig comes back even if parts
// of it failed, so success has to be judged by `errors`.
std::unique_ptr<Rig> RigLibrary::Read(const std::string& name, const std::string& file, std::string_view text,
                                      std::vector<std::string>& errors) {
  DataNode root;
  if (!ParseMap(text, file, "a rig is a map of bones, slots, skins, events and animations", root, errors))
    return nullptr;
  std::string error;
  auto rig = std::make_unique<Rig>();
  if (const DataNode* base = root.Find("base")) {
    const std::string baseName = base->scalar;
    if (!Has(baseName)) {
      errors.push_back(base->Where() + ": no rig " + baseName + DidYouMean(baseName, Names()));
    } else if (const Rig* b = Find(baseName, error)) {
      *rig = *b;
    } else if (Reading(baseName)) {
      // Find has already failed at this point. If the base is itself still being read, the chain
      // has come back round, as when a starts from b and b from a; otherwise the base has errors
      // of its own.
      errors.push_back(base->Where() + ": rig " + name + " starts from itself through " + baseName);
    } else {
      errors.push_back(base->Where() + ": rig " + baseName + " has errors");
    }
  }
  // Set after the copy, which brought the base's name with it.
  rig->name = name;
  // With a broken base the rest is left unread, since each mention of an inherited bone or slot
  // would add a misleading error.
  if (errors.empty()) {
    RigReader reader(*rig, sprites_, errors);
    reader.Read(root);
  }
  return rig;
}

}  // namespace engine

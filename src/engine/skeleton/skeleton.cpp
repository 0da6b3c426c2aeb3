/*
 * Poses a rig and plays animations on it. Update moves each track's current entry forward, raises
 * the signals that the elapsed time crosses and switches to queued entries when they are due.
 * Apply then layers the tracks over the setup pose in a buffer and writes the result into a
 * Skeleton, whose UpdateWorld must run afterwards to refresh the matrices. Handlers run in the
 * middle of this work and may replace entries, grow the track list or destroy the state, so the
 * code holds shared pointers and checks again after a raise. Skeletons and states keep only a
 * pointer to their Rig, which must outlive them.
 */
#include "engine/skeleton/skeleton.h"

#include <algorithm>
#include <cmath>

#include "engine/base/log.h"
#include "engine/base/nearest.h"

namespace engine {

namespace {

// One shared instance, recognised by its address in isEmptyAnimation. It has no timelines, so an
// entry playing it leaves the pose of the tracks below unchanged.
const Animation& EmptyAnimation() {
  static const Animation empty{std::string(kEmptyAnimation), 0, {}, {}, {}};
  return empty;
}

// The most entries a track keeps fading out at once; older ones snap away.
constexpr int kMaxMixDepth = 3;
// The most loops one update walks through when delivering (a tiny looping animation in a long frame).
constexpr int kMaxLoopsPerUpdate = 1000;

}  // namespace

// Builds the matrix by columns: the turned and scaled x axis, the turned and scaled y axis, then
// the position. With position (1, 2), 90 degrees and scale (2, 1), the point (1, 0) becomes (0, 2)
// after scale and turn and lands at (1, 4).
glm::mat3 Placement(glm::vec2 position, float degrees, glm::vec2 scale) {
  const float r = glm::radians(degrees);
  const float c = std::cos(r), s = std::sin(r);
  glm::mat3 m(1);
  m[0] = glm::vec3(c * scale.x, s * scale.x, 0);
  m[1] = glm::vec3(-s * scale.y, c * scale.y, 0);
  m[2] = glm::vec3(position, 1);
  return m;
}

// ---- Skeleton ------------------------------------------------------------------------------------------

Skeleton::Skeleton(const Rig& rig) : rig_(&rig) {
  bones_.resize(rig.bones.size());
  slots_.resize(rig.slots.size());
  // The base names must exist before SetToSetupPose, which assigns them by index.
  for (const SlotData& s : rig.slots) baseAttachments_.push_back(s.attachment);
  SetToSetupPose();
  UpdateWorld();
}

// An unknown name leaves the present skin in place. The slots' attachment pointers are not touched
// here: they follow at the next Show, which Apply, SetToSetupPose and SetAttachment call.
bool Skeleton::SetSkin(std::string_view name) {
  if (name.empty()) {
    skin_.reset();
    skinChanged_ = true;
    return true;
  }
  const Skin* skin = rig_->FindSkin(name);
  if (!skin) return false;
  skin_ = std::make_shared<const Skin>(*skin);
  skinChanged_ = true;
  return true;
}

void Skeleton::SetSkin(const Skin& skin) {
  skin_ = std::make_shared<const Skin>(skin);
  skinChanged_ = true;
}

void Skeleton::Show(size_t slot, std::string_view name) {
  // A name of one zero character marks a slot as not looked up yet. An empty string would not do,
  // since it is a real value meaning a hidden slot.
  if (shownNames_.size() != slots_.size()) shownNames_.assign(slots_.size(), std::string(1, '\0'));
  if (skinChanged_) {
    skinChanged_ = false;
    // Every slot is marked, not just this one, because the flag is cleared here and the other
    // slots would otherwise keep attachments of the previous skin.
    for (std::string& n : shownNames_) n.assign(1, '\0');  // no attachment is named so
  }
  std::string& shown = shownNames_[slot];
  if (shown == name) return;
  shown = name;
  slots_[slot].attachment = FindAttachment(static_cast<int>(slot), name);
}

const Attachment* Skeleton::FindAttachment(int slot, std::string_view name) const {
  if (name.empty()) return nullptr;
  if (skin_) {
    if (const Attachment* a = skin_->Find(slot, name)) return a;
  }
  return rig_->defaultSkin.Find(slot, name);
}

bool Skeleton::SetAttachment(std::string_view slot, std::string_view attachment) {
  const int i = rig_->FindSlot(slot);
  if (i < 0) return false;
  // A name that neither the skin nor the rig's default skin has for this slot is refused before
  // anything changes.
  if (!attachment.empty() && !FindAttachment(i, attachment)) return false;
  // Apply starts from the base name on each call, so without this line the change would last only
  // until the next Apply.
  baseAttachments_[static_cast<size_t>(i)] = std::string(attachment);
  Show(static_cast<size_t>(i), attachment);
  return true;
}

// Leaves the skin and the world matrices alone, so call UpdateWorld afterwards. Attachments set
// through SetAttachment are forgotten.
void Skeleton::SetToSetupPose() {
  for (size_t i = 0; i < bones_.size(); ++i) {
    const BoneData& b = rig_->bones[i];
    bones_[i].position = b.position;
    bones_[i].rotation = b.rotation;
    bones_[i].scale = b.scale;
  }
  for (size_t i = 0; i < slots_.size(); ++i) {
    baseAttachments_[i] = rig_->slots[i].attachment;
    Show(i, baseAttachments_[i]);
    slots_[i].color = rig_->slots[i].color;
  }
}

// One pass is enough because a parent comes before its children in the rig, so its matrix is
// already current. The skeleton's own scale enters through the roots and reaches every bone from
// there.
void Skeleton::UpdateWorld() {
  const glm::mat3 root = Placement({0, 0}, 0, scale);
  for (size_t i = 0; i < bones_.size(); ++i) {
    BonePose& b = bones_[i];
    const glm::mat3 local = Placement(b.position, b.rotation, b.scale);
    const int parent = rig_->bones[i].parent;
    b.world = (parent >= 0 ? bones_[static_cast<size_t>(parent)].world : root) * local;
  }
}

// ---- Track entries -------------------------------------------------------------------------------------

TrackEntry::TrackEntry() : life_(Life::Make(this, Life::Category::Other, "track entry")) {}

TrackEntry::~TrackEntry() { life_->Kill(); }

bool TrackEntry::isEmptyAnimation() const { return animation_ == &EmptyAnimation(); }

void TrackEntry::SetTrackTime(float seconds) {
  trackTime_ = std::max(0.0f, seconds);
  // Keys exactly at the new time count as passed, so the next delivery begins just after it.
  fromInclusive_ = false;
  ++serial_;
  const float d = animationEnd - animationStart;
  // Seeking a single play to its end or beyond marks the end as reached, so no completion follows.
  // Seeking back before the end arms it again.
  if (!loop && trackTime_ >= d) endReached_ = true;
  if (!loop && trackTime_ < d) endReached_ = false;
}

// With a range of 0.2 to 0.8 and a track time of 1.5, a loop gives 0.2 + fmod(1.5, 0.6) = 0.5,
// while a single play is held at 0.8. An empty range stays at its start and avoids a division by
// zero.
float TrackEntry::animationTime() const {
  const float d = animationEnd - animationStart;
  if (d <= 0) return animationStart;
  if (loop) return animationStart + std::fmod(trackTime_, d);
  return animationStart + std::min(trackTime_, d);
}

float TrackEntry::TrackComplete() const {
  const float d = animationEnd - animationStart;
  if (d > 0) {
    // With d = 0.5 and a track time of 1.2, floor(2.4) = 2 loops are done and the current one ends
    // at 1.5. A finished single play falls through to its present track time, so what is queued
    // behind it is due at once.
    if (loop) return d * (1 + std::floor(trackTime_ / d));
    if (trackTime_ < d) return d;
  }
  return trackTime_;
}

// ---- Animation state -----------------------------------------------------------------------------------

AnimationState::AnimationState(const Rig& rig) : rig_(&rig) {}

AnimationState::~AnimationState() {
  signals_->alive = false;
  // Entries still referenced elsewhere (a raise in progress) must not reach back into this state.
  for (Track& t : tracks_) {
    if (t.current) t.current->retired_ = true;
    for (auto& q : t.queue) q->retired_ = true;
  }
}

// Growing the list can move the tracks in memory, so a Track reference must not be used after a
// handler has run.
AnimationState::Track& AnimationState::TrackAt(int track) {
  const auto index = static_cast<size_t>(std::clamp(track, 0, 63));
  if (tracks_.size() <= index) tracks_.resize(index + 1);
  return tracks_[index];
}

TrackEntry* AnimationState::GetCurrent(int track) const {
  if (track < 0 || static_cast<size_t>(track) >= tracks_.size()) return nullptr;
  return tracks_[static_cast<size_t>(track)].current.get();
}

// The track is clamped as in TrackAt, so trackIndex matches the track that holds the entry.
std::shared_ptr<TrackEntry> AnimationState::Make(int track, const Animation* animation, bool loop) {
  std::shared_ptr<TrackEntry> e(new TrackEntry());
  e->animation_ = animation;
  e->track_ = std::clamp(track, 0, 63);
  e->loop = loop;
  e->animationEnd = animation->duration;
  return e;
}

bool AnimationState::Signal(Event<TrackEntry&> TrackEntry::*own, Event<TrackEntry&> Signals::*all,
                            TrackEntry& entry) {
  // This copy keeps the shared events alive if a handler destroys the state. After a raise only
  // the copy is read, not a member. The caller must keep the entry itself alive.
  std::shared_ptr<Signals> signals = signals_;
  (entry.*own).Raise(entry);
  if (!signals->alive) return false;
  ((*signals).*all).Raise(entry);
  return signals->alive;
}

void AnimationState::Retire(TrackEntry& entry, bool interrupted) {
  if (entry.retired_) return;
  // Set before any handler runs, so that a handler which replaces or clears again cannot make this
  // entry signal twice.
  entry.retired_ = true;
  ++entry.serial_;
  // An entry that never raised start raises neither interrupt nor end. This happens when a handler
  // of the old entry's end replaces the new one before its start.
  if (!entry.started_) return;
  std::shared_ptr<Signals> signals = signals_;
  if (interrupted && !Signal(&TrackEntry::interrupt, &Signals::interrupt, entry)) return;
  if (signals->alive) Signal(&TrackEntry::end, &Signals::end, entry);
}

// For queued entries, which have not started: they are dropped without any signal.
void AnimationState::Dispose(TrackEntry& entry) {
  entry.retired_ = true;
  ++entry.serial_;
}

void AnimationState::SetCurrent(int track, std::shared_ptr<TrackEntry> entry, bool mix) {
  std::shared_ptr<Signals> signals = signals_;
  Track& t = TrackAt(track);
  std::shared_ptr<TrackEntry> old = t.current;
  // The new entry is in place before the old one signals, so handlers of interrupt and end already
  // see it through GetCurrent.
  t.current = entry;
  if (old) {
    if (mix) {
      // Linked even when the mix is zero, since the caller may still set mixDuration after the
      // call returns. Update drops the link once the mix time has reached the duration.
      entry->mixingFrom_ = old;
      // Keep a short chain of fading entries.
      TrackEntry* e = old.get();
      // If E replaces D while D fades from C, C from B and B from A, the walk reaches B at depth 3
      // and cuts A loose, leaving D, C and B fading.
      for (int depth = 1; e && e->mixingFrom_; ++depth, e = e->mixingFrom_.get()) {
        if (depth >= kMaxMixDepth) e->mixingFrom_.reset();
      }
    }
    Retire(*old, true);
    if (!signals->alive) return;
  }
  // A handler of the old entry's end may already have put something else here.
  if (entry->retired_ || TrackAt(track).current != entry) return;
  entry->started_ = true;
  Signal(&TrackEntry::start, &Signals::start, *entry);
}

const Animation* AnimationState::FindAnimation(std::string_view name) const {
  const Animation* animation = rig_->FindAnimation(name);
  if (!animation)
    LogError("rig {} has no animation {}{}", rig_->name, name, DidYouMean(name, rig_->AnimationNames()));
  return animation;
}

TrackEntry* AnimationState::SetAnimation(int track, std::string_view name, bool loop) {
  const Animation* animation = FindAnimation(name);
  if (!animation) return nullptr;
  std::shared_ptr<Signals> signals = signals_;
  Track& t = TrackAt(track);
  for (auto& q : t.queue) Dispose(*q);
  t.queue.clear();
  std::shared_ptr<TrackEntry> entry = Make(track, animation, loop);
  // Read before SetCurrent, while the track still holds the entry to fade from.
  if (t.current) entry->mixDuration = rig_->Mix(t.current->name(), animation->name);
  SetCurrent(track, entry, true);
  // Null also when a handler has already replaced the new entry during the call.
  return signals->alive && entry->isActive() ? entry.get() : nullptr;
}

TrackEntry* AnimationState::AddAnimation(int track, std::string_view name, bool loop, float delay) {
  const Animation* animation = FindAnimation(name);
  if (!animation) return nullptr;
  std::shared_ptr<Signals> signals = signals_;
  Track& t = TrackAt(track);
  std::shared_ptr<TrackEntry> entry = Make(track, animation, loop);
  if (!t.current) {
    // On an empty track there is no previous entry to measure against, so the delay is plain
    // seconds counted down by Update. Start is raised now, not when the delay has passed.
    entry->delay = std::max(0.0f, delay);
    SetCurrent(track, entry, true);
    return signals->alive && entry->isActive() ? entry.get() : nullptr;
  }
  const TrackEntry& last = t.queue.empty() ? *t.current : *t.queue.back();
  entry->mixDuration = rig_->Mix(last.name(), animation->name);
  // The delay becomes a track time of the previous entry. After a single play of 0.6 seconds, a
  // delay of -0.1 gives 0.5, so the new entry starts 0.1 seconds before the end.
  if (delay <= 0) {
    // An empty animation has no length of its own, so its fade time stands in. Otherwise the next
    // entry would cut the fade off.
    const float lastEnd = last.isEmptyAnimation() ? last.mixDuration : last.TrackComplete();
    delay = std::max(0.0f, delay + lastEnd);
  }
  entry->delay = delay;
  t.queue.push_back(entry);
  return entry.get();
}

TrackEntry* AnimationState::SetEmptyAnimation(int track, float mix) {
  std::shared_ptr<Signals> signals = signals_;
  Track& t = TrackAt(track);
  for (auto& q : t.queue) Dispose(*q);
  t.queue.clear();
  std::shared_ptr<TrackEntry> entry = Make(track, &EmptyAnimation(), false);
  entry->mixDuration = std::max(0.0f, mix);
  SetCurrent(track, entry, true);
  return signals->alive && entry->isActive() ? entry.get() : nullptr;
}

TrackEntry* AnimationState::AddEmptyAnimation(int track, float mix, float delay) {
  Track& t = TrackAt(track);
  if (!t.current) return SetEmptyAnimation(track, mix);
  std::shared_ptr<TrackEntry> entry = Make(track, &EmptyAnimation(), false);
  entry->mixDuration = std::max(0.0f, mix);
  const TrackEntry& last = t.queue.empty() ? *t.current : *t.queue.back();
  if (delay <= 0)
    delay = std::max(0.0f, delay + (last.isEmptyAnimation() ? last.mixDuration : last.TrackComplete()));
  entry->delay = delay;
  t.queue.push_back(entry);
  return entry.get();
}

void AnimationState::ClearTrack(int track) {
  if (track < 0 || static_cast<size_t>(track) >= tracks_.size()) return;
  Track& t = tracks_[static_cast<size_t>(track)];
  // Taken off the track before end is raised, so a handler may start a new animation here without
  // this call removing it.
  std::shared_ptr<TrackEntry> old = std::move(t.current);
  t.current.reset();
  for (auto& q : t.queue) Dispose(*q);
  t.queue.clear();
  if (old) {
    old->mixingFrom_.reset();
    Retire(*old, false);
  }
}

void AnimationState::ClearTracks() {
  std::shared_ptr<Signals> signals = signals_;
  for (size_t i = 0; i < tracks_.size() && signals->alive; ++i) ClearTrack(static_cast<int>(i));
}

// Moves a fading entry and those it fades from, raising no signals. The time scale affects how
// fast the animation plays, but the fade itself runs in unscaled seconds.
void AnimationState::AdvanceFrom(TrackEntry& entry, float delta) {
  entry.trackTime_ += delta * std::max(0.0f, entry.timeScale);
  entry.mixTime_ += delta;
  if (entry.mixingFrom_) {
    AdvanceFrom(*entry.mixingFrom_, delta);
    if (entry.mixTime_ >= entry.mixDuration) entry.mixingFrom_.reset();
  }
}

bool AnimationState::Deliver(TrackEntry& entry, float to) {
  const float from = entry.trackTime_;
  // Nothing to deliver when time stands still. The comparison is written so that a NaN also ends
  // up here.
  if (!(to > from)) {
    entry.trackTime_ = std::max(from, to);
    return true;
  }
  // Stored before any handler runs, so that a seek made by a handler is not overwritten.
  entry.trackTime_ = to;
  const bool inclusive = entry.fromInclusive_;
  entry.fromInclusive_ = true;
  if (entry.isEmptyAnimation()) return true;

  // What the time from `from` to `to` crosses, in order: event keys and completions.
  struct Hit {
    int event;  // index into the animation's events, or -1 for a completion
  };
  // All hits are gathered before the first raise, because handlers may change the entry's loop
  // flag or range.
  std::vector<Hit> hits;
  const Animation& anim = *entry.animation_;
  const float start = entry.animationStart, d = entry.animationEnd - entry.animationStart;
  // The range takes in its start but not its end. A loop key exactly at `to` waits for the next
  // delivery, which begins there, so it fires once and not twice. After a seek the start is left
  // out as well.
  auto inRange = [&](float t) { return (inclusive ? t >= from : t > from) && t < to; };
  auto local = [&](const EventKey& k) { return k.time - start; };
  if (!entry.loop) {
    const float t0 = std::min(from, d), t1 = std::min(to, d);
    for (size_t i = 0; i < anim.events.size(); ++i) {
      const float e = local(anim.events[i]);
      if (e < 0 || e >= d) continue;
      if ((inclusive ? e >= t0 : e > t0) && e < t1) hits.push_back({static_cast<int>(i)});
    }
    // A single play does deliver what lies exactly at its end: first the keys there, then the
    // completion. endReached_ keeps later updates from repeating them.
    if (to >= d && !entry.endReached_) {
      for (size_t i = 0; i < anim.events.size(); ++i) {
        const float e = local(anim.events[i]);
        if (e == d || (d <= 0 && e <= 0)) hits.push_back({static_cast<int>(i)});
      }
      hits.push_back({-1});
      entry.endReached_ = true;
    }
  } else if (d <= 0) {
    for (size_t i = 0; i < anim.events.size(); ++i) {
      if (local(anim.events[i]) <= 0) hits.push_back({static_cast<int>(i)});
    }
    hits.push_back({-1});
  } else {
    // Starts one loop early because the completion of a loop falls on the start of the next. With
    // d = 1 and from = 1.0, floor gives loop 1, but the completion due at 1.0 belongs to loop 0.
    const int first = std::max(0, static_cast<int>(std::floor(from / d)) - 1);
    const int last = std::min(static_cast<int>(std::floor(to / d)), first + kMaxLoopsPerUpdate);
    for (int k = first; k <= last; ++k) {
      const float base = static_cast<float>(k) * d;
      for (size_t i = 0; i < anim.events.size(); ++i) {
        const float e = local(anim.events[i]);
        // A key at the very end and one at time 0 fall on the same track time but belong to
        // different loops, so both fire, with the completion between them.
        if (e < 0 || e > d) continue;
        if (inRange(base + e)) hits.push_back({static_cast<int>(i)});
      }
      if (inRange(base + d)) hits.push_back({-1});
    }
  }

  const uint64_t serial = entry.serial_;
  for (const Hit& h : hits) {
    if (h.event < 0) {
      ++entry.completions_;
      if (!Signal(&TrackEntry::complete, &Signals::complete, entry)) return false;
    } else {
      const EventKey& k = anim.events[static_cast<size_t>(h.event)];
      const EventData& data = rig_->events[static_cast<size_t>(k.event)];
      SkeletonEvent e{&data, data.name, k.time, k.intValue, k.floatValue, k.text};
      std::shared_ptr<Signals> signals = signals_;
      entry.event.Raise(entry, e);
      if (!signals->alive) return false;
      signals->event.Raise(entry, e);
      if (!signals->alive) return false;
    }
    // A seek, replacement or clearing by a handler changes the serial or retires the entry, and
    // the remaining hits are dropped.
    if (entry.serial_ != serial || entry.retired_) return false;
  }
  return true;
}

void AnimationState::Update(float delta) {
  if (!(delta > 0)) return;
  std::shared_ptr<Signals> signals = signals_;
  // The size is read again on each pass, since handlers may add tracks. One added at a higher
  // index is advanced in this same update.
  for (size_t ti = 0; ti < tracks_.size(); ++ti) {
    // The shared pointer keeps the entry alive through its own handlers, even if one of them
    // clears the track.
    std::shared_ptr<TrackEntry> entry = tracks_[ti].current;
    if (!entry) continue;
    float remaining = delta;
    // A current entry added with a delay waits before it plays.
    if (entry->delay > 0) {
      entry->delay -= remaining;
      if (entry->delay > 0) continue;
      // The overshoot is played: with a delay of 0.05 and a delta of 0.08, the entry starts with
      // 0.03 seconds.
      remaining = -entry->delay;
      entry->delay = 0;
    }
    entry->mixTime_ += remaining;
    if (entry->mixingFrom_) {
      AdvanceFrom(*entry->mixingFrom_, remaining);
      if (entry->mixTime_ >= entry->mixDuration) entry->mixingFrom_.reset();
    }
    // One update can pass through several short queued entries. The bound keeps a long chain of
    // zero-length ones from holding up the frame.
    for (int guard = 0; guard < 64; ++guard) {
      const float to = entry->trackTime_ + remaining * std::max(0.0f, entry->timeScale);
      std::vector<std::shared_ptr<TrackEntry>>& queue = tracks_[ti].queue;
      std::shared_ptr<TrackEntry> next = queue.empty() ? nullptr : queue.front();
      if (!next || to < next->delay) {
        Deliver(*entry, to);
        break;
      }
      // An entry queued with a delay that has already passed switches at the present track time,
      // since time must not run backwards.
      const float switchAt = std::max(next->delay, entry->trackTime_);
      if (!Deliver(*entry, switchAt)) break;
      if (!signals->alive) return;
      Track& t = tracks_[ti];
      // A handler may have left the entry playing but changed the queue, in which case `next` is
      // no longer the one to start.
      if (t.current != entry || t.queue.empty() || t.queue.front() != next) break;
      // Converts what is left from track time back to seconds. At time scale 2, going from 0.9 to
      // 1.3 with the switch at 1.0 leaves 0.3 / 2 = 0.15 seconds for the next entry.
      remaining = entry->timeScale > 0 ? (to - switchAt) / entry->timeScale : 0;
      t.queue.erase(t.queue.begin());
      SetCurrent(static_cast<int>(ti), next, true);
      if (!signals->alive) return;
      if (tracks_[ti].current != next) break;
      entry = next;
      // The delay was measured on the previous entry and has been used up. Left in place, the next
      // Update would wait for it again.
      entry->delay = 0;
      entry->mixTime_ = remaining;
    }
    if (!signals->alive) return;
  }
}

// ---- Posing --------------------------------------------------------------------------------------------

struct PoseBuffer {
  std::vector<glm::vec2> position;
  std::vector<float> rotation;
  std::vector<glm::vec2> scale;
  std::vector<std::string_view> attachment;
  std::vector<Color> color;

  void Lerp(const PoseBuffer& to, float t) {
    for (size_t i = 0; i < position.size(); ++i) {
      position[i] += (to.position[i] - position[i]) * t;
      // Angles blend as plain numbers, not along the shorter way round: from 350 to 10 passes
      // through 180.
      rotation[i] += (to.rotation[i] - rotation[i]) * t;
      scale[i] += (to.scale[i] - scale[i]) * t;
    }
    for (size_t i = 0; i < color.size(); ++i) {
      color[i] = Color(glm::vec4(color[i]) + (glm::vec4(to.color[i]) - glm::vec4(color[i])) * t);
      // Names cannot be blended, so the target's attachment takes over as soon as it has any
      // weight.
      if (t > 0) attachment[i] = to.attachment[i];
    }
  }
};

namespace {

// Keyed channels overwrite the buffer with values built on the setup pose, so a higher track
// replaces a lower one there and leaves the rest alone. A setup rotation of -90 with a key of 20
// gives -70, whatever the buffer held. Slot colours replace the setup colour outright.
void ApplyTimelines(const Rig& rig, const TrackEntry& entry, PoseBuffer& pose) {
  const Animation& anim = entry.animation();
  const float time = entry.animationTime();
  for (const BoneTimeline& tl : anim.bones) {
    const auto b = static_cast<size_t>(tl.bone);
    const BoneData& setup = rig.bones[b];
    const glm::vec4 v = Sample(tl.keys, time);
    switch (tl.channel) {
      case BoneTimeline::Channel::Rotate: pose.rotation[b] = setup.rotation + v.x; break;
      case BoneTimeline::Channel::Translate: pose.position[b] = setup.position + glm::vec2(v); break;
      case BoneTimeline::Channel::Scale: pose.scale[b] = setup.scale * glm::vec2(v); break;
    }
  }
  for (const SlotTimeline& tl : anim.slots) {
    const auto s = static_cast<size_t>(tl.slot);
    if (!tl.colors.empty()) pose.color[s] = Color(Sample(tl.colors, time));
    if (!tl.attachments.empty()) {
      // The last key at or before the time; before the first key, the first one's.
      const AttachmentKey* key = &tl.attachments.front();
      // Relies on keys in ascending time order. Of several keys at the same time, the last one
      // wins.
      for (const AttachmentKey& k : tl.attachments) {
        if (k.time <= time) key = &k;
      }
      pose.attachment[s] = key->attachment;
    }
  }
}

}  // namespace

void AnimationState::ApplyEntry(const TrackEntry& entry, PoseBuffer& pose) const {
  if (entry.mixingFrom_ && entry.mixDuration > 0 && entry.mixTime_ < entry.mixDuration) {
    // A crossfade: the entry fading out over the same pose below, then toward this entry's pose.
    PoseBuffer from = pose;
    // Recursion covers a fade that was itself interrupted: the older entries are blended first,
    // and the result is what this entry fades from.
    ApplyEntry(*entry.mixingFrom_, from);
    ApplyTimelines(*rig_, entry, pose);
    // At a mix time of 0.025 out of 0.1 the weight is 0.25, so a quarter of the new pose shows.
    // Channels the new entry does not key move back toward the pose of the tracks below.
    from.Lerp(pose, std::clamp(entry.mixTime_ / entry.mixDuration, 0.0f, 1.0f));
    pose = std::move(from);
    return;
  }
  ApplyTimelines(*rig_, entry, pose);
}

// The skeleton must be of the same rig, since bones and slots are matched by index. Local values
// set by hand on its bones are overwritten.
void AnimationState::Apply(Skeleton& skeleton) const {
  const Rig& rig = *rig_;
  // Kept from one call to the next, so that posing allocates nothing once warm.
  thread_local PoseBuffer pose;
  const size_t bones = rig.bones.size(), slots = rig.slots.size();
  pose.position.resize(bones);
  pose.rotation.resize(bones);
  pose.scale.resize(bones);
  for (size_t i = 0; i < bones; ++i) {
    pose.position[i] = rig.bones[i].position;
    pose.rotation[i] = rig.bones[i].rotation;
    pose.scale[i] = rig.bones[i].scale;
  }
  pose.attachment.resize(slots);
  pose.color.resize(slots);
  for (size_t i = 0; i < slots; ++i) {
    // A view, not a copy: the names must stay unchanged until Show has read them below.
    pose.attachment[i] = skeleton.baseAttachments_[i];
    pose.color[i] = rig.slots[i].color;
  }
  // Tracks go from low to high, so later ones win. An entry still waiting out its delay also
  // counts, with its pose at track time 0.
  for (const Track& t : tracks_) {
    if (!t.current) continue;
    if (t.current->alpha >= 1) {
      ApplyEntry(*t.current, pose);
    } else {
      // With partial alpha the track is applied to a copy, and the buffer moves only that share of
      // the way. Channels the track does not key are equal in both and stay as they are.
      PoseBuffer layered = pose;
      ApplyEntry(*t.current, layered);
      pose.Lerp(layered, std::max(0.0f, t.current->alpha));
    }
  }
  for (size_t i = 0; i < bones; ++i) {
    BonePose& b = skeleton.bones_[i];
    b.position = pose.position[i];
    b.rotation = pose.rotation[i];
    b.scale = pose.scale[i];
  }
  for (size_t i = 0; i < slots; ++i) {
    // Runs for every slot on each call but searches the skins only when the name or the skin has
    // changed.
    skeleton.Show(i, pose.attachment[i]);
    skeleton.slots_[i].color = pose.color[i];
  }
}

}  // namespace engine

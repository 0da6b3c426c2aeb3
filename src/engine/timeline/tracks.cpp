/*
 * Checks the authored data of timeline tracks, measures how long each lasts, and makes the players
 * that apply a track to its target. A track's Validate reports errors against the node that caused
 * them; for a transform track it also records which parts the keys drive, and the player reads
 * those flags. A player keeps a reference to its track, which must therefore outlive it, and a Ref
 * to its target, which it tests at each use because the target may be gone. Show applies one
 * moment of the timeline, and Stop ends the player's effect. Signal tracks make no player here:
 * they expose their markers and check that the target's receivers know them.
 */
#include "engine/timeline/tracks.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio.h"
#include "engine/base/nearest.h"
#include "engine/scene/object.h"
#include "engine/timeline/director.h"

namespace engine {

namespace {

// Falls back to the whole node when the list is absent or shorter than the index, so an error has
// a node to point at. The result points into `node` and lives no longer than it.
const DataNode* Item(const DataNode& node, const char* list, size_t index) {
  const DataNode* items = node.Find(list);
  return items && index < items->items.size() ? &items->items[index] : &node;
}

// Spans are half-open, so of two clips that meet at 3 only the later covers time 3. The exception
// is the end of the timeline: with a duration of 5, a clip from 3 to 5 still covers time 5, where
// it would otherwise drop out on the last frame.
bool Covers(const TimeSpan& span, float time, float duration) {
  return time >= span.start && (time < span.end || (span.end >= duration && time >= duration));
}

// ---- Activation ----------------------------------------------------------------------------------------

class ActivationPlayer : public TrackPlayer {
 public:
  // The state that Revert goes back to is read here, when the player is made, and not at the first
  // Show.
  ActivationPlayer(const ActivationTrack& track, Object& target)
      : track_(track), target_(&target), before_(target.activeSelf()) {}

  void Show(const TrackFrame& frame) override {
    Object* o = target_.get();
    if (!o) return;
    // One covering clip is enough, so clips may overlap and stand in any order. A track without
    // clips keeps its target off.
    const bool on = std::any_of(track_.clips.begin(), track_.clips.end(), [&frame](const TimeSpan& s) {
      return Covers(s, frame.time, frame.duration);
    });
    o->SetActive(on);
  }

  void Stop(bool revert) override {
    Object* o = target_.get();
    // Without `revert` the target stays as the last Show left it, whatever `afterStop` says.
    if (!o || !revert) return;
    switch (track_.afterStop) {
      case AfterStop::Revert: o->SetActive(before_); break;
      case AfterStop::LeaveAsIs: break;
      case AfterStop::Active: o->SetActive(true); break;
      case AfterStop::Inactive: o->SetActive(false); break;
    }
  }

 private:
  const ActivationTrack& track_;
  Ref<Object> target_;
  bool before_;
};

// ---- Transform -----------------------------------------------------------------------------------------

class TransformPlayer : public TrackPlayer {
 public:
  TransformPlayer(const TransformTrack& track, Object& target)
      : track_(track), target_(&target.transform()) {}

  void Show(const TrackFrame& frame) override {
    Transform* t = target_.get();
    const std::vector<TransformKey>& keys = track_.keys;
    // Besides leaving the target alone before the first key, this ensures that key i below is at
    // or before the frame's time.
    if (!t || keys.empty() || frame.time < keys.front().time) return;
    // Finds the last key at or before the time, scanning from the front each time, so a seek
    // backwards needs no extra state. Of several keys at one time the last wins, which makes a
    // jump.
    size_t i = 0;
    while (i + 1 < keys.size() && keys[i + 1].time <= frame.time) ++i;
    // A copy, since the blend below writes into it and the track's keys must stay as authored.
    TransformKey k = keys[i];
    if (i + 1 < keys.size()) {
      const TransformKey& next = keys[i + 1];
      const float span = next.time - k.time;
      // The scan stopped because the next key lies after the frame's time, so the share stays
      // below 1. Keys at 0.5 and 2 shown at time 1.25 give 0.75 / 1.5 = 0.5.
      const float u = span > 0 ? (frame.time - k.time) / span : 1;
      // EaseValue takes Unset as OutQuad, so the linear default of keys has to be put in here.
      const float w = EaseValue(next.ease == Ease::Unset ? Ease::Linear : next.ease, u);
      k.at += (next.at - k.at) * w;
      k.rot += (next.rot - k.rot) * w;
      k.scale += (next.scale - k.scale) * w;
    }
    if (track_.moves) {
      // The current z is read back so that a track with two-number positions keeps the target's
      // depth.
      const glm::vec3 p = t->localPosition();
      t->SetLocalPosition(glm::vec3(k.at.x, k.at.y, track_.movesZ ? k.at.z : p.z));
    }
    if (track_.turns) t->SetLocalRotation(k.rot);
    if (track_.scales) t->SetLocalScale(k.scale);
  }

 private:
  const TransformTrack& track_;
  Ref<Transform> target_;
};

// ---- Audio ---------------------------------------------------------------------------------------------

class AudioPlayer : public TrackPlayer {
 public:
  AudioPlayer(const AudioTrack& track, AudioSource& source) : track_(track), source_(&source) {}

  void Show(const TrackFrame& frame) override {
    AudioSource* s = source_.get();
    if (!s) return;
    const std::vector<SoundSpan>& clips = track_.clips;
    // When one frame crosses several starts, the last in the list wins, as the one source plays
    // one clip at a time.
    int start = -1;
    for (size_t i = 0; i < clips.size(); ++i) {
      if (frame.Crossed(clips[i].start)) start = static_cast<int>(i);
    }
    if (start >= 0) {
      // Crossed in play: from the clip's start, so that its attack is heard.
      Begin(*s, start, 0);
    } else if (!frame.play || !shown_) {
      // A seek, a start of play or a track shown anew: the clip under the time sounds from there.
      const int under = Under(frame.time);
      const float into = under >= 0 ? frame.time - clips[static_cast<size_t>(under)].start : 0;
      // A clip that already sounds close to its place is left running, so that showing the same
      // moment again does not make it stutter. With a start of 1.75 and a seek to 2.5 the place is
      // 0.75: a source at 0.72 goes on, one at 0.6 is begun again.
      if (under >= 0 && (under != playing_ || std::abs(s->time() - into) > kSeekSlack))
        Begin(*s, under, into);
    }
    shown_ = true;
    // This comes after the starts above, so a clip begun in this very frame whose end has also
    // passed is stopped at once. A time before the start follows from a seek back.
    if (playing_ >= 0) {
      const SoundSpan& span = clips[static_cast<size_t>(playing_)];
      if (frame.time < span.start || (span.end >= 0 && frame.time >= span.end)) {
        s->Stop();
        playing_ = -1;
      }
    }
  }

  void Stop(bool) override {
    // The source is stopped only while a clip of this track counts as playing; otherwise its sound
    // is not this player's to end.
    if (AudioSource* s = source_.get(); s && playing_ >= 0) s->Stop();
    playing_ = -1;
  }

  void Hold(bool held) override {
    // Kept even when nothing plays, so that a clip begun during the hold is paused by Begin.
    held_ = held;
    AudioSource* s = source_.get();
    if (!s || playing_ < 0) return;
    if (held) {
      s->Pause();
    } else {
      s->UnPause();
    }
  }

 private:
  /// How far a sound may be from where the timeline puts it before a seek moves it.
  static constexpr float kSeekSlack = 0.05f;

  // The clip that sounds at a time: from its start to its end, or to the end of its sound.
  int Under(float time) const {
    // The last match wins, as for crossed starts in Show. A span with neither an end nor a clip
    // has length 0 and is never found.
    int found = -1;
    for (size_t i = 0; i < track_.clips.size(); ++i) {
      const SoundSpan& span = track_.clips[i];
      const float end = span.end >= 0 ? span.end : span.start + (span.clip ? span.clip->length() : 0);
      if (time >= span.start && time < end) found = static_cast<int>(i);
    }
    return found;
  }

  void Begin(AudioSource& s, int index, float into) {
    s.clip = track_.clips[static_cast<size_t>(index)].clip;
    s.PlayFrom(into);
    playing_ = index;
    // Pausing after PlayFrom leaves the source at the right place, from which Hold(false) lets it
    // go on.
    if (held_) s.Pause();
  }

  const AudioTrack& track_;
  Ref<AudioSource> source_;
  int playing_ = -1;  // the clip it started last, while it may still sound
  bool shown_ = false;
  bool held_ = false;
};

}  // namespace

// ---- The tracks ----------------------------------------------------------------------------------------

void ActivationTrack::Validate(const DataNode& node, ReadContext& ctx) {
  for (size_t i = 0; i < clips.size(); ++i) {
    if (clips[i].end <= clips[i].start || clips[i].start < 0)
      ctx.Error(*Item(node, "clips", i), "a clip runs from a start at or above 0 to a later end");
  }
}

float ActivationTrack::End() const {
  float end = 0;
  // The fold starts from 0, so a track without clips ends at 0.
  for (const TimeSpan& s : clips) end = std::max(end, s.end);
  return end;
}

std::string ActivationTrack::CheckTarget(const Object& target, const Object& director) const {
  // Walks from the director's object up through its parents: the target may be neither that object
  // nor one above it, since switching off a parent takes its children along. An empty string means
  // that the target is accepted.
  for (const Object* o = &director; o; o = o->parent()) {
    if (o == &target)
      return "an activation track cannot switch off its own director ('" + target.Path() + "')";
  }
  return "";
}

std::unique_ptr<TrackPlayer> ActivationTrack::MakePlayer(Object& target) const {
  return std::make_unique<ActivationPlayer>(*this, target);
}

void TransformTrack::Validate(const DataNode& node, ReadContext& ctx) {
  const DataNode* list = node.Find("keys");
  if (keys.empty() || !list) {
    ctx.Error(node, "a transform track needs keys: [{time: 0, at: [x, y]}, ...]");
    return;
  }
  auto gives = [](const DataNode& key, const char* what) { return key.Find(what) != nullptr; };
  const DataNode& first = list->items[0];
  // Presence is read from the node because the fields have defaults: a key without `at` looks the
  // same as one that says 0, 0, 0.
  moves = gives(first, "at");
  // The test of `moves` goes first, as Find gives null when `at` is left out.
  movesZ = moves && first.Find("at")->items.size() == 3;
  turns = gives(first, "rot");
  scales = gives(first, "scale");
  if (!moves && !turns && !scales) ctx.Error(first, "a key gives at least one of at, rot and scale");
  for (size_t i = 0; i < keys.size(); ++i) {
    const DataNode& key = list->items[i];
    // A key that left out `scale`, for example, would carry the default of 1 and pull the target
    // toward it.
    if (gives(key, "at") != moves || gives(key, "rot") != turns || gives(key, "scale") != scales) {
      ctx.Error(key, "every key of a track gives the same of at, rot and scale as its first");
    }
    // Equal times pass and make a jump. The scan in TransformPlayer::Show and the track's End both
    // rely on this order.
    if (i > 0 && keys[i].time < keys[i - 1].time) ctx.Error(key, "keys go in time order");
  }
}

std::unique_ptr<TrackPlayer> TransformTrack::MakePlayer(Object& target) const {
  return std::make_unique<TransformPlayer>(*this, target);
}

void AudioTrack::Validate(const DataNode& node, ReadContext& ctx) {
  for (size_t i = 0; i < clips.size(); ++i) {
    const SoundSpan& s = clips[i];
    if (!s.clip) ctx.Error(*Item(node, "clips", i), "a sound clip names its clip: {start: 1, clip: NAME}");
    // An end below 0 means that the clip plays out, so only an end from 0 up is compared with the
    // start.
    if (s.start < 0 || (s.end >= 0 && s.end <= s.start))
      ctx.Error(*Item(node, "clips", i), "a sound starts at or above 0, and ends (if it says) later");
  }
}

float AudioTrack::End() const {
  float end = 0;
  // A clip without an end counts to the end of its sound: a start of 1.75 and a sound of 0.5
  // seconds give 2.25.
  for (const SoundSpan& s : clips)
    end = std::max(end, s.end >= 0 ? s.end : s.start + (s.clip ? s.clip->length() : 0));
  return end;
}

std::string AudioTrack::CheckTarget(const Object& target, const Object&) const {
  if (!target.GetComponent<AudioSource>()) return "'" + target.Path() + "' has no AudioSource to play on";
  return "";
}

std::unique_ptr<TrackPlayer> AudioTrack::MakePlayer(Object& target) const {
  // The component is dereferenced unchecked, so CheckTarget must have accepted this target before.
  return std::make_unique<AudioPlayer>(*this, *target.GetComponent<AudioSource>());
}

void SignalTrack::Validate(const DataNode& node, ReadContext& ctx) {
  for (size_t i = 0; i < list.size(); ++i) {
    if (list[i].time < 0) ctx.Error(*Item(node, "markers", i), "a marker's time is at or above 0");
    if (list[i].signal.empty()) ctx.Error(*Item(node, "markers", i), "a marker names its signal");
  }
}

float SignalTrack::End() const {
  float end = 0;
  for (const Marker& m : list) end = std::max(end, m.time);
  return end;
}

std::string SignalTrack::CheckTarget(const Object& target, const Object&) const {
  // The signals of all receivers are pooled, so it is enough that one of them knows a marker's
  // signal. The first unknown signal ends the check, and a track without markers passes even when
  // the target has no receiver.
  const std::vector<SignalReceiver*> receivers = target.GetComponents<SignalReceiver>();
  std::vector<std::string> known;
  for (const SignalReceiver* r : receivers) {
    for (const std::string& s : r->Signals()) known.push_back(s);
  }
  for (const Marker& m : list) {
    if (std::find(known.begin(), known.end(), m.signal) != known.end()) continue;
    if (receivers.empty()) return "'" + target.Path() + "' has no SignalReceiver for signal " + m.signal;
    return "no SignalReceiver on '" + target.Path() + "' reacts to signal " + m.signal +
           DidYouMean(m.signal, known);
  }
  return "";
}

// Passes a factory for each kind, so every track read from content becomes an object of its own.
void AddBuiltInTrackKinds(
    const std::function<void(std::string, std::function<std::unique_ptr<Track>()>)>& add) {
  add("Activation", [] { return std::make_unique<ActivationTrack>(); });
  add("Transform", [] { return std::make_unique<TransformTrack>(); });
  add("Audio", [] { return std::make_unique<AudioTrack>(); });
  add("Signal", [] { return std::make_unique<SignalTrack>(); });
  add("Group", [] { return std::make_unique<GroupTrack>(); });
}

}  // namespace engine

#pragma once
// The tracks that timelines are made of, besides those plugged in (RegisterTrackKind):
//
//   {name: close-up, kind: Activation, target: close-camera, clips: [{start: 0.25, end: 2.5}], afterStop:
//   Revert}
//       the target is on during each clip and off outside them; a clip that reaches the timeline's end stays
//       on while the director holds there. `afterStop`: what the target is once the director stops.
//   {name: slide, kind: Transform, target: crate, keys: [{time: 0.5, at: [-3, -2]}, {time: 2, at: [3, -2],
//    ease: InOutSine}]}
//       keyed local placement: `at` (x, y; z too when the first key gives three numbers), `rot` (degrees),
//       `scale`; the first key says which of them the track drives, and every key gives the same. The ease
//       of a key shapes the way into it (linear when left out). Before the first key the track leaves its
//       target alone; after the last it holds it there.
//   {name: thud, kind: Audio, target: crate, clips: [{start: 1.75, clip: hit, end: 2.5}]}
//       plays each clip on the target's AudioSource when play crosses its start (never on a seek), and
//       stops it at `end` when one is given, when a seek leaves it, or when the director stops.
//   {name: cues, kind: Signal, target: "", markers: [{time: 1.8, signal: shot-end}]}
//       sends each signal to the SignalReceiver components of the target (the director's own object when
//       left out) as play crosses it. The director sends them, in time order over all its tracks.
//   {name: branch, kind: Group, muted: true, tracks: [...]}
//       holds tracks; muting it mutes them all.

#include <functional>
#include <memory>
#include <string>

#include "engine/assets/asset.h"
#include "engine/audio/clip.h"
#include "engine/timeline/timeline.h"
#include "engine/tween/ease.h"

namespace engine {

/// What an activation track's target is once the director stops.
enum class AfterStop { Revert, LeaveAsIs, Active, Inactive };

struct TimeSpan {
  float start = 0;
  float end = 0;
  FIELDS(start, end)
};

class ActivationTrack : public Track {
 public:
  std::vector<TimeSpan> clips;
  AfterStop afterStop = AfterStop::Revert;  ///< Revert: as it was when play began.
  FIELDS(clips, afterStop)

  void VisitFields(FieldVisitor& v) override { Reflect::VisitOwn(*this, v); }
  void Validate(const DataNode& node, ReadContext& ctx) override;
  float End() const override;
  std::string CheckTarget(const Object& target, const Object& director) const override;
  std::unique_ptr<TrackPlayer> MakePlayer(Object& target) const override;
};

struct TransformKey {
  float time = 0;
  glm::vec3 at{0, 0, 0};
  float rot = 0;
  glm::vec3 scale{1, 1, 1};
  Ease ease = Ease::Unset;
  FIELDS(time, at, rot, scale, ease)
};

class TransformTrack : public Track {
 public:
  std::vector<TransformKey> keys;
  FIELDS(keys)

  void VisitFields(FieldVisitor& v) override { Reflect::VisitOwn(*this, v); }
  void Validate(const DataNode& node, ReadContext& ctx) override;
  float End() const override { return keys.empty() ? 0 : keys.back().time; }
  std::unique_ptr<TrackPlayer> MakePlayer(Object& target) const override;

  bool moves = false, movesZ = false, turns = false, scales = false;  ///< What the first key gives.
};

struct SoundSpan {
  float start = 0;
  Asset<AudioClip> clip;
  float end = -1;  ///< Below 0: the clip plays out.
  FIELDS(start, clip, end)
};

class AudioTrack : public Track {
 public:
  std::vector<SoundSpan> clips;
  FIELDS(clips)

  void VisitFields(FieldVisitor& v) override { Reflect::VisitOwn(*this, v); }
  void Validate(const DataNode& node, ReadContext& ctx) override;
  float End() const override;
  std::string CheckTarget(const Object& target, const Object& director) const override;
  std::unique_ptr<TrackPlayer> MakePlayer(Object& target) const override;
};

class SignalTrack : public Track {
 public:
  std::vector<Marker> list;
  void VisitFields(FieldVisitor& v) override { VisitField(v, "markers", list); }
  void Validate(const DataNode& node, ReadContext& ctx) override;
  float End() const override;
  const std::vector<Marker>* markers() const override { return &list; }
  std::string CheckTarget(const Object& target, const Object& director) const override;
};

class GroupTrack : public Track {};

/// Hands the built-in kinds to `add`, by name.
void AddBuiltInTrackKinds(
    const std::function<void(std::string, std::function<std::unique_ptr<Track>()>)>& add);

}  // namespace engine

ENUM_NAMES(engine::AfterStop, Revert, LeaveAsIs, Active, Inactive);

#pragma once
// A posed rig (Skeleton) and what plays animations on it (AnimationState: numbered tracks of entries).
//
// Rules that game logic rests on, since hits, combos, deaths and the win hang on animation signals:
// - Start fires inside the call that sets or (on an empty track) adds an animation.
// - Complete fires once for a single play, and at the end of every loop of a looping one.
// - Events at time 0, at the very end or inside a long frame are delivered once each, in time order.
// - An entry that is replaced (set over, cleared, or followed by its queued successor) hears Interrupt and
//   End at that moment and nothing after, even while it still fades out.
// - Callbacks may set animations, clear tracks or seek; what the update was about to deliver for an entry
//   that changed meanwhile is dropped.
// - Setting an entry's track time is a seek: it delivers no event and no completion.

#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/handle.h"
#include "engine/scene/event.h"
#include "engine/skeleton/rig.h"

namespace engine {

/// The current placement of a bone: local values after animation, and the matrix in skeleton space.
struct BonePose {
  glm::vec2 position{0, 0};
  float rotation = 0;
  glm::vec2 scale{1, 1};
  glm::mat3 world{1};  ///< Bone space to skeleton space (the skeleton's object's local space).
};

struct SlotPose {
  const Attachment* attachment = nullptr;
  Color color;
};

/// The matrix that places a bone or an attachment: scale, then turn (degrees), then move.
glm::mat3 Placement(glm::vec2 position, float degrees, glm::vec2 scale);

/// One instance of a rig's pose, with its skin.
class Skeleton {
 public:
  explicit Skeleton(const Rig& rig);

  const Rig& rig() const { return *rig_; }
  /// Mirrors the whole skeleton (x -1 faces the other way) without touching its object.
  glm::vec2 scale{1, 1};

  /// A skin of the rig by name ("" for none beyond the slots' own attachments); false when it has none such.
  bool SetSkin(std::string_view name);
  /// A skin made at run time (mixed from several); it is copied.
  void SetSkin(const Skin& skin);
  const Skin* skin() const { return skin_.get(); }
  /// The attachment a slot shows under a name: the skin's, else the slot's own.
  const Attachment* FindAttachment(int slot, std::string_view name) const;
  /// Shows an attachment in a slot from now on (animations still key over it); "" hides the slot.
  bool SetAttachment(std::string_view slot, std::string_view attachment);

  /// Back to the setup pose: bones, slot attachments and colours.
  void SetToSetupPose();
  /// Computes every bone's matrix from the local values.
  void UpdateWorld();

  std::vector<BonePose>& bones() { return bones_; }
  const std::vector<BonePose>& bones() const { return bones_; }
  std::vector<SlotPose>& slots() { return slots_; }
  const std::vector<SlotPose>& slots() const { return slots_; }

 private:
  friend class AnimationState;
  /// Shows the attachment of that name in a slot, looking it up only when the name changed.
  void Show(size_t slot, std::string_view name);

  const Rig* rig_;
  std::shared_ptr<const Skin> skin_;
  std::vector<std::string> baseAttachments_;  // what each slot shows before animation
  std::vector<std::string> shownNames_;       // the names that the slots' attachments were found by
  bool skinChanged_ = false;                  // every slot looks its attachment up again
  std::vector<BonePose> bones_;
  std::vector<SlotPose> slots_;
};

/// An event key reached by an entry.
struct SkeletonEvent {
  const EventData* data = nullptr;
  std::string_view name;
  float time = 0;  ///< In the animation.
  int intValue = 0;
  float floatValue = 0;
  std::string_view text;
};

class AnimationState;

/// One animation on a track. Entries live while they play or wait in the queue; keep one across frames
/// only as Ref<TrackEntry>, which tests false once the entry is gone.
class TrackEntry {
 public:
  TrackEntry(const TrackEntry&) = delete;
  TrackEntry& operator=(const TrackEntry&) = delete;
  ~TrackEntry();

  const Animation& animation() const { return *animation_; }
  const std::string& name() const { return animation_->name; }
  int trackIndex() const { return track_; }
  bool isEmptyAnimation() const;
  Life* life() const { return life_; }

  bool loop = false;
  float timeScale = 1;
  /// Seconds of the previous entry's track time after which a queued entry starts.
  float delay = 0;
  /// The part of the animation that plays; the end time defaults to its duration.
  float animationStart = 0;
  float animationEnd = 0;
  /// Crossfade from the entry before, in seconds; set right after the set call to change it.
  float mixDuration = 0;
  /// How much the entry counts over the tracks below it.
  float alpha = 1;

  /// Seconds played, scaled by the entry's time scale.
  float trackTime() const { return trackTime_; }
  /// A seek: no event or completion is delivered for the time skipped (nor for a key exactly there).
  void SetTrackTime(float seconds);
  /// Where in the animation the entry is (wrapped for a loop, held at the end otherwise).
  float animationTime() const;
  /// The track time at which the current play (or loop) ends.
  float TrackComplete() const;
  float mixTime() const { return mixTime_; }
  bool isComplete() const { return completions_ > 0; }
  /// Still current on its track (or waiting in its queue).
  bool isActive() const { return !retired_; }

  Event<TrackEntry&> start, interrupt, end, complete;
  Event<TrackEntry&, const SkeletonEvent&> event;

 private:
  friend class AnimationState;
  TrackEntry();

  const Animation* animation_ = nullptr;
  Life* life_;
  int track_ = 0;
  float trackTime_ = 0;
  float mixTime_ = 0;
  std::shared_ptr<TrackEntry> mixingFrom_;
  bool started_ = false;
  bool retired_ = false;
  bool endReached_ = false;    // a single play got to its end (completion delivered)
  bool fromInclusive_ = true;  // the next delivery includes keys at the current time
  int completions_ = 0;
  uint64_t serial_ = 0;  // bumped by seeks and retirement: stale deliveries stop
};

/// Tracks of entries over one skeleton. Track numbers are small (0 to 15 or so): higher tracks are applied
/// over lower ones and key only what their animation keys.
class AnimationState {
 public:
  explicit AnimationState(const Rig& rig);
  AnimationState(const AnimationState&) = delete;
  AnimationState& operator=(const AnimationState&) = delete;
  ~AnimationState();

  /// Plays at once on the track, replacing what plays there (crossfading by the rig's mix); Start fires
  /// before it returns. An unknown name logs an error and plays nothing (returns null).
  TrackEntry* SetAnimation(int track, std::string_view name, bool loop);
  /// Queues after the track's last entry: with delay <= 0, at the end of that entry's play (plus delay);
  /// on an empty track it starts at once, as SetAnimation.
  TrackEntry* AddAnimation(int track, std::string_view name, bool loop, float delay = 0);
  /// Fades what plays on the track out over `mix` seconds (the track then adds nothing).
  TrackEntry* SetEmptyAnimation(int track, float mix);
  TrackEntry* AddEmptyAnimation(int track, float mix, float delay = 0);
  /// Stops the track at once (End for its entry; queued ones are dropped).
  void ClearTrack(int track);
  void ClearTracks();
  /// What plays on the track now, or null.
  TrackEntry* GetCurrent(int track) const;
  int trackCount() const { return static_cast<int>(tracks_.size()); }

  /// Advances every track by `delta` seconds, starting queued entries and delivering signals.
  void Update(float delta);
  /// Poses the skeleton from the setup pose (and its slots' base attachments) by every track.
  void Apply(Skeleton& skeleton) const;

  const Rig& rig() const { return *rig_; }

 private:
  // Kept apart, so that a raise survives a callback that destroys the state's owner.
  struct Signals {
    bool alive = true;  // false once the state is gone
    Event<TrackEntry&> start, interrupt, end, complete;
    Event<TrackEntry&, const SkeletonEvent&> event;
  };
  std::shared_ptr<Signals> signals_ = std::make_shared<Signals>();

 public:
  /// For every entry: signals after the entry's own handlers.
  Event<TrackEntry&>& start = signals_->start;
  Event<TrackEntry&>& interrupt = signals_->interrupt;
  Event<TrackEntry&>& end = signals_->end;
  Event<TrackEntry&>& complete = signals_->complete;
  Event<TrackEntry&, const SkeletonEvent&>& event = signals_->event;

 private:
  struct Track {
    std::shared_ptr<TrackEntry> current;
    std::vector<std::shared_ptr<TrackEntry>> queue;
  };
  std::shared_ptr<TrackEntry> Make(int track, const Animation* animation, bool loop);
  Track& TrackAt(int track);
  void SetCurrent(int track, std::shared_ptr<TrackEntry> entry, bool mix);
  void Retire(TrackEntry& entry, bool interrupted);
  void Dispose(TrackEntry& entry);
  /// Delivers events and completions of the entry from its track time to `to`; false when the entry
  /// changed meanwhile (replaced, seeked) and its delivery stopped.
  bool Deliver(TrackEntry& entry, float to);
  /// Raises one signal of an entry; false when the state went away during it.
  bool Signal(Event<TrackEntry&> TrackEntry::*own, Event<TrackEntry&> Signals::*all, TrackEntry& entry);
  static void AdvanceFrom(TrackEntry& entry, float delta);
  void ApplyEntry(const TrackEntry& entry, struct PoseBuffer& pose) const;
  /// The rig's animation of that name, or null after logging that there is none.
  const Animation* FindAnimation(std::string_view name) const;

  const Rig* rig_;
  std::vector<Track> tracks_;
};

/// The name of the empty animation that SetEmptyAnimation plays.
inline constexpr std::string_view kEmptyAnimation = "<empty>";

}  // namespace engine

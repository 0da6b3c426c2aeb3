#pragma once
// The director plays a timeline over the objects of its tree, in the frame's animation step, on game time
// (or unscaled time) times its root speed.
//
//   PlayableDirector: {timeline: sample-shot, wrapMode: Hold}
//   SignalReceiver: {reactions: [{signal: shot-end, call: {target: ./camera, method: GenerateImpulse}}]}
//
// Signals. A marker sends its signal once each time play crosses it, at any speed and however long the
// frame: the markers crossed in one step go out in time order over all tracks. A seek (SetTime) crosses
// nothing. Markers at the time play starts from go out at the first step after Play. A reaction may pause,
// resume, change the speed of, seek, stop or rebuild the director that sent it: pausing holds the timeline
// at that marker (later ones wait for the resume), a new speed applies to the rest of the frame, and a seek,
// a stop or a new play ends the step where they leave it.
//
// Tracks are bound to their targets when play begins (and by RebuildGraph); a muted track, or one in a
// muted group, is not shown and sends nothing. Muting takes effect at once; a track unmuted midway starts
// from where the timeline stands, with nothing crossed.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/asset.h"
#include "engine/scene/binding.h"
#include "engine/scene/object.h"
#include "engine/scene/reflect.h"
#include "engine/timeline/timeline.h"

namespace engine {

/// At the end: stay on the last frame, start again, or stop.
enum class DirectorWrap { Hold, Loop, None };
enum class DirectorUpdate { GameTime, UnscaledTime };
enum class PlayState { Stopped, Playing, Paused };

struct SignalReaction {
  std::string signal;
  MethodBinding call;
  FIELDS(signal, call)
};

/// Answers the signals of timelines with bound methods.
class SignalReceiver : public Component {
 public:
  std::vector<SignalReaction> reactions;
  FIELDS(reactions)

  /// Calls every reaction to the signal; false when none reacts.
  bool Receive(std::string_view signal);
  bool ReactsTo(std::string_view signal) const;
  std::vector<std::string> Signals() const;
};

class PlayableDirector : public Component {
 public:
  Asset<TimelineAsset> timeline;
  bool playOnAwake = false;  ///< Plays when first enabled.
  DirectorWrap wrapMode = DirectorWrap::Hold;
  DirectorUpdate updateMode = DirectorUpdate::GameTime;
  FIELDS(timeline, playOnAwake, wrapMode, updateMode)
  METHODS(Play, Pause, Stop)

  PlayableDirector();
  ~PlayableDirector() override;

  /// From a stop: binds the tracks and shows them at the current time (0 unless set while stopped). From a
  /// pause: goes on. Playing: nothing.
  void Play();
  /// Holds where it stands; Play goes on.
  void Pause();
  /// Ends play: the tracks undo what must not outlast it, time goes back to 0, the root's speed to 1 and
  /// its pause off.
  void Stop();
  PlayState state() const { return state_; }
  bool isPlaying() const { return state_ == PlayState::Playing; }

  float time() const { return time_; }
  /// Jumps to a time (0 to the duration) and shows it at once; crosses no marker.
  void SetTime(float seconds);
  /// The timeline's length; 0 without one.
  float duration() const;

  /// Binds the tracks again (targets found anew, players made anew where a target changed) and shows them
  /// at the current time. Keeps the time, the root's speed and pause, and the mutes.
  void RebuildGraph();

  /// The root of play: paused, it holds the timeline while the director still counts as playing.
  void PauseRoot();
  void ResumeRoot();
  bool rootPaused() const { return rootPaused_; }
  /// How fast the timeline runs against its clock; 0 holds it.
  void SetRootSpeed(float speed);
  float rootSpeed() const { return rootSpeed_; }

  /// By path of track names: "branch" (a root track), "branch/door" (a track in that group). False, after
  /// an error, when there is no such track.
  bool SetMuted(std::string_view path, bool muted);
  bool IsMuted(std::string_view path) const;
  /// Names of the root tracks, and of the tracks of a group (by its path), in order.
  std::vector<std::string> RootTracks() const;
  std::vector<std::string> ChildTracks(std::string_view group) const;
  /// Paths of the tracks that are not groups, in order: the output tracks.
  std::vector<std::string> OutputTracks() const;
  struct MarkerInfo {
    float time;
    std::string signal;
  };
  /// The markers of an output track (by its place among them), in time order.
  std::vector<MarkerInfo> Markers(int outputTrack) const;

  /// The object that a track (by its path) is bound to, found as play would bind it; null when there is no
  /// such track, it is a group or its target is missing or does not fit.
  Object* BoundObject(std::string_view trackPath) const;

  /// Checks, on a template, that every track finds its target and that the target fits; the errors
  /// ("file:line: message") go into `errors`.
  void CheckBindings(std::vector<std::string>& errors) const;

 protected:
  void OnEnable() override;
  void OnDestroy() override;

 private:
  friend struct TimelineSystem;
  struct Bound;
  const TimelineAsset* asset() const { return timeline.get(); }
  void Advance(float dt);
  void Bind(bool keepPlayers);
  Object* Resolve(const Track& track, std::string& error) const;
  void ShowAll(bool play);
  void Send(const TimelineAsset::MarkerEntry& marker);
  bool Muted(int node) const;
  void Adopt();  // mutes as authored, for a new asset
  void Drop(bool revert);
  void UpdateHold();  // tells the players when play is held (paused, or its root) and when it goes on

  PlayState state_ = PlayState::Stopped;
  float time_ = 0;
  float rootSpeed_ = 1;
  bool rootPaused_ = false;
  bool held_ = false;  // as the players were last told
  bool awoke_ = false;
  size_t cursor_ = 0;   // the next marker to send
  int loops_ = 0;       // times play went round
  uint32_t jumps_ = 0;  // seeks, stops and starts: a step that sees it change ends there
  const TimelineAsset* adopted_ = nullptr;
  std::vector<bool> muted_;                    // per node of the asset
  std::vector<std::unique_ptr<Bound>> bound_;  // per node, while a graph exists
  const TimelineAsset* boundAsset_ = nullptr;
};

/// The timeline's components, and timelines as assets that content names (through TimelineLibrary::Game()).
void RegisterTimelineComponents(Registry& registry);

}  // namespace engine

ENUM_NAMES(engine::DirectorWrap, Hold, Loop, None);
ENUM_NAMES(engine::DirectorUpdate, GameTime, UnscaledTime);

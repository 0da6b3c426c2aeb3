#pragma once
// Timelines: tracks laid out in time that a PlayableDirector (engine/timeline/director.h) plays over the
// objects of its tree. A timeline is content (content/timelines/NAME.yaml, docs/timelines.md); each track
// names its target by a path from the director's object and drives it: switches it on and off, moves it,
// plays sounds on it, or sends it signals. Groups hold tracks and can be muted as a whole.
//
// Kinds of track plug in by name (RegisterTrackKind): a kind is a Track subclass that reads its own fields
// from content, says what its target must have, and makes a TrackPlayer that shows it at a time.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/reflect.h"

namespace engine {

class Object;

/// A point in time on a signal track that sends a signal by name to the track's target.
struct Marker {
  float time = 0;
  std::string signal;
  FIELDS(time, signal)
};

/// One showing of a track: where the timeline stands, and how it got there since the track was last shown.
struct TrackFrame {
  float time = 0;       ///< Seconds into the timeline.
  float from = 0;       ///< Where the track was shown last.
  bool play = false;    ///< Play moved it on from `from`: what lies between was crossed. False for a jump
                        ///< (a seek, a rebuild, a track just unmuted): nothing was crossed.
  bool looped = false;  ///< Play went past the end and on from the start since `from`.
  float duration = 0;   ///< The timeline's length.

  /// Whether play crossed the time `at`: from < at <= time, around the end when it looped.
  bool Crossed(float at) const;
};

/// What plays one track for one director, bound to its target.
class TrackPlayer {
 public:
  virtual ~TrackPlayer() = default;
  virtual void Show(const TrackFrame& frame) = 0;
  /// The director stopped: undo what must not outlast play. `revert` is false when the director goes away.
  virtual void Stop(bool /*revert*/) {}
  /// The director (or its root) was paused, or goes on: what runs on its own (a sound) holds meanwhile.
  virtual void Hold(bool /*held*/) {}
};

/// A track of a timeline asset, as read from content.
class Track {
 public:
  virtual ~Track() = default;

  std::string name;
  std::string kind;    ///< "Activation", "Transform", "Audio", "Signal", "Group", or a kind plugged in.
  std::string target;  ///< A path from the director's object ("crate", "../camera"); "" is that object.
  bool muted = false;  ///< As authored; each director keeps its own switch.
  std::vector<std::unique_ptr<Track>> children;  ///< A group's tracks.
  std::shared_ptr<const std::string> file;
  int line = 0;

  /// "file:line" of the track, for messages.
  std::string Where() const;
  bool isGroup() const { return kind == "Group"; }

  /// The kind's own fields, read from content.
  virtual void VisitFields(FieldVisitor& /*visitor*/) {}
  /// Checks the fields as a whole once read; `node` is the track's entry.
  virtual void Validate(const DataNode& /*node*/, ReadContext& /*ctx*/) {}
  /// Seconds to the end of its last clip, key or marker.
  virtual float End() const { return 0; }
  /// The markers of a signal track.
  virtual const std::vector<Marker>* markers() const { return nullptr; }
  /// What is wrong with binding it to `target` for a director on `director`, or "".
  virtual std::string CheckTarget(const Object& /*target*/, const Object& /*director*/) const { return ""; }
  /// Its player for one director, bound to a target that passed the check; null when there is nothing to
  /// show (groups, signals: the director sends those).
  virtual std::unique_ptr<TrackPlayer> MakePlayer(Object& /*target*/) const { return nullptr; }
};

/// Adds a kind of track that content can name (an animation track for skeletons, say).
void RegisterTrackKind(std::string name, std::function<std::unique_ptr<Track>()> make);
std::vector<std::string> TrackKindNames();

class TimelineAsset {
 public:
  /// A track of the asset in the order of its file, groups before their children.
  struct Node {
    const Track* track;
    int parent;        ///< Index of its group, or -1.
    int output;        ///< Its place among the tracks that are not groups, or -1 for a group.
    std::string path;  ///< Names from the root: "branch-ok/door".
  };
  /// A marker of any signal track, in the order the director meets them.
  struct MarkerEntry {
    float time;
    int node;
    int index;  ///< Among its track's markers.
  };

  std::string name;  ///< "sample-shot" for timelines/sample-shot.yaml.
  std::string file;

  /// Reads a timeline; null, with the errors ("file:line: message") added to `errors`, when it is faulty.
  static std::unique_ptr<TimelineAsset> Parse(std::string_view text, const std::string& file,
                                              std::string name, std::vector<std::string>& errors);

  float duration() const { return duration_; }
  const std::vector<std::unique_ptr<Track>>& tracks() const { return tracks_; }
  const std::vector<Node>& nodes() const { return nodes_; }
  /// By time, then by track, then in each track's order.
  const std::vector<MarkerEntry>& allMarkers() const { return markers_; }
  /// The node at a path, or -1.
  int Find(std::string_view path) const;

 private:
  void Index(const Track& track, int parent, const std::string& prefix, int& outputs);

  float duration_ = 0;
  std::vector<std::unique_ptr<Track>> tracks_;
  std::vector<Node> nodes_;
  std::vector<MarkerEntry> markers_;
};

}  // namespace engine

/*
 * Turns the YAML text of a timeline into an asset that can be played, and keeps the table of track
 * kinds used to create tracks by name. Parse reads the tree of tracks first, collecting errors as
 * it goes, and gives up if there are any. Only then does it flatten the tree into nodes and gather
 * the markers into one list sorted by time. Nodes and markers refer to each other by index, so
 * their order is fixed from then on.
 */
#include "engine/timeline/timeline.h"

#include <algorithm>
#include <map>

#include "engine/assets/asset.h"
#include "engine/base/nearest.h"
#include "engine/timeline/tracks.h"

namespace engine {

namespace {

using KindMap = std::map<std::string, std::function<std::unique_ptr<Track>()>, std::less<>>;

// The built-in kinds go in through a callback on the local map; calling RegisterTrackKind here
// would enter Kinds again while its static is still being initialized.
KindMap& Kinds() {
  static KindMap kinds = [] {
    KindMap built;
    AddBuiltInTrackKinds([&built](std::string name, std::function<std::unique_ptr<Track>()> make) {
      built[std::move(name)] = std::move(make);
    });
    return built;
  }();
  return kinds;
}

// Collects a track's field names and ignores the values, so that unknown keys can be told from the
// kind's own.
struct FieldNames : FieldVisitor {
  std::vector<std::string> names;
  void Field(const char* name, const TypeInfo&, void*) override { names.emplace_back(name); }
};

/// Reads a timeline file: errors go to the list with file and line; assets resolve by name.
class Reader : public ListReadContext {
 public:
  explicit Reader(std::vector<std::string>& errors)
      : ListReadContext(errors, "a timeline names objects only as the targets of its tracks") {}
};

const std::vector<std::string> kTrackKeys = {"name", "kind", "target", "muted"};

std::unique_ptr<Track> ReadTrack(const DataNode& n, Reader& r);

void ReadTracks(const DataNode& list, Reader& r, std::vector<std::unique_ptr<Track>>& out) {
  if (!list.IsSequence()) {
    r.Error(list, "tracks is a list of tracks");
    return;
  }
  for (const DataNode& item : list.items) {
    std::unique_ptr<Track> track = ReadTrack(item, r);
    if (!track) continue;
    // Siblings need distinct names because tracks are looked up by path, and Find stops at the
    // first match.
    for (const auto& sibling : out) {
      if (sibling->name == track->name) r.Error(item, "two tracks here are named " + track->name);
    }
    out.push_back(std::move(track));
  }
}

// Gives null only when no track can be made: not a map, or no known kind. Other faults are
// recorded and the track is still returned, so one pass can report several.
std::unique_ptr<Track> ReadTrack(const DataNode& n, Reader& r) {
  if (!n.IsMap()) {
    r.Error(n, "a track is a map: {name: NAME, kind: KIND, target: PATH, ...}");
    return nullptr;
  }
  const DataNode* kindNode = n.Find("kind");
  if (!kindNode) {
    std::string kinds;
    for (const std::string& k : TrackKindNames()) kinds += (kinds.empty() ? "" : ", ") + k;
    r.Error(n, "a track needs a kind (" + kinds + ")");
    return nullptr;
  }
  const std::string kind = ReadText(*kindNode, r);
  auto it = Kinds().find(kind);
  if (it == Kinds().end()) {
    r.Error(*kindNode, "unknown track kind " + kind + DidYouMean(kind, TrackKindNames()));
    return nullptr;
  }
  std::unique_ptr<Track> track = it->second();
  // Must be set before the isGroup calls below, which compare this string.
  track->kind = kind;
  track->file = n.file;
  track->line = n.line;
  FieldNames own;
  track->VisitFields(own);
  std::vector<std::string> known = kTrackKeys;
  if (track->isGroup()) known.emplace_back("tracks");
  known.insert(known.end(), own.names.begin(), own.names.end());

  // Holds just the entries that belong to the kind; the shared keys are handled in the loop and
  // never reach ReadFields.
  DataNode fields;
  fields.kind = DataNode::Kind::Map;
  fields.file = n.file;
  fields.line = n.line;
  bool named = false;
  for (const auto& [key, value] : n.entries) {
    if (key == "name") {
      track->name = ReadText(value, r);
      named = !track->name.empty();
    } else if (key == "kind") {
    } else if (key == "target") {
      track->target = ReadText(value, r);
      if (track->isGroup()) {
        r.Error(value, "a group has no target: its tracks have theirs");
      } else if (track->target.starts_with("/")) {
        r.Error(value, "a target is a path from the director's object, like crate or ../camera");
      }
    } else if (key == "muted") {
      track->muted = ReadBool(value, r);
    } else if (key == "tracks" && track->isGroup()) {
      ReadTracks(value, r, track->children);
    } else if (std::find(own.names.begin(), own.names.end(), key) != own.names.end()) {
      fields.entries.emplace_back(key, value);
    } else {
      r.Error(value, "a " + kind + " track has no key " + key + DidYouMean(key, known));
    }
  }
  if (!named) r.Error(n, "a track needs a name");
  // Counted after the name check, so a missing name doesn't keep Validate from running, but a
  // field that failed to read does.
  const size_t before = r.errorCount();
  ReadFields(
      fields, r, [&track](FieldVisitor& v) { track->VisitFields(v); }, kind + " track");
  if (r.errorCount() == before) track->Validate(n, r);
  return track;
}

float EndOf(const Track& track) {
  float end = track.End();
  for (const auto& child : track.children) end = std::max(end, EndOf(*child));
  return end;
}

}  // namespace

// Leaving out `from` and including `time` keeps two adjacent steps from both crossing the same
// point. Looped from 9 to 1 in a timeline of 10, it holds for 9.5 and 0.5 but not for 5.
bool TrackFrame::Crossed(float at) const {
  if (!play) return false;
  if (looped) return at > from || at <= time;
  return from < at && at <= time;
}

std::string Track::Where() const { return fmt::format("{}:{}", file ? *file : "?", line); }

// A name already in the table gets the new maker, built-in kinds included. Tracks look their kind
// up while being read, so register before parsing a timeline that uses it.
void RegisterTrackKind(std::string name, std::function<std::unique_ptr<Track>()> make) {
  Kinds()[std::move(name)] = std::move(make);
}

std::vector<std::string> TrackKindNames() {
  std::vector<std::string> names;
  for (const auto& [name, make] : Kinds()) names.push_back(name);
  return names;
}

std::unique_ptr<TimelineAsset> TimelineAsset::Parse(std::string_view text, const std::string& file,
                                                    std::string name, std::vector<std::string>& errors) {
  DataNode root;
  std::string error;
  if (!ParseYaml(text, file, root, error)) {
    errors.push_back(error);
    return nullptr;
  }
  auto asset = std::make_unique<TimelineAsset>();
  asset->name = std::move(name);
  asset->file = file;
  // Kept apart from `errors`, which may already hold messages from elsewhere; the test for failure
  // must see this file's alone.
  std::vector<std::string> found;
  Reader r(found);
  const DataNode* durationNode = nullptr;
  // An empty document is no error: it gives an asset with no tracks and a duration of 0.
  if (root.IsMap()) {
    for (const auto& [key, value] : root.entries) {
      if (key == "duration") {
        durationNode = &value;
      } else if (key == "tracks") {
        ReadTracks(value, r, asset->tracks_);
      } else {
        r.Error(value, "a timeline has no key " + key + DidYouMean(key, {"duration", "tracks"}));
      }
    }
  } else if (!root.IsNull()) {
    r.Error(root, "a timeline is a map: {duration: SECONDS, tracks: [...]}");
  }
  for (const auto& track : asset->tracks_) asset->duration_ = std::max(asset->duration_, EndOf(*track));
  if (durationNode) {
    // A written duration replaces the computed one, even if shorter: with tracks ending at 2 and
    // 3.5 the length is 3.5, but `duration: 3` makes it 3.
    asset->duration_ = ReadFloat(*durationNode, r);
    if (asset->duration_ <= 0) r.Error(*durationNode, "a timeline's duration is above 0 seconds");
  }
  if (!found.empty()) {
    errors.insert(errors.end(), found.begin(), found.end());
    return nullptr;
  }
  int outputs = 0;
  // Nodes keep plain pointers to tracks that tracks_ owns, so the tree must stay unchanged after
  // this.
  for (const auto& track : asset->tracks_) asset->Index(*track, -1, "", outputs);
  for (size_t i = 0; i < asset->nodes_.size(); ++i) {
    const std::vector<Marker>* markers = asset->nodes_[i].track->markers();
    if (!markers) continue;
    for (size_t m = 0; m < markers->size(); ++m)
      asset->markers_.push_back({(*markers)[m].time, static_cast<int>(i), static_cast<int>(m)});
  }
  // Entries were added by node and then by marker, and the stable sort keeps that order among
  // equal times.
  std::stable_sort(asset->markers_.begin(), asset->markers_.end(),
                   [](const MarkerEntry& a, const MarkerEntry& b) { return a.time < b.time; });
  return asset;
}

// Walks depth first. A group "branch" holding "door", followed by a root track "cam", gives nodes
// 0, 1 and 2 with outputs -1, 0 and 1; "door" gets parent 0 and path "branch/door". `outputs` is
// shared by reference so the count runs on across groups.
void TimelineAsset::Index(const Track& track, int parent, const std::string& prefix, int& outputs) {
  const int self = static_cast<int>(nodes_.size());
  nodes_.push_back({&track, parent, track.isGroup() ? -1 : outputs++, prefix + track.name});
  for (const auto& child : track.children) Index(*child, self, prefix + track.name + "/", outputs);
}

int TimelineAsset::Find(std::string_view path) const {
  for (size_t i = 0; i < nodes_.size(); ++i) {
    if (nodes_[i].path == path) return static_cast<int>(i);
  }
  return -1;
}

}  // namespace engine

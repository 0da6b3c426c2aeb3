/*
 * Plays a timeline on an object: moves a clock along the asset, has each bound track's player show
 * the stretch passed, and sends crossed markers to signal receivers on the track's target. A
 * system in each world steps the playing directors in the animation phase and forgets stopped
 * ones. Players and signals can call back into the director, so Advance and ShowAll check a jump
 * counter, the bound asset and a reference to the director itself before going on. Play binds the
 * tracks, Advance moves time, and Stop, a change of asset or destruction lets the players go.
 */
#include "engine/timeline/director.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/base/log.h"
#include "engine/base/nearest.h"
#include "engine/scene/world.h"
#include "engine/timeline/library.h"

namespace engine {

namespace {
/// Turns round the end that one step may take; more only happen with a timeline far shorter than a frame.
constexpr int kMaxLoopsPerStep = 1000;

// Lists paths for "did you mean" suggestions. `depth` counts levels below the direct children: 0
// gives the children alone, 3 reaches four levels down.
void CollectPaths(const Object& o, const std::string& prefix, int depth, std::vector<std::string>& out) {
  for (const auto& child : o.children()) {
    out.push_back(prefix + child->name());
    if (depth > 0) CollectPaths(*child, prefix + child->name() + "/", depth - 1, out);
  }
}
}  // namespace

/// The directors of one world that are playing or paused, stepped in the frame's animation step in the order
/// they began to play.
struct TimelineSystem : WorldSystem {
  explicit TimelineSystem(World& w) : world(w) {
    w.OnPhase(Phase::Animate, [this] { Update(); });
  }
  static TimelineSystem& Of(World& w) { return w.System<TimelineSystem>(); }

  World& world;
  std::vector<Ref<PlayableDirector>> directors;

  // A director that is stopped and played again before Update clears the list is still in it; a
  // second entry would step it twice a frame.
  void Add(PlayableDirector& d) {
    for (const Ref<PlayableDirector>& r : directors) {
      if (r.get() == &d) return;
    }
    directors.emplace_back(&d);
  }

  void Update() {
    const World::Clocks& clocks = world.clocks();
    // Stepped from a copy, since a hook may start other directors and grow the list. Those get
    // their first step in the next frame.
    const std::vector<Ref<PlayableDirector>> now = directors;
    for (const Ref<PlayableDirector>& ref : now) {
      PlayableDirector* d = ref.get();
      // Checked at its turn, because a director stepped earlier in this frame may have stopped,
      // paused or destroyed this one.
      if (!d || d->state_ != PlayState::Playing || !d->isActiveAndEnabled()) continue;
      const float dt =
          d->updateMode == DirectorUpdate::GameTime ? clocks.deltaTime : clocks.unscaledDeltaTime;
      world.RunHook(*d, [d, dt] { d->Advance(dt); });
    }
    // Paused and disabled directors stay listed and so keep their place in the order.
    std::erase_if(directors,
                  [](const Ref<PlayableDirector>& r) { return !r || r->state_ == PlayState::Stopped; });
  }
};

/// One track of the graph: its target and player, and where it was shown last.
struct PlayableDirector::Bound {
  // Unset when binding failed, but set and empty once the object is destroyed; Send tells the two
  // apart.
  Ref<Object> target;
  std::unique_ptr<TrackPlayer> player;
  float shownAt = 0;
  // Times alone cannot show a turn: from 0.5 to 0.7 may be 0.2 seconds, or 2.2 in a two-second
  // loop. A count that differs from the director's says it went round.
  int loopsAtShow = 0;
  bool fresh = true;  // the next showing is a jump
};

// ---- Signal receivers ----------------------------------------------------------------------------------

bool SignalReceiver::Receive(std::string_view signal) {
  // All reactions to the signal run, in list order; the result says whether there was one.
  bool any = false;
  for (size_t i = 0; i < reactions.size(); ++i) {
    if (reactions[i].signal != signal) continue;
    any = true;
    const MethodBinding call = reactions[i].call;  // a reaction may change the list
    call.Invoke();
  }
  return any;
}

bool SignalReceiver::ReactsTo(std::string_view signal) const {
  return std::any_of(reactions.begin(), reactions.end(),
                     [signal](const SignalReaction& r) { return r.signal == signal; });
}

std::vector<std::string> SignalReceiver::Signals() const {
  std::vector<std::string> out;
  for (const SignalReaction& r : reactions) out.push_back(r.signal);
  return out;
}

// ---- Director ------------------------------------------------------------------------------------------

PlayableDirector::PlayableDirector() = default;
// Defined here, where Bound is complete, because the unique_ptrs in bound_ need its full type to
// delete it.
PlayableDirector::~PlayableDirector() = default;

float PlayableDirector::duration() const { return asset() ? asset()->duration() : 0; }

void PlayableDirector::OnEnable() {
  if (playOnAwake && !awoke_) {
    // Set before Play, so enabling the object again later does not restart the timeline.
    awoke_ = true;
    Play();
  }
}

// The players are stopped without reverting what they showed, unlike in Stop.
void PlayableDirector::OnDestroy() { Drop(false); }

// Copies the asset's mute flags, one per node, so that SetMuted affects this director alone. While
// the asset is the same the copy is kept, and mutes set before Play survive it.
void PlayableDirector::Adopt() {
  const TimelineAsset* a = asset();
  if (adopted_ == a) return;
  adopted_ = a;
  muted_.clear();
  if (a) {
    for (const TimelineAsset::Node& n : a->nodes()) muted_.push_back(n.track->muted);
  }
}

// Resumes when paused. From a stop it starts at time_, which SetTime may have moved beforehand.
void PlayableDirector::Play() {
  if (state_ == PlayState::Playing) return;
  if (state_ == PlayState::Paused) {
    state_ = PlayState::Playing;
    UpdateHold();
    return;
  }
  const TimelineAsset* a = asset();
  if (!a) {
    LogError("{}: no timeline to play", Describe());
    return;
  }
  Adopt();
  Bind(false);
  state_ = PlayState::Playing;
  ++jumps_;
  loops_ = 0;
  time_ = std::clamp(time_, 0.0f, a->duration());
  const auto& markers = a->allMarkers();
  // The first marker at or after the start, so one exactly there is still sent. With markers at 0,
  // 1 and 2 and a start at 1, the cursor is 1; SetTime to 1 would give 2 and skip it.
  cursor_ = static_cast<size_t>(
      std::lower_bound(markers.begin(), markers.end(), time_,
                       [](const TimelineAsset::MarkerEntry& m, float t) { return m.time < t; }) -
      markers.begin());
  // What starts right where play begins counts as crossed.
  const float before = std::nextafter(time_, -std::numeric_limits<float>::infinity());
  for (auto& b : bound_) {
    if (!b) continue;
    b->shownAt = before;
    // Makes the first showing count as movement from just before the start, not as a jump.
    b->fresh = false;
    b->loopsAtShow = loops_;
  }
  TimelineSystem::Of(world()).Add(*this);
  ShowAll(true);
  // A hook may have paused or stopped the director by now. If not, this applies a PauseRoot made
  // while it was stopped, which had no players to tell.
  if (state_ == PlayState::Playing) UpdateHold();
}

void PlayableDirector::Pause() {
  if (state_ != PlayState::Playing) return;
  state_ = PlayState::Paused;
  UpdateHold();
}

// Two causes, Pause and PauseRoot, make one hold; players are told when the combined state
// changes. After Pause and PauseRoot, Play alone does not release them.
void PlayableDirector::UpdateHold() {
  const bool held = state_ != PlayState::Stopped && (state_ == PlayState::Paused || rootPaused_);
  if (held == held_) return;
  held_ = held;
  for (size_t i = 0; i < bound_.size(); ++i) {
    if (TrackPlayer* p = bound_[i] ? bound_[i]->player.get() : nullptr)
      world().RunHook(*this, [p, held] { p->Hold(held); });
  }
}

// The state is reset before Drop, so hooks run by the players already see a stopped director.
// Calling it on a stopped director still puts time and speed back, losing a start time set
// earlier.
void PlayableDirector::Stop() {
  const bool wasStopped = state_ == PlayState::Stopped;
  state_ = PlayState::Stopped;
  ++jumps_;
  time_ = 0;
  rootSpeed_ = 1;
  rootPaused_ = false;
  held_ = false;
  cursor_ = 0;
  loops_ = 0;
  if (!wasStopped) Drop(true);
}

// A jump: markers passed over are not sent, nor is one exactly at the new time. When stopped it
// just stores the time for the next Play.
void PlayableDirector::SetTime(float seconds) {
  seconds = std::clamp(seconds, 0.0f, duration());
  if (seconds == time_) return;
  time_ = seconds;
  ++jumps_;
  if (state_ == PlayState::Stopped || !boundAsset_) return;
  const auto& markers = boundAsset_->allMarkers();
  cursor_ = static_cast<size_t>(
      std::upper_bound(markers.begin(), markers.end(), time_,
                       [](float t, const TimelineAsset::MarkerEntry& m) { return t < m.time; }) -
      markers.begin());
  ShowAll(false);
}

void PlayableDirector::RebuildGraph() {
  if (state_ == PlayState::Stopped) return;
  // Players of the old timeline are reverted before anything of the new one is bound. With the
  // same asset, Bind keeps the players whose targets have not changed.
  if (asset() != boundAsset_) {
    // Another timeline: played from where this one stood, with nothing crossed.
    Drop(true);
    Adopt();
    if (!asset()) {
      Stop();
      return;
    }
    ++jumps_;
    time_ = std::clamp(time_, 0.0f, asset()->duration());
    const auto& markers = asset()->allMarkers();
    cursor_ = static_cast<size_t>(
        std::upper_bound(markers.begin(), markers.end(), time_,
                         [](float t, const TimelineAsset::MarkerEntry& m) { return t < m.time; }) -
        markers.begin());
  }
  Bind(true);
  ShowAll(false);
}

void PlayableDirector::PauseRoot() {
  rootPaused_ = true;
  UpdateHold();
}

void PlayableDirector::ResumeRoot() {
  rootPaused_ = false;
  UpdateHold();
}
// Negative speeds become 0, at which Advance does nothing; time never runs backwards through here.
void PlayableDirector::SetRootSpeed(float speed) { rootSpeed_ = std::max(speed, 0.0f); }

Object* PlayableDirector::Resolve(const Track& track, std::string& error) const {
  const std::string where = track.Where() + ": track " + track.name + ": ";
  Object* target = nullptr;
  if (track.target.empty()) {
    // A track without a target path acts on the director's own object.
    target = &object();
  } else if (Transform* t = transform().Find(track.target)) {
    target = &t->object();
  }
  if (!target) {
    std::vector<std::string> paths;
    // Suggestions come from four levels below the director and from its siblings.
    CollectPaths(object(), "", 3, paths);
    if (const Object* parent = object().parent()) CollectPaths(*parent, "../", 0, paths);
    error = where + "nothing at " + track.target + " from '" + object().Path() + "'" +
            DidYouMean(track.target, paths);
    return nullptr;
  }
  const std::string wrong = track.CheckTarget(*target, object());
  if (!wrong.empty()) {
    error = where + wrong;
    return nullptr;
  }
  return target;
}

// Needs an asset; both callers check for one. Hold on to the order: the old tracks are swapped out
// first, so that Drop does not revert players about to be reused.
void PlayableDirector::Bind(bool keepPlayers) {
  const TimelineAsset* a = asset();
  std::vector<std::unique_ptr<Bound>> old;
  if (keepPlayers && boundAsset_ == a) old.swap(bound_);
  Drop(true);
  boundAsset_ = a;
  // Indexed like the asset's nodes, with null for groups, so a marker's node number finds its
  // track directly.
  bound_.resize(a->nodes().size());
  for (size_t i = 0; i < a->nodes().size(); ++i) {
    const Track& track = *a->nodes()[i].track;
    if (track.isGroup()) continue;
    auto b = std::make_unique<Bound>();
    std::string error;
    if (Object* target = Resolve(track, error)) {
      b->target = target;
      if (i < old.size() && old[i] && old[i]->target.get() == target) {
        b->player = std::move(old[i]->player);
      } else {
        b->player = track.MakePlayer(*target);
      }
    } else {
      // The track stays without a player and the rest of the timeline plays on.
      LogError("{}: {}", Describe(), error);
    }
    bound_[i] = std::move(b);
  }
  // What is left are players whose target changed or can no longer be found; the reused ones were
  // moved out and are null here.
  for (auto& b : old) {
    if (b && b->player) world().RunHook(*this, [&b] { b->player->Stop(false); });
  }
  if (held_) {
    held_ = false;  // the players made anew are told too
    UpdateHold();
  }
}

void PlayableDirector::Drop(bool revert) {
  std::vector<std::unique_ptr<Bound>> old;
  // Emptied before the players stop, so a hook that calls back finds nothing bound and cannot stop
  // them twice.
  old.swap(bound_);
  boundAsset_ = nullptr;
  for (auto& b : old) {
    if (b && b->player) world().RunHook(*this, [&b, revert] { b->player->Stop(revert); });
  }
}

bool PlayableDirector::Muted(int node) const {
  const TimelineAsset* a = boundAsset_ ? boundAsset_ : asset();
  if (!a || muted_.size() != a->nodes().size()) return false;
  // A muted group silences all tracks below it: the walk goes up through the parents until a
  // negative index.
  for (int n = node; n >= 0; n = a->nodes()[static_cast<size_t>(n)].parent) {
    if (muted_[static_cast<size_t>(n)]) return true;
  }
  return false;
}

void PlayableDirector::ShowAll(bool play) {
  const TimelineAsset* a = boundAsset_;
  if (!a) return;
  Ref<PlayableDirector> self(this);
  const uint32_t jumps = jumps_;
  const float length = a->duration();
  // A track's showing may switch objects on whose creation calls back here: index, and look again.
  for (size_t i = 0; i < bound_.size(); ++i) {
    Bound* b = bound_[i].get();
    if (!b || !b->player) continue;
    if (Muted(static_cast<int>(i))) {
      // Makes the first showing after unmuting a jump, so the track does not replay what passed
      // while it was muted.
      b->fresh = true;
      continue;
    }
    if (!b->target) continue;
    const bool moved = play && !b->fresh;
    const TrackFrame frame{time_, b->shownAt, moved, moved && loops_ != b->loopsAtShow, length};
    TrackPlayer* player = b->player.get();
    world().RunHook(*this, [player, &frame] { player->Show(frame); });
    // The hook may have destroyed the director, moved its time or rebound its tracks. `self` is
    // tested first, since the other tests read members, and `b` must not be written unless it is
    // still the one in the list.
    if (!self || jumps_ != jumps || boundAsset_ != a || i >= bound_.size() || bound_[i].get() != b) return;
    b->shownAt = time_;
    b->loopsAtShow = loops_;
    b->fresh = false;
  }
}

void PlayableDirector::Send(const TimelineAsset::MarkerEntry& marker) {
  const TimelineAsset::Node& node = boundAsset_->nodes()[static_cast<size_t>(marker.node)];
  const Bound* b = static_cast<size_t>(marker.node) < bound_.size()
                       ? bound_[static_cast<size_t>(marker.node)].get()
                       : nullptr;
  if (!b || b->target.unset()) return;  // not bound: the error was logged at binding
  Object* target = b->target.get();
  const std::string signal = (*node.track->markers())[static_cast<size_t>(marker.index)].signal;
  if (!target) {
    LogError("{}: the target of track {} is gone; signal {} goes nowhere", Describe(), node.path, signal);
    return;
  }
  // Held as references because a reaction may destroy another receiver on the target.
  std::vector<Ref<SignalReceiver>> receivers;
  for (SignalReceiver* r : target->GetComponents<SignalReceiver>()) receivers.emplace_back(r);
  bool any = false;
  for (const Ref<SignalReceiver>& r : receivers) {
    // Receive stands left of the `||` so that it runs for each receiver even after one has
    // reacted.
    if (SignalReceiver* receiver = r.get()) any = receiver->Receive(signal) || any;
  }
  if (!any) LogError("{}: no SignalReceiver on '{}' reacts to signal {}", Describe(), target->Path(), signal);
}

void PlayableDirector::Advance(float dt) {
  if (state_ != PlayState::Playing || rootPaused_ || !boundAsset_ || dt <= 0 || rootSpeed_ <= 0) return;
  const TimelineAsset& a = *boundAsset_;
  const std::vector<TimelineAsset::MarkerEntry>& markers = a.allMarkers();
  const float end = a.duration();
  Ref<PlayableDirector> self(this);
  const uint32_t jumps = jumps_;
  float budget = dt;  // seconds of the director's clock still to play
  int turns = 0;
  bool held = false;
  while (!held) {
    // Wrapping waits for time still to be played: a step that lands exactly on the end shows the
    // end, and the next one goes round.
    if (wrapMode == DirectorWrap::Loop && end > 0 && time_ >= end) {
      if (++turns > kMaxLoopsPerStep) break;
      time_ = 0;
      cursor_ = 0;
      ++loops_;
    }
    const float speed = rootSpeed_;
    if (speed <= 0) break;
    const float goal = std::min(time_ + budget * speed, end);
    bool changed = false;
    // Includes a marker exactly at the goal, so those at the very end are sent before a wrap. The
    // cursor moves on before Send, so a pause in a reaction does not send the marker again.
    while (cursor_ < markers.size() && markers[cursor_].time <= goal) {
      const TimelineAsset::MarkerEntry& m = markers[cursor_++];
      if (Muted(m.node)) continue;
      // Pays for the way to the marker and stands there while its reactions run.
      budget = std::max(0.0f, budget - (m.time - time_) / speed);
      time_ = std::max(time_, m.time);
      Send(m);
      // A reaction that jumped, stopped or rebound the director has replaced this step, so the
      // rest of `dt` is dropped.
      if (!self || jumps_ != jumps || state_ == PlayState::Stopped || boundAsset_ != &a) return;
      if (state_ == PlayState::Paused || rootPaused_) {
        held = true;
        changed = true;
        break;
      }
      // The rest is played at the new speed. From 1 with 0.5 left, a marker at 1.2 that raises the
      // speed from 1 to 2 leaves 0.3, and the goal becomes 1.8.
      if (rootSpeed_ != speed) {
        changed = true;
        break;
      }
    }
    if (changed) continue;
    budget = std::max(0.0f, budget - (goal - time_) / speed);
    time_ = goal;
    // With Hold the director stays at the end, still playing, until it is stopped or moved.
    if (goal < end || wrapMode == DirectorWrap::Hold) break;
    if (wrapMode == DirectorWrap::None) {
      // The last frame is shown before stopping; the test after it spares a director that a hook
      // has restarted or moved.
      ShowAll(true);
      if (self && jumps_ == jumps && state_ != PlayState::Stopped) Stop();
      return;
    }
    // Without the test on `end`, a timeline of no length would go round without using up any time.
    if (budget <= 0 || end <= 0) break;
  }
  // Also reached when a marker paused the director, so the tracks show the moment it stopped at.
  ShowAll(true);
}

// ---- Tracks by name ------------------------------------------------------------------------------------

bool PlayableDirector::SetMuted(std::string_view path, bool muted) {
  // Taken over first so that muted_ has an element for each node, and so that Play does not copy
  // the asset's flags over this one.
  Adopt();
  const TimelineAsset* a = asset();
  const int node = a ? a->Find(path) : -1;
  if (node < 0) {
    std::vector<std::string> paths;
    if (a) {
      for (const TimelineAsset::Node& n : a->nodes()) paths.push_back(n.path);
    }
    LogError("{}: no track {} in timeline {}{}", Describe(), path, a ? a->name : "none",
             DidYouMean(path, paths));
    return false;
  }
  muted_[static_cast<size_t>(node)] = muted;
  return true;
}

// Looks the target up afresh, so it works without playing and may differ from what is bound now.
// The reason for a failure is discarded.
Object* PlayableDirector::BoundObject(std::string_view trackPath) const {
  const TimelineAsset* a = asset();
  const int node = a ? a->Find(trackPath) : -1;
  if (node < 0) return nullptr;
  const Track& track = *a->nodes()[static_cast<size_t>(node)].track;
  if (track.isGroup()) return nullptr;
  std::string error;
  return Resolve(track, error);
}

bool PlayableDirector::IsMuted(std::string_view path) const {
  const TimelineAsset* a = asset();
  const int node = a ? a->Find(path) : -1;
  if (node < 0) return false;
  // Before adoption the asset's own flag is what Play would start with. Either way this is the
  // track's own flag, not that of a muted group above it.
  if (adopted_ != a) return a->nodes()[static_cast<size_t>(node)].track->muted;
  return muted_[static_cast<size_t>(node)];
}

std::vector<std::string> PlayableDirector::RootTracks() const {
  std::vector<std::string> out;
  if (const TimelineAsset* a = asset()) {
    for (const auto& track : a->tracks()) out.push_back(track->name);
  }
  return out;
}

std::vector<std::string> PlayableDirector::ChildTracks(std::string_view group) const {
  std::vector<std::string> out;
  const TimelineAsset* a = asset();
  const int node = a ? a->Find(group) : -1;
  if (node < 0) return out;
  for (const auto& child : a->nodes()[static_cast<size_t>(node)].track->children) out.push_back(child->name);
  return out;
}

std::vector<std::string> PlayableDirector::OutputTracks() const {
  std::vector<std::string> out;
  if (const TimelineAsset* a = asset()) {
    for (const TimelineAsset::Node& n : a->nodes()) {
      if (n.output >= 0) out.push_back(n.path);
    }
  }
  return out;
}

std::vector<PlayableDirector::MarkerInfo> PlayableDirector::Markers(int outputTrack) const {
  std::vector<MarkerInfo> out;
  const TimelineAsset* a = asset();
  if (!a) return out;
  for (const TimelineAsset::Node& n : a->nodes()) {
    if (n.output != outputTrack || !n.track->markers()) continue;
    for (const Marker& m : *n.track->markers()) out.push_back({m.time, m.signal});
  }
  // Stable, so markers at the same time keep the order of their nodes.
  std::stable_sort(out.begin(), out.end(),
                   [](const MarkerInfo& x, const MarkerInfo& y) { return x.time < y.time; });
  return out;
}

// Finds bad targets without playing or making players, and adds a message for each to the list.
void PlayableDirector::CheckBindings(std::vector<std::string>& errors) const {
  const TimelineAsset* a = asset();
  if (!a) return;
  for (const TimelineAsset::Node& n : a->nodes()) {
    if (n.track->isGroup()) continue;
    std::string error;
    if (!Resolve(*n.track, error)) errors.push_back(error);
  }
}

// ---- Registration --------------------------------------------------------------------------------------

void RegisterTimelineComponents(Registry& registry) {
  REGISTER(PlayableDirector);
  REGISTER(SignalReceiver);
  AssetKinds::Register(typeid(TimelineAsset), "timeline",
                       [](std::string_view name, std::string& error) -> const void* {
                         return TimelineLibrary::Game().Find(name, error);
                       });
}

}  // namespace engine

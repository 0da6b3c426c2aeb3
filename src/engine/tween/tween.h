#pragma once
// Tweens: values that change over time, once a frame after the frame steps. A component starts them through
// Tweens(), which makes it their starter:
//
//   Tweens().LocalMoveY(m_door, m_distance, m_time).OnComplete([this] { m_sound.Stop(); });
//   Tweens().Scale(panel, 1.0f, 0.25f).SetEase(Ease::OutBack).SetUnscaled(true);
//   Ref<Tween> t = Tweens().Float([this] { return m_value; }, [this](float v) { m_value = v; }, 1.0f, 2.0f);
//   Sequence& s = Tweens().Sequence();
//   s.Append(Tweens().LocalMoveY(m_door, 2, 1)).AppendInterval(0.5f).AppendCallback([this] { Close(); });
//   KillTweens(m_door);
//
// Timing. Start values are read at first play, after any delay. A tween first updates in the next tween
// phase that begins after it was started (the same frame's, when started during the frame steps); a
// duration of 0 applies the end value and completes on that first update. Scaled tweens advance by the
// frame's game time (they stand while the time scale is 0), unscaled ones by real time; each also has a time
// scale of its own. The default ease is out-quad (linear for sequences, shakes and punches).
//
// Lifetime. The handle is a weak Ref<Tween>; every call through a gone or unset one does nothing. A tween
// ends (killed, callbacks unrun) when its target is gone. It ends with its starter too, except when its
// target lies on another object: then it runs on, but its callbacks no longer run once the starter is gone.
// A tween without a target (a value tween through getter and setter) belongs to its starter. It notices at
// its next update, or at the next call on it, and its handle tests gone from then on. A completed
// tween is killed, unless SetAutoKill(false) keeps it to be played again, forward or backward. A gone handle
// used inside a callback is logged against the starter and ends only that callback; a failing getter or
// setter is logged and ends the tween. Tweens run on inactive targets.

#include <cstdint>
#include <functional>
#include <glm/glm.hpp>
#include <memory>
#include <vector>

#include "engine/base/handle.h"
#include "engine/math/color.h"
#include "engine/tween/ease.h"

namespace engine {

class Component;
class Transform;
class World;
class Sequence;
class TweenManager;

/// How a tween repeats: from the start again, back and forth, or from where the last repeat ended.
enum class LoopType : uint8_t { Restart, Yoyo, Incremental };
/// How a rotation tween reaches its angle: the short way round, or by the numbers (0 to 360 is a full turn).
enum class RotateMode : uint8_t { Shortest, Beyond360 };
/// The curve of a path through its points.
enum class PathType : uint8_t { CatmullRom, Linear };

class Tween {
 public:
  Tween(const Tween&) = delete;
  Tween& operator=(const Tween&) = delete;
  virtual ~Tween();

  // ---- Settings. Each returns the tween, to be chained; on a gone tween each does nothing.

  /// Unset gives the default ease. `overshoot` shapes the Back eases.
  Tween& SetEase(Ease ease, float overshoot = kBackOvershoot);
  /// Seconds before the first play; it counts once, not before each loop. Only before it plays.
  Tween& SetDelay(float seconds);
  /// How many times it plays (-1: without end) and how each repeat starts.
  Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
  /// False keeps the tween after it completes, to be played again or backward; it then ends only when
  /// killed or when its target or starter goes.
  Tween& SetAutoKill(bool autoKill);
  /// Runs on real time, also while the time scale is 0.
  Tween& SetUnscaled(bool unscaled = true);
  /// Its own speed factor, on top of the clock's (0 stands still; below 0 counts as 0).
  Tween& SetTimeScale(float scale);
  /// The end value is taken as a change from the start value. Only before it plays.
  Tween& SetRelative(bool relative = true);
  /// Binds the tween to a target: it ends with it and KillTweens(target) finds it. On a target of another
  /// object than the starter's, it outlives the starter (its callbacks stop): its getter and setter must then
  /// reach the target only, never the starter.
  Tween& SetTarget(const Component& target);

  // ---- Callbacks. They run only while the starter lives, and only during play, never on a seek.

  /// At the first play, after the delay and the reading of the start values.
  Tween& OnStart(std::function<void()> fn);
  /// After each update that moved it.
  Tween& OnUpdate(std::function<void()> fn);
  /// At the end of each loop (at most 1000 in one update).
  Tween& OnStepComplete(std::function<void()> fn);
  /// Each time it reaches its end playing forward, and on Complete.
  Tween& OnComplete(std::function<void()> fn);
  /// When it is killed by a call or after completion; not when it ends with its target or starter.
  Tween& OnKill(std::function<void()> fn);
  /// When playing backward brings it back to its start.
  Tween& OnRewind(std::function<void()> fn);
  /// Paths: the index of each point passed (0: where the path began, then the given points from 1).
  Tween& OnWaypoint(std::function<void(int)> fn);

  // ---- Control. Calls on a gone tween, or on one inside a sequence (the sequence drives it), do nothing.

  void Play();
  void Pause();
  void TogglePause();
  void PlayForward();
  /// Plays toward the start: the way back takes as long as the way there and mirrors the ease.
  void PlayBackwards();
  /// From the start (the delay too), forward.
  void Restart();
  /// Back to the start, paused, with no callbacks.
  void Rewind();
  /// Moves to `time` seconds of play (all loops, delay excluded) with no callbacks, paused unless `andPlay`.
  /// Constant time, however many loops ahead; a time at the end of a finite tween completes it.
  void Goto(float time, bool andPlay = false);
  /// Jumps to the end and completes (callbacks on the way run). Endless tweens have no end: nothing happens.
  void Complete();
  /// Ends the tween; `complete` first completes it.
  void Kill(bool complete = false);

  // ---- State.

  /// Neither killed nor ended.
  bool alive() const { return life_ != nullptr; }
  bool isPlaying() const { return alive() && playing_; }
  bool isBackwards() const { return backwards_; }
  /// Standing at its end after completing (kept tweens).
  bool isComplete() const { return complete_; }
  /// One loop, or all of them (infinity when endless).
  float duration(bool includeLoops = false) const;
  float delay() const { return delay_; }
  float timeScale() const { return timeScale_; }
  /// Loops played to their end.
  int64_t completedLoops() const;
  /// Seconds into the current loop.
  float position() const { return head_.position; }

  Life* life() const { return life_; }
  operator Ref<Tween>() const { return Ref<Tween>(life_); }  // NOLINT: a live tween converts to its handle
  /// What calls through a gone or unset handle reach: a tween that does nothing.
  static Tween& Inert();

 protected:
  /// Where play stands: the loop (from 0) and the seconds into it (0 to the duration).
  struct Head {
    int64_t loop = 0;
    float position = 0;
  };

  Tween() = default;

  /// Reads the start values, at first play.
  virtual void Startup() {}
  /// Shows the tween at `head`; `play`: the callbacks met on the way run (false for seeks).
  virtual void Show(Head head, bool play) = 0;
  virtual Ease DefaultEase() const { return Ease::OutQuad; }
  /// Marks what the tween drives gone, as it ends.
  virtual void EndInner() {}

  /// The eased share of the change shown at a head (yoyo repeats mirrored), 0 to 1 but for overshoots.
  float Shape(Head head) const;
  /// Whole changes added before this loop: the loop count for incremental loops, else 0.
  float Increments(Head head) const;
  bool relative() const { return relative_; }
  World& world() const;
  /// Runs a callback of this tween: only while its starter lives, a failure logged against the starter.
  void Call(const std::function<void()>& fn) const;
  void CallWaypoint(int index) const;
  /// True once the tween was ended or controlled (by a callback) since `version` was taken.
  bool Interrupted(uint32_t version) const { return !alive() || version_ != version; }
  uint32_t version() const { return version_; }

  /// Seconds into the loop, mirrored on the way back of yoyo loops.
  float Mirrored(Head head) const;
  /// Follows play from the head shown last to `to`, along a measure from 0 to `span` that `place` gives a
  /// head (time or shape): `leg(a, b, play)` for each stretch. Between loops that do not join (restart
  /// loops) the jump is a silent leg, and the stretch after it starts outside (below 0 or above `span`), so
  /// that what lies at the edge is met again; so does the first stretch. Stops when a leg interrupts.
  template <class Place, class Leg>
  void Walk(Head to, bool play, float span, Place&& place, Leg&& leg);
  /// Forgets the head shown last: the next walk starts from outside (restarts).
  void ResetWalk() { walkFresh_ = true; }

 private:
  friend class TweenManager;
  friend class Sequence;
  friend class TweenFactory;

  bool TiesHold() const;
  bool MayCall() const;
  void EnsureStarted();
  bool Begin();
  /// One frame of play by `dt` seconds of its clock.
  void Step(float dt);
  void Advance(float dt);
  void Finish();
  void End(bool withCallbacks);
  void Touch() { ++version_; }
  /// Live and on its own (not in a sequence); a tween whose target or starter went ends here, unrun.
  bool Controllable();
  Head HeadAt(float time) const;
  Head EndHead() const;
  bool endless() const { return loops_ < 0; }
  /// Shown by its sequence at `local` seconds of its own play.
  void ShowInside(float local, bool forward, bool play);

  Life* life_ = nullptr;
  TweenManager* manager_ = nullptr;
  Sequence* parent_ = nullptr;
  Ref<Component> owner_;
  Ref<Component> target_;
  bool endsWithOwner_ = true;

  float duration_ = 0;
  float delay_ = 0;
  float delayElapsed_ = 0;
  float timeScale_ = 1;
  int loops_ = 1;
  LoopType loopType_ = LoopType::Restart;
  Ease ease_ = Ease::Unset;
  float overshoot_ = kBackOvershoot;
  bool unscaled_ = false;
  bool autoKill_ = true;
  bool relative_ = false;

  Head head_;
  bool started_ = false;     // start values read
  bool startFired_ = false;  // OnStart ran
  bool playing_ = true;
  bool backwards_ = false;
  bool complete_ = false;
  uint32_t version_ = 0;  // counts controls, so that a pass notices what its own callbacks changed

  Head walkLoop_;  // the head shown last, and its place in shape
  float walkAt_ = -1;
  bool walkFresh_ = true;

  std::function<void()> onStart_, onUpdate_, onStepComplete_, onComplete_, onKill_, onRewind_;
  std::function<void(int)> onWaypoint_;
};

/// Tweens and callbacks on one timeline, played as one tween. Add to it before it plays: a tween added
/// belongs to the sequence from then on (it leaves the tweens that run on their own), its delay shifts it
/// within the sequence, and it must have a finite length, set up before it is added. A sequence has no
/// target of its own (SetTarget gives it one); a tween in it whose target goes is skipped from then on.
/// Callbacks on the timeline run when play crosses them, in either direction, never on a seek.
class Sequence : public Tween {
 public:
  ~Sequence() override;

  /// At the end of the timeline.
  Sequence& Append(Tween& tween);
  /// At the start of the tween or interval added last, alongside it.
  Sequence& Join(Tween& tween);
  /// At `time` seconds from the start of the timeline.
  Sequence& Insert(float time, Tween& tween);
  Sequence& AppendInterval(float seconds);
  Sequence& AppendCallback(std::function<void()> fn);
  Sequence& InsertCallback(float time, std::function<void()> fn);

  operator Ref<Sequence>() const { return Ref<Sequence>(life()); }  // NOLINT: converts to its handle
  static Sequence& Inert();

 protected:
  void Show(Head head, bool play) override;
  Ease DefaultEase() const override { return Ease::Linear; }
  void EndInner() override;

 private:
  friend class TweenFactory;
  struct Item {
    float at;  // seconds from the start of the timeline
    std::unique_ptr<Tween> tween;
    std::function<void()> callback;
  };
  Sequence() = default;
  bool Accepts(Tween& tween);
  void Place(float at, Tween& tween);
  void Lock();
  /// Moves the timeline from `a` to `b` seconds, showing every tween whose stretch it passes.
  void Move(float a, float b, bool play);

  std::vector<Item> items_;
  std::vector<size_t> forward_, backward_;  // the items in the order each direction meets them
  float lastAt_ = 0;
  bool locked_ = false;
};

/// What a transform tween animates: a transform given by reference, pointer or handle. A gone or unset one
/// is a use of a gone handle (GoneError).
class TweenTarget {
 public:
  TweenTarget(Transform& t);             // NOLINT: implicit by design
  TweenTarget(Transform* t);             // NOLINT
  TweenTarget(const Ref<Transform>& t);  // NOLINT
  Transform& get() const;
  const Ref<Transform>& ref() const { return ref_; }

 private:
  Ref<Transform> ref_;
};

/// Starts tweens for a starter (a component's Tweens()) or for none (the free Tweens()). Positions and
/// scales are in world units, rotations in degrees about z; "Local" forms work in the parent's space.
class TweenFactory {
 public:
  TweenFactory(World& world, Component* starter);

  // ---- Transforms.
  Tween& Move(TweenTarget target, glm::vec3 to, float duration);
  Tween& Move(TweenTarget target, glm::vec2 to, float duration);  ///< Keeps z.
  Tween& MoveX(TweenTarget target, float to, float duration);
  Tween& MoveY(TweenTarget target, float to, float duration);
  Tween& MoveZ(TweenTarget target, float to, float duration);
  Tween& LocalMove(TweenTarget target, glm::vec3 to, float duration);
  Tween& LocalMove(TweenTarget target, glm::vec2 to, float duration);  ///< Keeps z.
  Tween& LocalMoveX(TweenTarget target, float to, float duration);
  Tween& LocalMoveY(TweenTarget target, float to, float duration);
  Tween& LocalMoveZ(TweenTarget target, float to, float duration);
  /// The local scale.
  Tween& Scale(TweenTarget target, glm::vec3 to, float duration);
  Tween& Scale(TweenTarget target, float to, float duration);  ///< The same on all three axes.
  Tween& ScaleX(TweenTarget target, float to, float duration);
  Tween& ScaleY(TweenTarget target, float to, float duration);
  Tween& ScaleZ(TweenTarget target, float to, float duration);
  Tween& Rotate(TweenTarget target, float degrees, float duration, RotateMode mode = RotateMode::Shortest);
  Tween& LocalRotate(TweenTarget target, float degrees, float duration,
                     RotateMode mode = RotateMode::Shortest);
  /// Through the points, from where the target stands, at an even speed; `resolution` is the number of
  /// samples per stretch that measure it.
  Tween& Path(TweenTarget target, std::vector<glm::vec3> points, float duration,
              PathType type = PathType::CatmullRom, int resolution = 10);
  Tween& LocalPath(TweenTarget target, std::vector<glm::vec3> points, float duration,
                   PathType type = PathType::CatmullRom, int resolution = 10);
  /// To a world position in `jumps` hops, each rising `power` above the straight line.
  Tween& Jump(TweenTarget target, glm::vec3 to, float power, int jumps, float duration);
  /// Shakes about the start and comes back to it: `vibrato` swings a second; `randomness`, in degrees, how
  /// far each swing may turn from straight back; `fadeOut` narrows them toward the end. Local placement.
  Tween& ShakePosition(TweenTarget target, float duration, glm::vec3 strength, int vibrato = 10,
                       float randomness = 90, bool fadeOut = true);
  Tween& ShakePosition(TweenTarget target, float duration, float strength = 1, int vibrato = 10,
                       float randomness = 90, bool fadeOut = true);  ///< In x and y.
  Tween& ShakeScale(TweenTarget target, float duration, glm::vec3 strength, int vibrato = 10,
                    float randomness = 90, bool fadeOut = true);
  Tween& ShakeRotation(TweenTarget target, float duration, float degrees, int vibrato = 10,
                       float randomness = 90, bool fadeOut = true);
  /// Swings out by `punch` and back about the start, fading; `elasticity` (0 to 1): how far the back swings
  /// go past the start. Local placement.
  Tween& PunchPosition(TweenTarget target, glm::vec3 punch, float duration, int vibrato = 10,
                       float elasticity = 1);
  Tween& PunchScale(TweenTarget target, glm::vec3 punch, float duration, int vibrato = 10,
                    float elasticity = 1);
  Tween& PunchRotation(TweenTarget target, float degrees, float duration, int vibrato = 10,
                       float elasticity = 1);

  // ---- Values through a getter and a setter (no target unless SetTarget gives one).
  Tween& Float(std::function<float()> get, std::function<void(float)> set, float to, float duration);
  /// Whole numbers: the value in between is rounded.
  Tween& Int(std::function<int()> get, std::function<void(int)> set, int to, float duration);
  Tween& Vector2(std::function<glm::vec2()> get, std::function<void(glm::vec2)> set, glm::vec2 to,
                 float duration);
  Tween& Vector3(std::function<glm::vec3()> get, std::function<void(glm::vec3)> set, glm::vec3 to,
                 float duration);
  Tween& Color(std::function<engine::Color()> get, std::function<void(engine::Color)> set, engine::Color to,
               float duration);
  /// The alpha of a colour alone.
  Tween& Fade(std::function<engine::Color()> get, std::function<void(engine::Color)> set, float alpha,
              float duration);

  // ---- Timelines.
  engine::Sequence& Sequence();
  /// Calls `fn` after `delay` seconds (a sequence with one callback).
  Tween& DelayedCall(float delay, std::function<void()> fn);

 private:
  template <class T>
  T& Start(std::unique_ptr<T> tween, float duration, const Component* target);

  World* world_;
  Component* starter_;
};

/// Tweens with no starter, in the current world.
TweenFactory Tweens();

/// Kills the tweens whose target this is (`complete`: completes them first); returns how many. Tweens inside
/// sequences go with their sequence.
int KillTweens(const Component* target, bool complete = false);
inline int KillTweens(const Component& target, bool complete = false) {
  return KillTweens(&target, complete);
}
template <class T>
int KillTweens(const Ref<T>& target, bool complete = false) {
  return KillTweens(static_cast<const Component*>(target.get()), complete);
}
/// Completes the tweens whose target this is; returns how many.
int CompleteTweens(const Component* target);
inline int CompleteTweens(const Component& target) { return CompleteTweens(&target); }
template <class T>
int CompleteTweens(const Ref<T>& target) {
  return CompleteTweens(static_cast<const Component*>(target.get()));
}

// ---- Implementation ----------------------------------------------------------------------------------

template <class Place, class Leg>
void Tween::Walk(Head to, bool play, float span, Place&& place, Leg&& leg) {
  const uint32_t v = version_;
  const float target = place(to);
  if (walkFresh_) {
    walkFresh_ = false;
    walkAt_ = -1;
  } else if (to.loop != walkLoop_.loop) {
    const bool forward = to.loop > walkLoop_.loop;
    const float from = place(Head{walkLoop_.loop, forward ? duration_ : 0});
    const float into = place(Head{to.loop, forward ? 0 : duration_});
    leg(walkAt_, from, play);
    if (Interrupted(v)) return;
    walkAt_ = from;
    if (into != from) {
      leg(from, into, false);
      if (Interrupted(v)) return;
      walkAt_ = target >= into ? -1.0f : span + 1;
    }
  }
  walkLoop_ = to;
  leg(walkAt_, target, play);
  if (Interrupted(v)) return;
  walkAt_ = target;
}

}  // namespace engine

/*
 * Builds tweens, runs them each frame and carries out the calls that control them. The factory
 * gives a tween its life and hands it to the world's TweenManager, whose Update calls Step. Step
 * spends the delay and fires the start callback; Advance then moves the head, a loop index plus a
 * position in that loop, shows the value and fires the other callbacks. As a callback may kill or
 * restart its own tween, the code around it notes the version first and returns once Interrupted
 * says so. End only marks a tween dead; the manager frees it after the pass.
 */
#include "engine/tween/tween.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/base/log.h"
#include "engine/scene/object.h"
#include "engine/scene/world.h"
#include "engine/tween/tween_kinds.h"

namespace engine {

namespace {

// Loop ends reported in one update at most, so that a loop far shorter than a frame stays cheap.
constexpr int64_t kMaxStepsPerUpdate = 1000;

class InertTween final : public Tween {
 protected:
  void Show(Head, bool) override {}
};

}  // namespace

// ---- Tween: settings, callbacks, state ---------------------------------------------------------------

Tween::~Tween() {
  // A tween destroyed without passing through End must still kill its life, so that handles to it
  // read as gone.
  if (life_) life_->Kill();
}

// One shared tween that never goes through TweenFactory::Start, so it gets no life and the setters
// leave it as it is.
Tween& Tween::Inert() {
  static InertTween inert;
  return inert;
}

Tween& Tween::SetEase(Ease ease, float overshoot) {
  if (alive()) {
    ease_ = ease;
    overshoot_ = overshoot;
  }
  return *this;
}

Tween& Tween::SetDelay(float seconds) {
  // Fixed once the tween has started. A negative delay becomes 0.
  if (alive() && !started_) delay_ = std::max(seconds, 0.0f);
  return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
  if (alive()) {
    // Any negative count means endless and is kept as -1, the one form; 0 becomes a single loop.
    loops_ = loops < 0 ? -1 : std::max(loops, 1);
    loopType_ = type;
  }
  return *this;
}

Tween& Tween::SetAutoKill(bool autoKill) {
  if (alive()) autoKill_ = autoKill;
  return *this;
}

Tween& Tween::SetUnscaled(bool unscaled) {
  if (alive()) unscaled_ = unscaled;
  return *this;
}

Tween& Tween::SetTimeScale(float scale) {
  // A negative scale or NaN becomes 0, which halts the tween. Going back is the work of
  // PlayBackwards, not of a negative scale.
  if (alive()) timeScale_ = scale > 0 ? scale : 0.0f;
  return *this;
}

Tween& Tween::SetRelative(bool relative) {
  if (alive() && !started_) relative_ = relative;
  return *this;
}

Tween& Tween::SetTarget(const Component& target) {
  if (!alive()) return *this;
  target_ = Ref<Component>(target.life());
  const Component* owner = owner_.get();
  // A tween on its starter's own object ends with the starter. One on another object outlives it
  // and ends with its target, though its callbacks fall silent once the starter is gone (see
  // MayCall).
  endsWithOwner_ = !owner || &owner->object() == &target.object();
  return *this;
}

// Each setter replaces the callback set before; it does not add a second one.
#define VEROV_TWEEN_CALLBACK(Name, member, Fn) \
  Tween& Tween::Name(Fn fn) {                  \
    if (alive()) member = std::move(fn);       \
    return *this;                              \
  }
VEROV_TWEEN_CALLBACK(OnStart, onStart_, std::function<void()>)
VEROV_TWEEN_CALLBACK(OnUpdate, onUpdate_, std::function<void()>)
VEROV_TWEEN_CALLBACK(OnStepComplete, onStepComplete_, std::function<void()>)
VEROV_TWEEN_CALLBACK(OnComplete, onComplete_, std::function<void()>)
VEROV_TWEEN_CALLBACK(OnKill, onKill_, std::function<void()>)
VEROV_TWEEN_CALLBACK(OnRewind, onRewind_, std::function<void()>)
VEROV_TWEEN_CALLBACK(OnWaypoint, onWaypoint_, std::function<void(int)>)
#undef VEROV_TWEEN_CALLBACK

float Tween::duration(bool includeLoops) const {
  if (!includeLoops) return duration_;
  // Infinity lets callers compare a time with the end without a special case: no finite time
  // reaches it.
  if (endless()) return std::numeric_limits<float>::infinity();
  return duration_ * static_cast<float>(loops_);
}

int64_t Tween::completedLoops() const {
  if (complete_) return endless() ? head_.loop : loops_;
  // A head at the very end of a loop still names that loop, so it counts as one more. With loops
  // of 1 second, time 2 is loop 1 at position 1, and 2 loops are complete.
  return duration_ > 0 && head_.position >= duration_ ? head_.loop + 1 : head_.loop;
}

World& Tween::world() const { return manager_->world(); }

float Tween::Shape(Head head) const {
  // A tween without length counts as being at its end.
  float t = duration_ > 0 ? std::clamp(head.position / duration_, 0.0f, 1.0f) : 1.0f;
  // Odd loops of a Yoyo mirror the time before the ease, so the way back retraces the same curve.
  // A quarter into loop 1, t is 0.75.
  if (loopType_ == LoopType::Yoyo && (head.loop & 1) != 0) t = 1 - t;
  return EaseValue(ease_ == Ease::Unset ? DefaultEase() : ease_, t, overshoot_);
}

// The place in seconds with the same Yoyo mirroring but no ease, which a linear sequence uses as
// it is.
float Tween::Mirrored(Head head) const {
  const float at = std::clamp(head.position, 0.0f, duration_);
  return loopType_ == LoopType::Yoyo && (head.loop & 1) != 0 ? duration_ - at : at;
}

float Tween::Increments(Head head) const {
  // The number of whole changes that earlier loops have added up to; 0 for the other loop types.
  return loopType_ == LoopType::Incremental ? static_cast<float>(head.loop) : 0.0f;
}

// ---- Lifetime and callbacks ----------------------------------------------------------------------------

bool Tween::TiesHold() const {
  // An unset handle means that there never was a target, which holds nothing back. One that was
  // set and now reads empty means that the target is gone.
  if (!target_.unset() && !target_) return false;
  if (endsWithOwner_ && !owner_.unset() && !owner_) return false;
  return true;
}

// A tween started without a component may call at any time; otherwise only while its starter
// lives.
bool Tween::MayCall() const { return owner_.unset() || owner_; }

void Tween::Call(const std::function<void()>& fn) const {
  if (!fn || !MayCall()) return;
  const std::function<void()> call = fn;  // the callback may replace itself
  if (Component* owner = owner_.get()) {
    owner->world().RunHook(*owner, call);
    return;
  }
  // Caught here and not in Step, whose handler would end the tween over a failing callback.
  try {
    call();
  } catch (const std::exception& e) {
    LogError("a tween callback: {}", e.what());
  }
}

void Tween::CallWaypoint(int index) const {
  // Wrapped in a function without arguments so that it passes through the checks and error
  // handling of Call.
  if (onWaypoint_) Call([this, index] { onWaypoint_(index); });
}

void Tween::End(bool withCallbacks) {
  if (!alive()) return;
  // The version moves first, so that code further up the stack sees the interruption. The life is
  // gone before onKill runs, so a Kill from inside that callback finds a dead tween and returns at
  // once.
  Touch();
  playing_ = false;
  life_->Kill();
  life_ = nullptr;
  EndInner();
  if (withCallbacks) Call(onKill_);
}

// The gate of the public control calls: they pass for a living tween that no sequence holds. As a
// side effect it ends a tween whose target or starter is gone.
bool Tween::Controllable() {
  if (!alive() || parent_) return false;
  if (TiesHold()) return true;
  End(false);
  return false;
}

// ---- Play ----------------------------------------------------------------------------------------------

void Tween::EnsureStarted() {
  // Startup runs once in a tween's life. Restart and Rewind leave `started_` set, so a replay sets
  // out from the same beginning.
  if (started_) return;
  started_ = true;
  Startup();
}

bool Tween::Begin() {
  EnsureStarted();
  // Kept apart from `started_` because a seek starts the tween without calling onStart; the first
  // real play still does so. False means that onStart interrupted the tween.
  if (startFired_) return true;
  startFired_ = true;
  const uint32_t v = version_;
  Call(onStart_);
  return !Interrupted(v);
}

// The end is the last loop at its full position, not a loop after it: three loops of 2 seconds end
// at loop 2, position 2. An endless tween gives the end of its current loop.
Tween::Head Tween::EndHead() const { return {endless() ? head_.loop : loops_ - 1, duration_}; }

// Finds the head for a time counted from the end of the delay. With loops of 1 second, 2.5 becomes
// loop 2 at position 0.5, while 2 becomes loop 1 at position 1.
Tween::Head Tween::HeadAt(float time) const {
  if (!endless() && time >= duration(true)) return EndHead();
  if (time <= 0 || duration_ <= 0) return {};
  // Exact for any number of loops: the loop index and the place in it come from one division, and a place
  // finer than the resolution of `time` itself is taken as the loop's edge.
  const double d = duration_;
  double loop = std::floor(static_cast<double>(time) / d);
  double at = static_cast<double>(time) - loop * d;
  // The gap to the next float after `time`. For 0.3 with loops of 0.1, the division leaves a
  // sliver of about 7e-9 in loop 3; being below this gap it counts as the edge, and the head
  // becomes loop 2 at position 0.1.
  const double resolution = std::nextafter(time, std::numeric_limits<float>::infinity()) - time;
  if (at < resolution) {
    at = 0;
  } else if (d - at < resolution) {
    at = 0;
    loop += 1;
  }
  if (at == 0 && loop > 0) {  // an edge shows the end of the loop before it
    loop -= 1;
    at = d;
  }
  Head head{static_cast<int64_t>(loop), static_cast<float>(at)};
  // Rounding to an edge can raise the loop index past the last loop, though the test at the top
  // let the time through.
  if (!endless() && head.loop >= loops_) return EndHead();
  return head;
}

void Tween::Step(float dt) {
  if (!alive() || !playing_) return;
  // Checked before anything is read or written, since the getters and setters may reach through
  // handles to objects that are gone.
  if (!TiesHold()) {
    End(false);
    return;
  }
  try {
    // The scale applies to the delay as well, as this comes before the delay is counted.
    dt *= timeScale_;
    if (!backwards_) {
      if (delayElapsed_ < delay_) {
        delayElapsed_ += dt;
        if (delayElapsed_ < delay_) return;
        // What is left of the frame after the delay goes into the tween: with a delay of 1, 0.9
        // elapsed and a step of 0.25, it moves by 0.15.
        dt = delayElapsed_ - delay_;
        delayElapsed_ = delay_;
      }
      if (!Begin()) return;
    } else if (!started_) {
      // Nothing has been shown yet, so there is nothing to play back.
      return;
    }
    Advance(dt);
  } catch (const std::exception& e) {
    // A getter or setter failed: the tween cannot go on.
    if (const Component* owner = owner_.get()) {
      ReportHookFailure(*owner, e.what());
    } else {
      LogError("a tween: {}", e.what());
    }
    // No kill callback after a failure.
    End(false);
  }
}

void Tween::Advance(float dt) {
  // Taken before Show, which may itself run callbacks that control this tween.
  const uint32_t v = version_;
  Head h = head_;
  int64_t steps = 0;
  bool finished = false, rewound = false;
  const double d = duration_;
  if (!backwards_) {
    // Without length there is nothing to divide by. The tween finishes on its first step or, when
    // endless, reports one loop end for each update and goes on.
    if (duration_ <= 0) {
      h = EndHead();
      steps = 1;
      finished = !endless();
    } else {
      const double at = static_cast<double>(h.position) + dt;
      if (at < d) {
        h.position = static_cast<float>(at);
      } else {
        // A long step may cross several loops: position 0.75 plus 2.5 in loops of 1 second gives 3
        // steps and position 0.25.
        steps = static_cast<int64_t>(std::floor(at / d));
        h.loop += steps;
        h.position = static_cast<float>(std::clamp(at - static_cast<double>(steps) * d, 0.0, d));
        if (!endless() && h.loop >= loops_) {
          // Counts only the loops that were left, not those past the end.
          steps = loops_ - head_.loop;
          h = EndHead();
          finished = true;
        }
      }
    }
  } else {
    const double at = static_cast<double>(h.position) - dt;
    // Back at the start of the first loop. A tween without length gets there in one step.
    if (duration_ <= 0 || (at <= 0 && h.loop == 0)) {
      h = {};
      rewound = true;
    } else if (at >= 0) {
      h.position = static_cast<float>(at);
    } else {
      // Position 0.25 in loop 2 less 0.5 seconds gives -0.25: one loop back, to loop 1 at position
      // 0.75.
      steps = static_cast<int64_t>(std::floor(-at / d)) + 1;
      h.loop -= steps;
      h.position = static_cast<float>(std::clamp(at + static_cast<double>(steps) * d, 0.0, d));
      if (h.loop < 0) {
        // The index is negative here, so adding it takes off the loops that never were: from loop
        // 1, 3 steps lead to -2, and 1 step remains.
        steps += h.loop;
        h = {};
        rewound = true;
      }
    }
  }
  // Stored before Show and the callbacks, so that they see the new place, and so that a Goto or
  // Restart made by one of them is not overwritten.
  head_ = h;
  Show(h, true);
  if (Interrupted(v)) return;
  Call(onUpdate_);
  if (Interrupted(v)) return;
  // The callback is tested again on each round, since it may clear itself.
  for (int64_t i = 0, n = std::min(steps, kMaxStepsPerUpdate); i < n && onStepComplete_; ++i) {
    Call(onStepComplete_);
    if (Interrupted(v)) return;
  }
  if (finished) {
    Finish();
  } else if (rewound) {
    // A tween played back to its start stops but stays alive, even with autoKill, so it can play
    // again.
    playing_ = false;
    Call(onRewind_);
  }
}

void Tween::Finish() {
  const uint32_t v = version_;
  // The state is settled before onComplete, so a Restart from inside it takes effect; the version
  // then differs and the kill below is skipped.
  complete_ = true;
  playing_ = false;
  backwards_ = false;
  Call(onComplete_);
  if (!Interrupted(v) && autoKill_) End(true);
}

// ---- Control -------------------------------------------------------------------------------------------

void Tween::Play() {
  if (!Controllable()) return;
  Touch();
  // A completed tween does not play on from its end; it takes Restart or PlayBackwards to move it
  // again.
  if (!complete_ || backwards_) playing_ = true;
}

void Tween::Pause() {
  if (!Controllable()) return;
  Touch();
  playing_ = false;
}

void Tween::TogglePause() {
  if (!Controllable()) return;
  if (isPlaying()) {
    Pause();
  } else {
    Play();
  }
}

void Tween::PlayForward() {
  if (!Controllable()) return;
  Touch();
  backwards_ = false;
  if (!complete_) playing_ = true;
}

void Tween::PlayBackwards() {
  if (!Controllable()) return;
  Touch();
  backwards_ = true;
  const bool atStart = head_.loop == 0 && head_.position == 0;
  // There is a way back only for a tween that has started and left its beginning; otherwise it
  // just stops, with the direction already turned.
  if (started_ && !atStart) {
    complete_ = false;
    playing_ = true;
  } else {
    playing_ = false;
  }
}

void Tween::Restart() {
  if (!Controllable()) return;
  Touch();
  head_ = {};
  // The delay runs again too.
  delayElapsed_ = 0;
  complete_ = false;
  backwards_ = false;
  playing_ = true;
  // Before the first start there is nothing to put back, and the first step will start the tween
  // anyway. Showing with `play` false makes this a jump and not a move in play.
  if (started_) {
    Show(head_, false);
    ResetWalk();
  }
}

void Tween::Rewind() {
  if (!Controllable()) return;
  Touch();
  head_ = {};
  delayElapsed_ = 0;
  complete_ = false;
  playing_ = false;
  if (started_) {
    Show(head_, false);
    ResetWalk();
  }
}

void Tween::Goto(float time, bool andPlay) {
  if (!Controllable()) return;
  Touch();
  EnsureStarted();
  // A seek counts the delay as spent, and `time` does not include it.
  delayElapsed_ = delay_;
  const bool atEnd = !endless() && time >= duration(true);
  head_ = HeadAt(time);
  complete_ = false;
  Show(head_, false);
  // Show can end the tween, and a dead one must not be finished or set playing.
  if (!alive()) return;
  if (atEnd) {
    // A seek to the end completes the tween, with onComplete and, under autoKill, its death;
    // `andPlay` then has no effect.
    Finish();
  } else {
    playing_ = andPlay;
  }
}

void Tween::Complete() {
  // An endless tween has no end to jump to, so it is left running.
  if (!Controllable() || endless()) return;
  Touch();
  const uint32_t v = version_;
  delayElapsed_ = delay_;
  // Sees to it that onStart comes before onComplete, even for a tween still in its delay.
  if (!Begin()) return;
  head_ = EndHead();
  Show(head_, true);
  if (Interrupted(v)) return;
  Finish();
}

void Tween::Kill(bool complete) {
  if (!Controllable()) return;
  if (complete) Complete();
  // Complete may have killed the tween already through autoKill; End then returns at once, so
  // onKill runs only once. An endless tween skips completion and just ends.
  End(true);
}

// How a sequence drives a tween it holds: `local` counts from the end of the tween's delay and
// covers all its loops. Neither `playing_` nor autoKill plays a part, so the tween stays alive for
// the sequence's next loop or its way back.
void Tween::ShowInside(float local, bool forward, bool play) {
  if (!TiesHold()) {
    End(false);
    return;
  }
  const uint32_t v = version_;
  if (play) {
    if (!Begin()) return;
  } else {
    EnsureStarted();
  }
  const float full = duration(true);
  const bool atEnd = local >= full;
  head_ = atEnd ? EndHead() : HeadAt(local);
  Show(head_, play);
  if (!play) {
    complete_ = atEnd;  // a seek past the end completes nothing later
    return;
  }
  if (Interrupted(v)) return;
  Call(onUpdate_);
  if (Interrupted(v)) return;
  if (!atEnd) {
    // Moving away from the end clears the flag, so that the next arrival in forward play calls
    // onComplete again. Arriving at the end while going back calls nothing.
    complete_ = false;
  } else if (forward && !complete_) {
    complete_ = true;
    Call(onComplete_);
  }
}

// ---- Manager -------------------------------------------------------------------------------------------

TweenManager::TweenManager(World& world) : world_(world) {
  world.OnPhase(Phase::AfterUpdate, [this] { Update(); });
}

TweenManager::~TweenManager() = default;

void TweenManager::Add(std::unique_ptr<Tween> tween) {
  tween->manager_ = this;
  tweens_.push_back(std::move(tween));
}

// Leaves an empty slot and does not erase it, because this may run from a callback during Update,
// whose indices must stay valid. Update skips the slot and removes it after its pass.
std::unique_ptr<Tween> TweenManager::Take(Tween& tween) {
  for (size_t i = tweens_.size(); i-- > 0;) {
    if (tweens_[i].get() == &tween) return std::move(tweens_[i]);
  }
  return nullptr;
}

void TweenManager::Update() {
  const World::Clocks& clocks = world_.clocks();
  // Tweens started during this pass wait for the next frame.
  const size_t count = tweens_.size();
  // Goes by index because a callback may add a tween and make the vector move its elements. The
  // tweens themselves stay put behind their pointers.
  for (size_t i = 0; i < count; ++i) {
    Tween* t = tweens_[i].get();
    if (t && t->alive()) t->Step(t->unscaled_ ? clocks.unscaledDeltaTime : clocks.deltaTime);
  }
  std::erase_if(tweens_, [](const std::unique_ptr<Tween>& t) { return !t || !t->alive(); });
}

// Kills or completes the living tweens with this target and returns how many matched, endless ones
// included even though Complete leaves them running. Tweens inside a sequence are no longer in
// this list and are not reached.
int TweenManager::ForTarget(const Life* target, bool kill, bool complete) {
  int n = 0;
  const size_t count = tweens_.size();
  for (size_t i = 0; i < count; ++i) {
    Tween* t = tweens_[i].get();
    if (!t || !t->alive() || t->target_.life() != target) continue;
    ++n;
    if (kill) {
      t->Kill(complete);
    } else {
      t->Complete();
    }
  }
  return n;
}

int KillTweens(const Component* target, bool complete) {
  if (!target || !target->life()) return 0;
  TweenManager* manager = target->world().FindSystem<TweenManager>();
  // The manager is only looked up: a world without one has no tweens, and the answer is 0.
  return manager ? manager->ForTarget(target->life(), true, complete) : 0;
}

int CompleteTweens(const Component* target) {
  if (!target || !target->life()) return 0;
  TweenManager* manager = target->world().FindSystem<TweenManager>();
  return manager ? manager->ForTarget(target->life(), false, true) : 0;
}

// ---- Factory -------------------------------------------------------------------------------------------

TweenTarget::TweenTarget(Transform& t) : ref_(&t) {}
TweenTarget::TweenTarget(Transform* t) : ref_(t) {}
TweenTarget::TweenTarget(const Ref<Transform>& t) : ref_(t) {}
Transform& TweenTarget::get() const { return *ref_; }

// The calling component becomes the starter, which Start records as the tween's owner; the free
// function below gives none.
TweenFactory Component::Tweens() { return TweenFactory(world(), this); }
TweenFactory Tweens() { return TweenFactory(World::Current(), nullptr); }

TweenFactory::TweenFactory(World& world, Component* starter) : world_(&world), starter_(starter) {}

// The steps depend on their order: the life comes first because setters ignore a tween without
// one, and the owner comes before the target because SetTarget compares the two. The reference
// returned belongs to the manager and is valid until the tween is dead and erased.
template <class T>
T& TweenFactory::Start(std::unique_ptr<T> tween, float duration, const Component* target) {
  T& t = *tween;
  t.life_ = Life::Make(static_cast<Tween*>(&t), Life::Category::Other, "tween");
  // A negative, infinite or NaN duration becomes 0, so such a tween finishes on its first step
  // after the delay.
  t.duration_ = std::isfinite(duration) ? std::max(duration, 0.0f) : 0.0f;
  if (starter_) t.owner_ = Ref<Component>(starter_->life());
  if (target) t.SetTarget(*target);
  world_->System<TweenManager>().Add(std::move(tween));
  return t;
}

namespace {

// What a transform tween reads and writes, as a getter and a setter over the target's handle.
enum class Part { Position, LocalPosition, LocalScale, Rotation, LocalRotation };

std::function<glm::vec3()> Getter(const Ref<Transform>& r, Part part) {
  switch (part) {
    case Part::Position: return [r] { return r->position(); };
    case Part::LocalPosition: return [r] { return r->localPosition(); };
    case Part::LocalScale: return [r] { return r->localScale(); };
    // Rotation is a single angle and travels in z, so that all the parts share one signature.
    case Part::Rotation: return [r] { return glm::vec3(0, 0, r->rotation()); };
    case Part::LocalRotation: return [r] { return glm::vec3(0, 0, r->localRotation()); };
  }
  return {};
}

std::function<void(glm::vec3)> Setter(const Ref<Transform>& r, Part part) {
  switch (part) {
    case Part::Position: return [r](glm::vec3 v) { r->SetPosition(v); };
    case Part::LocalPosition: return [r](glm::vec3 v) { r->SetLocalPosition(v); };
    case Part::LocalScale: return [r](glm::vec3 v) { r->SetLocalScale(v); };
    case Part::Rotation: return [r](glm::vec3 v) { r->SetRotation(v.z); };
    case Part::LocalRotation: return [r](glm::vec3 v) { r->SetLocalRotation(v.z); };
  }
  return {};
}

// One axis of a part, as a float tween.
std::pair<std::function<float()>, std::function<void(float)>> Axis(const Ref<Transform>& r, Part part,
                                                                   int axis) {
  auto get = Getter(r, part);
  auto set = Setter(r, part);
  return {[get, axis] { return get()[axis]; },
          [get, set, axis](float v) {
            // The whole vector is read anew at each write and one axis replaced, so MoveX and
            // MoveY can run on one target together without undoing each other.
            glm::vec3 p = get();
            p[axis] = v;
            set(p);
          }};
}

}  // namespace

#define VEROV_TWEEN_AXIS(Name, part, axis)                                                    \
  Tween& TweenFactory::Name(TweenTarget target, float to, float duration) {                   \
    const Ref<Transform>& r = target.ref();                                                   \
    auto [get, set] = Axis(r, Part::part, axis);                                              \
    return Start(std::make_unique<ValueTween<float>>(get, set, to), duration, &target.get()); \
  }
VEROV_TWEEN_AXIS(MoveX, Position, 0)
VEROV_TWEEN_AXIS(MoveY, Position, 1)
VEROV_TWEEN_AXIS(MoveZ, Position, 2)
VEROV_TWEEN_AXIS(LocalMoveX, LocalPosition, 0)
VEROV_TWEEN_AXIS(LocalMoveY, LocalPosition, 1)
VEROV_TWEEN_AXIS(LocalMoveZ, LocalPosition, 2)
VEROV_TWEEN_AXIS(ScaleX, LocalScale, 0)
VEROV_TWEEN_AXIS(ScaleY, LocalScale, 1)
VEROV_TWEEN_AXIS(ScaleZ, LocalScale, 2)
#undef VEROV_TWEEN_AXIS

namespace {
std::unique_ptr<ValueTween<glm::vec3>> WholeVector(const Ref<Transform>& r, Part part, glm::vec3 to) {
  return std::make_unique<ValueTween<glm::vec3>>(Getter(r, part), Setter(r, part), to);
}
std::unique_ptr<ValueTween<glm::vec2>> PlaneVector(const Ref<Transform>& r, Part part, glm::vec2 to) {
  auto get = Getter(r, part);
  auto set = Setter(r, part);
  // Only x and y are driven; z is read at the time of each write and put back, so depth may change
  // meanwhile.
  return std::make_unique<ValueTween<glm::vec2>>([get] { return glm::vec2(get()); },
                                                 [get, set](glm::vec2 v) { set(glm::vec3(v, get().z)); }, to);
}
}  // namespace

Tween& TweenFactory::Move(TweenTarget target, glm::vec3 to, float duration) {
  return Start(WholeVector(target.ref(), Part::Position, to), duration, &target.get());
}
Tween& TweenFactory::Move(TweenTarget target, glm::vec2 to, float duration) {
  return Start(PlaneVector(target.ref(), Part::Position, to), duration, &target.get());
}
Tween& TweenFactory::LocalMove(TweenTarget target, glm::vec3 to, float duration) {
  return Start(WholeVector(target.ref(), Part::LocalPosition, to), duration, &target.get());
}
Tween& TweenFactory::LocalMove(TweenTarget target, glm::vec2 to, float duration) {
  return Start(PlaneVector(target.ref(), Part::LocalPosition, to), duration, &target.get());
}
Tween& TweenFactory::Scale(TweenTarget target, glm::vec3 to, float duration) {
  return Start(WholeVector(target.ref(), Part::LocalScale, to), duration, &target.get());
}
Tween& TweenFactory::Scale(TweenTarget target, float to, float duration) {
  return Scale(target, glm::vec3(to), duration);
}

namespace {
std::unique_ptr<ValueTween<float>> Turn(const Ref<Transform>& r, Part part, float degrees, RotateMode mode) {
  auto [get, set] = Axis(r, part, 2);
  auto t = std::make_unique<ValueTween<float>>(get, set, degrees);
  // Without this the degrees are taken as given, so a turn of 720 goes round twice.
  if (mode == RotateMode::Shortest) t->TurnShortest();
  return t;
}
}  // namespace

Tween& TweenFactory::Rotate(TweenTarget target, float degrees, float duration, RotateMode mode) {
  return Start(Turn(target.ref(), Part::Rotation, degrees, mode), duration, &target.get());
}
Tween& TweenFactory::LocalRotate(TweenTarget target, float degrees, float duration, RotateMode mode) {
  return Start(Turn(target.ref(), Part::LocalRotation, degrees, mode), duration, &target.get());
}

Tween& TweenFactory::Path(TweenTarget target, std::vector<glm::vec3> points, float duration, PathType type,
                          int resolution) {
  const Ref<Transform>& r = target.ref();
  return Start(std::make_unique<PathTween>(Getter(r, Part::Position), Setter(r, Part::Position),
                                           std::move(points), type, resolution),
               duration, &target.get());
}
Tween& TweenFactory::LocalPath(TweenTarget target, std::vector<glm::vec3> points, float duration,
                               PathType type, int resolution) {
  const Ref<Transform>& r = target.ref();
  return Start(std::make_unique<PathTween>(Getter(r, Part::LocalPosition), Setter(r, Part::LocalPosition),
                                           std::move(points), type, resolution),
               duration, &target.get());
}

Tween& TweenFactory::Jump(TweenTarget target, glm::vec3 to, float power, int jumps, float duration) {
  const Ref<Transform>& r = target.ref();
  return Start(
      std::make_unique<JumpTween>(Getter(r, Part::Position), Setter(r, Part::Position), to, power, jumps),
      duration, &target.get());
}

namespace {
// Shakes and punches share one kind of tween; the style argument is what tells them apart.
template <class Style>
std::unique_ptr<VibrateTween> Vibrate(const Ref<Transform>& r, Part part, glm::vec3 strength, int vibrato,
                                      Style style) {
  return std::make_unique<VibrateTween>(Getter(r, part), Setter(r, part), strength, vibrato, style);
}
}  // namespace

Tween& TweenFactory::ShakePosition(TweenTarget target, float duration, glm::vec3 strength, int vibrato,
                                   float randomness, bool fadeOut) {
  return Start(
      Vibrate(target.ref(), Part::LocalPosition, strength, vibrato, VibrateTween::Shake{randomness, fadeOut}),
      duration, &target.get());
}
Tween& TweenFactory::ShakePosition(TweenTarget target, float duration, float strength, int vibrato,
                                   float randomness, bool fadeOut) {
  // A single strength shakes x and y alike and leaves the depth alone.
  return ShakePosition(target, duration, glm::vec3(strength, strength, 0), vibrato, randomness, fadeOut);
}
Tween& TweenFactory::ShakeScale(TweenTarget target, float duration, glm::vec3 strength, int vibrato,
                                float randomness, bool fadeOut) {
  return Start(
      Vibrate(target.ref(), Part::LocalScale, strength, vibrato, VibrateTween::Shake{randomness, fadeOut}),
      duration, &target.get());
}
Tween& TweenFactory::ShakeRotation(TweenTarget target, float duration, float degrees, int vibrato,
                                   float randomness, bool fadeOut) {
  return Start(Vibrate(target.ref(), Part::LocalRotation, glm::vec3(0, 0, degrees), vibrato,
                       VibrateTween::Shake{randomness, fadeOut}),
               duration, &target.get());
}
Tween& TweenFactory::PunchPosition(TweenTarget target, glm::vec3 punch, float duration, int vibrato,
                                   float elasticity) {
  return Start(Vibrate(target.ref(), Part::LocalPosition, punch, vibrato, VibrateTween::Punch{elasticity}),
               duration, &target.get());
}
Tween& TweenFactory::PunchScale(TweenTarget target, glm::vec3 punch, float duration, int vibrato,
                                float elasticity) {
  return Start(Vibrate(target.ref(), Part::LocalScale, punch, vibrato, VibrateTween::Punch{elasticity}),
               duration, &target.get());
}
Tween& TweenFactory::PunchRotation(TweenTarget target, float degrees, float duration, int vibrato,
                                   float elasticity) {
  return Start(Vibrate(target.ref(), Part::LocalRotation, glm::vec3(0, 0, degrees), vibrato,
                       VibrateTween::Punch{elasticity}),
               duration, &target.get());
}

Tween& TweenFactory::Float(std::function<float()> get, std::function<void(float)> set, float to,
                           float duration) {
  // Given no target, as for the other getter and setter tweens below, so KillTweens and
  // CompleteTweens do not find it until SetTarget names one.
  return Start(std::make_unique<ValueTween<float>>(std::move(get), std::move(set), to), duration, nullptr);
}
Tween& TweenFactory::Int(std::function<int()> get, std::function<void(int)> set, int to, float duration) {
  return Start(std::make_unique<ValueTween<int>>(std::move(get), std::move(set), to), duration, nullptr);
}
Tween& TweenFactory::Vector2(std::function<glm::vec2()> get, std::function<void(glm::vec2)> set, glm::vec2 to,
                             float duration) {
  return Start(std::make_unique<ValueTween<glm::vec2>>(std::move(get), std::move(set), to), duration,
               nullptr);
}
Tween& TweenFactory::Vector3(std::function<glm::vec3()> get, std::function<void(glm::vec3)> set, glm::vec3 to,
                             float duration) {
  return Start(std::make_unique<ValueTween<glm::vec3>>(std::move(get), std::move(set), to), duration,
               nullptr);
}
Tween& TweenFactory::Color(std::function<engine::Color()> get, std::function<void(engine::Color)> set,
                           engine::Color to, float duration) {
  return Start(std::make_unique<ValueTween<engine::Color>>(std::move(get), std::move(set), to), duration,
               nullptr);
}
Tween& TweenFactory::Fade(std::function<engine::Color()> get, std::function<void(engine::Color)> set,
                          float alpha, float duration) {
  return Float([get] { return get().a; },
               [get, set](float a) {
                 // The colour is read again at each write, so changes made to its other channels
                 // while the fade runs are kept.
                 engine::Color c = get();
                 c.a = a;
                 set(c);
               },
               alpha, duration);
}

engine::Sequence& TweenFactory::Sequence() {
  // Starts with no length; the duration grows as tweens, intervals and callbacks are placed.
  return Start(std::unique_ptr<engine::Sequence>(new engine::Sequence()), 0, nullptr);
}

Tween& TweenFactory::DelayedCall(float delay, std::function<void()> fn) {
  engine::Sequence& s = Sequence();
  // The interval pushes the end to `delay`, and the callback is placed at that end: for a delay of
  // 2 it sits at time 2, the last moment of the sequence.
  s.AppendInterval(delay).AppendCallback(std::move(fn));
  return s;
}

}  // namespace engine

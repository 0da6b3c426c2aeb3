/*
 * Places tweens, pauses and callbacks on one timeline in seconds and plays them as a single tween.
 * Adding a tween takes it out of the manager's hands, and from then on the sequence owns it and
 * drives it through ShowInside. The first Show locks the items and sorts them once for each
 * direction; nothing can be added after that. Show then hands Walk a mapping from head to seconds,
 * and Move visits the items that lie between two places.
 */
#include <algorithm>
#include <numeric>

#include "engine/base/log.h"
#include "engine/tween/tween.h"
#include "engine/tween/tween_kinds.h"

namespace engine {

Sequence::~Sequence() = default;

Sequence& Sequence::Inert() {
  static Sequence inert;
  return inert;
}

// Decides whether a tween can be taken in. A refused tween stays with the manager and runs on its
// own, unless the sequence itself is dead: then it is ended too, without callbacks.
bool Sequence::Accepts(Tween& tween) {
  if (!tween.alive()) return false;
  if (!alive()) {
    // Added to a sequence that is gone: it would otherwise run on its own.
    if (tween.Controllable()) tween.End(false);
    return false;
  }
  const char* problem = nullptr;
  if (&tween == this) {
    problem = "a sequence cannot hold itself";
  } else if (tween.parent_) {
    problem = "the tween is in a sequence already";
  } else if (locked_) {
    problem = "the sequence plays already";
  } else if (tween.started_) {
    problem = "the tween plays already";
  }
  if (problem) {
    LogError("sequence: {}; the tween runs on its own", problem);
    return false;
  }
  if (tween.endless()) {
    LogError("sequence: an endless tween cannot be in one; it plays once");
    // With endless loops its duration would be infinite, and so would the sequence's.
    tween.loops_ = 1;
  }
  return true;
}

void Sequence::Place(float at, Tween& tween) {
  std::unique_ptr<Tween> owned = manager_->Take(tween);
  if (!owned) {
    LogError("sequence: the tween belongs to another world");
    return;
  }
  // A tween with a parent is no longer Controllable, so Play, Pause or Kill called on it from
  // outside do nothing.
  owned->parent_ = this;
  lastAt_ = at;
  // The tween's own delay and all its loops count: placed at 2 with a delay of 0.5 and two loops
  // of 1 second, it ends at 4.5.
  duration_ = std::max(duration_, at + owned->delay_ + owned->duration(true));
  items_.push_back({at, std::move(owned), {}});
}

Sequence& Sequence::Append(Tween& tween) {
  if (Accepts(tween)) Place(duration_, tween);
  return *this;
}

Sequence& Sequence::Join(Tween& tween) {
  // Starts together with the last tween placed or the last interval appended. Callbacks do not
  // move that mark.
  if (Accepts(tween)) Place(lastAt_, tween);
  return *this;
}

Sequence& Sequence::Insert(float time, Tween& tween) {
  if (Accepts(tween)) Place(std::max(time, 0.0f), tween);
  return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
  if (alive() && !locked_) {
    // Marks the start of the pause before the duration grows, so a Join after an interval runs
    // during it.
    lastAt_ = duration_;
    duration_ += std::max(seconds, 0.0f);
  }
  return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> fn) {
  return InsertCallback(duration_, std::move(fn));
}

Sequence& Sequence::InsertCallback(float time, std::function<void()> fn) {
  if (alive() && !locked_) {
    time = std::max(time, 0.0f);
    // A callback placed past the end lengthens the sequence, so that play gets as far as the
    // callback.
    duration_ = std::max(duration_, time);
    items_.push_back({time, nullptr, std::move(fn)});
  }
  return *this;
}

// Works out both visiting orders as lists of indices, leaving the items where they are. Start and
// end include each tween's own delay, just as Move computes them.
void Sequence::Lock() {
  locked_ = true;
  const auto start = [this](size_t i) {
    const Item& it = items_[i];
    return it.tween ? it.at + it.tween->delay_ : it.at;
  };
  const auto end = [this, start](size_t i) {
    const Item& it = items_[i];
    return it.tween ? start(i) + it.tween->duration(true) : it.at;
  };
  forward_.resize(items_.size());
  std::iota(forward_.begin(), forward_.end(), size_t{0});
  backward_ = forward_;
  // Forward play meets items by their start, backward play by their end; ties in the order added (reversed
  // going back), so that chained moves of one value leave the right one shown.
  std::stable_sort(forward_.begin(), forward_.end(), [&](size_t a, size_t b) { return start(a) < start(b); });
  std::reverse(backward_.begin(), backward_.end());
  std::stable_sort(backward_.begin(), backward_.end(), [&](size_t a, size_t b) { return end(a) > end(b); });
}

void Sequence::Show(Head head, bool play) {
  if (!locked_) Lock();
  // The timeline in seconds; an ease other than linear bends it.
  const bool linear = ease_ == Ease::Unset || ease_ == Ease::Linear;
  const auto place = [this, linear](Head h) {
    // Curves such as OutBack leave 0..1, and the clamp keeps the place within the timeline. Unset
    // counts as linear here, not as the OutQuad that EaseValue would make of it.
    return linear ? Mirrored(h) : std::clamp(Shape(h), 0.0f, 1.0f) * duration_;
  };
  Walk(head, play, duration_, place, [this](float a, float b, bool p) { Move(a, b, p); });
}

void Sequence::Move(float a, float b, bool play) {
  if (a == b) return;
  const bool forward = b > a;
  // Showing an item can run callbacks that kill or restart this sequence; the version tells so
  // after each item, and the walk then stops.
  const uint32_t v = version();
  for (size_t i : forward ? forward_ : backward_) {
    Item& item = items_[i];
    if (item.tween) {
      Tween& t = *item.tween;
      if (!t.alive()) continue;
      const float full = t.duration(true);
      const float s = item.at + t.delay_, e = s + full;
      // Skips tweens outside the stretch but shows those it leaves behind at their very end. For a
      // tween from 1 to 2, a move from 1.5 to 3 shows it in full, while a move from 2 to 3 passes
      // it by.
      if (forward ? (b < s || a >= e) : (a <= s || b >= e)) continue;
      t.ShowInside(std::clamp(b - s, 0.0f, full), forward, play);
    } else {
      // The place left is excluded and the place reached included, so adjoining moves call a
      // callback once. One at 1 runs on the move from 0 to 1 and not on that from 1 to 2. Seeks
      // run none.
      if (!play || (forward ? (item.at <= a || item.at > b) : (item.at < b || item.at >= a))) continue;
      Call(item.callback);
    }
    if (Interrupted(v)) return;
  }
}

void Sequence::EndInner() {
  for (Item& item : items_) {
    // The inner tweens end without their own callbacks; the items go on owning them.
    if (item.tween) item.tween->End(false);
  }
}

}  // namespace engine

#pragma once
// Animators: layered state machines read from content/animators/NAME.yaml, driven by parameters that game
// code writes. Each layer has one current state; a state may play a skeleton animation on the object's
// SkeletonAnimation (on the track of its layer) or a small clip of transform and colour keys, and game
// components hear every state's enter and exit.
//
//   parameters: {IsGround: bool, SpeedX: float, Jump: trigger, HurtIndex: int, Alive: [bool, true]}
//   default: Idle
//   states:
//     Idle: {play: idle}                      # loops unless loop: false; also mix, track, speed
//     Run: {play: run, mix: 0.1}
//     Jump: {play: jump, loop: false}
//     Hurt-1: {play: hurt, loop: false}
//     Fight:                                   # plays nothing: game code acts on its enter and exit
//     Glow: {clip: pulse}
//   transitions:                               # tried in order: any-state ones first, then the state's
//     - Idle > Run: SpeedX > 0.1, IsGround
//     - any > Hurt-1: Hurt                     # a trigger is used up by the transition it fires
//     - Hurt-1 > Idle: exit 1                  # after the state's length (a normalised time)
//     - Run > Idle: not IsGround
//   clips:
//     pulse:
//       length: 0.6
//       loop: true
//       scale: [[0, 1, 1], [0.3, 1.2, 1.2], [0.6, 1, 1]]   # of the object; also move, rot, alpha, color
//       glow: {alpha: [[0, 0], [0.3, 1], [0.6, 0]]}        # of a child by path
//       events: [[0.6, done]]                              # sent to the object as messages too
//
// Several layers: `layers: [{name, default, states, transitions}]` instead of the three keys.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/asset.h"
#include "engine/assets/content_library.h"
#include "engine/scene/event.h"
#include "engine/scene/object.h"
#include "engine/scene/reflect.h"
#include "engine/skeleton/rig.h"
#include "engine/skeleton/skeleton.h"

namespace engine {

class Content;
class SkeletonAnimation;

enum class ParameterKind { Bool, Int, Float, Trigger };

struct AnimatorParameter {
  std::string name;
  ParameterKind kind = ParameterKind::Bool;
  float initial = 0;
};

struct AnimatorCondition {
  enum class Op { IsTrue, IsFalse, Greater, Less, GreaterEqual, LessEqual, Equal, NotEqual };
  int parameter = 0;
  Op op = Op::IsTrue;
  float value = 0;
};

struct AnimatorTransition {
  int from = -1;  ///< -1: from any state.
  int to = 0;
  std::vector<AnimatorCondition> conditions;
  float exitTime = -1;  ///< Normalised time of the state after which it may fire; -1 for none.
  bool toSelf = false;  ///< An any-state transition that may re-enter the state it leaves.
};

/// A tiny keyframed clip of an object's (or its children's) placement and colour.
struct AnimatorClip {
  struct Channel {
    enum class Property { Move, Rotate, Scale, Alpha, Color };
    std::string path;  ///< "" for the object itself, else a child path ("glow", "arm/hand").
    Property property = Property::Move;
    std::vector<ChannelKey> keys;
  };
  struct ClipEvent {
    float time = 0;
    std::string name;
  };
  std::string name;
  float length = 0;
  bool loop = false;
  std::vector<Channel> channels;
  std::vector<ClipEvent> events;  ///< By time.
};

struct AnimatorState {
  std::string name;
  std::string play;  ///< A skeleton animation, or "".
  bool loop = true;
  int track = -1;  ///< -1: the layer's index.
  float mix = -1;  ///< Crossfade into the animation; -1: the rig's.
  float speed = 1;
  std::shared_ptr<const AnimatorClip> clip;
};

struct AnimatorLayer {
  std::string name;
  int defaultState = 0;
  std::vector<AnimatorState> states;
  std::vector<AnimatorTransition> transitions;
  int FindState(std::string_view name) const;
  std::vector<std::string> StateNames() const;
};

struct AnimatorController {
  std::string name;  ///< "hero" for animators/hero.yaml.
  std::vector<AnimatorParameter> parameters;
  std::vector<AnimatorLayer> layers;
  int FindParameter(std::string_view name) const;
  std::vector<std::string> ParameterNames() const;
};

/// The animators of one content source (content/animators/NAME.yaml).
class AnimatorLibrary : public ContentLibrary<AnimatorController> {
 public:
  explicit AnimatorLibrary(const Content& content);
  static AnimatorLibrary& Game();
};

/// What a state's enter and exit tell.
struct AnimatorStateInfo {
  std::string_view name;
  int layer = 0;
  float time = 0;            ///< Seconds in the state.
  float normalizedTime = 0;  ///< Time over the state's length.
  float length = 1;          ///< Its animation's or clip's length; 1 s for a state that plays nothing.
};

class Animator : public Component {
 public:
  Asset<AnimatorController> controller;
  Ref<SkeletonAnimation> skeleton;  ///< Unset: the one on this object or below it.
  float speed = 1;
  FIELDS(controller, skeleton, speed)

  // Parameters: a value written is read back at once; unknown names log an error naming the nearest.
  void SetBool(std::string_view name, bool value);
  bool GetBool(std::string_view name) const;
  void SetInt(std::string_view name, int value);
  int GetInt(std::string_view name) const;
  void SetFloat(std::string_view name, float value);
  float GetFloat(std::string_view name) const;
  /// Stays set until a transition that tests it fires (or it is reset).
  void SetTrigger(std::string_view name);
  void ResetTrigger(std::string_view name);
  bool IsTriggerSet(std::string_view name) const;
  bool HasParameter(std::string_view name) const;
  const std::vector<AnimatorParameter>& parameters() const;

  /// Goes to a state at once (exit and enter heard), whatever the transitions say.
  void Play(std::string_view state, int layer = 0);
  std::string_view CurrentState(int layer = 0) const;
  bool IsInState(std::string_view state, int layer = 0) const;
  AnimatorStateInfo StateInfo(int layer = 0) const;
  int layerCount() const;

  /// Every state's enter and exit, on every layer. The default state is entered at the first animation
  /// step, so that handlers added on creation hear it.
  Event<const AnimatorStateInfo&> stateEnter, stateExit;
  /// A clip's event by name (also sent to the object as a message with no argument, none required).
  Event<std::string_view, const AnimatorStateInfo&> clipEvent;
  /// Runs `fn` on entering (or leaving) the named state of a layer; ends with `owner` when given.
  Subscription OnEnter(std::string state, std::function<void(const AnimatorStateInfo&)> fn,
                       Component* owner = nullptr, int layer = 0);
  Subscription OnExit(std::string state, std::function<void(const AnimatorStateInfo&)> fn,
                      Component* owner = nullptr, int layer = 0);

  /// One animation step (the animation phase calls it).
  void Step(float delta);

 protected:
  void OnCreate() override;
  void OnEnable() override;

 private:
  struct LayerState {
    int state = 0;
    float time = 0;
    bool entered = false;
    bool clipEnded = false;  // a single play's end events were delivered
    // The skeleton animation that the state plays: its own clock gives the state's time, so that an exit
    // time never cuts the animation before its end's events and completion are delivered.
    Ref<TrackEntry> entry;
    std::vector<Ref<Transform>> targets;  // of the clip's channels
    std::vector<Ref<Component>> tinted;   // the renderer that each channel colours, if any
  };
  void EnsureBuilt();
  int Parameter(std::string_view name, ParameterKind kind) const;
  void Enter(int layer, int state);
  void Exit(int layer);
  float Length(int layer) const;
  SkeletonAnimation* Skeleton();
  void ApplyClip(int layer, float from, float to);
  bool Holds(const AnimatorTransition& t, int layer) const;

  const AnimatorController* built_ = nullptr;
  std::vector<float> values_;
  std::vector<LayerState> layers_;
  bool stepping_ = false;
};

void RegisterAnimatorComponents(Registry& registry);

/// Checks that a built template's animators play animations that their skeletons' rigs have.
void CheckAnimatorUses(Object& root, const std::string& templateName, std::vector<std::string>& errors);

}  // namespace engine

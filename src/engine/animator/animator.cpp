/*
 * Reads animator files into controllers and plays them on objects. ControllerReader checks a file
 * and turns its names into indices; AnimatorLibrary hands out the resulting controllers, and an
 * Animator keeps its own parameter values and layer states beside the one it uses. AnimatePhase
 * calls Step, which advances time, applies clips and takes at most one transition in a layer.
 * Entering, leaving and clip events run handlers that may destroy the Animator or change its
 * state, so the code holds a Ref to itself and tests it after such calls.
 */
#include "engine/animator/animator.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "engine/assets/content.h"
#include "engine/base/log.h"
#include "engine/base/nearest.h"
#include "engine/render/renderers.h"
#include "engine/scene/world.h"
#include "engine/skeleton/animate_phase.h"
#include "engine/skeleton/skeleton_animation.h"
#include "engine/templates/data.h"

namespace engine {

// ---- Lookups -------------------------------------------------------------------------------------------

int AnimatorLayer::FindState(std::string_view name) const {
  // The index is what transitions and LayerState store, so the order of states must not change
  // once transitions have been read. The first of two equal names wins.
  for (size_t i = 0; i < states.size(); ++i) {
    if (states[i].name == name) return static_cast<int>(i);
  }
  return -1;
}

std::vector<std::string> AnimatorLayer::StateNames() const {
  std::vector<std::string> out;
  for (const AnimatorState& s : states) out.push_back(s.name);
  return out;
}

// The same index is used for the controller's parameters and for an Animator's values_; the two
// lists run in parallel.
int AnimatorController::FindParameter(std::string_view name) const {
  for (size_t i = 0; i < parameters.size(); ++i) {
    if (parameters[i].name == name) return static_cast<int>(i);
  }
  return -1;
}

std::vector<std::string> AnimatorController::ParameterNames() const {
  std::vector<std::string> out;
  for (const AnimatorParameter& p : parameters) out.push_back(p.name);
  return out;
}

// ---- Reading -------------------------------------------------------------------------------------------

namespace {

const std::vector<std::string> kKeys = {"parameters", "default", "states", "transitions", "layers", "clips"};
const std::vector<std::string> kLayerKeys = {"name", "default", "states", "transitions"};
const std::vector<std::string> kStateKeys = {"play", "loop", "track", "mix", "speed", "clip"};
// The position in this list is cast to ParameterKind and back again for messages, so the order
// must match the enum.
const std::vector<std::string> kKinds = {"bool", "int", "float", "trigger"};
const std::vector<std::string> kClipProperties = {"move", "rot", "scale", "alpha", "color"};
// The position is cast to KeyCurve, so this order must match that enum as well.
const std::vector<std::string> kCurveNames = {"linear", "step", "ease", "in", "out"};

std::string Trim(std::string s) {
  const size_t a = s.find_first_not_of(" \t");
  const size_t b = s.find_last_not_of(" \t");
  // For "  Run " the ends are 2 and 4, which gives three characters, "Run". Text of only blanks
  // has no first character to find and gives an empty string.
  return a == std::string::npos ? "" : s.substr(a, b - a + 1);
}

std::vector<std::string> Words(const std::string& s) {
  std::istringstream in(s);
  std::vector<std::string> out;
  for (std::string w; in >> w;) out.push_back(w);
  return out;
}

bool ParseNumber(const std::string& s, float& out) {
  char* end = nullptr;
  out = std::strtof(s.c_str(), &end);
  // The number must fill the whole text: 0.5 passes, 0.5s and empty text fail. The output is
  // overwritten even on failure.
  return !s.empty() && end && *end == '\0';
}

// Reads one file into a controller. A mistake is recorded and reading goes on where it can, so one
// pass reports several mistakes instead of only the first.
class ControllerReader : public ListReadContext {
 public:
  ControllerReader(AnimatorController& c, std::vector<std::string>& errors)
      : ListReadContext(errors, "an animator holds no references"), c_(c) {}

  const void* ResolveAsset(const DataNode& node, std::type_index) override {
    Error(node, "an animator names no assets");
    return nullptr;
  }

  void Read(const DataNode& root) {
    for (const auto& [key, value] : root.entries) {
      if (std::find(kKeys.begin(), kKeys.end(), key) == kKeys.end())
        Error(value, "unknown key " + key + DidYouMean(key, kKeys));
    }
    // Parameters and clips come before layers, whatever their order in the file, because states
    // look clips up by name and conditions look parameters up by name.
    if (const DataNode* p = root.Find("parameters")) ReadParameters(*p);
    if (const DataNode* clips = root.Find("clips")) ReadClips(*clips);
    if (const DataNode* layers = root.Find("layers")) {
      if (root.Find("states")) Error(*layers, "an animator has either layers or states, not both");
      if (!layers->IsSequence()) {
        Error(*layers, "expected a list of layers");
        return;
      }
      for (const DataNode& l : layers->items) {
        if (!l.IsMap()) {
          Error(l, "expected {name, default, states, transitions}");
          continue;
        }
        for (const auto& [key, value] : l.entries) {
          if (std::find(kLayerKeys.begin(), kLayerKeys.end(), key) == kLayerKeys.end())
            Error(value, "unknown key of a layer: " + key + DidYouMean(key, kLayerKeys));
        }
        const DataNode* name = l.Find("name");
        // A layer without a name is numbered by the layers already kept, so the first becomes
        // "layer 0".
        ReadLayer(l, name ? ReadText(*name, *this) : "layer " + std::to_string(c_.layers.size()));
      }
    } else {
      // Without a list of layers the file itself is the only layer, with states, default and
      // transitions at the top level.
      ReadLayer(root, "base");
    }
  }

 private:
  void ReadParameters(const DataNode& n) {
    if (!n.IsMap()) {
      Error(n, "expected a map of parameter names to kinds (bool, int, float, trigger)");
      return;
    }
    for (const auto& [name, value] : n.entries) {
      AnimatorParameter p;
      p.name = name;
      const DataNode* kind = &value;
      const DataNode* initial = nullptr;
      // A parameter is written either as its kind alone or as a pair with a starting value, such
      // as [float, 2.5].
      if (value.IsSequence() && value.items.size() == 2) {
        kind = &value.items[0];
        initial = &value.items[1];
      }
      const std::string k = ReadText(*kind, *this);
      const auto it = std::find(kKinds.begin(), kKinds.end(), k);
      if (it == kKinds.end()) {
        Error(*kind, "no kind of parameter " + k + DidYouMean(k, kKinds));
        continue;
      }
      p.kind = static_cast<ParameterKind>(it - kKinds.begin());
      if (initial) {
        // Values of all four kinds are kept as floats, so a flag becomes 1 or 0.
        p.initial = p.kind == ParameterKind::Bool || p.kind == ParameterKind::Trigger
                        ? (ReadBool(*initial, *this) ? 1.0f : 0.0f)
                        : ReadFloat(*initial, *this);
      }
      c_.parameters.push_back(p);
    }
  }

  KeyCurve ReadCurve(const DataNode& n) {
    const std::string name = ReadText(n, *this);
    for (size_t i = 0; i < kCurveNames.size(); ++i) {
      if (kCurveNames[i] == name) return static_cast<KeyCurve>(i);
    }
    Error(n, "no curve " + name + DidYouMean(name, kCurveNames));
    return KeyCurve::Linear;
  }

  std::vector<ChannelKey> ReadKeys(const DataNode& n, int dims, bool colour) {
    std::vector<ChannelKey> keys;
    if (!n.IsSequence()) {
      Error(n, "expected a list of keys [time, value..., curve]");
      return keys;
    }
    for (const DataNode& item : n.items) {
      // The count without the optional curve. A move key has two numbers, so want is 3: [0.5, 1,
      // 2] fits, and [0.5, 1, 2, ease] has the one extra item a curve may take. A colour counts as
      // one item.
      const size_t want = colour ? 2 : static_cast<size_t>(dims) + 1;
      if (!item.IsSequence() || item.items.size() < want || item.items.size() > want + 1) {
        Error(item,
              colour ? "expected [time, colour] (and a curve)"
                     : fmt::format("expected [time, {} number{}] (and a curve)", dims, dims == 1 ? "" : "s"));
        continue;
      }
      ChannelKey key;
      key.time = ReadFloat(item.items[0], *this);
      if (colour) {
        key.value = ReadColor(item.items[1], *this);
      } else {
        for (int d = 0; d < dims; ++d)
          key.value[d] = ReadFloat(item.items[static_cast<size_t>(d) + 1], *this);
      }
      if (item.items.size() == want + 1) key.curve = ReadCurve(item.items.back());
      // Equal times are allowed, which lets a value jump at one moment; only a step back is an
      // error.
      if (!keys.empty() && key.time < keys.back().time) Error(item, "keys go forward in time");
      keys.push_back(key);
    }
    return keys;
  }

  // Reads the channels of one object and calls itself for children. The end time is shared by
  // these calls, so it finishes as the latest key of the whole clip.
  void ReadChannels(const DataNode& n, const std::string& path, AnimatorClip& clip, float& end) {
    for (const auto& [key, value] : n.entries) {
      AnimatorClip::Channel ch;
      ch.path = path;
      int dims = 2;
      bool colour = false;
      if (key == "move") {
        ch.property = AnimatorClip::Channel::Property::Move;
      } else if (key == "rot") {
        ch.property = AnimatorClip::Channel::Property::Rotate;
        dims = 1;
      } else if (key == "scale") {
        ch.property = AnimatorClip::Channel::Property::Scale;
      } else if (key == "alpha") {
        ch.property = AnimatorClip::Channel::Property::Alpha;
        dims = 1;
      } else if (key == "color") {
        ch.property = AnimatorClip::Channel::Property::Color;
        colour = true;
      } else if (path.empty() && value.IsMap()) {
        // Only the top level may hold children, so a key is the child's complete path and a map
        // inside a child's map is an error. Channel names are tested first, so a direct child
        // called "move" cannot be reached this way.
        ReadChannels(value, key, clip, end);  // a child by path
        continue;
      } else {
        Error(value, "no clip channel " + key + DidYouMean(key, kClipProperties) +
                         (path.empty() ? " (a child's keys are a map under its path)" : ""));
        continue;
      }
      ch.keys = ReadKeys(value, dims, colour);
      // An empty channel is left out, so sampling finds at least one key in the channels that are
      // kept.
      if (ch.keys.empty()) continue;
      end = std::max(end, ch.keys.back().time);
      clip.channels.push_back(std::move(ch));
    }
  }

  std::shared_ptr<AnimatorClip> ReadClip(const DataNode& n, const std::string& name) {
    auto clip = std::make_shared<AnimatorClip>();
    clip->name = name;
    if (!n.IsMap()) {
      Error(n, "a clip is a map of length, loop, channels and events");
      return clip;
    }
    // Works on a copy without the clip's own keys; ReadChannels would otherwise report length,
    // loop and events as unknown channels.
    DataNode channels = n;
    std::erase_if(channels.entries, [](const auto& e) {
      return e.first == "length" || e.first == "loop" || e.first == "events";
    });
    float end = 0;
    ReadChannels(channels, "", *clip, end);
    if (const DataNode* loop = n.Find("loop")) clip->loop = ReadBool(*loop, *this);
    if (const DataNode* events = n.Find("events")) {
      if (!events->IsSequence()) {
        Error(*events, "expected a list of [time, name]");
      } else {
        for (const DataNode& e : events->items) {
          if (!e.IsSequence() || e.items.size() != 2) {
            Error(e, "expected [time, name]");
            continue;
          }
          clip->events.push_back({ReadFloat(e.items[0], *this), ReadText(e.items[1], *this)});
          // An event after the last key also extends the clip, so it falls within the default
          // length.
          end = std::max(end, clip->events.back().time);
        }
        // Events are delivered in list order, so they are sorted by time; the stable sort keeps
        // the file's order for events at the same moment.
        std::stable_sort(clip->events.begin(), clip->events.end(),
                         [](const auto& a, const auto& b) { return a.time < b.time; });
      }
    }
    // The default length is the last key or event. A written length may be longer, which holds the
    // last pose before a loop starts again, but not shorter.
    clip->length = end;
    if (const DataNode* l = n.Find("length")) {
      clip->length = ReadFloat(*l, *this);
      if (clip->length < end) Error(*l, "the length ends before the last key");
    }
    return clip;
  }

  void ReadClips(const DataNode& n) {
    if (!n.IsMap()) {
      Error(n, "expected a map of clips");
      return;
    }
    // States that name the same clip share one object, so a clip must not be changed for the sake
    // of one state.
    for (const auto& [name, value] : n.entries) clips_[name] = ReadClip(value, name);
  }

  // States are read first, then the default and the transitions, which both refer to states by
  // index. The layer is added to the controller only at the end, so one without any state never
  // gets in.
  void ReadLayer(const DataNode& n, std::string name) {
    AnimatorLayer layer;
    layer.name = std::move(name);
    const DataNode* states = n.Find("states");
    if (!states || !states->IsMap()) {
      Error(states ? *states : n, "expected states: a map of state names");
      return;
    }
    for (const auto& [stateName, value] : states->entries) {
      AnimatorState s;
      s.name = stateName;
      // A state may be a bare name with nothing after it; it plays nothing and only marks where
      // the layer is.
      if (!value.IsNull()) {
        if (!value.IsMap()) {
          Error(value, "a state is {play, loop, track, mix, speed} or {clip}");
          continue;
        }
        for (const auto& [key, v] : value.entries) {
          if (std::find(kStateKeys.begin(), kStateKeys.end(), key) == kStateKeys.end())
            Error(v, "unknown key of a state: " + key + DidYouMean(key, kStateKeys));
        }
        if (const DataNode* v = value.Find("play")) s.play = ReadText(*v, *this);
        if (const DataNode* v = value.Find("loop")) s.loop = ReadBool(*v, *this);
        if (const DataNode* v = value.Find("track")) s.track = ReadInt(*v, *this);
        if (const DataNode* v = value.Find("mix")) s.mix = ReadFloat(*v, *this);
        if (const DataNode* v = value.Find("speed")) s.speed = ReadFloat(*v, *this);
        if (const DataNode* v = value.Find("clip")) {
          // Plain text names a clip from the shared clips; a map defines a clip on the spot, named
          // after the state.
          if (v->IsScalar()) {
            auto it = clips_.find(v->scalar);
            if (it == clips_.end()) {
              std::vector<std::string> names;
              for (const auto& [k, c] : clips_) names.push_back(k);
              Error(*v, "no clip " + v->scalar + DidYouMean(v->scalar, names));
            } else {
              s.clip = it->second;
            }
          } else {
            s.clip = ReadClip(*v, stateName);
          }
        }
        if (!s.play.empty() && s.clip) Error(value, "a state plays an animation or a clip, not both");
      }
      layer.states.push_back(std::move(s));
    }
    if (layer.states.empty()) {
      Error(*states, "a layer needs a state");
      return;
    }
    if (const DataNode* d = n.Find("default")) {
      const std::string name = ReadText(*d, *this);
      layer.defaultState = layer.FindState(name);
      if (layer.defaultState < 0) {
        Error(*d, "no state " + name + DidYouMean(name, layer.StateNames()));
        // Falls back to the first state, as the index is used without a check when the animator is
        // built.
        layer.defaultState = 0;
      }
    }
    if (const DataNode* t = n.Find("transitions")) ReadTransitions(*t, layer);
    c_.layers.push_back(std::move(layer));
  }

  void ReadTransitions(const DataNode& n, AnimatorLayer& layer) {
    if (!n.IsSequence()) {
      Error(n, "expected a list of transitions: - From > To: conditions");
      return;
    }
    for (const DataNode& item : n.items) {
      // In YAML the line "- Idle > Run: speed > 0.1" is a map with one entry, whose key is "Idle >
      // Run" and whose value is the conditions.
      if (!item.IsMap() || item.entries.size() != 1) {
        Error(item, "a transition is one line: - From > To: conditions");
        continue;
      }
      const auto& [head, body] = item.entries[0];
      const size_t arrow = head.find('>');
      if (arrow == std::string::npos) {
        Error(body, "a transition is written From > To, not " + head);
        continue;
      }
      AnimatorTransition t;
      const std::string from = Trim(head.substr(0, arrow)), to = Trim(head.substr(arrow + 1));
      if (from != "any") {
        t.from = layer.FindState(from);
        if (t.from < 0) Error(body, "no state " + from + DidYouMean(from, layer.StateNames()));
      }
      t.to = layer.FindState(to);
      if (t.to < 0) Error(body, "no state " + to + DidYouMean(to, layer.StateNames()));
      if (body.IsScalar()) ReadConditions(body, t);
      // A negative exit time means none was given. Without any condition either, the transition
      // would be taken at the first chance.
      if (t.conditions.empty() && t.exitTime < 0) {
        Error(body, "a transition needs a condition or an exit time");
        continue;
      }
      // Step reads a negative from as "any state". An unknown name also gives -1, so it has to be
      // dropped here or the transition would apply everywhere.
      if (t.to >= 0 && (t.from >= 0 || from == "any")) layer.transitions.push_back(std::move(t));
    }
  }

  // Splits the text at commas into clauses that must hold together. "grounded, not hurt, speed >
  // 0.1, exit 0.9" gives three conditions and an exit time of 0.9; "self" allows an any-state
  // transition to restart the current state.
  void ReadConditions(const DataNode& n, AnimatorTransition& t) {
    std::string clause;
    std::istringstream in(n.scalar);
    while (std::getline(in, clause, ',')) {
      const std::vector<std::string> w = Words(clause);
      if (w.empty()) continue;
      // Taken as the keyword before parameters are looked up, so a parameter called exit cannot be
      // tested.
      if (w[0] == "exit") {
        if (w.size() != 2 || !ParseNumber(w[1], t.exitTime))
          Error(n, "expected exit NUMBER (a normalised time)");
        continue;
      }
      if (w[0] == "self" && w.size() == 1) {
        t.toSelf = true;
        continue;
      }
      AnimatorCondition c;
      std::string name = w[0];
      // Where an operator would stand: word 1 after a plain name, word 2 after "not NAME".
      size_t next = 1;
      if (w[0] == "not") {
        if (w.size() != 2) {
          Error(n, "expected not NAME in " + Trim(clause));
          continue;
        }
        name = w[1];
        c.op = AnimatorCondition::Op::IsFalse;
        next = 2;
      }
      c.parameter = c_.FindParameter(name);
      if (c.parameter < 0) {
        Error(n, "no parameter " + name + DidYouMean(name, c_.ParameterNames()));
        continue;
      }
      const ParameterKind kind = c_.parameters[static_cast<size_t>(c.parameter)].kind;
      const bool flag = kind == ParameterKind::Bool || kind == ParameterKind::Trigger;
      // Nothing follows the name, so it is a test of a flag. A number must be compared instead.
      if (w.size() == next) {
        if (!flag) Error(n, name + " is a number: compare it (" + name + " > 0)");
        if (kind == ParameterKind::Trigger && c.op == AnimatorCondition::Op::IsFalse)
          Error(n, "a trigger cannot be tested for not being set");
        t.conditions.push_back(c);
        continue;
      }
      // Words are split only at blanks, so a comparison needs spaces: "speed > 3" is three words,
      // while "speed>3" is one word and has already failed as an unknown parameter.
      if (w.size() != next + 2 || flag) {
        Error(n, "expected NAME, not NAME or NAME OP NUMBER in " + Trim(clause));
        continue;
      }
      static const std::vector<std::pair<std::string, AnimatorCondition::Op>> ops = {
          {">", AnimatorCondition::Op::Greater},       {"<", AnimatorCondition::Op::Less},
          {">=", AnimatorCondition::Op::GreaterEqual}, {"<=", AnimatorCondition::Op::LessEqual},
          {"==", AnimatorCondition::Op::Equal},        {"!=", AnimatorCondition::Op::NotEqual}};
      auto op = std::find_if(ops.begin(), ops.end(), [&](const auto& o) { return o.first == w[next]; });
      if (op == ops.end() || !ParseNumber(w[next + 1], c.value)) {
        Error(n, "expected NAME OP NUMBER (OP one of > < >= <= == !=) in " + Trim(clause));
        continue;
      }
      c.op = op->second;
      t.conditions.push_back(c);
    }
  }

  AnimatorController& c_;
  std::map<std::string, std::shared_ptr<AnimatorClip>> clips_;
};

}  // namespace

AnimatorLibrary::AnimatorLibrary(const Content& content)
    : ContentLibrary(content, "animators", "animator",
                     [](const std::string& name, const std::string& file, std::string_view text,
                        std::vector<std::string>& errors) -> std::unique_ptr<AnimatorController> {
                       DataNode root;
                       // Text that is not a map gives no controller. Mistakes found later are
                       // added to errors, and the controller is still returned with whatever could
                       // be read.
                       if (!ParseMap(text, file, "an animator is a map of parameters, states and transitions",
                                     root, errors))
                         return nullptr;
                       auto controller = std::make_unique<AnimatorController>();
                       controller->name = name;
                       ControllerReader reader(*controller, errors);
                       reader.Read(root);
                       return controller;
                     }) {}

AnimatorLibrary& AnimatorLibrary::Game() {
  // Made at the first call, on the game's content.
  static AnimatorLibrary library(Content::Game());
  return library;
}

// ---- The component -------------------------------------------------------------------------------------

namespace {
// Stands in when an Animator has no controller: one layer with one nameless state that plays
// nothing. Thanks to it built_ can be used without null checks, and layer 0 has a state to show.
const AnimatorController& NoController() {
  static const AnimatorController c = [] {
    AnimatorController n;
    n.name = "(no animator)";
    AnimatorLayer layer;
    layer.states.push_back(AnimatorState{.name = ""});
    n.layers.push_back(layer);
    return n;
  }();
  return c;
}
}  // namespace

// Brings the run-time state in line with the controller, which may be set or swapped at any
// moment, so the public methods come through here first. With the same controller it does nothing.
// With a new one the parameters return to their initial values and the layers to their default
// states, not yet entered, and no exit is raised for the old states.
void Animator::EnsureBuilt() {
  const AnimatorController* want = controller.get() ? controller.get() : &NoController();
  if (built_ == want) return;
  built_ = want;
  values_.clear();
  for (const AnimatorParameter& p : want->parameters) values_.push_back(p.initial);
  layers_.assign(want->layers.size(), LayerState{});
  for (size_t i = 0; i < layers_.size(); ++i) layers_[i].state = want->layers[i].defaultState;
}

void Animator::OnCreate() { EnsureBuilt(); }

void Animator::OnEnable() {
  // The phase calls back with a plain Component. The cast is valid because the object enlisted is
  // this Animator.
  AnimatePhase::Enlist(*this, AnimatePhase::kAnimators,
                       [](Component& c, float delta) { static_cast<Animator&>(c).Step(delta); });
}

// The common gate of the setters and getters. A wrong name or kind is logged and gives -1; setters
// then change nothing and getters return false or 0. The cast away from const lets a getter build
// the state on first use.
int Animator::Parameter(std::string_view name, ParameterKind kind) const {
  const_cast<Animator*>(this)->EnsureBuilt();
  const int i = built_->FindParameter(name);
  if (i < 0) {
    LogError("{}: animator {} has no parameter {}{}", Describe(), built_->name, name,
             DidYouMean(name, built_->ParameterNames()));
    return -1;
  }
  const ParameterKind actual = built_->parameters[static_cast<size_t>(i)].kind;
  // Kinds are not converted: SetFloat on an int parameter is an error and changes nothing.
  if (actual != kind) {
    LogError("{}: parameter {} of animator {} is a {}, not a {}", Describe(), name, built_->name,
             kKinds[static_cast<size_t>(actual)], kKinds[static_cast<size_t>(kind)]);
    return -1;
  }
  return i;
}

void Animator::SetBool(std::string_view name, bool value) {
  if (int i = Parameter(name, ParameterKind::Bool); i >= 0)
    values_[static_cast<size_t>(i)] = value ? 1.0f : 0.0f;
}
bool Animator::GetBool(std::string_view name) const {
  const int i = Parameter(name, ParameterKind::Bool);
  return i >= 0 && values_[static_cast<size_t>(i)] != 0;
}
void Animator::SetInt(std::string_view name, int value) {
  // Stored as a float, which holds whole numbers exactly up to 16,777,216.
  if (int i = Parameter(name, ParameterKind::Int); i >= 0)
    values_[static_cast<size_t>(i)] = static_cast<float>(value);
}
int Animator::GetInt(std::string_view name) const {
  const int i = Parameter(name, ParameterKind::Int);
  return i >= 0 ? static_cast<int>(values_[static_cast<size_t>(i)]) : 0;
}
void Animator::SetFloat(std::string_view name, float value) {
  if (int i = Parameter(name, ParameterKind::Float); i >= 0) values_[static_cast<size_t>(i)] = value;
}
float Animator::GetFloat(std::string_view name) const {
  const int i = Parameter(name, ParameterKind::Float);
  return i >= 0 ? values_[static_cast<size_t>(i)] : 0;
}
// Stays set over any number of steps until a transition that tests it is taken or ResetTrigger
// clears it. Setting it twice counts once.
void Animator::SetTrigger(std::string_view name) {
  if (int i = Parameter(name, ParameterKind::Trigger); i >= 0) values_[static_cast<size_t>(i)] = 1;
}
void Animator::ResetTrigger(std::string_view name) {
  if (int i = Parameter(name, ParameterKind::Trigger); i >= 0) values_[static_cast<size_t>(i)] = 0;
}
bool Animator::IsTriggerSet(std::string_view name) const {
  const int i = Parameter(name, ParameterKind::Trigger);
  return i >= 0 && values_[static_cast<size_t>(i)] != 0;
}
bool Animator::HasParameter(std::string_view name) const {
  // Unlike the getters this logs nothing and ignores the kind, so it suits a name that may be
  // absent.
  const_cast<Animator*>(this)->EnsureBuilt();
  return built_->FindParameter(name) >= 0;
}
const std::vector<AnimatorParameter>& Animator::parameters() const {
  const_cast<Animator*>(this)->EnsureBuilt();
  return built_->parameters;
}

int Animator::layerCount() const {
  const_cast<Animator*>(this)->EnsureBuilt();
  return static_cast<int>(layers_.size());
}

std::string_view Animator::CurrentState(int layer) const {
  const_cast<Animator*>(this)->EnsureBuilt();
  if (layer < 0 || layer >= static_cast<int>(layers_.size())) return {};
  // The view points into the controller's own text, so copy it to keep it longer than the
  // controller.
  return built_->layers[static_cast<size_t>(layer)]
      .states[static_cast<size_t>(layers_[static_cast<size_t>(layer)].state)]
      .name;
}

bool Animator::IsInState(std::string_view state, int layer) const { return CurrentState(layer) == state; }

SkeletonAnimation* Animator::Skeleton() {
  // The set reference wins; otherwise the children are searched anew on each call, so a skeleton
  // added later is found.
  if (SkeletonAnimation* s = skeleton.get()) return s;
  return object().GetComponentInChildren<SkeletonAnimation>(true);
}

// Seconds of one play of the current state. The layer must be in range and the state built, which
// callers have checked.
float Animator::Length(int layer) const {
  const AnimatorState& s = built_->layers[static_cast<size_t>(layer)]
                               .states[static_cast<size_t>(layers_[static_cast<size_t>(layer)].state)];
  if (s.clip) return s.clip->length;
  if (!s.play.empty()) {
    SkeletonAnimation* sk = const_cast<Animator*>(this)->Skeleton();
    if (sk && sk->rig) {
      if (const Animation* a = sk->rig->FindAnimation(s.play)) return a->duration;
    }
  }
  // With nothing to play a state counts as one second long, so "exit 0.5" leaves it after half a
  // second at normal speed.
  return 1;
}

AnimatorStateInfo Animator::StateInfo(int layer) const {
  const_cast<Animator*>(this)->EnsureBuilt();
  AnimatorStateInfo info;
  if (layer < 0 || layer >= static_cast<int>(layers_.size())) return info;
  const LayerState& l = layers_[static_cast<size_t>(layer)];
  info.name = CurrentState(layer);
  info.layer = layer;
  info.time = l.time;
  info.length = Length(layer);
  // While the skeleton's track entry is active its own clock is used, so exit times follow the
  // animation that is shown and not the layer's count.
  if (const TrackEntry* e = l.entry.get(); e && e->isActive()) info.time = e->trackTime();
  // Not wrapped: 1.2 seconds into a looping clip of 0.8 gives 1.5. A length of zero counts as
  // finished, which also avoids the division.
  info.normalizedTime = info.length > 0 ? info.time / info.length : 1;
  return info;
}

Subscription Animator::OnEnter(std::string state, std::function<void(const AnimatorStateInfo&)> fn,
                               Component* owner, int layer) {
  return stateEnter.Add(
      [state = std::move(state), fn = std::move(fn), layer](const AnimatorStateInfo& info) {
        // The event is shared by all layers and states, so the handler is wrapped in this filter.
        // The layer is tested too, since two layers may have states of the same name.
        if (info.layer == layer && info.name == state) fn(info);
      },
      owner ? owner->life() : nullptr);
}

Subscription Animator::OnExit(std::string state, std::function<void(const AnimatorStateInfo&)> fn,
                              Component* owner, int layer) {
  return stateExit.Add(
      [state = std::move(state), fn = std::move(fn), layer](const AnimatorStateInfo& info) {
        if (info.layer == layer && info.name == state) fn(info);
      },
      owner ? owner->life() : nullptr);
}

void Animator::Exit(int layer) {
  LayerState& l = layers_[static_cast<size_t>(layer)];
  if (!l.entered) return;
  // Cleared before the handlers run, so a handler that calls Play does not raise the same exit
  // again.
  l.entered = false;
  const AnimatorStateInfo info = StateInfo(layer);
  stateExit.Raise(info);
}

// Makes the state current, starts its animation or clip, and raises the enter event last, when
// StateInfo already describes the new state. Index and layer are not checked here.
void Animator::Enter(int layer, int state) {
  Ref<Animator> self(this);
  LayerState& l = layers_[static_cast<size_t>(layer)];
  l.state = state;
  l.time = 0;
  l.entered = true;
  l.clipEnded = false;
  // Drops the old state's entry and targets first, so nothing reads them for the new state if it
  // plays something else or nothing.
  l.entry = nullptr;
  l.targets.clear();
  l.tinted.clear();
  const AnimatorState& s = built_->layers[static_cast<size_t>(layer)].states[static_cast<size_t>(state)];
  if (!s.play.empty()) {
    if (SkeletonAnimation* sk = Skeleton()) {
      // A negative track means the layer's own number, so layers play on separate tracks unless
      // the file says otherwise. A negative mix leaves the entry's own blend time alone.
      TrackEntry* e = sk->SetAnimation(s.track >= 0 ? s.track : layer, s.play, s.loop);
      if (e && s.mix >= 0) e->mixDuration = s.mix;
      if (self) layers_[static_cast<size_t>(layer)].entry = e;
    } else {
      LogError("{}: state {} plays {}, but there is no SkeletonAnimation here", Describe(), s.name, s.play);
    }
  }
  if (!self) return;
  if (s.clip) {
    for (const AnimatorClip::Channel& ch : s.clip->channels) {
      // Targets are looked up once here and not on each frame. A missing child is logged and kept
      // as null, so that targets and tinted stay in step with the clip's channels by index.
      Transform* t = ch.path.empty() ? &transform() : transform().Find(ch.path);
      if (!t) LogError("{}: clip {} has no child {}", Describe(), s.clip->name, ch.path);
      l.targets.emplace_back(t);
      Component* tint = nullptr;
      if (t) {
        // The first kind found takes the colour: sprite, then skeleton, then text.
        if (auto* r = t->object().GetComponent<SpriteRenderer>()) {
          tint = r;
        } else if (auto* sk = t->object().GetComponent<SkeletonAnimation>()) {
          tint = sk;
        } else if (auto* tr = t->object().GetComponent<TextRenderer>()) {
          tint = tr;
        }
      }
      l.tinted.emplace_back(tint);
    }
    // Shows the first pose at once, so no frame appears with the old one. With equal times no
    // events are sent; one at time 0 comes with the first step that moves, whose start is
    // included.
    ApplyClip(layer, 0, 0);
  }
  if (!self) return;
  const AnimatorStateInfo info = StateInfo(layer);
  stateEnter.Raise(info);
}

// Changes state at once, without a transition or a step. Naming the current state restarts it.
// Called before the first step, it takes the place of the default state, which is then never
// entered.
void Animator::Play(std::string_view state, int layer) {
  EnsureBuilt();
  if (layer < 0 || layer >= static_cast<int>(layers_.size())) {
    LogError("{}: animator {} has no layer {}", Describe(), built_->name, layer);
    return;
  }
  const AnimatorLayer& data = built_->layers[static_cast<size_t>(layer)];
  const int s = data.FindState(state);
  if (s < 0) {
    LogError("{}: animator {} has no state {}{}", Describe(), built_->name, state,
             DidYouMean(state, data.StateNames()));
    return;
  }
  Ref<Animator> self(this);
  Exit(layer);
  if (self) Enter(layer, s);
}

// Sets the pose for time "to" and sends the events passed since "from". Both count from the
// state's start and are not wrapped, so a loop's time keeps growing.
void Animator::ApplyClip(int layer, float from, float to) {
  LayerState& l = layers_[static_cast<size_t>(layer)];
  const AnimatorState& s = built_->layers[static_cast<size_t>(layer)].states[static_cast<size_t>(l.state)];
  const AnimatorClip& clip = *s.clip;
  const float len = clip.length;
  // With a length of 0.5, time 1.2 samples a loop at 0.2, while a single play stays at 0.5, its
  // last pose.
  const float at = len > 0 && clip.loop ? std::fmod(to, len) : std::min(to, len);
  for (size_t i = 0; i < clip.channels.size() && i < l.targets.size(); ++i) {
    Transform* t = l.targets[i].get();
    if (!t) continue;
    const AnimatorClip::Channel& ch = clip.channels[i];
    const glm::vec4 v = Sample(ch.keys, at);
    switch (ch.property) {
      case AnimatorClip::Channel::Property::Move: t->SetLocalPosition(glm::vec2(v)); break;
      case AnimatorClip::Channel::Property::Rotate: t->SetLocalRotation(v.x); break;
      case AnimatorClip::Channel::Property::Scale:
        // Clips hold x and y only, so the object's z scale is kept.
        t->SetLocalScale(glm::vec3(v.x, v.y, t->localScale().z));
        break;
      case AnimatorClip::Channel::Property::Alpha:
      case AnimatorClip::Channel::Property::Color: {
        Component* c = l.tinted[i].get();
        Color* color = nullptr;
        if (auto* r = dynamic_cast<SpriteRenderer*>(c)) color = &r->color;
        if (auto* r = dynamic_cast<SkeletonAnimation*>(c)) color = &r->color;
        if (auto* r = dynamic_cast<TextRenderer*>(c)) color = &r->color;
        if (!color) break;
        if (ch.property == AnimatorClip::Channel::Property::Alpha) {
          // Alpha changes one component, while color replaces the whole colour, alpha included.
          // When a clip has both for one object, the later channel decides the alpha.
          color->a = v.x;
        } else {
          *color = Color(v);
        }
        break;
      }
    }
  }
  if (!(to > from) || clip.events.empty()) return;
  // Events crossed from `from` (included) to `to` (excluded), and those at the very end of a single play
  // once it gets there: each is delivered once, whatever the frame's length.
  Ref<Animator> self(this);
  // Remembered so that the remaining events are dropped once a handler has moved the layer to
  // another state.
  const int state = l.state;
  std::vector<const AnimatorClip::ClipEvent*> hits;
  if (!clip.loop || len <= 0) {
    for (const auto& e : clip.events) {
      // The end is left to the block below. With length 1, an event at 1 and a step from 0.9 to
      // 1.1, this test fails, the one below sends the event, and clipEnded keeps later steps from
      // sending it again.
      if (e.time >= from && e.time < std::min(to, len)) hits.push_back(&e);
    }
    if (to >= len && !l.clipEnded) {
      l.clipEnded = true;
      for (const auto& e : clip.events) {
        if (e.time >= len && from <= len) hits.push_back(&e);
      }
    }
  } else {
    // Goes over each round the step touches. With length 0.5, an event at 0.1 and a step from 0.4
    // to 1.2, rounds 0 to 2 give 0.1, 0.6 and 1.1, and the last two are sent. Starting a round
    // early catches an event placed exactly at the length, and the limit of 1000 rounds bounds the
    // work for a very short clip.
    const int first = std::max(0, static_cast<int>(std::floor(from / len)) - 1);
    const int last = std::min(static_cast<int>(std::floor(to / len)), first + 1000);
    for (int k = first; k <= last; ++k) {
      for (const auto& e : clip.events) {
        const float t = static_cast<float>(k) * len + e.time;
        if (t >= from && t < to) hits.push_back(&e);
      }
    }
  }
  for (const auto* e : hits) {
    // Taken again for each event, since a handler may have changed what it describes.
    const AnimatorStateInfo info = StateInfo(layer);
    clipEvent.Raise(e->name, info);
    if (!self) return;
    object().SendMessage(e->name);
    if (!self || layers_[static_cast<size_t>(layer)].state != state) return;
  }
}

// True when all conditions hold and the exit time, if given, has been reached. The conditions'
// parameter indices were checked when the file was read.
bool Animator::Holds(const AnimatorTransition& t, int layer) const {
  for (const AnimatorCondition& c : t.conditions) {
    const float v = values_[static_cast<size_t>(c.parameter)];
    bool ok = false;
    switch (c.op) {
      case AnimatorCondition::Op::IsTrue: ok = v != 0; break;
      case AnimatorCondition::Op::IsFalse: ok = v == 0; break;
      case AnimatorCondition::Op::Greater: ok = v > c.value; break;
      case AnimatorCondition::Op::Less: ok = v < c.value; break;
      case AnimatorCondition::Op::GreaterEqual: ok = v >= c.value; break;
      case AnimatorCondition::Op::LessEqual: ok = v <= c.value; break;
      // An exact comparison, reliable for int parameters; a float that was computed may miss by a
      // rounding error.
      case AnimatorCondition::Op::Equal: ok = v == c.value; break;
      case AnimatorCondition::Op::NotEqual: ok = v != c.value; break;
    }
    if (!ok) return false;
  }
  if (t.exitTime >= 0) {
    const AnimatorStateInfo info = StateInfo(layer);
    // Since normalised time passes 1 in a looping clip, "exit 2.5" waits for two and a half plays.
    if (info.normalizedTime < t.exitTime) return false;
  }
  return true;
}

void Animator::Step(float delta) {
  EnsureBuilt();
  // A handler that leads back here during a step is turned away, so layers are not advanced twice.
  if (stepping_) return;
  Ref<Animator> self(this);
  // The default states are entered at the first step, also while time stands still.
  for (size_t li = 0; li < layers_.size(); ++li) {
    // Layers that Play has already entered are skipped, so their state is not started over.
    if (!layers_[li].entered) {
      Enter(static_cast<int>(li), layers_[li].state);
      if (!self) return;
    }
  }
  // Written this way round so that a delta that is not a number also stops here, along with zero
  // and negative ones.
  if (!(delta > 0)) return;
  // The early returns below do not reset this flag, because they happen only once the Animator
  // itself is gone.
  stepping_ = true;
  for (size_t li = 0; li < layers_.size(); ++li) {
    const int layer = static_cast<int>(li);
    LayerState& l = layers_[li];
    const AnimatorState& s = built_->layers[li].states[static_cast<size_t>(l.state)];
    const float from = l.time;
    // Negative speeds count as zero, so time never runs backwards. A delta of 0.02 at speeds 1 and
    // 2 adds 0.04 seconds.
    l.time += delta * std::max(0.0f, speed) * std::max(0.0f, s.speed);
    if (s.clip) {
      ApplyClip(layer, from, l.time);
      if (!self) return;
    }
    // One transition a step: any-state ones first, then the current state's, in the file's order.
    const AnimatorLayer& data = built_->layers[li];
    const AnimatorTransition* chosen = nullptr;
    for (int pass = 0; pass < 2 && !chosen; ++pass) {
      for (const AnimatorTransition& t : data.transitions) {
        const bool any = t.from < 0;
        // The first pass looks only at any-state transitions, the second only at the others.
        if ((pass == 0) != any) continue;
        // The state is read afresh, as a clip event sent just above may have changed it.
        if (!any && t.from != layers_[li].state) continue;
        // Without this, a condition that stays true would restart the same state on each step.
        if (any && t.to == layers_[li].state && !t.toSelf) continue;
        if (Holds(t, layer)) {
          chosen = &t;
          break;
        }
      }
    }
    if (!chosen) continue;
    // Only the triggers of the transition taken are used up; those of transitions that did not
    // hold stay set. They are cleared before the handlers run, so a handler can set one again. A
    // later layer in the same step no longer sees a trigger used here.
    for (const AnimatorCondition& c : chosen->conditions) {
      if (built_->parameters[static_cast<size_t>(c.parameter)].kind == ParameterKind::Trigger)
        values_[static_cast<size_t>(c.parameter)] = 0;
    }
    Exit(layer);
    if (!self) return;
    Enter(layer, chosen->to);
    if (!self) return;
  }
  stepping_ = false;
}

// ---- Registration and checks ---------------------------------------------------------------------------

void RegisterAnimatorComponents(Registry& registry) {
  REGISTER(Animator);
  // Lets a reference of kind "animator" in content be resolved by name through the shared library;
  // the error text is set by Find.
  AssetKinds::Register(typeid(AnimatorController), "animator",
                       [](std::string_view name, std::string& error) -> const void* {
                         return AnimatorLibrary::Game().Find(name, error);
                       });
}

// Compares the animation names in states with the rig they would play on, so a wrong name is
// reported with the template, object and state, without having to enter that state in play.
void CheckAnimatorUses(Object& root, const std::string& templateName, std::vector<std::string>& errors) {
  for (Animator* a : root.GetComponentsInChildren<Animator>(true)) {
    if (!a->controller) continue;
    SkeletonAnimation* s =
        a->skeleton.get() ? a->skeleton.get() : a->object().GetComponentInChildren<SkeletonAnimation>(true);
    for (const AnimatorLayer& layer : a->controller->layers) {
      for (const AnimatorState& state : layer.states) {
        if (state.play.empty()) continue;
        const std::string where = templateName + ": '" + a->object().Path() + "' (Animator " +
                                  a->controller->name + "), state " + state.name + ": ";
        if (!s || !s->rig) {
          errors.push_back(where + "plays " + state.play + " with no skeleton to play it on");
        } else if (!s->rig->FindAnimation(state.play)) {
          errors.push_back(where + "rig " + s->rig->name + " has no animation " + state.play +
                           DidYouMean(state.play, s->rig->AnimationNames()));
        }
      }
    }
  }
}

}  // namespace engine

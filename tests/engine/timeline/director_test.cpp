// Directors playing timelines: signals crossed at any speed and never on a seek, muted groups, control from
// inside a signal, wrap modes and clocks, tracks by name, and what a content author sees when it is wrong.

#include <gtest/gtest.h>

#include "engine/assets/content.h"
#include "engine/audio/audio.h"
#include "engine/base/log.h"
#include "engine/scene/time.h"
#include "engine/templates/library.h"
#include "engine/timeline/director.h"
#include "engine/timeline/library.h"
#include "support/world_fixture.h"

namespace engine {
namespace {

/// Writes down each signal it gets, with the director's time and the frame; some signals also steer the
/// director.
class SignalLog : public Component {
 public:
  struct Entry {
    std::string signal;
    float time;
    int frame;
  };
  std::vector<Entry> entries;
  Ref<PlayableDirector> director;
  std::function<void(PlayableDirector&)> steer;  // what the "steer" signal does

  METHODS(A, B, C, D, E, Steer)
  void A() { Note("a"); }
  void B() { Note("b"); }
  void C() { Note("c"); }
  void D() { Note("d"); }
  void E() { Note("e"); }
  void Steer() {
    Note("steer");
    steer(*director);
  }
  std::vector<std::string> signals() const {
    std::vector<std::string> out;
    for (const Entry& e : entries) out.push_back(e.signal);
    return out;
  }

 private:
  void Note(const char* signal) { entries.push_back({signal, director->time(), Time::frameCount()}); }
};

struct RegisterLog {
  RegisterLog() {
    Registry& registry = Registry::Get();
    REGISTER(SignalLog);
    RegisterTimelineComponents(registry);
    RegisterAudioComponents(registry);
  }
} g_register;

class DirectorTest : public WorldTest {
 protected:
  /// A stage: the director and its log on one object, with a child "door" for other tracks.
  PlayableDirector& Stage(const std::string& yaml) {
    std::vector<std::string> errors;
    assets.push_back(TimelineAsset::Parse(yaml, "timelines/test.yaml", "test", errors));
    EXPECT_TRUE(errors.empty()) << errors.front();
    Object& o = world.CreateObject("stage");
    door = &world.CreateObject("door", &o.transform());
    log = &o.AddComponent<SignalLog>();
    auto& receiver = o.AddComponent<SignalReceiver>();
    const std::pair<const char*, const char*> reactions[] = {{"a", "A"}, {"b", "B"}, {"c", "C"},
                                                             {"d", "D"}, {"e", "E"}, {"steer", "Steer"}};
    for (const auto& [signal, method] : reactions)
      receiver.reactions.push_back({signal, MethodBinding{&o, method}});
    auto& d = o.AddComponent<PlayableDirector>();
    d.timeline = Asset<TimelineAsset>(assets.back().get());
    log->director = &d;
    return d;
  }
  /// Frames of that length (each counting for 0.05 s at most) until `seconds` of game time have passed.
  void RunFor(float seconds, float frame) {
    const float counted = std::min(frame, World::kMaxFrame);
    for (int i = 0, n = static_cast<int>(seconds / counted + 0.5f); i < n; ++i) Step(frame);
  }

  std::vector<std::unique_ptr<TimelineAsset>> assets;
  SignalLog* log = nullptr;
  Object* door = nullptr;
};

// Two signal tracks; "d" at the start and "e" at the very end.
const char* kCues = R"(
duration: 1
tracks:
  - {name: first, kind: Signal, markers: [{time: 0.3, signal: c}, {time: 0.1, signal: a}, {time: 0, signal: d}]}
  - {name: second, kind: Signal, markers: [{time: 0.12, signal: b}, {time: 1, signal: e}]}
)";

TEST_F(DirectorTest, SignalsGoOutOnceEachInTimeOrderAtAnySpeedAndFrameLength) {
  struct Case {
    float speed, frame;
  };
  for (const Case& k :
       {Case{1, 1.0f / 60}, Case{5, 1.0f / 60}, Case{1, 0.05f}, Case{5, 0.05f}, Case{5, 0.5f}}) {
    SCOPED_TRACE(testing::Message() << "speed " << k.speed << ", frames of " << k.frame);
    PlayableDirector& d = Stage(kCues);
    d.Play();
    d.SetRootSpeed(k.speed);
    RunFor(2.5f / k.speed, k.frame);
    EXPECT_EQ(log->signals(), (std::vector<std::string>{"d", "a", "b", "c", "e"}));
    const float times[] = {0, 0.1f, 0.12f, 0.3f, 1};
    for (size_t i = 0; i < log->entries.size(); ++i) EXPECT_FLOAT_EQ(log->entries[i].time, times[i]);
    if (k.speed * std::min(k.frame, World::kMaxFrame) > 0.12f) {
      EXPECT_EQ(log->entries[1].frame, log->entries[2].frame);  // a and b in one step, a first
    }
    EXPECT_EQ(d.state(), PlayState::Playing);  // held at the end
    EXPECT_FLOAT_EQ(d.time(), 1);
    world.DestroyImmediate(log->object());
  }
}

TEST_F(DirectorTest, ASeekCrossesNothing) {
  PlayableDirector& d = Stage(kCues);
  d.SetTime(0.2f);  // while stopped: play starts there
  d.Play();
  Step();
  EXPECT_TRUE(log->signals().empty());
  d.SetTime(0.9f);  // over c while playing
  d.Pause();
  d.SetTime(0.05f);  // back while paused
  Step();
  EXPECT_TRUE(log->signals().empty());
  d.Play();
  Run(0.2f);  // crossing a and b again counts
  d.SetTime(1);
  Run(0.5f);
  d.SetTime(0.5f);
  Run(0.6f);  // and e, reached by play
  EXPECT_EQ(log->signals(), (std::vector<std::string>{"a", "b", "e"}));
}

TEST_F(DirectorTest, MutedGroupsShowNothingAndSendNothingUntilUnmuted) {
  PlayableDirector& d = Stage(R"(
tracks:
  - name: ok
    kind: Group
    tracks:
      - {name: door, kind: Activation, target: door, clips: [{start: 0, end: 2}]}
      - {name: cues, kind: Signal, markers: [{time: 0.5, signal: a}, {time: 1.5, signal: b}]}
  - name: cancel
    kind: Group
    muted: true
    tracks:
      - {name: cues, kind: Signal, markers: [{time: 0.6, signal: c}]}
  - {name: end, kind: Signal, markers: [{time: 2, signal: e}]}
)");
  EXPECT_EQ(d.RootTracks(), (std::vector<std::string>{"ok", "cancel", "end"}));
  EXPECT_EQ(d.ChildTracks("ok"), (std::vector<std::string>{"door", "cues"}));
  EXPECT_EQ(d.OutputTracks(), (std::vector<std::string>{"ok/door", "ok/cues", "cancel/cues", "end"}));
  const std::vector<PlayableDirector::MarkerInfo> markers = d.Markers(1);
  ASSERT_EQ(markers.size(), 2u);
  EXPECT_EQ(markers[1].signal, "b");
  EXPECT_FLOAT_EQ(markers[1].time, 1.5f);
  EXPECT_TRUE(d.IsMuted("cancel"));

  door->SetActive(false);
  EXPECT_TRUE(d.SetMuted("ok", true));
  d.Play();
  Run(1);
  EXPECT_FALSE(door->activeSelf());  // the muted group's activation does not drive the door
  EXPECT_TRUE(log->signals().empty());
  EXPECT_TRUE(d.SetMuted("ok/door", false));  // a track of a muted group stays muted with its group
  Step();
  EXPECT_FALSE(door->activeSelf());
  d.SetMuted("ok", false);
  d.SetMuted("cancel", false);
  Step();
  EXPECT_TRUE(door->activeSelf());  // at once, from where the timeline stands
  Run(1.5f);
  EXPECT_EQ(log->signals(), (std::vector<std::string>{"b", "e"}));  // a and c lay behind

  ExpectError("no track cancle in timeline test (did you mean cancel?)");
  EXPECT_FALSE(d.SetMuted("cancle", true));
}

TEST_F(DirectorTest, ASignalMayPauseSpeedUpStopOrRebuildItsDirectorMidStep) {
  struct Case {
    const char* what;
    std::function<void(PlayableDirector&)> steer;
    float time;  // where the director stands after the step that met the signal
    std::vector<std::string> signals;
    std::function<void(PlayableDirector&)> after;  // then, before a second of play
    std::vector<std::string> later;
  };
  const auto resume = [](PlayableDirector& d) { d.ResumeRoot(); };
  const auto none = [](PlayableDirector&) {};
  const Case cases[] = {
      {"root paused: held at the signal; what follows in the step waits",
       [](PlayableDirector& d) { d.PauseRoot(); },
       0.1f,
       {"steer"},
       resume,
       {"steer", "a", "b"}},
      {"paused",
       [](PlayableDirector& d) { d.Pause(); },
       0.1f,
       {"steer"},
       [](PlayableDirector& d) { d.Play(); },
       {"steer", "a", "b"}},
      // A frame of 0.05 s at speed 4 reaches the signal after 0.025 s; the rest runs at speed 2.
      {"slowed",
       [](PlayableDirector& d) { d.SetRootSpeed(2); },
       0.15f,
       {"steer", "a"},
       none,
       {"steer", "a", "b"}},
      {"stopped", [](PlayableDirector& d) { d.Stop(); }, 0, {"steer"}, none, {"steer"}},
      {"rebuilt, the time set to where it stands",
       [](PlayableDirector& d) {
         d.RebuildGraph();
         d.SetTime(d.time());
       },
       0.2f,
       {"steer", "a"},
       none,
       {"steer", "a", "b"}},
      {"sent back by a seek",
       [](PlayableDirector& d) { d.SetTime(0.05f); },
       0.05f,
       {"steer"},
       none,
       {"steer", "steer", "a", "b"}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    PlayableDirector& d = Stage(R"(
duration: 1
tracks:
  - {name: cues, kind: Signal, markers: [{time: 0.1, signal: steer}, {time: 0.1, signal: a}]}
  - {name: door, kind: Activation, target: door, clips: [{start: 0.15, end: 1}]}
  - {name: more, kind: Signal, markers: [{time: 0.5, signal: b}]}
)");
    door->SetActive(false);
    int steered = 0;
    log->steer = [&](PlayableDirector& director) {
      if (steered++ == 0) k.steer(director);
    };
    d.Play();
    d.SetRootSpeed(4);
    Step(0.05f);
    EXPECT_EQ(log->signals(), k.signals);
    EXPECT_NEAR(d.time(), k.time, 1e-5f);
    EXPECT_EQ(door->activeSelf(), k.time >= 0.15f) << d.time();  // the tracks were shown where it stands
    k.after(d);
    Run(1);
    EXPECT_EQ(log->signals(), k.later);
    world.DestroyImmediate(log->object());
  }
}

TEST_F(DirectorTest, WrapModesAndClocks) {
  struct Case {
    DirectorWrap wrap;
    DirectorUpdate update;
    float timeScale;
    float time;
    PlayState state;
    int signals;
    bool doorActive;
  };
  const Case cases[] = {
      {DirectorWrap::Hold, DirectorUpdate::GameTime, 1, 1, PlayState::Playing, 1, true},
      {DirectorWrap::Loop, DirectorUpdate::GameTime, 1, 0.25f, PlayState::Playing, 3, true},
      {DirectorWrap::None, DirectorUpdate::GameTime, 1, 0, PlayState::Stopped, 1, false},  // the door reverts
      {DirectorWrap::Loop, DirectorUpdate::GameTime, 0, 0, PlayState::Playing, 0, true},
      {DirectorWrap::Loop, DirectorUpdate::UnscaledTime, 0, 0.25f, PlayState::Playing, 3, true},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << "wrap " << static_cast<int>(k.wrap) << ", clock "
                                    << static_cast<int>(k.update) << ", time scale " << k.timeScale);
    Time::SetTimeScale(k.timeScale);
    PlayableDirector& d = Stage(R"(
duration: 1
tracks:
  - {name: door, kind: Activation, target: door, clips: [{start: 0, end: 1}]}
  - {name: cues, kind: Signal, markers: [{time: 0, signal: a}]}
)");
    door->SetActive(false);
    d.wrapMode = k.wrap;
    d.updateMode = k.update;
    d.Play();
    Run(2.25f);
    EXPECT_NEAR(d.time(), k.time, 1e-4f);
    EXPECT_EQ(d.state(), k.state);
    EXPECT_EQ(log->entries.size(), static_cast<size_t>(k.signals));
    EXPECT_EQ(door->activeSelf(), k.doorActive);
    world.DestroyImmediate(log->object());
  }
}

TEST_F(DirectorTest, KeyedMovesAndSounds) {
  PlayableDirector& d = Stage(R"(
tracks:
  - name: slide
    kind: Transform
    target: door
    keys: [{time: 0.5, at: [0, 0], rot: 0}, {time: 1.5, at: [4, 2], rot: 90}, {time: 2, at: [4, 2], rot: 90}]
)");
  door->transform().SetLocalPosition(glm::vec2(9, 9));
  d.Play();
  Run(0.25f);
  EXPECT_EQ(door->transform().localPosition(), glm::vec3(9, 9, 0));  // before the first key: left alone
  Run(0.75f);
  EXPECT_NEAR(door->transform().localPosition().x, 2, 1e-4f);  // halfway, linear
  EXPECT_NEAR(door->transform().localRotation(), 45, 1e-3f);
  d.SetTime(1.75f);
  EXPECT_EQ(door->transform().localPosition(), glm::vec3(4, 2, 0));  // a seek shows at once
}

TEST_F(DirectorTest, SoundsHoldWithTheDirectorAndStartInsideTheirClips) {
  Content::Game().Put("sound/test/tone.yaml", "{wave: sine, note: A4, len: 1, length: 1}");
  PlayableDirector& d = Stage(R"(
duration: 4
tracks:
  - {name: voice, kind: Audio, target: door, clips: [{start: 0.5, clip: test/tone}, {start: 2, clip: test/tone, end: 3.5}]}
)");
  AudioSource& source = door->AddComponent<AudioSource>();
  // Started inside the first clip: it sounds from there.
  d.SetTime(0.75f);
  d.Play();
  EXPECT_TRUE(source.isPlaying());
  EXPECT_NEAR(source.time(), 0.25f, 1e-5f);
  Run(0.25f);
  EXPECT_NEAR(source.time(), 0.5f, 0.02f);
  // Held while the director or its root is paused, on from there after.
  for (bool root : {false, true}) {
    root ? d.PauseRoot() : d.Pause();
    Run(0.5f);
    EXPECT_TRUE(source.isPaused()) << root;
    root ? d.ResumeRoot() : d.Play();
    EXPECT_TRUE(source.isPlaying()) << root;
  }
  EXPECT_NEAR(source.time(), 0.5f, 0.02f);
  Run(0.1f);
  EXPECT_NEAR(source.time(), 0.6f, 0.02f);
  // A seek into the second clip sounds from there, also while paused; a seek out of it stops it.
  d.SetTime(2.5f);
  EXPECT_TRUE(source.isPlaying());
  EXPECT_NEAR(source.time(), 0.5f, 1e-5f);
  d.Pause();
  d.SetTime(2.25f);
  EXPECT_TRUE(source.isPaused());
  EXPECT_NEAR(source.time(), 0.25f, 1e-5f);
  d.Play();
  d.SetTime(3.75f);
  EXPECT_FALSE(source.isPlaying());
  // Crossed in play, a clip starts from its beginning.
  d.SetTime(1.9f);
  Run(0.2f);
  EXPECT_TRUE(source.isPlaying());
  EXPECT_LT(source.time(), 0.12f);
}

TEST_F(DirectorTest, ContentErrorsNameFileLineAndTheNearestName) {
  struct Case {
    const char* yaml;
    const char* expected;
  };
  const Case cases[] = {
      {"tracks:\n  - {name: x, kind: Activaton}\n",
       "timelines/bad.yaml:2: unknown track kind Activaton (did you mean Activation?)"},
      {"tracks:\n  - {name: x, kind: Signal, markrs: []}\n",
       "timelines/bad.yaml:2: a Signal track has no key markrs (did you mean markers?)"},
      {"tracks:\n  - name: x\n    kind: Transform\n    keys: [{time: 0, at: [0, 0], ease: InOutSnie}]\n",
       "timelines/bad.yaml:4: unknown value InOutSnie (did you mean InOutSine?)"},
      {"tracks:\n  - {name: x, kind: Transform, keys: [{time: 1, at: [0, 0]}, {time: 0, at: [1, 0]}]}\n",
       "timelines/bad.yaml:2: keys go in time order"},
      {"tracks:\n  - {name: x, kind: Activation, target: /door}\n",
       "timelines/bad.yaml:2: a target is a path from the director's object, like crate or ../camera"},
      {"duraton: 2\n", "timelines/bad.yaml:1: a timeline has no key duraton (did you mean duration?)"},
      {"tracks:\n  - {name: x, kind: Signal}\n  - {name: x, kind: Signal}\n",
       "timelines/bad.yaml:3: two tracks here are named x"},
  };
  for (const Case& k : cases) {
    std::vector<std::string> errors;
    EXPECT_FALSE(TimelineAsset::Parse(k.yaml, "timelines/bad.yaml", "bad", errors));
    ASSERT_FALSE(errors.empty()) << k.yaml;
    EXPECT_EQ(errors.front(), k.expected);
  }

  // Bindings are checked against the template that holds the director.
  Content::Game().Put("timelines/test/bind.yaml", R"(
tracks:
  - {name: light, kind: Activation, target: lamp}
  - {name: sound, kind: Audio, target: ., clips: []}
  - {name: cues, kind: Signal, markers: [{time: 1, signal: opne}]}
)");
  Content content;
  content.Put("templates/test/bind.yaml", R"(
PlayableDirector: {timeline: test/bind}
SignalReceiver: {reactions: [{signal: open, call: Play}]}
children:
  - {name: lamps}
)");
  TemplateLibrary templates(world, content);
  std::vector<std::string> errors;
  ASSERT_TRUE(templates.CheckAll(errors)) << errors.front();
  CheckDirectors(templates, errors);
  const std::vector<std::string> expected = {
      "timelines/test/bind.yaml:3: track light: nothing at lamp from 'bind' (did you mean lamps?) (in "
      "template "
      "test/bind)",
      "timelines/test/bind.yaml:4: track sound: 'bind' has no AudioSource to play on (in template test/bind)",
      "timelines/test/bind.yaml:5: track cues: no SignalReceiver on 'bind' reacts to signal opne (did you "
      "mean "
      "open?) (in template test/bind)",
  };
  EXPECT_EQ(errors, expected);

  Content typo;
  typo.Put("templates/test/typo.yaml", "PlayableDirector: {timeline: test/bnid}\n");
  errors.clear();
  TemplateLibrary(world, typo).CheckAll(errors);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("templates/test/typo.yaml:1: no timeline test/bnid"), std::string::npos)
      << errors[0];
  EXPECT_NE(errors[0].find("(did you mean test/bind?)"), std::string::npos) << errors[0];
}

}  // namespace
}  // namespace engine

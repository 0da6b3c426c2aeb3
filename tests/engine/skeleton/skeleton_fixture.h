#pragma once
// A world with its own content: a one-colour sprite and rigs written by the test, and a log of every
// signal that a skeleton's animation state gives.

#include <memory>
#include <string>
#include <vector>

#include "engine/assets/content.h"
#include "engine/render/sprite.h"
#include "engine/skeleton/skeleton_animation.h"
#include "support/world_fixture.h"

class SkeletonTest : public WorldTest {
 protected:
  /// A small arm: events at 0, inside and at the end of a 0.2 s swing, a tiny 0.03 s blink with three
  /// events inside one frame, and a long loop.
  static constexpr const char* kArm = R"(
bones:
  root: {}
  arm: {parent: root, at: [0, 1], len: 1}
slots:
  - {name: arm, bone: arm, sprite: test/blue}
  - {name: weapon, bone: arm}
  - {name: hit, bone: arm, box: [[0, 0], [1, 0], [1, 0.5]]}
skins:
  w1: {weapon: test/red}
  "5": {arm: test/red}
events: [zero, mid, last]
animations:
  swing:
    arm: {rot: [[0, 0], [0.2, 90]]}
    events: [[0, zero], [0.12, mid], [0.2, last]]
  blink:
    length: 0.03
    events: [[0, zero], [0.01, mid], [0.03, last]]
  idle:
    arm: {move: [[0, 0, 0], [1, 1, 0]]}
)";

  SkeletonTest() {
    Art("test/blue", "#0000ff");
    Art("test/red", "#ff0000");
  }

  void Art(const std::string& name, const char* fill) {
    content.Put("art/" + name + ".svg",
                std::string("<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 100 100'><rect width='100' "
                            "height='100' fill='") +
                    fill + "'/></svg>");
  }

  /// Reads rigs/NAME.yaml from the text (with a fresh library); null when it has errors (kept in `errors`).
  const engine::Rig* Rig(const std::string& text, const std::string& name = "test") {
    content.Put("rigs/" + name + ".yaml", text);
    rigs = std::make_unique<engine::RigLibrary>(content, sprites);
    std::string error;
    const engine::Rig* rig = rigs->Find(name, error);
    errors = error;
    return rig;
  }

  /// A skeleton of the rig on a new object, its signals going into `log`.
  engine::SkeletonAnimation& Spawn(const engine::Rig* rig) {
    engine::Object& o = world.CreateObject("skeleton");
    auto& s = o.AddComponent<engine::SkeletonAnimation>();
    s.rig = engine::Asset<engine::Rig>(rig);
    engine::AnimationState& st = s.state();
    st.start.Add([this](engine::TrackEntry& e) { log.push_back("start " + e.name()); });
    st.interrupt.Add([this](engine::TrackEntry& e) { log.push_back("interrupt " + e.name()); });
    st.end.Add([this](engine::TrackEntry& e) { log.push_back("end " + e.name()); });
    st.complete.Add([this](engine::TrackEntry& e) { log.push_back("complete " + e.name()); });
    st.event.Add([this](engine::TrackEntry& e, const engine::SkeletonEvent& ev) {
      log.push_back(e.name() + " " + std::string(ev.name));
    });
    return s;
  }

  int Count(const std::string& line) const {
    return static_cast<int>(std::count(log.begin(), log.end(), line));
  }

  engine::Content content;
  engine::SpriteLibrary sprites{content};
  std::unique_ptr<engine::RigLibrary> rigs;
  std::string errors;
  std::vector<std::string> log;
};

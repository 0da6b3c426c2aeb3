// Rigs from content: terse keys, rigs that start from others, content errors with file, line and the nearest
// name; and what game code reads off a posed skeleton: bones, boxes, followers, skins.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/scene/world.h"
#include "skeleton_fixture.h"

namespace engine {
namespace {

// Writes small YAML rigs through the fixture's Rig helper and checks both what the reader makes of
// them and what a spawned skeleton then reports. The first tests look at the parsed rig itself:
// curves, inheritance and error texts. The later ones pose a skeleton and read bones, boxes and
// quads off it, comparing positions through this helper with a small tolerance, since turned and
// scaled points are rarely exact.
void ExpectNear(glm::vec2 a, glm::vec2 b, const char* what = "") {
  EXPECT_NEAR(a.x, b.x, 1e-4f) << what;
  EXPECT_NEAR(a.y, b.y, 1e-4f) << what;
}

TEST_F(SkeletonTest, TerseKeysReadAsCurves) {
  // Inside the fixture, Rig names the helper method, which hides the type, so the type is written
  // in full.
  const engine::Rig* rig = Rig(R"(
bones:
  hip: {at: [0, 1]}
  leg: {parent: hip, rot: -90, len: 0.5}
slots: [{name: leg, bone: leg, sprite: test/blue}]
animations:
  walk:
    times: [0, 0.5, 1]
    curve: ease
    leg: {rot: [20, -20, 20]}
    hip: {move: [[0, 0.1], ~, [0, 0.1, step]]}
  hop:
    hip: {move: [[0, 0, 0, step], [0.4, 0, 1]], scale: [[0, 1, 1], [0.2, 1.2, 0.8]]}
)");
  ASSERT_TRUE(rig) << errors;
  const Animation* walk = rig->FindAnimation("walk");
  ASSERT_TRUE(walk);
  // No length is given, so the duration comes from the last key.
  EXPECT_EQ(walk->duration, 1);
  // The timelines follow the order in which the animation names its bones, not that of the rig:
  // the leg's three keys come first, then the hip's two.
  ASSERT_EQ(walk->bones.size(), 2u);
  EXPECT_EQ(walk->bones[0].keys.size(), 3u);
  EXPECT_EQ(walk->bones[1].keys.size(), 2u);  // ~ leaves a key out
  struct Case {
    const char* animation;
    // The timeline is an index into the animation's list, where a bone's move and scale stand
    // apart, as in hop. The axis picks a part of the sampled vector: 0 is the angle or x, 1 is y.
    int timeline, axis;
    float time, value;
  } cases[] = {
      {"walk", 0, 0, 0.25f, 0},                                   // halfway through an eased key
      {"walk", 0, 0, 0.125f, 13.75f},                             // eased: slower at the ends
      {"walk", 0, 0, 0.75f, 0},       {"hop", 0, 1, 0.3f, 0},     // stepped: holds until the next key
      {"hop", 0, 1, 0.4f, 1},         {"hop", 1, 0, 0.1f, 1.1f},  // linear by default
  };
  for (const Case& c : cases) {
    const Animation* a = rig->FindAnimation(c.animation);
    // For walk at 0.125 the time is a quarter of the way from 20 to -20. Eased with 3t² - 2t³ that
    // gives 0.15625, so the value is 20 - 40 × 0.15625 = 13.75, where a straight line would give
    // 10.
    const glm::vec4 v = Sample(a->bones[static_cast<size_t>(c.timeline)].keys, c.time);
    EXPECT_NEAR(v[c.axis], c.value, 1e-4f) << c.animation << " at " << c.time;
  }
}

TEST_F(SkeletonTest, ARigStartsFromAnotherAndOverridesWhatItNames) {
  // The base must be in the content before Rig runs, because Rig looks the new rig up at once.
  content.Put("rigs/base.yaml", kArm);
  const engine::Rig* rig = Rig(R"(
base: base
bones:
  hand: {parent: arm, at: [1, 0]}
slots:
  - {name: arm, sprite: test/red}
  - {name: hand, bone: hand, sprite: test/blue}
events: [grab]
animations:
  swing: {arm: {rot: [[0, 0], [0.5, 45]]}, events: [[0.5, grab]]}
  wave: {hand: {rot: [[0, 0], [1, 30]]}}
)");
  ASSERT_TRUE(rig) << errors;
  EXPECT_EQ(rig->BoneNames(), (std::vector<std::string>{"root", "arm", "hand"}));
  // An overridden slot keeps the place it had in the base, and new ones go to the end.
  EXPECT_EQ(rig->SlotNames(), (std::vector<std::string>{"arm", "weapon", "hit", "hand"}));
  EXPECT_EQ(rig->defaultSkin.Find(0, "arm")->sprite.name(), "test/red");
  // The base's swing lasts 0.2, so 0.5 shows that the new one is in force.
  EXPECT_EQ(rig->FindAnimation("swing")->duration, 0.5f);  // replaced
  EXPECT_TRUE(rig->FindAnimation("blink"));                // kept
  EXPECT_TRUE(rig->FindAnimation("wave"));                 // added
  EXPECT_TRUE(rig->FindSkin("w1"));
}

TEST_F(SkeletonTest, ContentErrorsGiveFileLineAndTheNearestName) {
  struct Case {
    const char* text;
    const char* error;
  } cases[] = {
      {"bones: {hand: {}}\nslots: [{name: a, bone: hnad}]",
       "rigs/bad.yaml:2: no bone hnad (did you mean hand?)"},
      {"bones: {hand: {}}\nanimations:\n  x: {hadn: {rot: [[0, 1]]}}",
       "rigs/bad.yaml:3: no bone hadn (did you mean hand?)"},
      {"bones: {hand: {}}\nslots: [{name: a, bone: hand, sprite: test/bleu}]",
       "rigs/bad.yaml:2: no sprite test/bleu"},
      {"bones: {hand: {}}\nslots: [{name: a, bone: hand}]\nskins: {s: {b: test/blue}}",
       "rigs/bad.yaml:3: no slot b (did you mean a?)"},
      {"bones: {hand: {}}\nevents: [attack]\nanimations:\n  x: {events: [[0, atack]]}",
       "rigs/bad.yaml:4: no event atack (did you mean attack?)"},
      {"bones: {hand: {}}\nevents: [attack, repeat]\nanimations:\n  x: {events: [[0, attack]]}",
       "rigs/bad.yaml:2: event repeat is used by no animation"},
      {"bones: {hand: {}}\nanimations:\n  x: {curve: eas, hand: {rot: [[0, 1]]}}",
       "rigs/bad.yaml:3: no curve eas (did you mean ease?)"},
      {"bones: {hand: {parent: arm}}", "rigs/bad.yaml:1: no bone arm before hand"},
      {"bone: {}", "rigs/bad.yaml:1: unknown key bone (did you mean bones?)"},
      {"base: armm", "rigs/bad.yaml:1: no rig armm (did you mean arm?)"},
      {"bones: {hand: {}}\nanimations:\n  x: {times: [0, 1], hand: {rot: [1]}}",
       "rigs/bad.yaml:3: expected 2 keys, one for each of the animation's times"},
  };
  // Gives the case with armm a rig whose name is near enough to suggest.
  content.Put("rigs/arm.yaml", kArm);
  for (const Case& c : cases) {
    EXPECT_FALSE(Rig(c.text, "bad")) << c.text;
    // The wanted text need only be a part of the message, so a case may leave out what follows it.
    EXPECT_NE(errors.find(c.error), std::string::npos) << "got: " << errors << "\nwanted: " << c.error;
  }
}

TEST_F(SkeletonTest, BonesAndBoxesInTheWorldFollowTheObjectAndTheAnimation) {
  SkeletonAnimation& s = Spawn(Rig(kArm));
  s.transform().SetLocalPosition(glm::vec2(10, 0));
  s.SetAnimation(0, "swing", false);
  // The swing lasts 0.2 s and does not loop, so its last pose is held for the rest of the run.
  Run(0.5f);  // the arm ends turned by 90 degrees
  BoneWorld arm = s.Bone("arm");
  ExpectNear(arm.position, {10, 1});
  EXPECT_NEAR(arm.rotation, 90, 1e-3f);
  std::vector<glm::vec2> box;
  ASSERT_TRUE(s.BoundingBox("hit", box));
  ASSERT_EQ(box.size(), 3u);
  // The corner (1, 0) turned by 90 degrees is (0, 1); added to the arm's place at (10, 1) it gives
  // (10, 2).
  ExpectNear(box[1], {10, 2}, "the box's second corner, one along the turned arm");
  EXPECT_EQ(s.BoundingBoxSlots(), std::vector<std::string>{"hit"});

  // Facing the other way and scaled: positions mirror, scales carry the sign.
  s.transform().SetLocalScale(glm::vec3(-2, 2, 1));
  // Asked for again, as arm is a value from before the scaling. The arm's point (0, 1) becomes (0,
  // 2), and the object's 10 is added.
  arm = s.Bone("arm");
  ExpectNear(arm.position, {10, 2});
  ExpectNear(arm.scale, {-2, 2});

  Object& follower = world.CreateObject("spark");
  auto& f = follower.AddComponent<BoneFollower>();
  f.skeleton = &s;
  f.bone = "arm";
  f.followScale = true;
  // The follower takes over the bone's place and scale during a frame, so one has to pass before
  // the checks.
  Step();
  ExpectNear(glm::vec2(follower.transform().position()), {10, 2});
  EXPECT_NEAR(follower.transform().lossyScale().x, -2, 1e-4f);
}

TEST_F(SkeletonTest, SkinsMixAndEmptySlotsFillFromThem) {
  SkeletonAnimation& s = Spawn(Rig(kArm));
  auto sprites = [&] {
    std::vector<std::string> out;
    std::vector<SkeletonQuad> quads;
    s.CollectQuads(quads);
    for (const SkeletonQuad& q : quads) out.push_back(q.sprite->name);
    return out;
  };
  // The weapon slot has no sprite by default and hit is just a box, so the arm alone gives a quad.
  EXPECT_EQ(sprites(), std::vector<std::string>{"test/blue"});
  EXPECT_TRUE(s.SetMixedSkin({"5", "w1"}));
  // The mixed skin goes by a name of its own, neither 5 nor w1.
  EXPECT_EQ(s.skeleton().skin()->name(), "character-base");
  EXPECT_EQ(sprites(), (std::vector<std::string>{"test/red", "test/red"}));  // body skin, weapon slot
  EXPECT_TRUE(s.SetSkin("w1"));
  // Setting one skin drops the mix: w1 says nothing of the arm, which falls back to the default
  // blue.
  EXPECT_EQ(sprites(), (std::vector<std::string>{"test/blue", "test/red"}));
  ExpectError("has no skin w2 (did you mean w1?)");
  EXPECT_FALSE(s.SetSkin("w2"));

  // What a template asks of its skeleton is checked against the rig.
  s.skin = "6";
  s.animation = "swnig";
  // It sits under the skeleton's object, so checking that object reaches it too. Its skeleton
  // field is left unset, yet its bone is still checked against the rig.
  auto& f = world.CreateObject("spark", &s.transform()).AddComponent<BoneFollower>();
  f.bone = "amr";
  std::vector<std::string> faults;
  CheckSkeletonUses(s.object(), "monsters/arm", faults);
  ASSERT_EQ(faults.size(), 3u);
  EXPECT_NE(faults[0].find(
                "monsters/arm: 'skeleton' (SkeletonAnimation): rig test has no skin 6 (did you mean 5?)"),
            std::string::npos)
      << faults[0];
  EXPECT_NE(faults[1].find("has no animation swnig (did you mean swing?)"), std::string::npos) << faults[1];
  EXPECT_NE(faults[2].find("has no bone amr (did you mean arm?)"), std::string::npos) << faults[2];
}

}  // namespace
}  // namespace engine

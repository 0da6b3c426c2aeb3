// Every stand-in answers on a later frame than its request, also at time scale 0, and a reply whose owner has
// gone never runs.

#include "engine/scene/time.h"
#include "outside_fixture.h"

namespace outside {
namespace {

using Error = std::optional<std::string>;

TEST_F(OutsideTest, EveryAnswerComesOnALaterFrameAlsoAtTimeScaleZero) {
  Services& s = Make();
  world.clocks().timeScale = 0;
  std::vector<std::string> answered;
  // Returns a lambda that takes any arguments and ignores them, so one helper fits callbacks of
  // different signatures. The list is held by reference and the name by pointer, which is enough
  // for string literals.
  auto note = [&](const char* what) { return [&answered, what](auto&&...) { answered.emplace_back(what); }; };

  s.remoteConfig->CheckDependencies(note("dependencies"));
  s.remoteConfig->SetDefaults({{"A", int64_t{1}}}, note("defaults"));
  s.remoteConfig->Fetch(0, [&](const FetchResult& r) {
    answered.emplace_back("fetch");
    EXPECT_TRUE(r.ok) << r.error;
    // A request made inside an answer is answered on a further frame.
    s.remoteConfig->Activate(note("activate"));
  });
  s.consent->UpdateInfo(note("consent"));
  s.appOpen->Start(note("app-open"));
  s.review->RequestFlow(note("review"));
  s.update->Check(note("update"));
  s.social->Init(note("social"));
  s.nativeAds->Fetch(note("native"));
  s.ads->Init(Secret(), {AdFormat::RewardedVideo, AdFormat::Interstitial});
  // Adding the listener after Init still works, because the answer comes on a later frame.
  s.ads->initialized.Add(note("ads"));
  s.push->tokenReceived.Add(note("token"));
  s.push->Connect();

  // Nothing may have run inside the calls themselves.
  EXPECT_TRUE(answered.empty());
  Frame();
  // One frame delivers all eleven answers, in the order in which they were requested.
  const std::vector<std::string> first = {"dependencies", "defaults", "fetch",  "consent",
                                          "app-open",     "review",   "update", "social",
                                          "native",       "ads",      "token"};
  EXPECT_EQ(answered, first);
  Frame();
  // Eleven answers plus the one requested inside the fetch's answer, which had to wait for this
  // second frame.
  ASSERT_EQ(answered.size(), first.size() + 1);
  EXPECT_EQ(answered.back(), "activate");
  // Scaled time never moved, so the answers cannot depend on it.
  EXPECT_EQ(engine::Time::time(), 0);
}

class Listener : public engine::Component {
 public:
  int heard = 0;
};

TEST_F(OutsideTest, ARepliesOwnerGoneBeforeTheAnswerLeavesItUnrun) {
  Services& s = Make();
  auto& kept = world.CreateObject("kept").AddComponent<Listener>();
  auto& gone = world.CreateObject("gone").AddComponent<Listener>();
  // The braces pair a callback with the component that owns it; the reply runs only while that
  // owner lives.
  s.review->RequestFlow({kept, [&](const Error&) { ++kept.heard; }});
  s.review->RequestFlow({gone, [&](const Error&) { ++gone.heard; }});
  engine::Destroy(gone.object());
  Frame();
  Frame();
  // The other counter is not read, since it goes with its destroyed object.
  EXPECT_EQ(kept.heard, 1);
}

TEST_F(OutsideTest, NothingPostedRunsAfterTheStandInIsGone) {
  Services& s = Make();
  int heard = 0;
  s.ads->initialized.Add([&] { ++heard; });
  s.ads->Init(Secret(), {});
  services.reset();
  Frame();
  EXPECT_EQ(heard, 0);
}

}  // namespace
}  // namespace outside

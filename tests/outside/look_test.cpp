// Each card of the stand-ins drawn at 720p over a bit of the game, into outside-NAME.png in the test's
// working folder for a person to look at; each covers the screen so that every press lands on it.

#include "engine/render/renderers.h"
#include "outside_fixture.h"

namespace outside {
namespace {

TEST_F(OutsideTest, EachCardCoversTheScreenAndIsDrawnForAPersonToSee) {
  engine::Object& eye = world.CreateObject("game-camera");
  eye.transform().SetLocalPosition(glm::vec3(0, 0, -10));
  auto& camera = eye.AddComponent<engine::Camera>();
  camera.main = true;
  // Channels run from 0 to 1, so each byte is divided by 255: 0x7a is 122 and gives about 0.48.
  camera.backgroundColor = engine::Color(0x7a / 255.0f, 0x4c / 255.0f, 0x8f / 255.0f, 1);
  engine::Object& board = world.CreateObject("board");
  board.transform().SetLocalPosition(glm::vec3(-6.5f, 2.5f, 0));
  board.AddComponent<NativeAdHolder>().adTag = "look";
  settings.consentRequired = true;
  settings.updateAvailable = true;
  Services& s = Make();
  s.ads->Init(Secret(), {AdFormat::RewardedVideo, AdFormat::Interstitial, AdFormat::Banner});
  s.consent->UpdateInfo({});
  s.appOpen->Start({});
  s.update->Check({});
  s.review->RequestFlow({});
  // Answers come a frame after their request, so this frame completes the starts before the loads
  // that build on them.
  Frame();
  s.ads->LoadInterstitial();
  s.ads->LoadBanner(BannerSize::Standard);
  s.appOpen->Load(Secret(), {});
  board.GetComponent<NativeAdHolder>()->Fetch();
  // 0.1 s is six frames, time for the loads to answer and for the banner and the native ad to be
  // drawn.
  Frames(0.1f);
  ASSERT_TRUE(display.Screenshot("outside-banner-and-native-ad.png"));

  struct Shown {
    const char* name;
    std::function<void()> show;
  };
  // Each name serves twice, as the end of the card object's name and of its picture's file name.
  const Shown cards[] = {
      {"rewarded", [&] { s.ads->ShowRewarded("WATCH_AD_REVIVE"); }},
      {"interstitial", [&] { s.ads->ShowInterstitial("INTERSTITIAL_WIN_LEVEL"); }},
      {"app-open", [&] { s.appOpen->Show(); }},
      {"consent", [&] { s.consent->ShowFormIfRequired({}); }},
      {"review", [&] { s.review->LaunchFlow({}); }},
      {"update", [&] { s.update->StartImmediate({}); }},
      {"link", [&] { s.links->Open(Secret()); }},
  };
  for (const Shown& c : cards) {
    c.show();
    // One second leaves every card up: even the rewarded video, which closes by itself, needs
    // longer than that.
    Frames(1);
    engine::Object* card = Find(std::string("card-") + c.name);
    ASSERT_NE(card, nullptr) << c.name;
    ASSERT_TRUE(display.Screenshot(std::string("outside-") + c.name + ".png"));
    // Pixels near the corner and the lower edge, where a card that filled only the middle would
    // let a press through.
    for (glm::vec2 pixel : {glm::vec2(3, 3), glm::vec2(640, 700), glm::vec2(100, 600)}) {
      engine::Pointable* target = pointers.TargetAt(pixel);
      EXPECT_TRUE(target && target->object().GetComponentInParent<Card>()) << c.name;
    }
    // Each card goes before the next is shown. The press check accepts any Card, so one left over
    // could pass for its successor.
    card->GetComponent<Card>()->Close(0);
    Frame();
    Frame();
  }
}

}  // namespace
}  // namespace outside

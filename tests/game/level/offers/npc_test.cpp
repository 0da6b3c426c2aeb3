// Characters and the seller: idling, funny animations only while idle, the chat bubbles in turn, the
// seller's single greeting and shop, and his leaving when that shop closes.

#include <gtest/gtest.h>

#include "engine/timeline/director.h"
#include "game/core/events/main_controller.h"
#include "game/level/offers/npc.h"
#include "offers_fixture.h"

namespace game {
namespace {

class NpcTest : public OffersTest {
 protected:
  static std::string Track0(const ObjectNPC& npc) { return npc.spine->state().GetCurrent(0)->name(); }
  void Place(float x) {
    hero->transform().SetPosition(glm::vec2(x, 0));
    Frames(3);
  }
};

TEST_F(NpcTest, ACharacterPlaysAFunnyAnimationOnlyWhileIdleAndShowsItsBubblesInTurn) {
  engine::Object& object = Spawn("offers/npc", {-6, 0.5f});
  auto& npc = *object.GetComponent<ObjectNPC>();
  object.GetComponent<engine::PlayableDirector>()->Stop();  // its timeline's cues come from the test
  Frames(1);
  EXPECT_EQ(Track0(npc), "idle");
  EXPECT_FALSE(npc.chatBubbles[0]->activeSelf());

  npc.StartChat();  // the bubbles do not hold the funny animations back
  npc.PlayFunnyAnim();
  EXPECT_EQ(Track0(npc), "laugh");
  npc.PlayFunnyAnim();  // not idle: nothing new starts
  Run(0.2f);
  EXPECT_GT(npc.spine->state().GetCurrent(0)->trackTime(), 0.15f);  // the same play, not restarted
  Run(0.8f);
  EXPECT_EQ(Track0(npc), "idle");

  EXPECT_TRUE(npc.chatBubbles[0]->activeSelf());
  EXPECT_FALSE(npc.chatBubbles[1]->activeSelf());
  Run(1.1f);
  EXPECT_FALSE(npc.chatBubbles[0]->activeSelf());
  EXPECT_TRUE(npc.chatBubbles[1]->activeSelf());
  EXPECT_LT(npc.chatBubbles[1]->transform().localScale().x, 1);  // scaling in
  Run(0.5f);
  EXPECT_FLOAT_EQ(npc.chatBubbles[1]->transform().localScale().x, 1);
  Run(1.5f);
  EXPECT_FALSE(npc.chatBubbles[1]->activeSelf());
}

TEST_F(NpcTest, TheSellerGreetsOnceOpensHisShopOnceAndLeavesWhenItCloses) {
  StartAds();
  int opened = 0;
  engine::Component& ear = world.CreateObject("ear").AddComponent<engine::Component>();
  ear.Listen(MainController::openPopupEvent,
             [&](PopupType type, bool) { opened += type == PopupType::ShopIngame; });
  engine::Object& object = Spawn("offers/seller", {6, 0.5f});
  auto& seller = *object.GetComponent<ObjectNPCSaler>();
  engine::Ref<engine::Object> alive = &object;
  Frames(1);

  Place(3.8f);  // in his range, short of his counter
  EXPECT_TRUE(seller.isActived);
  EXPECT_EQ(Track0(seller), "wave");
  Run(1.2f);
  EXPECT_EQ(Track0(seller), "idle");
  Place(0);
  Place(3.8f);
  EXPECT_EQ(Track0(seller), "idle");  // greeted once
  EXPECT_EQ(opened, 0);

  Place(6);  // at his counter
  seller.OpenShop();
  EXPECT_EQ(opened, 1);
  EXPECT_EQ(glm::vec2(MainModel::npcSellerPos), glm::vec2(6, 0.5f));
  Frames(3);
  EXPECT_EQ(Sent("IMPRESSION_INGAME_NPC_SALER"), 1);

  MainController::ClosePopup(PopupType::Pause);  // another popup: he stays
  Frames(2);
  EXPECT_TRUE(alive);
  MainController::ClosePopup(PopupType::ShopIngame);
  Frames(2);
  EXPECT_FALSE(alive);
  EXPECT_NE(world.Find("seller-puff"), nullptr);
}

TEST_F(NpcTest, ASellerWithoutFunnyAnimationsGreetsWithHisSoundsOnly) {
  engine::Object& object = Spawn("offers/seller", {6, 0.5f});
  auto& seller = *object.GetComponent<ObjectNPCSaler>();
  seller.funnyAnimations.clear();
  Frames(1);
  Place(3.8f);
  EXPECT_TRUE(seller.isActived);
  EXPECT_EQ(Track0(seller), "idle");
}

}  // namespace
}  // namespace game

// The hero's view and the animation relays on the real template: the appearance, the skin with the weapon,
// the heal effect, and what each animator state plays and tells.

#include <gtest/gtest.h>

#include "game/core/util/animation_handler.h"
#include "game/player/arena_fixture.h"

namespace game {
namespace {

class HeroViewTest : public ArenaTest {
 protected:
  engine::SkeletonAnimation& Body() const { return *hero->GetComponent<STPlayerView>()->m_spine; }
  std::string Playing(int track = 0) const {
    const engine::TrackEntry* e = Body().state().GetCurrent(track);
    return e ? e->name() : "";
  }
  int Count(std::string_view name) const {
    int n = 0;
    for (const auto& child : hero->transform().object().children()) n += child->name() == name;
    return n;
  }
};

TEST_F(HeroViewTest, OutsideTheFirstLevelTheHeroAppearsFromACloudThenGetsTheControls) {
  MainModel::gameInfo = GameInfo(0, 3, 1, PlayMode::Normal);
  bool ready = false;
  GameController::readyPlayEvent.Add([&] { ready = true; });
  STPlayerController* second = SpawnHero({-4, 0});
  Frames(2);
  engine::Object& body = second->GetComponent<STPlayerView>()->m_spine->object();
  EXPECT_FALSE(body.activeSelf());
  Run(2.1f);
  EXPECT_TRUE(second->GetComponent<STPlayerView>()->m_fxAppear->activeSelf());
  EXPECT_FALSE(body.activeSelf());
  Run(0.2f);
  EXPECT_TRUE(body.activeSelf());
  EXPECT_FALSE(ready);
  ASSERT_TRUE(RunUntil([&] { return ready; }, 1));
  EXPECT_FALSE(second->GetComponent<STPlayerView>()->appearing());
}

TEST_F(HeroViewTest, TheSkinIsWornMixedWithTheWeaponsAndAnUnknownWeaponChangesNothing) {
  EXPECT_EQ(Body().skeleton().skin()->name(), "character-base");
  const auto& slots = Body().skeleton().rig().slots;
  const auto weaponSlot =
      std::find_if(slots.begin(), slots.end(), [](const auto& s) { return s.name == "weapon"; });
  ASSERT_NE(weaponSlot, slots.end());
  EXPECT_NE(Body().skeleton().slots()[weaponSlot - slots.begin()].attachment, nullptr);  // the sword shows
  engine::Object* weaponBefore = &HeroWeapon().object();
  MainController::equipWeaponEvent.Raise("w99");
  Frames(1);
  EXPECT_EQ(&HeroWeapon().object(), weaponBefore);
}

TEST_F(HeroViewTest, AHealShowsItsEffectEvenAtFullHitPoints) {
  STGameController::UpdatePlayerHp(10);
  EXPECT_EQ(Count("heal"), 1);
  Run(1.5f);
  EXPECT_EQ(Count("heal"), 0);  // gone by its own lifetime
}

TEST_F(HeroViewTest, EachStatePlaysItsAnimationAndTheFightPlaysTheWeapons) {
  EXPECT_EQ(Playing(), "idle");
  Hold("right");
  Run(0.2f);
  EXPECT_EQ(Playing(), "run");
  Release("right");
  Press("s");
  Frames(1);
  EXPECT_EQ(AnimatorState(), "Fight");
  EXPECT_EQ(Playing(), "attack");  // Fight plays nothing itself: the weapon's attack goes on
  Run(0.6f);
  EXPECT_EQ(Playing(), "idle");
  Press("space");
  Frames(2);
  EXPECT_EQ(Playing(), "jump");
}

TEST_F(HeroViewTest, TheRelayTellsOnlyListedStatesAndPlaysATransitionFirst) {
  auto& handler = *hero->GetComponent<AnimationHandler>();
  handler.m_stateTransitions.push_back({"idle", "run", "land"});
  Hold("right");
  Run(0.05f);
  EXPECT_EQ(Playing(), "land");  // the transition, then the run
  Run(0.3f);
  EXPECT_EQ(Playing(), "run");
  // A state the table does not list plays and tells nothing.
  handler.m_stateEnter = nullptr;  // the view would log a state it does not know; none is sent
  handler.OnStateEnter(AnimationHandler::StringToHash("Nowhere"), 0);
  EXPECT_EQ(Playing(), "run");
}

TEST_F(HeroViewTest, AStateWithSeveralAnimationsPicksEachAboutAsOften) {
  auto& handler = *hero->GetComponent<AnimationHandler>();
  handler.m_statesAndAnimations.push_back({"Trio", {"idle", "fall", "slide"}, true, 0});
  std::map<std::string, int> picks;
  for (int i = 0; i < 300; ++i) {
    handler.OnStateEnter(AnimationHandler::StringToHash("Trio"), 0);
    ++picks[Playing()];
  }
  for (const char* name : {"idle", "fall", "slide"}) {
    EXPECT_GT(picks[name], 70) << name;
    EXPECT_LT(picks[name], 130) << name;
  }
}

}  // namespace
}  // namespace game

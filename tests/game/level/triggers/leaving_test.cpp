// Leaving a level while its mechanisms are in motion leaves no sound, handler or error behind.

#include <gtest/gtest.h>

#include "game/core/audio/sound_manager.h"
#include "game/level/triggers/doors.h"
#include "game/level/triggers/rides.h"
#include "game/level/triggers/spawner.h"
#include "game/player/combat/combat_fixture.h"

namespace game {
namespace {

// Sets a door, a gate, a wave and a driven cart going by key and by direct call, then destroys the
// level 0.3 s into their motion. What is left of the world is searched for looping sounds and
// input handlers, and the old keys are fired again to see that no monster comes in.
class LeavingTest : public CombatTest {};

TEST_F(LeavingTest, ALevelLeftMidMotionTakesItsLoopsAndHandlersWithIt) {
  Spawn("doors/sliding", {4, 0.5f});
  Spawn("doors/key-gate", {-4, 0.5f});
  engine::Object& pig = Spawn("monsters/bone-pig", {-10, 0.5f});
  engine::Object& wave = Spawn("waves/wave", {0, 0});
  // Filled in before the first frames run, so the wave holds the pig by the time its key fires.
  wave.GetComponent<STObjectTriggerMonster>()->m_monsters = {&pig};
  engine::Object& cart = Spawn("rides/cart", {-16, 0.5f});
  Spawn("rides/scale", {12, 7});
  Frames(2);
  GameController::DoTrigger("door", true);
  GameController::DoTrigger("gate", true);
  GameController::DoTrigger("wave-1", true);
  cart.GetComponent<ObjectCar>()->RegMove();
  cart.GetComponent<ObjectCar>()->OnMoveRight();
  Run(0.3f);
  int loops = 0;
  for (AudioHelper* sound : world.FindComponents<AudioHelper>())
    if (sound->m_source && sound->m_source->loop) ++loops;
  // Without running loops here the silence check after the level is destroyed would prove nothing.
  ASSERT_EQ(loops, 2);  // the door's slide and the gate's

  world.Destroy(*level);
  Run(0.1f);
  for (AudioHelper* sound : world.FindComponents<AudioHelper>())
    EXPECT_FALSE(sound->m_source && sound->m_source->loop) << sound->object().Path();
  EXPECT_FALSE(InputController::rightAction.HasHandlers());
  GameController::DoTrigger("door", true);  // nobody hears it any more
  GameController::DoTrigger("wave-1", true);
  // Longer than the two seconds or so a wave needs to bring its monsters in, so a surviving one
  // would show.
  Run(2.5f);
  EXPECT_TRUE(world.FindComponents<STObjectMonster>(true).empty());
}

}  // namespace
}  // namespace game

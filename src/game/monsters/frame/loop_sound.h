#pragma once
// A monster's movement loop (walk, run, fly): one positional sound at a time. It rides with its monster and
// ends with it, or stays where it started (its monster then stops it when destroyed); stopping destroys it
// and forgets it at once, so that a stop and a start in one step play.

#include "engine/assets/asset.h"
#include "engine/audio/clip.h"
#include "engine/scene/object.h"

namespace game {

class LoopSound {
 public:
  /// Hearing distance of movement loops.
  static constexpr float kDistance = 10;

  /// Starts the clip at the owner's position, unless a loop is held already; `follow` keeps it on the owner.
  void Play(engine::Component& owner, engine::Asset<engine::AudioClip> clip, bool follow = true);
  /// Stops what plays, then plays the clip.
  void Restart(engine::Component& owner, engine::Asset<engine::AudioClip> clip) {
    Stop();
    Play(owner, clip);
  }
  void Stop();
  bool held() const { return static_cast<bool>(m_sound); }

 private:
  engine::Ref<engine::Object> m_sound;
};

}  // namespace game

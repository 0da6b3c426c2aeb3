#pragma once
// The end of a level: the finish gate opens while the hero is near it and closes when he leaves; touching the
// gate itself finishes the level (once). The level sign shows the level's name.

#include <set>

#include "engine/assets/asset.h"
#include "engine/audio/clip.h"
#include "engine/physics/collider.h"
#include "engine/render/renderers.h"
#include "engine/scene/object.h"
#include "engine/scene/reflect.h"
#include "engine/skeleton/skeleton_animation.h"

namespace game {

class ObjectHome : public engine::Component {
 public:
  static constexpr const char* ANIM_OPEN = "open";
  static constexpr const char* ANIM_OPEN_LOOP = "open2";
  static constexpr const char* ANIM_CLOSE = "close";
  /// Hearing distance of the gate's sounds.
  static constexpr float kHearing = 10;

  engine::Ref<engine::Transform> m_finishPoint;      ///< End of the finish walk.
  engine::Ref<engine::Transform> m_startFinishPont;  ///< Start of the finish walk.
  engine::Ref<engine::SkeletonAnimation> m_spine;
  engine::Asset<engine::AudioClip> m_audioOpen;
  engine::Asset<engine::AudioClip> m_audioWheel;  ///< Loops while the gate stands open.
  FIELDS(m_finishPoint, m_startFinishPont, m_spine, m_audioOpen, m_audioWheel)
  METHODS(Open, Close, EnterArea, ExitArea)

  void Open();
  void Close();
  /// Contact-relay targets: open and close unless the level was finished here.
  void EnterArea();
  void ExitArea();

  /// The level was finished at this gate: it reacts to nothing more.
  bool stopped() const { return m_stop; }
  bool wheelPlaying() const { return static_cast<bool>(m_soundWheel); }

 private:
  void OnCreate() override { m_stop = false; }
  void OnTriggerEnter(engine::Collider& other) override;
  void OnOpenComplete(engine::TrackEntry& entry);

  bool m_stop = false;
  engine::Ref<engine::Object> m_soundWheel;  // kept under the gate: it ends with it
};

/// The approach area around a gate, on a trigger: opens the gate when the hero comes in, closes it when the
/// last of his colliders has left.
class ObjectHomeChild : public engine::Component {
 public:
  engine::Ref<ObjectHome> m_home;
  FIELDS(m_home)

 private:
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;

  std::set<engine::Ref<engine::Collider>> m_inside;
};

/// The sign that shows the level's name: "Boss", "Bonus", "Tutorial" or "Level " and its number.
class ObjectLevel : public engine::Component {
 public:
  engine::Ref<engine::TextRenderer> m_text;
  FIELDS(m_text)

 private:
  void OnStart() override;
};

}  // namespace game

#pragma once
// Elevators: drivers that send the platform of their object forward when their trigger key is fired with
// true and back with false. A key whose state is the one last taken is ignored, so repeated presses never
// restart a run. At a revive at a checkpoint the resettable ones forget their state and tell the lever or
// plate that fired them last ("ResetState").

#include <string>
#include <vector>

#include "engine/assets/asset.h"
#include "engine/physics/collider.h"
#include "engine/render/renderers.h"
#include "engine/render/sprite.h"
#include "engine/scene/object.h"
#include "engine/scene/reflect.h"
#include "engine/tween/tween.h"
#include "game/level/platforms/tween_platform.h"
#include "game/level/platforms/waypoint_platform.h"
#include "game/level/triggers/switches.h"

namespace game {

/// What the four drivers share: the key's state and the last object that fired it.
class ElevatorDriver : public engine::Component {
 public:
  static constexpr const char* kResetStateMessage = "ResetState";

  bool state() const { return m_state; }
  engine::Ref<engine::Object> triggerSource() const { return m_triggerSource; }

 protected:
  void OnCreate() override;
  /// The key that this driver answers.
  virtual const std::string& Key() const = 0;
  virtual void Forward() = 0;
  virtual void Backward() = 0;
  /// Sends "ResetState" to the last object that fired the key.
  void ResetSource();
  /// Before a revive moves the platform back: the hero, put at the checkpoint, is not taken along.
  void ReleaseHero();

  bool m_state = false;
  engine::Ref<engine::Object> m_triggerSource;

 private:
  void OnTrigger(std::string key, bool state, engine::Ref<engine::Object> source);
};

/// Drives the waypoint platform of its object.
class ObjectElevatorPath : public ElevatorDriver {
 public:
  std::string m_key;
  bool canReset = false;  ///< Resets at every revive (a checkpoint that lists it sets this).
  FIELDS(m_key, canReset)

 protected:
  void OnCreate() override;
  /// Nothing keeps moving its transform once it is gone.
  void OnDestroy() override { engine::KillTweens(transform()); }
  const std::string& Key() const override { return m_key; }
  void Forward() override;
  void Backward() override;

 private:
  /// A revive at a checkpoint: forgets its state; the platform stays where it is.
  void OnBuffHeart(glm::vec2 savePoint);
};

/// Drives the waypoint platform of its object; at a revive the platform goes back to its first waypoint
/// and the trigger area that sent it is switched on again.
class ObjectMoveableGround : public ElevatorDriver {
 public:
  std::string m_keyTrigger = "null";
  engine::Ref<engine::Object> m_backupTrigger;
  bool canReset = false;
  FIELDS(m_keyTrigger, m_backupTrigger, canReset)

 protected:
  void OnCreate() override;
  const std::string& Key() const override { return m_keyTrigger; }
  void Forward() override;
  void Backward() override;

 private:
  void OnBuffHeart(glm::vec2 savePoint);
};

/// Drives the tween platform of its object; at a revive it rebuilds the platform's run from where it stands.
class STObjectElevatorPath : public ElevatorDriver {
 public:
  std::string m_key;
  engine::Ref<engine::Object> m_backupTrigger;
  bool canReset = false;
  FIELDS(m_key, m_backupTrigger, canReset)

 protected:
  void OnCreate() override;
  void OnDestroy() override { engine::KillTweens(transform()); }
  const std::string& Key() const override { return m_key; }
  void Forward() override;
  void Backward() override;

 private:
  void OnBuffHeart(glm::vec2 savePoint);
};

/// A plate elevator: its pressure plate fires its key; forward it runs at full speed with the moving
/// looks, back it returns slowly with the resting looks; an arrow shows which way it goes.
class ObjectElevatorArrow : public ElevatorDriver {
 public:
  std::string m_key;
  engine::Ref<ObjectSwitchPress> m_press;  ///< The pressure plate, given this elevator's key.
  float m_slowSpeedRatio = 0.2f;           ///< Speed of the return.
  engine::Ref<engine::SpriteRenderer> m_platformRenderer;
  engine::Ref<engine::SpriteRenderer> m_circleRenderer;
  engine::Ref<engine::SpriteRenderer> m_arrowRenderer;
  std::vector<engine::Asset<engine::Sprite>> m_platformSprites;  ///< Resting, moving forward.
  std::vector<engine::Asset<engine::Sprite>> m_circleSprites;    ///< Resting, moving forward.
  float m_sizeX = 5.515625f;
  engine::Ref<engine::BoxCollider> m_pressCollider;
  FIELDS(m_key, m_press, m_slowSpeedRatio, m_platformRenderer, m_circleRenderer, m_arrowRenderer,
         m_platformSprites, m_circleSprites, m_sizeX, m_pressCollider)
  METHODS(MoveForward, MoveBackward, UpdateBox)

  void MoveForward();
  void MoveBackward();
  /// Points the arrow along the path's first leg, or against it.
  void UpdateArrow(bool isForward);
  /// Sizes the platform, its collider and the plate's to `m_sizeX`. A layout operation.
  void UpdateBox();

  engine::Ref<engine::Transform> arrow() const { return m_arrow; }

 protected:
  void OnCreate() override;
  void OnStart() override { UpdateArrow(true); }
  void OnDestroy() override { engine::KillTweens(transform()); }
  void OnUpdate() override;
  const std::string& Key() const override { return m_key; }
  void Forward() override { MoveForward(); }
  void Backward() override { MoveBackward(); }

 private:
  void ShowLook(size_t index);

  engine::Ref<engine::Transform> m_arrow;
  bool m_checkStop = false;
  engine::Ref<STMovingPlatform> m_platform;
  engine::Ref<engine::BoxCollider> m_boxCollider;
};

}  // namespace game

#pragma once
// The doors of a level.
//
// ObjectDoor slides along its local y when its trigger key fires (any state toggles it); the first move can
// show it through its own camera shot while the hero's input is off. It blocks from the moment it starts
// closing until it is fully open again.
// ObjectDoorKey is a two-half gate that asks for the hero's door key when he arrives carrying it; the key
// flies in and fires the gate's key, which opens it for good (any firing of that key does).
// ObjectBreakableDoor is broken by weapon hits, leaving pieces that fly away from the last attacker.

#include <memory>
#include <string>

#include "engine/assets/asset.h"
#include "engine/audio/clip.h"
#include "engine/physics/collider.h"
#include "engine/render/renderers.h"
#include "engine/scene/object.h"
#include "engine/scene/reflect.h"
#include "engine/scene/routine.h"
#include "game/monsters/frame/loop_sound.h"
#include "game/player/combat/interactive.h"

namespace game {

class ObjectDoor : public engine::Component {
 public:
  /// Seconds the camera shot lingers after one slide.
  static constexpr float kShowLinger = 0.5f;

  std::string m_key;
  float m_time = 1;      ///< Seconds of one slide.
  float m_distance = 4;  ///< Local height of the open door.
  bool m_activeCamera = false;
  engine::MaskInteraction m_maskInteraction = engine::MaskInteraction::VisibleInside;
  engine::Ref<engine::Transform> m_door;  ///< The moving part.
  engine::Ref<engine::BoxCollider> m_collider;
  engine::Ref<engine::SpriteRenderer> m_sprite;
  engine::Ref<engine::Object> m_virtualCamera;
  bool m_openFirst = false;
  engine::Asset<engine::AudioClip> m_audioOpen;  ///< Loops while the door slides, both ways.
  FIELDS(m_key, m_time, m_distance, m_activeCamera, m_maskInteraction, m_door, m_collider, m_sprite,
         m_virtualCamera, m_openFirst, m_audioOpen)
  METHODS(Open, Close)

  void Open();
  void Close();
  bool isOpen() const { return m_state; }
  bool soundPlaying() const { return m_sound.held(); }

 private:
  void OnCreate() override;
  void OnTrigger(std::string key, bool state, engine::Ref<engine::Object> source);
  void PlaySlideSound();
  engine::Routine IOpen();
  engine::Routine IShow();

  bool m_state = false;
  bool m_first = false;
  LoopSound m_sound;  ///< Rides on the door and ends with it.
  engine::RoutineHandle m_opening;
};

class ObjectDoorKey : public engine::Component {
 public:
  /// Local heights the two halves slide to, and how long it takes.
  static constexpr float kHalfTravel = 2.5f;
  static constexpr float kOpenSeconds = 0.5f;

  std::string m_key;  ///< The door key it wants.
  engine::Ref<engine::Transform> m_top, m_bot;
  engine::Ref<engine::BoxCollider> m_topCollider, m_botCollider;
  engine::Asset<engine::AudioClip> m_audioOpen;
  FIELDS(m_key, m_top, m_bot, m_topCollider, m_botCollider, m_audioOpen)

  bool opened() const { return m_stop; }
  bool asked() const { return m_trigger; }

 private:
  void OnStart() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnOpen(std::string key, bool state, engine::Ref<engine::Object> source);

  bool m_stop = false;
  bool m_trigger = false;
  engine::Ref<engine::BoxCollider> m_collider;
  LoopSound m_sound;
};

class ObjectBreakableDoor : public STObjectInteractive {
 public:
  engine::Ref<engine::Object> m_effectBroken;  ///< The pieces, a template with a lifetime of its own.
  engine::Ref<engine::Transform> m_effectSpawnPos;
  FIELDS(m_effectBroken, m_effectSpawnPos)

  void OnHit(const std::shared_ptr<DamageDealerInfo>& attackerInfor) override;
  /// The base's death, the pieces, then the door is switched off.
  void Dead() override;
  void OnDeadFinish() override;
  void InitEffectBroken();

 protected:
  void OnCreate() override;

 private:
  std::shared_ptr<DamageDealerInfo> m_damageDealer;
  engine::Ref<engine::BoxCollider> m_collider;
};

}  // namespace game

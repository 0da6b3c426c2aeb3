#pragma once
// Characters standing in a level: they idle, play a random funny animation and show a row of chat bubbles
// one after another. The seller greets the hero when he walks up, opens the in-level shop, and says goodbye
// and vanishes in a puff when that shop closes. When the funny animations, the chat and the shop start is
// bound in the templates.

#include <string>
#include <vector>

#include "engine/assets/asset.h"
#include "engine/audio/clip.h"
#include "engine/physics/collider.h"
#include "engine/scene/object.h"
#include "engine/scene/reflect.h"
#include "engine/scene/routine.h"
#include "engine/skeleton/skeleton_animation.h"
#include "game/core/state/kinds.h"

namespace game {

class ObjectNPC : public engine::Component {
 public:
  static constexpr const char* SPINE = "spine";

  float chatDuration = 2;        ///< Seconds of game time each bubble stays.
  float m_chatScaleTime = 1.5f;  ///< Seconds a bubble takes to scale in.
  std::string animIdle;
  std::vector<std::string> funnyAnimations;              ///< The seller's first one is its greeting.
  std::vector<engine::Ref<engine::Object>> chatBubbles;  ///< In order.
  engine::Ref<engine::BoxCollider> activationRange;
  engine::Ref<engine::SkeletonAnimation> spine;  ///< On the child "spine".
  bool isActived = false;                        ///< The seller has greeted.
  FIELDS(chatDuration, m_chatScaleTime, animIdle, funnyAnimations, chatBubbles, activationRange, spine,
         isActived)
  METHODS(PlayFunnyAnim, StartChat)

  /// The hero walked into the character's range.
  virtual void PlayerIn() {}
  /// One funny animation at random, only while idling.
  virtual void PlayFunnyAnim();
  /// The bubbles one after another; a chat already showing starts over.
  virtual void StartChat();
  virtual void AllChatComplete() {}

 protected:
  void OnCreate() override;
  /// Plays the animation once on track 0, then idles again.
  void PlayOnceThenIdle(const std::string& animation);

 private:
  void OnStart() override;
  void OnTriggerEnter(engine::Collider& other) override;
  engine::Routine IChat();

  engine::RoutineHandle m_chat;
};

class ObjectNPCSaler : public ObjectNPC {
 public:
  engine::Ref<engine::Object> m_fxExplosion;  ///< The puff it leaves in.
  std::string m_animBye;                      ///< Not played.
  engine::Asset<engine::AudioClip> m_audioHello, m_audioWelcome, m_audioBye;
  bool m_opened = false;
  FIELDS(m_fxExplosion, m_animBye, m_audioHello, m_audioWelcome, m_audioBye, m_opened)
  METHODS(OpenShop)

  void PlayerIn() override;
  /// Once: the in-level shop opens, its rewards flying from the seller.
  void OpenShop();
  void OnClosePopup(PopupType type);

 protected:
  void OnCreate() override;
};

}  // namespace game

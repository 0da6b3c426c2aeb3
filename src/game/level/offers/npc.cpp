/*
 * Keeps an idle loop on track 0, lets one-shot animations interrupt it, and runs the chat bubbles
 * as a routine. The seller builds on this: first contact sets isActived and plays the greeting,
 * OpenShop works once, and the closing of the shop popup ends in the seller's destruction.
 */
#include "game/level/offers/npc.h"

#include "engine/scene/time.h"
#include "engine/scene/world.h"
#include "engine/tween/tween.h"
#include "game/core/audio/sound_manager.h"
#include "game/core/events/main_controller.h"
#include "game/core/state/constants.h"
#include "game/core/state/main_model.h"
#include "game/services/tracking_manager.h"

namespace game {

// ---- ObjectNPC ----

void ObjectNPC::OnCreate() {
  if (engine::Transform* child = transform().Find(SPINE)) {
    spine = child->object().GetComponent<engine::SkeletonAnimation>();
  }
  activationRange = GetComponent<engine::BoxCollider>();
  isActived = false;
  for (const engine::Ref<engine::Object>& bubble : chatBubbles) {
    if (bubble) bubble->SetActive(false);
  }
}

void ObjectNPC::OnStart() {
  if (spine && !animIdle.empty()) spine->SetAnimation(0, animIdle, true);
}

void ObjectNPC::OnTriggerEnter(engine::Collider& other) {
  if (other.object().CompareTag(GameTag::PLAYER)) PlayerIn();
}

void ObjectNPC::PlayOnceThenIdle(const std::string& animation) {
  if (!spine) return;
  if (engine::TrackEntry* entry = spine->SetAnimation(0, animation, false)) {
    // The listener sits on this play's own track entry, so the idle loop returns when this
    // animation completes.
    Listen(entry->complete, [this](engine::TrackEntry&) {
      if (spine) spine->SetAnimation(0, animIdle, true);
    });
  }
}

void ObjectNPC::PlayFunnyAnim() {
  if (funnyAnimations.empty() || !spine) return;
  engine::TrackEntry* current = spine->state().GetCurrent(0);
  // Anything but the idle loop on track 0, such as the seller's greeting, is left to finish.
  if (!current || current->name() != animIdle) return;
  PlayOnceThenIdle(funnyAnimations[engine::Random::Range(0, static_cast<int>(funnyAnimations.size()))]);
}

void ObjectNPC::StartChat() {
  if (chatBubbles.empty()) return;
  // The old routine must stop before the bubbles are hidden, or two routines would switch the same
  // bubbles on and off.
  StopRoutine(m_chat);
  for (const engine::Ref<engine::Object>& bubble : chatBubbles) {
    if (bubble) bubble->SetActive(false);
  }
  m_chat = StartRoutine(IChat());
}

engine::Routine ObjectNPC::IChat() {
  for (const engine::Ref<engine::Object>& bubble : chatBubbles) {
    if (bubble) {
      // Shrinking before activation keeps the bubble from showing at full size first.
      bubble->transform().SetLocalScale(glm::vec3(0, 0, 1));
      bubble->SetActive(true);
      Tweens().Scale(bubble->transform(), glm::vec3(1, 1, 1), m_chatScaleTime);
    }
    // The wait includes the scale-in: with the defaults a bubble grows for 1.5 s and stands full
    // for 0.5 s. An empty entry still takes its turn as a pause.
    co_await engine::Seconds(chatDuration);
    if (bubble) bubble->SetActive(false);
  }
  co_await engine::NextFrame();
  AllChatComplete();
}

// ---- ObjectNPCSaler ----

void ObjectNPCSaler::OnCreate() {
  ObjectNPC::OnCreate();
  Listen(MainController::closePopupEvent, &ObjectNPCSaler::OnClosePopup);
}

void ObjectNPCSaler::PlayerIn() {
  if (isActived) return;
  isActived = true;
  SoundManager::PlaySound(m_audioHello);
  SoundManager::PlaySound(m_audioWelcome);
  if (!funnyAnimations.empty()) PlayOnceThenIdle(funnyAnimations.front());
}

void ObjectNPCSaler::OpenShop() {
  if (m_opened) return;
  m_opened = true;
  MainModel::npcSellerPos = transform().position();
  MainController::OpenPopup(PopupType::ShopIngame, true);
  const std::optional<GameInfo>& run = MainModel::gameInfo;
  TrackingManager::ImpressionNPCSaler(run ? run->level : 0, run ? run->world : 0);
}

void ObjectNPCSaler::OnClosePopup(PopupType type) {
  if (type != PopupType::ShopIngame) return;
  SoundManager::PlaySound(m_audioBye);
  if (m_fxExplosion) {
    // The puff goes under the seller's parent, not the seller, so it outlives the destruction
    // below.
    engine::Object& puff = world().Instantiate(*m_fxExplosion, transform().position(), transform().parent());
    puff.SetActive(true);
  }
  engine::Destroy(object());
}

}  // namespace game

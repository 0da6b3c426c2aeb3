/*
 * Turns the hero's first contact with a box into a claim or a rewarded video. A free box bursts
 * and claims within the trigger callback. A paid one plays the closing animation after the video,
 * and that animation's completion bursts and claims. SetUpBox must have run before, since it finds
 * the collider and attaches the completion listener.
 */
#include "game/level/offers/winged_box.h"

#include "engine/scene/world.h"
#include "game/core/audio/sound_manager.h"
#include "game/core/events/main_controller.h"
#include "game/core/state/constants.h"
#include "game/services/ads_manager.h"

namespace game {

// With bodyOnly, hero colliders whose offset lies below kBodyOffsetY are ignored. Enter and Exit
// need the same flag, or the count drifts.
bool HeroTouch::Counts(const engine::Collider& other, bool bodyOnly) {
  return other.object().CompareTag(GameTag::PLAYER) && (!bodyOnly || other.offset().y >= kBodyOffsetY);
}

bool HeroTouch::Enter(const engine::Collider& other, bool bodyOnly) {
  if (!Counts(other, bodyOnly)) return false;
  // Only the step from 0 to 1 returns true: a hero with two colliders enters once, and enters anew
  // after both have left.
  return inside_++ == 0;
}

void HeroTouch::Exit(const engine::Collider& other, bool bodyOnly) {
  // The floor at 0 matters: at -1 the next real entry would not count as the first.
  if (Counts(other, bodyOnly) && inside_ > 0) --inside_;
}

void WingedLook::UpdateForm(const engine::Ref<engine::SkeletonAnimation>& background,
                            const engine::Ref<engine::Object>& iconAds, bool isFree) {
  if (background) background->SetAnimation(0, isFree ? ANIM_FREE : ANIM_TRY, true);
  if (iconAds) iconAds->SetActive(!isFree);
}

engine::Ref<engine::Object> WingedLook::FindToken(engine::Component& box, bool isFree) {
  engine::Transform* token = box.transform().Find(TOKEN);
  if (!token) return nullptr;
  token->object().SetActive(!isFree);
  return &token->object();
}

void WingedLook::Burst(engine::Component& box, const engine::Ref<engine::Object>& effect) {
  if (!effect) return;
  // The copy goes under the box's parent, so it stays when a claim destroys the box.
  engine::Object& copy =
      box.world().Instantiate(*effect, box.transform().position(), box.transform().parent());
  copy.transform().SetLocalRotation(0);
  copy.SetActive(true);
}

void WingedBox::UpdateForm() { WingedLook::UpdateForm(m_background, m_iconAds, m_isFree); }

void WingedBox::PlayAnimClaim() {
  if (m_background) m_background->SetAnimation(0, WingedLook::ANIM_CLOSE, false);
  // With the collider off, the hero cannot ask for a second video while the wings close.
  if (m_boxCollider2D) m_boxCollider2D->SetEnabled(false);
}

void WingedBox::SetUpBox(bool delayForm) {
  if (delayForm) StartRoutine(DelayLoadForm());
  m_adsTokenIcon = WingedLook::FindToken(*this, m_isFree);
  m_boxCollider2D = GetComponent<engine::BoxCollider>();
  // This listens to the whole animation state, so completions of the form animations arrive too
  // and OnAnimComplete filters by name.
  if (m_background) Listen(m_background->state().complete, &WingedBox::OnAnimComplete);
}

engine::Routine WingedBox::DelayLoadForm() {
  for (int i = 0; i < WingedLook::kFormDelayFrames; ++i) co_await engine::NextFrame();
  UpdateForm();
}

void WingedBox::OnTriggerEnter(engine::Collider& other) {
  if (!m_touch.Enter(other, BodyOnly())) return;
  if (m_isFree) {
    SoundManager::PlaySound(m_audioEatItem);
    if (m_boxCollider2D) m_boxCollider2D->SetEnabled(false);
    // The burst comes before Claim because a claim may destroy the box whose position it uses.
    WingedLook::Burst(*this, m_explodeEff);
    Claim();
    return;
  }
  if (!AdsManager::api) {
    MainController::ShowNotice(GameConstant::MESSAGE_NO_ADS);
    return;
  }
  // Nothing is paid here; the callback runs the sound, the report and the closing wings, and
  // OnAnimComplete claims.
  AdsManager::api->ShowVideoReward(std::string(Placement()), {*this, [this] {
                                                                SoundManager::PlaySound(m_audioEatItem);
                                                                OnWatched();
                                                                PlayAnimClaim();
                                                                // Without wings to close, it pays at once.
                                                                if (!m_background) {
                                                                  WingedLook::Burst(*this, m_explodeEff);
                                                                  Claim();
                                                                }
                                                              }});
}

void WingedBox::OnAnimComplete(engine::TrackEntry& entry) {
  if (entry.name() != WingedLook::ANIM_CLOSE) return;
  WingedLook::Burst(*this, m_explodeEff);
  Claim();
}

}  // namespace game

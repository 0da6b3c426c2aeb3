/*
 * Connects the ad holder to the game: its clicks and impressions become tracking calls, and the
 * disable event hides it. A click only raises a flag; the new ad is fetched at the resume that
 * follows. Leaving the board starts a timer that re-arms the holder.
 */
#include "game/level/offers/native_ad_board.h"

#include "game/core/events/game_controller.h"
#include "game/core/state/constants.h"
#include "game/services/ads_manager.h"
#include "game/services/tracking_manager.h"

namespace game {

void ObjectPubscaleAd::OnCreate() {
  Listen(GameController::onDisableIngamePubscaleAd, &ObjectPubscaleAd::OnDisableAd);
  if (outside::NativeAdHolder* holder = m_adHolder.get()) {
    Listen(holder->clicked, &ObjectPubscaleAd::OnAdClicked);
    Listen(holder->impression, &ObjectPubscaleAd::OnAdImpression);
  }
}

void ObjectPubscaleAd::OnDisableAd(bool disable) {
  if (m_adHolder) m_adHolder->SetHidden(disable);
}

void ObjectPubscaleAd::OnAdImpression() {
  if (m_adHolder) TrackingManager::PubscaleIngameImpression(m_adHolder->adTag);
}

void ObjectPubscaleAd::OnAdClicked() {
  m_adClicked = true;
  // The click takes the player out of the game: that pause and resume are the ad's, not a moment for one.
  if (AdsManager::api) AdsManager::api->m_resumeFromAds = true;
  if (m_adHolder) TrackingManager::PubscaleIngameClick(m_adHolder->adTag);
}

void ObjectPubscaleAd::OnApplicationPause(bool paused) {
  // Only a resume after a click gets past this, and the flag cleared below makes each click good
  // for one fetch.
  if (paused || !m_adClicked) return;
  if (m_adHolder) m_adHolder->Fetch();
  m_adClicked = false;
}

void ObjectPubscaleAd::OnTriggerEnter(engine::Collider& other) {
  if (m_adHolder) m_adHolder->ContactEntered(other.object());
}

void ObjectPubscaleAd::OnTriggerExit(engine::Collider& other) {
  // A running timer is left alone, so the wait counts from the first exit: leaving again after 4 s
  // does not extend it.
  if (!other.object().CompareTag(GameTag::PLAYER) || m_resetTimer.running()) return;
  m_resetTimer = StartRoutine(ResetTrigger());
}

engine::Routine ObjectPubscaleAd::ResetTrigger() {
  co_await engine::RealSeconds(kReArmSeconds);
  if (m_adHolder) m_adHolder->ReArm();
  m_resetTimer = {};
}

void ObjectPubscaleAd::BlockAd() {
  glm::vec3 p = transform().localPosition();
  // The shift is relative, so calls must pair up: two blocks in a row need two unblocks.
  transform().SetLocalPosition(glm::vec3(p.x, p.y, p.z + 1));
}

void ObjectPubscaleAd::UnblockAd() {
  glm::vec3 p = transform().localPosition();
  transform().SetLocalPosition(glm::vec3(p.x, p.y, p.z - 1));
}

}  // namespace game

/*
 * Runs a potion that, once claimed, spreads a circular collider from nothing to its full radius
 * and then removes itself. A free potion breaks on touch; otherwise a rewarded video comes first,
 * then the closing animation, whose end leads to the same Broken step. Broken hides the visuals,
 * starts effects and sounds, and hands the rest to a tween.
 */
#include "game/level/offers/gold_potion.h"

#include "engine/scene/world.h"
#include "game/core/audio/sound_manager.h"
#include "game/core/events/game_controller.h"
#include "game/core/events/main_controller.h"
#include "game/core/state/constants.h"
#include "game/services/ads_manager.h"
#include "game/services/tracking_manager.h"

namespace game {

void ObjectGoldPotion::OnCreate() {
  // The spreading collider stays inactive until Broken turns it on, so it touches nothing before
  // the claim.
  if (m_effColiider) m_effColiider->object().SetActive(false);
}

void ObjectGoldPotion::OnStart() {
  hasAds = false;
  // Fits the particles to the collider: they live as long as the spread lasts, and their size is a
  // diameter, so a radius of 3 gives 6.
  for (engine::ParticleSystem* core : {m_coreSpreadEff.get(), m_core2SpreadEff.get()}) {
    if (!core) continue;
    core->startLifetime = m_showTime;
    core->startSize = m_radius * 2;
  }
  m_adsTokenIcon = WingedLook::FindToken(*this, m_isFree);
  if (m_background) Listen(m_background->state().complete, &ObjectGoldPotion::OnAnimComplete);
}

void ObjectGoldPotion::OnTriggerEnter(engine::Collider& other) {
  if (!m_touch.Enter(other, false)) return;
  if (m_isFree) {
    SoundManager::PlaySound(m_audioEatItem);
    // The box is turned off before breaking, so the potion cannot be touched again while it
    // spreads.
    if (auto* box = GetComponent<engine::BoxCollider>()) box->SetEnabled(false);
    WingedLook::Burst(*this, m_explodeEff);
    Broken();
    return;
  }
  // With no ad service the player gets a notice and the potion stays unclaimed, its box still
  // enabled.
  if (!AdsManager::api) {
    MainController::ShowNotice(GameConstant::MESSAGE_NO_ADS);
    return;
  }
  AdsManager::api->ShowVideoReward(std::string(AdsRewardPlacement::INGAME_GOLD_POTION),
                                   {*this, [this] {
                                      SoundManager::PlaySound(m_audioEatItem);
                                      TrackingManager::WatchAdsGoldPotion();
                                      PlayAnimClaim();
                                      // Without a background no closing animation will end and
                                      // call OnAnimComplete, so the burst and the break happen
                                      // here instead.
                                      if (!m_background) {
                                        WingedLook::Burst(*this, m_explodeEff);
                                        Broken();
                                      }
                                    }});
}

void ObjectGoldPotion::PlayAnimClaim() {
  if (m_background) m_background->SetAnimation(0, WingedLook::ANIM_CLOSE, false);
  if (auto* box = GetComponent<engine::BoxCollider>()) box->SetEnabled(false);
}

void ObjectGoldPotion::OnAnimComplete(engine::TrackEntry& entry) {
  // The listener hears every animation of the background; only the end of the closing one may
  // break the potion.
  if (entry.name() != WingedLook::ANIM_CLOSE) return;
  WingedLook::Burst(*this, m_explodeEff);
  Broken();
}

void ObjectGoldPotion::UpdateRadius() {
  if (m_effColiider) m_effColiider->SetRadius(m_radius);
}

void ObjectGoldPotion::Broken() {
  if (!m_isFree && m_adsTokenIcon) m_adsTokenIcon->SetActive(false);
  GameController::EatItem();
  if (m_background) m_background->object().SetActive(false);
  if (m_iconAds) m_iconAds->SetActive(false);
  if (m_claimEff) m_claimEff->Play();
  if (m_spreadEff) m_spreadEff->Play();
  const glm::vec2 at(transform().position());
  m_collectSound = SoundManager::PlaySound3D(m_audioCollect, kHearing, false, at);
  m_spreadSound = SoundManager::PlaySound3D(m_audioSpread, kHearing, false, at);
  if (m_effColiider) {
    // The tween reads its starting value from the collider, so without this reset it would start
    // from the laid-out radius and show no growth.
    m_effColiider->SetRadius(0);
    m_effColiider->object().SetActive(true);
  }
  // The radius grows evenly: with a target of 3, it is 1.5 halfway through m_showTime.
  m_spreadTween = Tweens()
                      .Float([this] { return m_effColiider ? m_effColiider->radius() : 0.0f; },
                             [this](float r) {
                               if (m_effColiider) m_effColiider->SetRadius(r);
                             },
                             m_radius, m_showTime)
                      .SetEase(engine::Ease::Linear)
                      .SetAutoKill(false)
                      .OnComplete([this] {
                        // The sounds are separate objects, so they are ended here together with
                        // the potion; one that is already gone is skipped.
                        for (engine::Ref<engine::Object>* sound : {&m_collectSound, &m_spreadSound}) {
                          if (*sound) engine::Destroy(**sound);
                        }
                        engine::Destroy(object());
                      });
}

}  // namespace game

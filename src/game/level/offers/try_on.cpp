/*
 * Dresses the figure at start and, when the winged box calls Claim, gives the same choice to the
 * hero through Try. Each OnStart settles the look first, then the wings' form, then calls
 * SetUpBox. On the paid path OnWatched reports the video and resumes the player before Claim
 * arrives. The weapon and combo offers refresh the stats after the try; the skin offer does not.
 */
#include "game/level/offers/try_on.h"

#include "engine/scene/time.h"
#include "engine/scene/world.h"
#include "game/core/config/config_loader.h"
#include "game/core/events/game_controller.h"
#include "game/core/events/main_controller.h"
#include "game/core/state/hero_hit_points.h"
#include "game/core/state/main_model.h"
#include "game/core/util/enum_text.h"
#include "game/core/util/game_extension.h"
#include "game/services/ads_manager.h"
#include "game/services/tracking_manager.h"

namespace game {

namespace {

/// The weapon worn by the skin offer's figure when the player has none saved.
constexpr std::string_view kDefaultFigureWeapon = "w7";

// The weapons a combo offer draws from: VerovScythe to VerovBow.
constexpr int kFirstDrawnWeapon = static_cast<int>(WeaponName::VerovScythe);
// Draws run over the integers between the two ends, so each enum value in that span must be a
// weapon fit to offer.
constexpr int kLastDrawnWeapon = static_cast<int>(WeaponName::VerovBow);

}  // namespace

// ---- TryOnBox ----

void TryOnBox::UpdateStats() { STGameModel::UpdateStatsWhenTrySkinOrWeapon(); }

// The loop runs on after a match, so a later duplicate wins. With rows for Sword and VerovBow,
// asking for VerovScythe yields the Sword row. The result points into the vector and holds only
// while that is unchanged.
const WeaponAndAnim* TryOnBox::PickRow(const std::vector<WeaponAndAnim>& rows, WeaponName weapon) {
  if (rows.empty()) return nullptr;
  const WeaponAndAnim* picked = &rows.front();
  for (const WeaponAndAnim& row : rows) {
    if (row.weapon == weapon) picked = &row;
  }
  return picked;
}

// ---- ObjectAdsSkinStick ----

void ObjectAdsSkinStick::OnStart() {
  UpdateSkin();
  UpdateForm();
  // False because UpdateForm has just run; no delayed form is needed.
  SetUpBox(false);
}

void ObjectAdsSkinStick::UpdateSkin() {
  if (!m_spine) return;
  const std::string& weapon = MainModel::currentWeapon;
  // The figure wears the offered skin with the weapon the player already has.
  GameExtension::SetMixSkin(*m_spine, std::to_string(m_skinID),
                            weapon.empty() ? kDefaultFigureWeapon : std::string_view(weapon));
}

std::string_view ObjectAdsSkinStick::Placement() const { return AdsRewardPlacement::INGAME_TRY_SKIN; }

void ObjectAdsSkinStick::OnWatched() {
  TrackingManager::TrySkinAdsInGame(std::to_string(m_skinID));
  GameController::ResumePlayer();
}

void ObjectAdsSkinStick::TrySkin() {
  if (!m_isFree && m_adsTokenIcon) m_adsTokenIcon->SetActive(false);
  MainController::TrySkin(std::to_string(m_skinID));
  engine::Destroy(object());
}

// ---- ObjectAdsWeaponStick ----

void ObjectAdsWeaponStick::OnStart() {
  UpdateSkin();
  UpdateForm();
  SetUpBox(false);
  // UpdateSkin fills m_animation from the chosen row, so it has to run first.
  if (m_spine && !m_animation.empty()) m_spine->SetAnimation(0, m_animation, true);
}

void ObjectAdsWeaponStick::UpdateSkin() {
  const WeaponAndAnim* row = PickRow(m_weaponAndAnims, m_weapon);
  if (!row) return;
  m_animation = row->animation;
  // The reverse of the skin offer: the player's own skin with the offered weapon.
  if (m_spine) GameExtension::SetMixSkin(*m_spine, MainModel::currentSkin, row->weaponSkin);
}

std::string_view ObjectAdsWeaponStick::Placement() const { return AdsRewardPlacement::INGAME_TRY_WEAPON; }

void ObjectAdsWeaponStick::OnWatched() {
  TrackingManager::TryWeaponAdsInGame(EnumName(m_weapon));
  GameController::ResumePlayer();
}

void ObjectAdsWeaponStick::TryWeapon() {
  if (!m_isFree && m_adsTokenIcon) m_adsTokenIcon->SetActive(false);
  MainController::TryWeapon(m_weapon);
  GameController::ShowCollectWeaponEffect(MainModel::CurrentSkin(), MainModel::CurrentWeapon());
  engine::Destroy(object());
}

void ObjectAdsWeaponStick::Try() {
  TryWeapon();
  // UpdateStats is static and uses nothing of this offer, so it can follow TryWeapon, which has
  // already asked for the object's destruction.
  UpdateStats();
}

// ---- ObjectAdsComboStick ----

void ObjectAdsComboStick::OnStart() {
  // The default 0 is below 5, so a skin from 5 to 8 is drawn, and the weapon is drawn with it,
  // replacing the placed one. The range's upper end is exclusive, hence the + 1. This must precede
  // UpdateSkin, which reads both.
  if (m_skinID < kFirstDrawnSkin) {
    m_skinID = engine::Random::Range(kFirstDrawnSkin, kLastDrawnSkin + 1);
    m_weapon = static_cast<WeaponName>(engine::Random::Range(kFirstDrawnWeapon, kLastDrawnWeapon + 1));
  }
  UpdateSkin();
  UpdateForm();
  SetUpBox(false);
  ScheduleAnimation();
}

void ObjectAdsComboStick::UpdateSkin() {
  const WeaponAndAnim* row = PickRow(m_weaponAndAnims, m_weapon);
  if (row) m_animation = row->animation;
  if (!m_spine) return;
  // Stored first because both branches below read the name back; without any row the figure gets
  // the skin alone.
  m_spine->skin = std::to_string(m_skinID);
  if (row) {
    GameExtension::SetMixSkin(*m_spine, m_spine->skin, row->weaponSkin);
  } else {
    GameExtension::SetSkin(*m_spine, m_spine->skin);
  }
}

void ObjectAdsComboStick::ScheduleAnimation() {
  if (!m_spine) return;
  m_spine->SetAnimation(0, ANIM_IDLE, true);
  StartRoutine(IFlourish());
}

engine::Routine ObjectAdsComboStick::IFlourish() {
  while (true) {
    co_await engine::Seconds(kFlourishSeconds);
    // Skipping the round instead of ending the routine lets an animation set later still play. The
    // next 3 s count from the start of a flourish, not its end.
    if (!m_spine || m_animation.empty()) continue;
    if (engine::TrackEntry* entry = m_spine->SetAnimation(0, m_animation, false)) {
      Listen(entry->complete, [this](engine::TrackEntry&) {
        if (m_spine) m_spine->SetAnimation(0, ANIM_IDLE, true);
      });
    }
  }
}

std::string_view ObjectAdsComboStick::Placement() const { return AdsRewardPlacement::INGAME_TRY_COMBO; }

void ObjectAdsComboStick::OnWatched() {
  TrackingManager::TryComboAdsInGame(std::to_string(m_skinID), EnumName(m_weapon));
  GameController::ResumePlayer();
}

void ObjectAdsComboStick::TryCombo() {
  const std::string skin = std::to_string(m_skinID);
  MainController::TrySkin(skin);
  MainController::TryWeapon(m_weapon);
  if (m_canKeepSkin) {
    GameController::KeepSkin(skin);
    const GameConfigObject* config = ConfigLoader::instance ? ConfigLoader::instance->config.get() : nullptr;
    // The kept weapon is named by the config, not by the figure's rows; without a config entry
    // only the skin is kept.
    if (const WeaponConfig* weapon = config ? config->GetWeapon(m_weapon) : nullptr) {
      GameController::KeepWeapon(weapon->weaponSkinName);
    }
    MainModel::ResetAdsWatchedToCollectCombo();
  }
  engine::Destroy(object());
}

void ObjectAdsComboStick::Try() {
  TryCombo();
  UpdateStats();
}

}  // namespace game

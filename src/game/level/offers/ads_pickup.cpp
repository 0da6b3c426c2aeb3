/*
 * Labels, moves and pays out the rewarded pickups. The kind picks a row of one table for the ad
 * placement and its tracking call, and picks the branch of CollectReward, which pays and then
 * destroys the pickup. A path pickup also flies between points: its child trigger asks for the
 * next one, and the flying flag and the point index decide whether a flight starts.
 */
#include "game/level/offers/ads_pickup.h"

#include <string>

#include "engine/scene/time.h"
#include "engine/scene/world.h"
#include "engine/tween/tween.h"
#include "game/core/events/game_controller.h"
#include "game/core/state/constants.h"
#include "game/core/state/main_model.h"
#include "game/level/offers/item_dropper.h"
#include "game/scenes/floating_text.h"
#include "game/services/ads_manager.h"
#include "game/services/tracking_manager.h"

namespace game {

namespace {

// Each row pairs an ad placement with the tracking call made once the ad is watched. Rows are
// found by the number of the kind, so a new kind needs its row at the same position.
struct KindRow {
  std::string_view placement;
  void (*watched)();
};

// Gives the tracking call the argument-free form the table needs; with no run in progress it
// reports level 0 and world 0.
void WatchedBigMike() {
  const std::optional<GameInfo>& run = MainModel::gameInfo;
  TrackingManager::WatchAdsGameBigMike(run ? run->level : 0, run ? run->world : 0);
}

// By AdsPickup::Kind.
const KindRow kKinds[] = {
    {AdsRewardPlacement::INGAME_LIVE, &TrackingManager::WatchAdsGameLive},
    {AdsRewardPlacement::INGAME_COIN, &TrackingManager::WatchAdsGameCoin},
    {AdsRewardPlacement::INGAME_MAGNET, &TrackingManager::WatchAdsGameMagnet},
    {AdsRewardPlacement::INGAME_X4_SIZE, &WatchedBigMike},
    {AdsRewardPlacement::INGAME_COIN_TELEPORT, &TrackingManager::WatchAdsIngameTeleport},
};

const KindRow& RowOf(AdsPickup::Kind kind) { return kKinds[static_cast<size_t>(kind)]; }

}  // namespace

// ---- AdsPickup ----

std::string_view AdsPickup::Placement() const { return RowOf(kind()).placement; }

void AdsPickup::OnWatched() { RowOf(kind()).watched(); }

void AdsPickup::UpdateText() {
  if (!m_text) return;
  const Kind k = kind();
  // A coin counts as five on the label: a quantity of 3 shows "+15", while three hearts show "+3".
  const int shown = k == Kind::Coin ? m_quantity * 5 : m_quantity;
  // Hearts and coins show their amount from 1 up; the other kinds hide a single one, so one magnet
  // has an empty label and two show "+2".
  const int least = k == Kind::Heart || k == Kind::Coin ? 1 : 2;
  m_text->text = m_quantity >= least ? "+" + std::to_string(shown) : "";
}

void AdsPickup::UpdateSprite() {
  const auto index = static_cast<size_t>(kind());
  // A kind without an icon in the list keeps the sprite it has; the label is still refreshed.
  if (m_sprite && index < m_sprites.size()) m_sprite->sprite = m_sprites[index];
  UpdateText();
}

void AdsPickup::ShowCoinEffect() {
  if (!m_textCointEffect) return;
  engine::Object& text = *m_textCointEffect;
  if (auto* mesh = text.GetComponent<engine::TextRenderer>())
    mesh->text = "+" + std::to_string(m_quantity * 5);
  text.SetActive(true);
  // The text moves to the pickup's parent because CollectReward destroys the pickup right after;
  // left beneath it, the text would go too before it could rise and fade.
  text.transform().SetParent(transform().parent(), true);
  text.transform().SetLocalRotation(0);
  // The floating component is added only when the text lacks one, so a text that already carries
  // it is reused.
  auto* floating = text.GetComponent<FloatingText>();
  if (!floating) floating = &text.AddComponent<FloatingText>();
  floating->RiseAndFade(transform().position().y + kCoinTextRise, kCoinTextRiseTime, kCoinTextFadeTime);
}

void AdsPickup::DropItemBigMike() {
  if (auto* dropper = GetComponent<ItemDropper>()) dropper->Drop(transform().position());
}

void AdsPickup::CollectReward() {
  if (!m_isFree && m_adsTokenIcon) m_adsTokenIcon->SetActive(false);
  // Read before the reward is paid, so hearts and coins start from the place where the pickup
  // stood.
  const glm::vec3 at = transform().position();
  switch (kind()) {
    case Kind::Heart: GameController::UpdateHeart(m_quantity, at); break;
    case Kind::Coin:
      GameController::UpdateCoin(m_quantity);
      // The text is shown exactly once, either before or after the coins are sent, as the class
      // chooses through CoinTextFirst.
      if (CoinTextFirst()) ShowCoinEffect();
      GameController::GetCoinAdsIngame(m_quantity, at);
      if (!CoinTextFirst()) ShowCoinEffect();
      break;
    case Kind::Magnet: GameController::ActiveMagnet(); break;
    case Kind::BigMike: DropItemBigMike(); break;
    case Kind::Teleport:
      // Only the path pickup holds a destination, hence the cast; for another class this branch
      // does nothing.
      if (auto* path = dynamic_cast<ObjectAdsPath*>(this)) GameController::Teleport(path->m_destination);
      break;
  }
  engine::Destroy(object());
}

// ---- ObjectAds ----

void ObjectAds::OnStart() {
  UpdateText();
  SetUpBox(true);
}

// ---- ObjectAdsPath ----

void ObjectAdsPath::OnStart() {
  UpdateText();
  // The flight begins at the first point, whatever index was saved with the object.
  m_pointIndex = 0;
  if (engine::Transform* vision = transform().Find(VISION)) m_vision = &vision->object();
  UpdateSprite();
  SetUpBox(true);
}

// Starts one flight and returns at once. The index advances only when the tween ends, so until
// then it names the point being flown to; after the last point it equals the path's size and
// further calls do nothing.
void ObjectAdsPath::MoveToNextPoint() {
  // A second call while flying (the hero's other collider, say) would skip a point.
  if (m_flying || m_pointIndex >= static_cast<int>(m_path.size())) return;
  m_flying = true;
  if (m_vision) m_vision->SetActive(false);
  StartRoutine(DelayMoveCam());
  Tweens().Move(transform(), m_path[static_cast<size_t>(m_pointIndex)], m_moveTime).OnComplete([this] {
    if (m_vision) m_vision->SetActive(true);
    if (m_virtualCam) m_virtualCam->SetActive(false);
    ++m_pointIndex;
    m_flying = false;
  });
}

engine::Routine ObjectAdsPath::DelayMoveCam() {
  // The camera waits while the flight is already under way: with the default flight of 3 seconds
  // it shows from second 1 until the arrival switches it off.
  co_await engine::Seconds(kCameraDelay);
  if (m_virtualCam) m_virtualCam->SetActive(true);
}

void ObjectAdsPath::UpdatePath(glm::vec3 value, int index) {
  // An index outside the path is ignored, so this replaces points but never adds one.
  if (index >= 0 && index < static_cast<int>(m_path.size())) m_path[static_cast<size_t>(index)] = value;
}

// ---- ObjectAdsPathChild, ObjectAdsTokenIngame ----

void ObjectAdsPathChild::OnTriggerEnter(engine::Collider& other) {
  if (other.object().CompareTag(GameTag::PLAYER) && m_parent) m_parent->MoveToNextPoint();
}

void ObjectAdsTokenIngame::OnTriggerEnter(engine::Collider& other) {
  // The flag lets the token be collected once even if several of the hero's colliders enter it.
  if (m_collected || !other.object().CompareTag(GameTag::PLAYER)) return;
  m_collected = true;
  engine::Destroy(object());
}

}  // namespace game

/*
 * Rolls the counters toward announced totals and plays the bonus fly-ins. Both kinds subscribe to
 * MainController events in OnCreate. A bonus event shows its panel and starts a routine, which
 * starts Fly as a second routine and meanwhile times the hiding of the panel. Each landing calls
 * back with its number, and the callback turns that into the total to show. The totals in
 * MainModel must already include the bonus, because the starting number is found by subtracting
 * it.
 */
#include "game/scenes/currency_widgets.h"

#include <cmath>

#include "engine/scene/world.h"
#include "game/core/audio/sound_manager.h"
#include "game/core/events/main_controller.h"
#include "game/core/state/main_model.h"
#include "game/core/util/game_utils.h"
#include "game/scenes/main_scene.h"
#include "game/services/tracking_manager.h"

namespace game {

// ---- Counters ----

void RollingCounter::Roll(engine::UiText* text, int total) {
  // A roll that is cut short leaves m_current at the number it had reached, and the next roll
  // starts from there without a jump.
  if (m_tween) m_tween->Kill();
  if (!text) return;
  engine::Ref<engine::UiText> label = text;
  // Nothing to roll, but the label is still written: a first total of 0 equals the initial
  // m_current and would otherwise never reach the text.
  if (total == m_current) {
    label->text = GameUtils::CoinToString(total);
    return;
  }
  m_tween = Tweens().Int([this] { return m_current; },
                         [this, label](int v) {
                           m_current = v;
                           if (label) label->text = GameUtils::CoinToString(v);
                         },
                         total, kRollSeconds);
}

void CoinBarUI::OnCreate() { Listen(MainController::updateCoinEvent, &CoinBarUI::OnUpdateCoin); }
// OnCreate has subscribed by now, so an announcement that this call raises finds the counter
// listening.
void CoinBarUI::OnStart() { MainController::UpdateCoin(0); }

void CoinBarUI::ShopOnclick() {
  SoundManager::PlaySound("click");
  MainController::OpenPopup(PopupType::Shop, true);
  TrackingManager::Impression("IMPRESSION_ADD_COIN");
}

void StarBarUI::OnCreate() { Listen(MainController::updateStarEvent, &StarBarUI::OnUpdateStar); }
void StarBarUI::OnStart() { MainController::UpdateStar(0); }

// ---- Fly-ins ----

void BonusFlyIn::ShowPanel(engine::Object* panel, std::string_view textChild, int amount) {
  if (!panel) return;
  panel->SetActive(true);
  if (engine::Transform* t = panel->transform().Find(textChild)) {
    if (auto* text = t->object().GetComponent<engine::UiText>()) text->text = "+" + std::to_string(amount);
  }
}

engine::Routine BonusFlyIn::Fly(Flight flight, int count, std::function<void(int)> landed) {
  engine::Transform* iconT = flight.panel ? flight.panel->transform().Find("icon") : nullptr;
  if (!iconT || !flight.layer || !flight.target) co_return;
  // The raw pointers of the flight become references before the first wait, since any of these
  // objects can go while the routine is suspended.
  engine::Ref<engine::Object> icon = &iconT->object();
  engine::Ref<engine::Transform> layer = flight.layer;
  engine::Ref<engine::Transform> target = flight.target;
  const glm::vec3 from = iconT->position();
  // Worked out once for all copies: from the icon, over a point one unit up and `sideways` units
  // across, to where the target stands now. A target that moves later is not followed.
  const std::vector<glm::vec3> path{from, from + glm::vec3(flight.sideways, 1, 0), target->position()};
  for (int k = 1; k <= count; ++k) {
    if (!icon || !layer) co_return;
    engine::Object& copy = world().Instantiate(*icon, layer.get());
    copy.SetActive(true);
    copy.transform().SetPosition(from);
    copy.transform().SetLocalScale(glm::vec3(flight.startScale, flight.startScale, 1));
    if (flight.madeClip) SoundManager::PlaySound(flight.madeClip);
    engine::Ref<engine::Object> item = &copy;
    engine::Ref<engine::UiImage> image = copy.GetComponent<engine::UiImage>();
    auto fade = [image](float alpha, float seconds) -> engine::Tween& {
      return engine::Tweens().Fade([image] { return image ? image->color : engine::Color(); },
                                   [image](engine::Color c) {
                                     if (image) image->color = c;
                                   },
                                   alpha, seconds);
    };
    if (image) {
      image->color.a = 0;
      fade(1, 0.2f).SetTarget(*image);
    }
    // Growing and fading in take 0.2 s, the same as the delay of the path below, so a copy is at
    // full size when it leaves.
    Tweens().Scale(&copy.transform(), glm::vec3(1, 1, 1), 0.2f);
    const float landScale = flight.landScale;
    const engine::Asset<engine::AudioClip> landClip = flight.landClip;
    // With an image, copy k is made at 0.1 * (k - 1) s, arrives 1 s later and reports its landing
    // after another 0.5 s of fading: 1.5 s for the first, 1.6 s for the second.
    Tweens()
        .Path(&copy.transform(), path, kFlySeconds)
        .SetDelay(0.2f)
        .SetEase(engine::Ease::InCubic)
        .OnComplete([this, item, image, landed, k, landScale, landClip, fade] {
          if (!item) return;
          if (landClip) SoundManager::PlaySound(landClip);
          Tweens().Scale(&item->transform(), glm::vec3(landScale, landScale, 1), 0.5f);
          // Shared by both endings below, so a copy without an image still reports its landing,
          // only without the wait for the fade.
          auto done = [this, item, landed, k] {
            landed(k);
            if (item) world().Destroy(*item);
          };
          if (image) {
            fade(0, 0.5f).SetTarget(*image).OnComplete(done);
          } else {
            done();
          }
        });
    co_await engine::Seconds(kInterval);
  }
}

int BonusCoinUI::LandingTotal(int start, int amount, int icons, int k) {
  if (icons <= 0) return start + amount;
  // For a start of 100, 75 coins and 10 icons the ratio is 7.5: landing 1 shows 108 (7.5 to 8),
  // landing 2 shows 115 and landing 3 shows 122 (22.5 to 22).
  const float ratio = static_cast<float>(amount) / static_cast<float>(icons);
  const float share = std::min(ratio * static_cast<float>(k), static_cast<float>(amount));
  return start + static_cast<int>(std::nearbyint(share));  // halves go to the even number
}

void BonusCoinUI::OnCreate() { Listen(MainController::bonusCoinEvent, &BonusCoinUI::OnBonusCoin); }

void BonusCoinUI::OnBonusCoin(int amount) {
  if (m_audioBonus) SoundManager::PlaySound(m_audioBonus);
  ShowPanel(m_bonusCoin.get(), "text-coin-value", amount);
  StartRoutine(BonusCoin(amount));
}

engine::Routine BonusCoinUI::BonusCoin(int coin) {
  co_await engine::Seconds(0.5f);
  if (m_audioRainCoin) SoundManager::PlaySound(m_audioRainCoin);
  // The balance already holds the bonus: at 160 after a bonus of 75, the count starts from 85.
  const int start = MainModel::totalCoin - coin;
  // One icon for every 5 coins begun, up to the limit: 12 coins give 3 icons, 75 would give 15 and
  // get 10. An amount of 0 or less gives none, and only the panel shows.
  const int icons = std::min(kMaxIcons, static_cast<int>(std::ceil(static_cast<float>(coin) / 5)));
  Flight flight;
  flight.panel = m_bonusCoin.get();
  flight.layer = m_layerEffect.get();
  flight.target = MainScene::m_coinObject.get();
  flight.landClip = m_audioCollectCoin;
  if (icons > 0) {
    StartRoutine(Fly(flight, icons, [start, coin, icons](int k) {
      // The last landing shows the balance as it is now; the others never more than it.
      const int shown = k == icons ? MainModel::totalCoin
                                   : std::min(LandingTotal(start, coin, icons, k), MainModel::totalCoin);
      MainController::SimulateUpdateCoin(shown);
      MainController::UpdateFakeCoin(shown);
    }));
    // Lasts until the last copy is made, as Fly runs beside this routine: 0.9 s for 10 icons. The
    // panel holds the icon that is copied, so it is hidden only after that.
    co_await engine::Seconds(kInterval * static_cast<float>(icons - 1));
  }
  co_await engine::Seconds(kHideAfterSeconds);
  if (m_bonusCoin) m_bonusCoin->SetActive(false);
}

void BonusHeartUI::OnCreate() { Listen(MainController::bonusHeartEvent, &BonusHeartUI::OnBonusHeart); }

void BonusHeartUI::OnBonusHeart(int amount) {
  if (m_audioBonus) SoundManager::PlaySound(m_audioBonus);
  ShowPanel(m_bonusHeart.get(), "text-heart-value", amount);
  StartRoutine(BonusHeart(amount));
}

engine::Routine BonusHeartUI::BonusHeart(int heart) {
  const int start = MainModel::totalHeart - heart;
  co_await engine::Seconds(0.2f);
  Flight flight;
  flight.panel = m_bonusHeart.get();
  flight.layer = m_layerEffect.get();
  flight.target = MainScene::m_avatarObject.get();
  flight.sideways = 1;
  flight.startScale = 2;
  flight.landScale = 1.5f;
  flight.madeClip = m_audioCollect;
  if (heart > 0) {
    StartRoutine(Fly(flight, heart, [start, heart](int k) {
      // One icon for each heart, with no upper limit. With 5 hearts after a bonus of 2, the
      // landings show 4 and then 5; a total that has dropped meanwhile caps the number.
      const int shown = k == heart ? MainModel::totalHeart : std::min(start + k, MainModel::totalHeart);
      MainController::SimulateUpdateHeart(shown);
    }));
    co_await engine::Seconds(kInterval * static_cast<float>(heart - 1));
  }
  co_await engine::Seconds(kHideAfterSeconds);
  if (m_bonusHeart) m_bonusHeart->SetActive(false);
}

}  // namespace game

/*
 * Runs the heart store and its offers. The store clears the saved progress on opening, hands each
 * offer its index and state, and keeps the list of claimed ones. An offer is paid by counted
 * videos or by coins; both paths mark it sold out in the store, fill the progress bar where there
 * is one, and end in Claim, which dims the offer and sends the hearts flying. Hearts are credited
 * once per offer, either before the bar fills or inside Claim, and the flying copies are mere
 * show.
 */
#include "game/ui/rewards/popup_shop_heart.h"

#include "engine/scene/time.h"
#include "engine/scene/world.h"
#include "engine/storage/key_value_store.h"
#include "engine/ui/canvas.h"
#include "game/core/audio/owned_sound.h"
#include "game/core/audio/sound_manager.h"
#include "game/core/config/config_loader.h"
#include "game/core/events/main_controller.h"
#include "game/core/state/data_key.h"
#include "game/core/state/main_model.h"
#include "game/core/state/saved_values.h"
#include "game/services/ads_manager.h"
#include "game/services/tracking_manager.h"
#include "game/ui/rewards/fade.h"

namespace game {

namespace {

// Bounds both the video counters cleared on opening and the analytics names below, so a longer row
// of offers needs this number and the names extended together.
constexpr int kOffers = 3;

// The analytics name of each offer's video, by index.
constexpr std::string_view kVideoNames[kOffers] = {"GOLD_POTION_1", "GOLD_POTION_2", "MAGNET"};

void Show(const engine::Ref<engine::Object>& object, bool show) {
  if (object) object->SetActive(show);
}

}  // namespace

// ---- The store ----

void PopupShopHeart::OnStart() {
  // The order matters: the old list and counters are cleared before they are read, so every offer
  // starts unclaimed. The fallback list holds -1, which matches no offer because indices start at
  // 0.
  engine::KeyValueStore& store = engine::KeyValueStore::Game();
  store.DeleteKey(DataKey::SOLD_OUT_HEART);
  for (int i = 0; i < kOffers; ++i) PlayerPrefController::SetAdsWatchedHeartItem(i, 0);
  store.Flush();
  m_soldOut = PlayerPrefController::GetSoldOutHeartList().value_or(std::vector<int>{-1});
  for (int i = 0; i < static_cast<int>(m_items.size()); ++i) {
    // An empty slot is skipped but still uses up its index, so the other offers keep their saved
    // counters and analytics names.
    if (!m_items[i]) continue;
    const bool sold = std::find(m_soldOut.begin(), m_soldOut.end(), i) != m_soldOut.end();
    m_items[i]->Init(sold, i);
  }
  Show(m_liveObj, false);
  if (m_heartText) m_heartText->SetText(std::to_string(MainModel::totalHeart));
  if (m_avatar) {
    if (const GameConfigObject* config = ConfigLoader::Config()) {
      m_avatar->SetSprite(config->GetPlayerAvatar(MainModel::currentSkin));
      m_avatar->SetNativeSize();
    }
  }
  Listen(MainController::updateHeartEvent, &PopupShopHeart::OnUpdateHeart);
}

void PopupShopHeart::OnUpdateHeart(int hearts) {
  if (m_heartText) m_heartText->SetText(std::to_string(hearts));
}

void PopupShopHeart::BackOnClick() {
  SoundManager::PlaySound("click");
  MainController::ClosePopup(PopupType::HeartStore);
}

// Saves the whole list again but does not flush the store; the offer's own code does that.
void PopupShopHeart::UpdateSoldOut(int index) {
  m_soldOut.push_back(index);
  PlayerPrefController::SetSoldOutHeartList(m_soldOut);
  Show(m_liveObj, true);
}

// ---- An offer ----

void HeartItemUI::Init(bool soldOut, int index) {
  m_soldOut = soldOut;
  m_index = index;
  m_store = object().GetComponentInParent<PopupShopHeart>();
  if (m_valueText) m_valueText->SetText("x" + std::to_string(m_value));
  m_adsCounter = PlayerPrefController::GetAdsWatchedHeartItem(index);
  // The guard keeps a zero condition out of the division. One video of four fills the bar to 0.25.
  if (m_getProcess && m_condition > 0) {
    m_getProcess->SetFillAmount(static_cast<float>(m_adsCounter) / static_cast<float>(m_condition));
  }
  UpdateConditionText();
  if (m_mask) m_mask->SetColor(engine::Color{0, 0, 0, soldOut ? 0.5f : 0.0f});
  if (m_getButton) m_getButton->object().SetActive(!soldOut);
  Show(m_soldOutText, soldOut);
}

void HeartItemUI::UpdateConditionText() {
  if (!m_conditionText) return;
  // The text is a price, so an offer paid by videos leaves it empty, and so does a coin price
  // below 2.
  m_conditionText->SetText(m_buyWithCoin && m_condition >= 2 ? std::to_string(m_condition) : "");
}

void HeartItemUI::GetOnClick() {
  // A paid or full offer takes no more clicks, also while its bar still fills.
  if (m_soldOut || m_adsCounter >= m_condition) return;
  if (m_buyWithCoin) {
    BuyWithCoin();
    return;
  }
  if (!AdsManager::api) return;
  AdsManager::api->ShowVideoReward(std::string(AdsRewardPlacement::BUY_BOOSTER),
                                   {*this, [this] {
                                      WatchAdsComplete();
                                      // Protects the name array: an offer beyond it is still
                                      // credited, just not reported.
                                      if (m_index >= 0 && m_index < kOffers) {
                                        TrackingManager::WatchAdsBuyBooster(kVideoNames[m_index]);
                                      }
                                    }});
}

// Offers of several videos animate the bar, while a single-video offer is claimed directly. With
// m_condition 3 the first two videos fill to about 0.33 and 0.67 and free the button again; the
// third reaches 1 and claims.
void HeartItemUI::WatchAdsComplete() {
  ++m_adsCounter;
  PlayerPrefController::SetAdsWatchedHeartItem(m_index, m_adsCounter);
  UpdateConditionText();
  if (m_condition > 1) {
    PlayKept(m_soundProcess, m_audioProcess);
    const float target = std::min(1.0f, static_cast<float>(m_adsCounter) / static_cast<float>(m_condition));
    // The hearts are credited before the bar animates, so leaving the store during the fill does
    // not lose them. The later Claim(false) must therefore not add them again.
    if (target >= 1) {
      engine::KeyValueStore::Game().Flush();
      MainController::UpdateHeart(m_value);
      RecordSoldOut();
    }
    // Blocks a further click while the bar moves; the completion enables the button again unless
    // the offer is finished.
    if (m_getButton) m_getButton->SetInteractable(false);
    FillTo(target, [this, target] {
      if (target < 1) {
        if (m_getButton) m_getButton->SetInteractable(true);
      } else {
        Claim(false);
      }
    });
    return;
  }
  if (m_adsCounter >= m_condition) {
    // Nothing was credited on this path yet, so Claim is told to add the hearts.
    Claim(true);
    RecordSoldOut();
  }
}

void HeartItemUI::BuyWithCoin() {
  // A balance equal to the price is enough; one coin less opens the video popup instead and
  // changes nothing.
  if (MainModel::totalCoin < m_condition) {
    MainController::OpenPopup(PopupType::WatchAds, true);
    return;
  }
  MainController::UpdateCoin(-m_condition);
  // Marking the offer before the animation makes GetOnClick refuse a second purchase during the
  // fill.
  RecordSoldOut();
  UpdateConditionText();
  engine::KeyValueStore::Game().Flush();
  MainController::UpdateHeart(m_value);
  FillTo(1, [this] { Claim(false); });
}

void HeartItemUI::RecordSoldOut() {
  m_soldOut = true;
  if (m_store) m_store->UpdateSoldOut(m_index);
}

// Moves the bar from its present fill to the target and then calls done. Without a bar, done runs
// before this returns, so callers must have finished their bookkeeping first.
void HeartItemUI::FillTo(float target, std::function<void()> done) {
  // Ends an earlier fill, as two tweens would both write the same bar.
  if (m_fill) m_fill->Kill();
  if (!m_getProcess) {
    done();
    return;
  }
  engine::Ref<engine::UiImage> bar = m_getProcess;
  m_fill = Tweens()
               .Float([bar] { return bar->fillAmount; }, [bar](float v) { bar->SetFillAmount(v); }, target,
                      kFillSeconds)
               .SetTarget(*bar)
               .OnComplete(std::move(done));
}

void HeartItemUI::PlayKept(engine::Ref<engine::Object>& kept, const engine::Asset<engine::AudioClip>& clip) {
  // The slot holds one sound, so the previous one is stopped before its reference is replaced.
  StopKept(kept);
  if (clip) kept = KeepWith(SoundManager::PlaySound(clip), transform());
}

void HeartItemUI::Claim(bool addHearts) {
  PlayKept(m_soundClaim, m_audioClaim);
  engine::KeyValueStore::Game().Flush();
  // Passes 0 when the caller has already credited the hearts, so the balance is not raised twice.
  MainController::UpdateHeart(addHearts ? m_value : 0);
  if (m_getButton) m_getButton->object().SetActive(false);
  Show(m_soldOutText, true);
  if (m_mask) {
    FadeGraphic(Tweens(), m_mask.get(), 0.5f, 1);
  }
  // One copy flies per heart granted, but the balance does not depend on their arrival.
  for (int i = 0; i < m_value; ++i) FlyHeart();
}

// Sends one copy of the icon through three legs: a random scatter around the offer, a one-second
// move to the balance, then growing while fading out. The copy is destroyed when the fade
// completes, so each leg has to lead to the next.
void HeartItemUI::FlyHeart() {
  if (!m_iconImage) return;
  engine::Object& copy = world().Instantiate(m_iconImage->object(), &transform());
  copy.SetActive(true);
  copy.transform().SetLocalScale(glm::vec3(1));
  engine::Ref<engine::Object> heart = &copy;
  engine::Ref<engine::RectTransform> rect = copy.GetComponent<engine::RectTransform>();
  engine::Ref<engine::UiImage> image = copy.GetComponent<engine::UiImage>();
  if (!rect || !image) {
    world().Destroy(copy);
    return;
  }
  rect->SetAnchoredPosition({0, 0});
  image->SetColor(engine::Color{1, 1, 1, 1});
  const glm::vec2 scatter{static_cast<float>(engine::Random::Range(-200, 200)),
                          static_cast<float>(engine::Random::Range(-200, 200))};
  const float seconds = engine::Random::Range(0.5f, 1.5f);
  Tweens()
      .Vector2([rect] { return rect->anchoredPosition(); },
               [rect](glm::vec2 p) { rect->SetAnchoredPosition(p); }, scatter, seconds)
      .SetTarget(*rect)
      .OnComplete([this, heart, image] {
        // The copy may be gone by the time a leg completes, so each callback tests it again.
        if (!heart) return;
        if (m_store) heart->transform().SetParent(&m_store->transform(), true);
        // Without a destination the heart moves to where it already is, which keeps the chain
        // running until the copy is destroyed.
        const bool aimed = m_store && m_store->m_destination;
        const glm::vec3 to = aimed ? m_store->m_destination->position() : heart->transform().position();
        Tweens().Move(&heart->transform(), to, 1).OnComplete([this, heart, image] {
          if (!heart) return;
          Tweens().Scale(&heart->transform(), glm::vec3(1.5f, 1.5f, 1), 0.5f);
          FadeGraphic(Tweens(), image.get(), 0, 0.5f).OnComplete([this, heart] {
            if (heart) world().Destroy(*heart);
          });
        });
      });
}

}  // namespace game

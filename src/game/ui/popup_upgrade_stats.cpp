/*
 * Builds one row per stat of the upgrade catalogue and a list of summary lines, and turns taps
 * into upgrades. A tap reaches UpgradeController directly or after a rewarded video, and rows and
 * dialog both listen to onUpgradeStats. The row named by the event raises its level, flashes and
 * reports its new value partway through; the dialog shows a message and rewrites the summary line
 * when onStatsInfoUpgrade fires. The stat name is the key that joins rows, prices, levels and
 * summary lines, so it must be the same in all of them.
 */
#include "game/ui/popup_upgrade_stats.h"

#include <fmt/format.h>

#include "engine/scene/time.h"
#include "engine/scene/world.h"
#include "engine/storage/key_value_store.h"
#include "engine/tween/tween.h"
#include "engine/ui/canvas.h"
#include "game/core/audio/sound_manager.h"
#include "game/core/config/config_loader.h"
#include "game/core/events/main_controller.h"
#include "game/core/state/main_model.h"
#include "game/core/state/stat_upgrades.h"
#include "game/core/util/game_extension.h"
#include "game/services/ads_manager.h"
#include "game/services/tracking_manager.h"

namespace game {

namespace {

// One leg of the arrow's endless yoyo, so a full bob up and down takes a second.
constexpr float kArrowSeconds = 0.5f;
constexpr float kGlowTurnSeconds = 1.2f;
constexpr float kClickParticleSeconds = 0.5f;
constexpr float kDialogParticleSeconds = 1.2f;

// The two strings serve different paths of UpgradeOnclick: placement names the rewarded video,
// impression is tracked when coins suffice.
struct StatAds {
  UpgradeableStat type;
  std::string_view placement;
  std::string_view impression;
};

// The rewarded placement of each row and the impression of a coin purchase.
constexpr StatAds kStatAds[] = {
    {UpgradeableStat::Damage, AdsRewardPlacement::WATCH_AD_DAMAGE_UPGRADE, "IMPRESSION_DAMAGE_UPGRADE"},
    {UpgradeableStat::MaxHP, AdsRewardPlacement::WATCH_AD_HP_UPGRADE, "IMPRESSION_HP_UPGRADE"},
    {UpgradeableStat::Armor, AdsRewardPlacement::WATCH_AD_ARMOR_UPGRADE, "IMPRESSION_ARMOR_UPGRADE"},
    {UpgradeableStat::CoinBonus, AdsRewardPlacement::WATCH_AD_COIN_BONUS_UPGRADE,
     "IMPRESSION_COIN_BONUS_UPGRADE"},
    {UpgradeableStat::CriticalRate, AdsRewardPlacement::WATCH_AD_CRIT_RATE_UPGRADE,
     "IMPRESSION_CRIT_RATE_UPGRADE"},
    {UpgradeableStat::CriticalDamage, AdsRewardPlacement::WATCH_AD_CRIT_DAMAGE_UPGRADE,
     "IMPRESSION_CRIT_DAMAGE_UPGRADE"},
};

// Null for a stat without an entry; UpgradeOnclick then offers no video and tracks no impression,
// but still upgrades when the coins suffice.
const StatAds* AdsOf(UpgradeableStat type) {
  for (const StatAds& a : kStatAds) {
    if (a.type == type) return &a;
  }
  return nullptr;
}

// Callers pass the level already reached, not the one being bought; without a loaded catalogue the
// result is 0.
int Price(const std::string& name, int level) {
  const UpgradeConfig* config = ConfigLoader::Upgrades();
  return config ? config->GetUpgradeCost(name, level) : 0;
}

void SetText(const engine::Ref<engine::UiText>& label, std::string text) {
  if (label) label->text = std::move(text);
}

void Show(const engine::Ref<engine::Object>& object, bool show) {
  if (object) object->SetActive(show);
}

// A copy of a template under a parent, active, gone after a while.
void Burst(const engine::Ref<engine::Object>& original, engine::Transform& parent, float seconds) {
  if (!original) return;
  engine::World& world = parent.world();
  engine::Object& copy = world.Instantiate(*original, &parent);
  copy.SetActive(true);
  world.Destroy(copy, seconds);
}

}  // namespace

// ---- A row ----

bool UpgradeStatsUI::Signed(std::string_view name) {
  // Goes by the display name, while DisplayValue goes by the type: a stat renamed in the catalogue
  // would keep its value but lose its plus sign.
  return name == "Damage" || name == "Max HP" || name == "Coin Bonus";
}

// The default format gives the shortest digits that read back as the same float, so 2.5 shows as
// 2.5 and not as 2.500000.
std::string UpgradeStatsUI::Number(float value) { return fmt::format("{}", value); }

// Only damage, max HP and coin bonus are computed from the level: a rate of 0.125 at level 2 gives
// 0.125 * 100 * 2 = 25. Armor and the two critical stats are looked up in UpgradeController by
// name, and the level argument has no effect on them.
float UpgradeStatsUI::DisplayValue(const VerovStats& stats, int level) {
  switch (stats.statType) {
    case UpgradeableStat::Armor:
    case UpgradeableStat::CriticalRate: return UpgradeController::GetStatsValueByConfig(stats.statName, 5);
    case UpgradeableStat::CriticalDamage:
      return UpgradeController::GetStatsValueByConfig(stats.statName, 175);
    case UpgradeableStat::Damage:
    case UpgradeableStat::MaxHP:
    case UpgradeableStat::CoinBonus: return stats.statUpgrade.increaseRate * 100 * static_cast<float>(level);
  }
  return 0;
}

// Must run before the row is used, since the other methods rely on m_statsInfo and m_statsLevel.
// It calls ShowLevel and not UpgradeInfo, so filling a row sends no value to the controller.
void UpgradeStatsUI::Init(const VerovStats& stats, int level) {
  m_statsInfo = stats;
  m_statsLevel = level;
  if (m_imgUpgradeIcon) {
    m_imgUpgradeIcon->sprite = stats.icon;
    if (stats.icon) m_imgUpgradeIcon->SetNativeSize();
  }
  SetText(m_txtStatsName, stats.statName);
  SetText(m_txtDescription, stats.statUpgrade.description);
  ShowLevel();
  RefreshPrice();
  if (m_btnUpgrade) m_btnUpgrade->SetInteractable(m_statsLevel < UpgradeModel::MaxStatLevel());
}

void UpgradeStatsUI::OnStart() {
  Listen(UpgradeController::onUpgradeStats, &UpgradeStatsUI::OnUpgradeStats);
  // The arrow is found by position, as the button's third child; a button with fewer children
  // simply has no bobbing arrow.
  if (m_btnUpgrade && m_btnUpgrade->transform().childCount() >= 3) {
    engine::Transform& arrow = m_btnUpgrade->transform().GetChild(2);
    Tweens()
        .LocalMoveY(&arrow, arrow.localPosition().y + m_arrowTweenLength, kArrowSeconds)
        .SetLoops(-1, engine::LoopType::Yoyo);
  }
}

void UpgradeStatsUI::OnDestroy() {
  // The sound object is not part of the row, so a claim sound that is still held has to be
  // destroyed with it.
  if (m_soundClaim) world().Destroy(*m_soundClaim);
}

// Used after an upgrade: refreshes the row's own text and hands name, value and unit to the
// controller, the same three values that the dialog's OnUpgradeStatsInfo receives.
void UpgradeStatsUI::UpgradeInfo() {
  ShowLevel();
  UpgradeController::HandleUpdateStatsInfo(m_statsInfo.statName, DisplayValue(m_statsInfo, m_statsLevel),
                                           m_statsInfo.statUnit);
}

void UpgradeStatsUI::ShowLevel() {
  const int maxLevel = UpgradeModel::MaxStatLevel();
  const std::string value = Number(DisplayValue(m_statsInfo, m_statsLevel));
  SetText(m_txtBonusStats,
          Signed(m_statsInfo.statName)
              ? fmt::format("{} : +{} {}", m_statsInfo.statName, value, m_statsInfo.statUnit)
              : fmt::format("{} : {} {}", m_statsInfo.statName, value, m_statsInfo.statUnit));
  SetText(m_txtDescriptionLevel, fmt::format("Lv.{}/{}", m_statsLevel, maxLevel));
  if (m_imgBorder && !m_borderLevelSprites.empty()) {
    // The border changes every ten levels and stays at the last sprite. With four sprites, level 9
    // uses index 0, level 10 index 1, and level 45 is held at index 3.
    const size_t index = std::min(m_borderLevelSprites.size() - 1, static_cast<size_t>(m_statsLevel / 10));
    m_imgBorder->sprite = m_borderLevelSprites[index];
  }
  // Comes last, because ShowMax replaces the border chosen above with the final sprite, however
  // many sprites there are.
  if (m_statsLevel >= maxLevel) ShowMax();
}

void UpgradeStatsUI::ShowMax() {
  Show(m_particleMaxUpgrade, true);
  if (m_imgBorder && !m_borderLevelSprites.empty()) m_imgBorder->sprite = m_borderLevelSprites.back();
  if (m_btnUpgrade) m_btnUpgrade->object().SetActive(false);
  Show(m_maxLevel, true);
  // Runs on each ShowLevel at the top level; the activeSelf test keeps a second endless rotation
  // from being started on the same glow.
  if (m_glow && !m_glow->activeSelf()) {
    m_glow->SetActive(true);
    Tweens()
        .LocalRotate(&m_glow->transform(), 360, kGlowTurnSeconds, engine::RotateMode::Beyond360)
        .SetEase(engine::Ease::Linear)
        .SetRelative()
        .SetLoops(-1, engine::LoopType::Incremental);
  }
}

void UpgradeStatsUI::RefreshPrice() {
  const int price = Price(m_statsInfo.statName, m_statsLevel);
  // Exactly enough coins count as enough: at a price of 500, 499 coins show the video offer and
  // 500 the price. UpgradeOnclick makes the same comparison, so the two must change together or
  // the button would show one way and act the other.
  const bool short_ = MainModel::totalCoin < price;
  Show(m_upgradeByAds, short_);
  Show(m_upgradeByCoin, !short_);
  if (short_) {
    if (m_btnUpgrade && m_btnUpgrade->image) m_btnUpgrade->image->sprite = m_sprUpgradeByAds;
  } else {
    SetText(m_txtUpgradeCost, std::to_string(price));
  }
}

void UpgradeStatsUI::UpgradeOnclick() {
  Burst(m_particleUp, transform(), kClickParticleSeconds);
  const std::string name = m_statsInfo.statName;
  // The level is read from UpgradeModel at the moment of the tap, not from the row's own
  // m_statsLevel.
  const int price = Price(name, UpgradeModel::GetStatLevelByStatName(name));
  const StatAds* ads = AdsOf(m_statsInfo.statType);
  if (MainModel::totalCoin < price) {
    if (AdsManager::api && ads) {
      const std::string placement(ads->placement);
      // Captures copies of the strings and not the row, so the upgrade still goes through if the
      // dialog has closed by the time the video pays out. If no ads manager is present, a tap
      // without enough coins leaves only the burst and the click.
      AdsManager::api->ShowVideoReward(placement, [placement, name] {
        TrackingManager::CustomWatchAdsReward(placement);
        UpgradeController::UprgadeStats(name);
      });
    }
  } else {
    if (ads) TrackingManager::Impression(ads->impression);
    UpgradeController::UprgadeStats(name);
  }
  SoundManager::PlaySound("click");
}

// Every row hears every upgrade, and the name picks the one that it concerns.
void UpgradeStatsUI::OnUpgradeStats(std::string name) {
  if (name == m_statsInfo.statName) {
    // The row counts along instead of reading the model again, so it must hear each upgrade of its
    // stat exactly once. The price below uses the new level at once, while the level text waits
    // for IFlash.
    ++m_statsLevel;
    if (m_audioClaim) m_soundClaim = SoundManager::PlaySound(m_audioClaim);
    UpgradeController::GuideSelectUpgrade(false, nullptr);
    StartRoutine(IFlash());
    SetText(m_txtUpgradeCost, std::to_string(Price(name, m_statsLevel)));
  }
  // Rows that were not upgraded refresh too, since a change in the shared coin total can move any
  // of them between price and video offer.
  RefreshPrice();
}

// Blends the background to the tween colour, swaps the texts there and blends back. The button is
// off from the start, so a tap cannot begin a second flash that would take a half-blended colour
// for the resting one.
engine::Routine UpgradeStatsUI::IFlash() {
  if (m_btnUpgrade) m_btnUpgrade->SetInteractable(false);
  if (!m_imgStatsBackground) {
    UpgradeInfo();
    co_return;
  }
  engine::Ref<engine::UiImage> background = m_imgStatsBackground;
  const engine::Color resting = background->color;
  auto blend = [&](engine::Color from, engine::Color to, float seconds) -> engine::Routine {
    float elapsed = 0;
    // The loop ends before t reaches 1: with 0.1 seconds and frames of 0.04, t takes the values 0,
    // 0.4 and 0.8. A duration of 0 runs no step at all.
    while (elapsed < seconds) {
      const float t = seconds > 0 ? std::min(1.0f, elapsed / seconds) : 1;
      if (background) background->color = engine::Color(glm::mix(glm::vec4(from), glm::vec4(to), t));
      co_await engine::NextFrame();
      elapsed += engine::Time::deltaTime();
    }
  };
  co_await blend(background->color, m_tweenColor, m_firstHalfduration);
  // Placed between the blends, so the new level and value appear when the flash is about
  // strongest.
  UpgradeInfo();
  if (!background) co_return;
  co_await blend(background->color, resting, m_secondHalfduration);
  // The blend stops short of its target, so the resting colour is set exactly; otherwise each
  // upgrade would leave the background slightly off.
  if (background) background->color = resting;
  // At the top level the button stays off.
  if (m_btnUpgrade) m_btnUpgrade->SetInteractable(m_statsLevel < UpgradeModel::MaxStatLevel());
}

// ---- The dialog ----

void PopupUpgradeStats::OnEnable() {
  if (m_character) GameExtension::SetSkin(*m_character, MainModel::currentSkin, true);
}

void PopupUpgradeStats::OnStart() {
  Listen(UpgradeController::onStatsInfoUpgrade, &PopupUpgradeStats::OnUpgradeStatsInfo);
  Listen(UpgradeController::onUpgradeStats, &PopupUpgradeStats::OnUpgradeStats);
  AddUpgradeSelections();
}

void PopupUpgradeStats::CloseOnClick() {
  SoundManager::PlaySound("click");
  MainController::ClosePopup(PopupType::UpgradeStats);
}

void PopupUpgradeStats::SetScrolling(bool on) {
  if (scrollRect) scrollRect->SetEnabled(on);
}

void PopupUpgradeStats::AddUpgradeSelections() {
  const UpgradeConfig* config = ConfigLoader::Upgrades();
  // The container test also covers the use of m_upgradeContainer at the end of this method, which
  // has no check of its own.
  if (!config || !m_rowTemplate || !m_upgradeContainer) return;
  const int firstOpen = engine::KeyValueStore::Game().GetInt(KEY_FIRST_OPEN, 0);
  for (const VerovStats& stats : config->verovUpgradeStats) {
    engine::Object& row = world().Instantiate(*m_rowTemplate, m_upgradeContainer.get());
    row.SetActive(true);
    auto* ui = row.GetComponent<UpgradeStatsUI>();
    // A copy without the row component is left out of m_rows, so the size test below picks the
    // first usable row.
    if (!ui) continue;
    m_rows.push_back(ui);
    ui->Init(stats, UpgradeModel::GetStatLevelByStatName(stats.statName));
    if (m_rows.size() == 1) {
      // The pointer to the first row depends on the upgrade count in UpgradeModel, the masks on
      // the saved first-open flag, so either can appear without the other.
      if (UpgradeModel::m_upgradeTime == 0) UpgradeController::GuideSelectUpgrade(true, &row.transform());
      if (firstOpen == 0) {
        Show(mask1, true);
        Show(mask2, true);
        // Scrolling stays locked until OnUpgradeStats sees a Damage upgrade while the hand is
        // displayed.
        SetScrolling(false);
        StartRoutine(IShowTutorialHand());
      }
    }
  }
  if (m_UIStats && m_statsContainer) {
    for (const VerovStats& stats : config->verovUpgradeStats) {
      engine::Object& line = world().Instantiate(*m_UIStats, m_statsContainer.get());
      line.SetActive(true);
      const int level = UpgradeModel::GetStatLevelByStatName(stats.statName);
      const std::string value = UpgradeStatsUI::Number(UpgradeStatsUI::DisplayValue(stats, level));
      if (auto* label = line.GetComponentInChildren<engine::UiText>()) {
        label->text = UpgradeStatsUI::Signed(stats.statName) ? fmt::format("+{}{}", value, stats.statUnit)
                                                             : fmt::format("{}{}", value, stats.statUnit);
      }
      // The icon is expected as the line's second child; a line with fewer children keeps its text
      // and goes without an icon.
      if (line.transform().childCount() >= 2) {
        if (auto* icon = line.transform().GetChild(1).object().GetComponent<engine::UiImage>()) {
          icon->sprite = stats.icon;
          if (stats.icon) icon->SetNativeSize();
        }
      }
      // Keyed by stat name, so that SummaryLine can find the line again when the value changes.
      m_statsInfoByStatsName[stats.statName] = &line;
    }
  }
  // Scrolled to the top: the first row shows.
  if (scrollRect) scrollRect->StopMovement();
  if (auto* rows = m_upgradeContainer->object().GetComponent<engine::RectTransform>()) {
    rows->SetAnchoredPosition({rows->anchoredPosition().x, 0});
  }
}

engine::Routine PopupUpgradeStats::IShowTutorialHand() {
  co_await engine::Seconds(0.1f);
  Show(handTurtorialSkeleton, true);
  // Set together with the hand, and OnUpgradeStats needs it to end the tutorial, so an ordinary
  // opening never touches the masks or the saved flag.
  m_displayHand = true;
}

std::string PopupUpgradeStats::UpgradeMessage(const VerovStats& stats) {
  const float r = stats.statUpgrade.increaseRate;
  const std::string percent = UpgradeStatsUI::Number(r * 100);
  const std::string plain = UpgradeStatsUI::Number(r);
  switch (stats.statType) {
    case UpgradeableStat::Damage: return "Damage: +" + percent + "%";
    case UpgradeableStat::MaxHP: return "Health: +" + percent + "%";
    case UpgradeableStat::Armor: return "Armor: +" + plain;
    case UpgradeableStat::CoinBonus: return "Coin Bonus: +" + percent + "%";
    case UpgradeableStat::CriticalRate: return "Crit Rate: +" + plain + "%";
    case UpgradeableStat::CriticalDamage: return "Crit Dmg: +" + plain + "%";
  }
  return "";
}

void PopupUpgradeStats::OnUpgradeStats(std::string name) {
  const UpgradeConfig* config = ConfigLoader::Upgrades();
  const VerovStats* stats = config ? config->GetStatsDataByName(name) : nullptr;
  if (!stats) return;
  if (m_displayHand && stats->statType == UpgradeableStat::Damage) {
    Show(handTurtorialSkeleton, false);
    // Saved only when the Damage upgrade has happened, so closing the dialog before that brings
    // the tutorial back at the next opening.
    engine::KeyValueStore::Game().SetInt(KEY_FIRST_OPEN, 1);
    engine::KeyValueStore::Game().Flush();
    Show(mask1, false);
    Show(mask2, false);
    SetScrolling(true);
    m_displayHand = false;
  }
  if (m_upgradeFlyTxt) {
    // The text is written to the original first, so that the copy made from it carries the
    // message.
    m_upgradeFlyTxt->text = UpgradeMessage(*stats);
    engine::Transform* parent = m_upgradeFlyTxt->transform().parent();
    engine::Object& copy = world().Instantiate(m_upgradeFlyTxt->object(), parent);
    copy.SetActive(true);
  }
  if (m_particleParent) Burst(m_particleUp, *m_particleParent, kDialogParticleSeconds);
}

// Null for a name without a summary line, for a line that no longer exists and for a line without
// a label; the caller then leaves the summary alone.
engine::UiText* PopupUpgradeStats::SummaryLine(std::string_view name) const {
  auto it = m_statsInfoByStatsName.find(std::string(name));
  if (it == m_statsInfoByStatsName.end() || !it->second) return nullptr;
  return it->second->GetComponentInChildren<engine::UiText>();
}

void PopupUpgradeStats::OnUpgradeStatsInfo(std::string name, float value, std::string unit) {
  if (engine::UiText* label = SummaryLine(name)) {
    const std::string number = UpgradeStatsUI::Number(value);
    label->text = UpgradeStatsUI::Signed(name) ? fmt::format("+{} {}", number, unit)
                                               : fmt::format("{} {}", number, unit);
  }
  // The animations are checked by name, because the skeleton may lack either one. The first plays
  // once with the looping idle queued behind it; without it the character goes straight to idle,
  // and with neither it is left as it is.
  if (m_character && m_character->HasAnimation("i_cuoi")) {
    m_character->SetAnimation(0, "i_cuoi", false);
    m_character->AddAnimation(0, "idle", true);
  } else if (m_character && m_character->HasAnimation("idle")) {
    m_character->SetAnimation(0, "idle", true);
  }
}

}  // namespace game

// The home screen's keep-combo button: shown with the countdown of the combo on offer, introduced once by
// an icon that flies into it, and hidden when the offer runs out.

#include <fmt/format.h>
#include <cmath>

#include "engine/scene/time.h"
#include "engine/scene/world.h"
#include "engine/storage/key_value_store.h"
#include "engine/tween/tween.h"
#include "game/core/config/remote_config.h"
#include "game/core/state/data_key.h"
#include "game/core/state/main_model.h"
#include "game/core/util/saved_seconds.h"
#include "game/scenes/main_scene.h"

namespace game {

// Fractions are cut off and negative input counts as zero. Below one day the result is hours,
// minutes and seconds, so 3725.9 gives "01:02:05"; from 86400 on it is days and hours, so 90000
// gives "1d 1h".
std::string MainScene::FormatCountdown(double seconds) {
  const long long whole = static_cast<long long>(std::max(0.0, seconds));
  if (seconds < 86400) {
    return fmt::format("{:02}:{:02}:{:02}", whole / 3600, (whole / 60) % 60, whole % 60);
  }
  return fmt::format("{}d {}h", whole / 86400, (whole % 86400) / 3600);
}

void MainScene::ShowKeepCombo(bool show) {
  if (!m_buttonKeepCombo) return;
  m_buttonKeepCombo->SetActive(show);
  if (show) {
    // The earlier countdown is stopped first, so that two routines never write to the same text.
    StopRoutine(m_countdownRoutine);
    m_countdownRoutine = StartRoutine(ICountdownKeepCombo());
  }
}

void MainScene::IntroduceButtonKeepCombo() {
  if (MainModel::buttonKeepSkinIntroduced || !MainModel::skinComboJustShowed ||
      MainModel::availableSkinToUnlock.empty() || MainModel::availableWeaponToUnlock.empty()) {
    return;
  }
  // Cleared before the routine starts, so another popup closing during the half-second wait cannot
  // begin a second introduction.
  MainModel::skinComboJustShowed = false;
  MainModel::IntroduceButtonKeepSkin();
  StartRoutine(ScheduleShowButtonKeepCombo());
}

engine::Routine MainScene::ScheduleShowButtonKeepCombo() {
  co_await engine::Seconds(0.5f);
  if (!m_buttonKeepCombo) co_return;
  m_buttonKeepCombo->SetActive(true);
  engine::Transform* icon = m_buttonKeepCombo->transform().Find("spine");
  // Without an icon there is nothing to fly, so the countdown starts at once instead of on
  // landing.
  if (!icon) {
    StopRoutine(m_countdownRoutine);
    m_countdownRoutine = StartRoutine(ICountdownKeepCombo());
    co_return;
  }
  engine::Ref<engine::SkeletonAnimation> iconSkeleton =
      icon->object().GetComponent<engine::SkeletonAnimation>();
  // The button's own icon stays transparent while a copy flies in its place. The copy is made from
  // this hidden icon, hence the explicit alpha of 1 below.
  if (iconSkeleton) iconSkeleton->color.a = 0;
  engine::Object& copy = world().Instantiate(icon->object(), &transform());
  if (m_background) copy.transform().SetPosition(m_background->transform().position());
  auto* copySkeleton = copy.GetComponent<engine::SkeletonAnimation>();
  if (copySkeleton) copySkeleton->color.a = 1;
  engine::Ref<engine::Object> flying = &copy;
  // On landing the copy swells and fades over half a second while the real icon reappears, and the
  // countdown starts. The objects are held as Refs and tested here because they may be gone after
  // the one-second flight.
  Tweens().Move(&copy.transform(), icon->position(), 1).OnComplete([this, flying, iconSkeleton] {
    if (flying) {
      Tweens().Scale(&flying->transform(), glm::vec3(1.5f, 1.5f, 1), 0.5f);
      if (engine::Ref<engine::SkeletonAnimation> s = flying->GetComponent<engine::SkeletonAnimation>()) {
        Tweens().Fade([s] { return s->color; }, [s](engine::Color c) { s->color = c; }, 0, 0.5f);
      }
    }
    if (iconSkeleton) iconSkeleton->color = engine::Color{1, 1, 1, 1};
    StopRoutine(m_countdownRoutine);
    m_countdownRoutine = StartRoutine(ICountdownKeepCombo());
  });
}

engine::Routine MainScene::ICountdownKeepCombo() {
  const double now = engine::Clock::UnixNow();
  // An unreadable value counts as absent: the offer starts over from now with the remote lifetime.
  const double start = ReadSavedSeconds(DataKey::KEEP_SKIN_START_TIME).value_or(now);
  const double lifetime =
      ReadSavedSeconds(DataKey::KEEP_SKIN_COUNTDOWN_TIME).value_or(RemoteConfig::skinComboLifetime);
  // Both values are written back before counting, so an offer that began with the defaults keeps
  // the same start and lifetime the next time this routine runs.
  WriteSavedSeconds(DataKey::KEEP_SKIN_START_TIME, start);
  WriteSavedSeconds(DataKey::KEEP_SKIN_COUNTDOWN_TIME, lifetime);
  engine::KeyValueStore::Game().Flush();
  // With a lifetime of 3600 and a start 600 seconds ago, 3000 seconds remain. The clock is read
  // once; after that each one-second wait takes off 1.
  double remaining = lifetime - (now - start);
  while (true) {
    // Tested before the text is written, so an offer that has already run out hides the button
    // without showing a time.
    if (remaining <= 0) {
      MainModel::SetAvailableSkinToCollect("");
      MainModel::SetAvailableWeaponToCollect("");
      if (m_buttonKeepCombo) m_buttonKeepCombo->SetActive(false);
      co_return;
    }
    if (m_textKeepComboCountdown) m_textKeepComboCountdown->text = FormatCountdown(remaining);
    co_await engine::Seconds(1);
    remaining -= 1;
  }
}

}  // namespace game

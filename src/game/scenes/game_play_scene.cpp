/*
 * Carries the game screen from its first frame to its exit. OnCreate subscribes to the run's
 * events and binds the counters' texts before OnStart calls GameController::Init; InitUI fits
 * music, boss bar and avatar to the run, and OnReady links the quest list once the level has
 * loaded. ActivateUI and OnCutScene work on the same list of controls, the first switching them
 * both ways, the second only hiding them. The exit runs through OnShowHome, SceneOut and the
 * callback of the transition, which picks the next scene.
 */
#include "game/scenes/game_play_scene.h"

#include <algorithm>

#include "engine/base/static_state.h"
#include "engine/scene/routine.h"
#include "engine/scene/world.h"
#include "engine/skeleton/skeleton_animation.h"
#include "game/core/audio/sound_manager.h"
#include "game/core/config/config_loader.h"
#include "game/core/config/remote_config.h"
#include "game/core/events/game_controller.h"
#include "game/core/events/main_controller.h"
#include "game/core/state/constants.h"
#include "game/core/state/hero_hit_points.h"
#include "game/core/state/main_model.h"
#include "game/player/combat/boss.h"
#include "game/scenes/cutscene_controller.h"
#include "game/scenes/quests.h"
#include "game/services/ads_manager.h"
#include "game/ui/popup_daily_reward.h"

namespace game {

float GamePlayScene::keyRotation = 0;
glm::vec3 GamePlayScene::m_keyPosition{0, 0, 0};

void GamePlayScene::Reset() {
  keyRotation = 0;
  m_keyPosition = glm::vec3(0);
}

STATIC_STATE(GamePlayScene);

namespace {

// The camera of the interface that the live game screen is drawn on.
engine::Camera* LiveInterfaceCamera() {
  // Static callers may ask when no world or no game screen exists, so each step of the lookup can
  // end in null.
  if (!engine::World::Exists()) return nullptr;
  const GamePlayScene* screen = engine::World::Current().FindComponent<GamePlayScene>();
  const engine::Canvas* canvas = screen ? engine::Canvas::Of(screen->object()) : nullptr;
  return canvas ? canvas->viewCamera() : nullptr;
}

}  // namespace

// Runs the opposite way to ToInterface: interface world to viewport by the canvas's camera, then
// viewport to the main camera's world. With either camera missing, the stored interface position
// comes back unconverted.
glm::vec3 GamePlayScene::keyPosition() {
  engine::Camera* ui = LiveInterfaceCamera();
  engine::Camera* main = engine::Camera::Main();
  if (!ui || !main) return m_keyPosition;
  return glm::vec3(main->ViewportToWorld(ui->WorldToViewport(m_keyPosition)), 0);
}

void GamePlayScene::OnCreate() {
  Listen(GameController::activateUIGameSceneEvent, &GamePlayScene::ActivateUI);
  Listen(GameController::initUIEvent, &GamePlayScene::InitUI);
  Listen(GameController::updatePointEvent, &GamePlayScene::OnUpdatePoint);
  Listen(GameController::updateHealthEvent, &GamePlayScene::OnUpdateHealth);
  Listen(GameController::levelLoadedEvent, &GamePlayScene::OnReady);
  Listen(GameController::updateTreasureKeyEvent, &GamePlayScene::OnUpdateTreasureKey);
  Listen(GameController::buffHeartEvent, &GamePlayScene::OnBuffHeart);
  Listen(GameController::quitEvent, &GamePlayScene::OnShowHome);
  Listen(GameController::updateHeartEvent, &GamePlayScene::OnUpdateHeart);
  Listen(GameController::getCoinAdsEvent, &GamePlayScene::OnUpdateCoin);
  Listen(GameController::updateBossHpEvent, &GamePlayScene::OnUpdateBossHealth);
  Listen(GameController::bossAppearEvent, &GamePlayScene::OnBossAppear);
  Listen(GameController::updateLevelCoinEvent, &GamePlayScene::OnUpdateLevelCoin);
  Listen(GameController::getStarAdInGameEvent, &GamePlayScene::OnGetStarInGame);
  Listen(MainController::readySceneEvent, &GamePlayScene::OnSceneReady);
  Listen(CutSceneController::transitionEvent, &GamePlayScene::OnCutScene);
  Listen(STGameController::updatePlayerHpEvent, &GamePlayScene::OnUpdateStickHP);
  Listen(GameController::changeSkinEvent, &GamePlayScene::OnChangeSkin);
  // The stick layout is bound before the first frame, so that the counters pushed by the run's start
  // find their texts.
  BindStickPanel();
}

// The paths are relative to the stick panel. A child that isn't found leaves its reference null,
// and SetText and the other users here test for that.
void GamePlayScene::BindStickPanel() {
  if (m_liveNormalPanel) m_liveNormalPanel->SetActive(false);
  if (!m_liveStickPanel) return;
  m_liveStickPanel->SetActive(true);
  const engine::Transform& stick = m_liveStickPanel->transform();
  auto image = [&](std::string_view path) -> engine::UiImage* {
    engine::Transform* t = stick.Find(path);
    return t ? t->object().GetComponent<engine::UiImage>() : nullptr;
  };
  auto text = [&](std::string_view path) -> engine::UiText* {
    engine::Transform* t = stick.Find(path);
    return t ? t->object().GetComponent<engine::UiText>() : nullptr;
  };
  m_avatar = image("avatar");
  engine::Transform* points = stick.Find("points");
  m_pointObject = points ? &points->object() : nullptr;
  m_levelCoinText = text("level-coin/level-coin-text");
  m_textHeart = text("heart-display/lb-heart-value");
}

void GamePlayScene::OnStart() {
  if (auto* effect = m_effectKey ? m_effectKey->GetComponent<engine::SkeletonAnimation>() : nullptr) {
    // Tying the handler to life() ends the subscription with this component, as the lambda holds a
    // bare `this`.
    effect->state().complete.Add([this](engine::TrackEntry&) { ActiveKey(); }, life());
  }
  m_keyQuantity = 0;
  GameController::Init();
  // Copied into statics so that keyPosition and outside readers need no pointer to the screen.
  // Without a target, the values from before stay.
  if (m_keyTarget) {
    keyRotation = m_keyTarget->transform().rotation();
    m_keyPosition = m_keyTarget->transform().position();
  }
  const bool normal = MainModel::gameInfo && MainModel::gameInfo->playMode == PlayMode::Normal;
  if (m_pointObject) m_pointObject->SetActive(normal);
  // The idle chest needs its own remote switch and also the level threshold that governs the pause
  // button.
  if (m_buttonIdleChest) m_buttonIdleChest->SetActive(RemoteConfig::showIdleChestIngame && PauseAllowed());
  if (m_buttonPause) m_buttonPause->SetActive(PauseAllowed());
  m_currentCoinDisplay = 0;
  SetText(m_levelCoinText.get(), "0");
  UpdateDefaultStarSprites();
  SetText(m_textHeart.get(), std::to_string(MainModel::totalHeart));
}

void GamePlayScene::OnDisable() { StopRainSound(); }

// The threshold is inclusive: with levelShowButtonPause at 3, level 2 gives false and level 3
// gives true. Before the config loader exists the answer is false.
bool GamePlayScene::PauseAllowed() const {
  return ConfigLoader::instance &&
         ConfigLoader::instance->fakeMapLevel() >= RemoteConfig::levelShowButtonPause;
}

void GamePlayScene::ShowPanelPauseOnclick() {
  SoundManager::PlaySound(GameConstant::AUDIO_CLICK);
  MainController::OpenPopup(PopupType::Pause, true);
}

// ---- The level's set-up ----

void GamePlayScene::InitUI(int stars) {
  const ConfigLoader* catalogue = ConfigLoader::instance.get();
  const GameConfigObject* config = ConfigLoader::Config();
  const RunPlace run = Run();
  if (run.mode == PlayMode::Boss) {
    // The level indexes bossLevels directly, so it is checked at both ends; outside the list no
    // track is started here.
    if (config && run.level >= 0 && run.level < static_cast<int>(config->bossLevels.size())) {
      SoundManager::PlaySound(config->bossLevels[run.level].defaultMusic, true, true);
    }
  } else {
    // The serialized clip's name goes in as the catalogue's second choice and stands alone when
    // there is no catalogue. The result is kept in m_normalMusic, which a run in Boss mode leaves
    // untouched.
    m_normalMusic = catalogue ? catalogue->GetBackgroundMusic(run.world, std::string(m_musicNormal.name()))
                              : std::string(m_musicNormal.name());
    SoundManager::PlaySound(m_normalMusic, true, true);
  }

  const std::optional<LevelConfig> level =
      catalogue ? catalogue->GetLevel(run.world, run.level, run.mode) : std::nullopt;
  // Decided by the level's path, not by the play mode, so the two boss tests in this method are
  // independent. A level that isn't found counts as no boss level.
  m_isBossLevel = level && ConfigLoader::IsBossLevel(level->levelPath);
  // Emptied before the search, so that a second InitUI doesn't enter the same bosses twice and
  // count their hit points double.
  m_bosses.clear();
  if (m_isBossLevel) {
    if (m_bossTarget && catalogue) {
      m_bossTarget->sprite = catalogue->FindBossAvatar(ConfigLoader::GetBossName(level->levelPath));
    }
    for (STObjectBoss* boss : world().FindComponents<STObjectBoss>()) {
      m_bosses.push_back({boss, static_cast<int>(boss->maxHP)});
    }
  }

  m_maxPoint = stars;
  // Shows a full bar without running the slider's change listeners, since no hit has landed yet.
  if (m_bossPoint) m_bossPoint->SetValueWithoutNotify(1);
  if (m_keyTarget) m_keyTarget->SetActive(false);
  if (m_effectKey) m_effectKey->SetActive(false);
  if (m_textKey) m_textKey->object().SetActive(false);
  if (m_avatar && config) {
    m_avatar->sprite = config->GetPlayerAvatar(MainModel::CurrentSkin());
    m_avatar->SetNativeSize();
  }
  // Run() gives world 0 and level 0 when there is no game info, so that case passes this test as
  // well.
  if (run.world == 0 && run.level == 0) GameController::ReadyPlay();
}

void GamePlayScene::OnReady() {
  if (AdsManager::api) AdsManager::api->LoadInterstitial();
  if (m_objectTreasureKeys) {
    // A fade still running would write its own alpha over the 0 set next, so it is stopped first.
    engine::KillTweens(m_objectTreasureKeys);
    m_objectTreasureKeys->alpha = 0;
  }
  m_questList = world().FindComponent<QuestList>();
  if (m_questListUI) m_questListUI->Init(m_questList.get());
}

void GamePlayScene::OnSceneReady(SceneType scene) {
  if (scene == SceneType::Game) GameController::Ready();
}

// ---- Cutscenes ----

void GamePlayScene::OnCutScene(bool /*isFull*/, float /*duration*/, bool finish) {
  // Only the call that begins a cutscene acts. The controls come back through ActivateUI, not
  // through the finishing call.
  if (finish) return;
  for (const engine::Ref<engine::Object>& item : m_hiddenCutSceneUI) {
    if (item) item->SetActive(false);
  }
}

// The normal panel is skipped because BindStickPanel has switched it off for good. The pause
// button needs both `show` and PauseAllowed, so a cutscene's end can't reveal it on a level below
// the threshold. A boss bar under 0.1 is slid out of sight when the rest is shown: at 0.05 it
// moves to kBossBarHiddenY, at 0.5 it is simply activated.
void GamePlayScene::ActivateUI(bool show) {
  const engine::Object* bossBar = m_bossPoint ? m_bossPoint->object().parent() : nullptr;
  for (const engine::Ref<engine::Object>& item : m_hiddenCutSceneUI) {
    if (!item || item == m_liveNormalPanel) continue;
    if (item == m_buttonPause) {
      item->SetActive(show && PauseAllowed());
    } else if (item.get() == bossBar && show && m_bossPoint->value < 0.1f) {
      SlideBossBar(kBossBarHiddenY, kTweenSeconds);
    } else {
      item->SetActive(show);
    }
  }
}

// ---- The revival's heart ----

void GamePlayScene::OnBuffHeart(glm::vec2 savePoint) { StartRoutine(IBuffHeart(savePoint)); }

// Plays in two waits: the heart grows and fades in at the portrait, then flies to the checkpoint.
// DoRevival comes after the landing, so the hero returns when the heart reaches him.
engine::Routine GamePlayScene::IBuffHeart(glm::vec2 savePoint) {
  co_await engine::Seconds(kBuffHeartDelay);
  engine::Object* heart = AvatarSibling("item-heart");
  if (!heart) {
    // Without the flight the hero still comes back.
    GameController::DoRevival();
    co_return;
  }
  // The waits below span many frames in which the object may be destroyed, so a reference that can
  // turn null replaces the raw pointer.
  engine::Ref<engine::Object> item = heart;
  // It rises from the portrait, which it stands beside.
  heart->transform().SetLocalPosition(m_avatar->transform().localPosition());
  heart->transform().SetLocalScale(glm::vec3(0, 0, 1));
  heart->SetActive(true);
  engine::Ref<engine::UiImage> image = heart->GetComponent<engine::UiImage>();
  if (image) image->color.a = 0;
  Tweens().Scale(&heart->transform(), glm::vec3(1, 1, 1), kTweenSeconds);
  // Without an image there is no fade to report its end, so the flag starts true and the loop is
  // passed at once.
  bool faded = !image;
  if (image) {
    Tweens()
        .Fade([image] { return image->color; }, [image](engine::Color c) { image->color = c; }, 1,
              kTweenSeconds)
        .OnComplete([&faded] { faded = true; });
  }
  while (!faded) co_await engine::NextFrame();
  if (!item) co_return;
  const engine::Transform* parent = item->transform().parent();
  // LocalMove works in the parent's space, so the interface point is converted into it; without a
  // parent, local and world space are the same.
  const glm::vec3 to = parent
                           ? glm::vec3(parent->InverseTransformPoint(ToInterface(glm::vec3(savePoint, 0))), 0)
                           : ToInterface(glm::vec3(savePoint, 0));
  bool arrived = false;
  Tweens()
      .LocalMove(&item->transform(), to, kFlySeconds)
      .SetEase(engine::Ease::InCubic)
      .OnComplete([&arrived] { arrived = true; });
  while (!arrived) co_await engine::NextFrame();
  if (item) item->SetActive(false);
  GameController::DoRevival();
  SetText(m_textHeart.get(), std::to_string(MainModel::totalHeart));
}

// ---- The way out ----

void GamePlayScene::OnShowHome(QuitGameReason reason, bool force) {
  // The first request wins: after a Win, an unforced Back is dropped, while a forced one starts
  // another way out.
  if (force || !m_stop) SceneOut(reason);
  m_stop = true;
}

void GamePlayScene::SceneOut(QuitGameReason reason) {
  GameController::StopPlayer(false);
  // The callback runs after the transition, when the screen may be gone. Each case therefore tests
  // `screen` and can open its scene without it.
  engine::Ref<GamePlayScene> self = this;
  MainController::DoSceneTrasition(false, [self, reason] {
    GamePlayScene* screen = self.get();
    // Read when the overlay has finished, not when the exit was asked for. While set, it sends
    // Fail and Win home without an interstitial; Back and Restart ignore it.
    const bool flag = RemoteConfig::showIntersNextLevel;
    switch (reason) {
      case QuitGameReason::Back:
        if (screen)
          screen->OpenAfterInterstitial(AdsInterstitialPlacement::BACK_HOME, SceneType::Home);
        else
          MainController::OpenScene(SceneType::Home);
        return;
      case QuitGameReason::Fail:
        if (flag || !screen)
          MainController::OpenScene(SceneType::Home);
        else
          screen->OpenAfterInterstitial(AdsInterstitialPlacement::FAIL_LEVEL, SceneType::Home);
        return;
      case QuitGameReason::Win: {
        // A won skin or weapon, or a waiting daily reward, leads straight home with no
        // interstitial in between.
        const bool rewardWon = MainModel::levelResult && (!MainModel::levelResult->skin.empty() ||
                                                          !MainModel::levelResult->weapon.empty());
        if (rewardWon || PopupDailyReward::hasDailyReward() || flag || !screen) {
          MainController::OpenScene(SceneType::Home);
        } else {
          screen->OpenAfterInterstitial(AdsInterstitialPlacement::WIN_LEVEL, SceneType::Home);
        }
        return;
      }
      case QuitGameReason::Restart:
        if (screen)
          screen->OpenAfterInterstitial(AdsInterstitialPlacement::RESTART_LEVEL, SceneType::Game);
        else
          MainController::OpenScene(SceneType::Game);
        return;
      case QuitGameReason::Skip: MainController::OpenScene(SceneType::Game); return;
    }
  });
}

void GamePlayScene::OpenAfterInterstitial(std::string_view placement, SceneType scene) {
  // The opening must happen even though the screen goes with it: a plain continuation, not one it owns.
  auto open = [scene] { MainController::OpenScene(scene); };
  // With no ads service nothing would call the continuation, so the scene is opened right here and
  // the exit can't stall.
  if (!AdsManager::api) {
    open();
    return;
  }
  AdsManager::api->ShowInterstitial(std::string(placement), open);
}

// ---- Helpers ----

GamePlayScene::RunPlace GamePlayScene::Run() {
  if (!MainModel::gameInfo) return {};
  return {MainModel::gameInfo->world, MainModel::gameInfo->level, MainModel::gameInfo->playMode};
}

engine::Camera* GamePlayScene::InterfaceCamera() const {
  const engine::Canvas* canvas = engine::Canvas::Of(object());
  return canvas ? canvas->viewCamera() : nullptr;
}

// Goes through the viewport because the two cameras may differ in place and size; the shared
// measure is the position on the screen. If a camera is missing, x and y pass unchanged: (3, 4, 7)
// becomes (3, 4, 0).
glm::vec3 GamePlayScene::ToInterface(glm::vec3 point) const {
  engine::Camera* main = engine::Camera::Main();
  engine::Camera* ui = InterfaceCamera();
  if (!main || !ui) return glm::vec3(glm::vec2(point), 0);
  return glm::vec3(ui->ViewportToWorld(main->WorldToViewport(point)), 0);
}

// Null when the avatar, its parent or the named child is missing. A found sibling thus proves that
// m_avatar is set, which IBuffHeart relies on.
engine::Object* GamePlayScene::AvatarSibling(std::string_view name) const {
  const engine::Transform* parent = m_avatar ? m_avatar->transform().parent() : nullptr;
  engine::Transform* found = parent ? parent->Find(name) : nullptr;
  return found ? &found->object() : nullptr;
}

// Index 0 is the filled sprite and 1 the empty one. A list with a single sprite gives an empty
// asset for `filled` false instead of reading past its end.
engine::Asset<engine::Sprite> GamePlayScene::Sprite(const std::vector<engine::Asset<engine::Sprite>>& pair,
                                                    bool filled) const {
  const size_t index = filled ? 0 : 1;
  return index < pair.size() ? pair[index] : engine::Asset<engine::Sprite>();
}

void GamePlayScene::SetText(engine::UiText* text, const std::string& value) {
  if (text) text->text = value;
}

// ---- HeathBarUI ----

void HeathBarUI::OnCreate() { Listen(STGameController::updatePlayerHpEvent, &HeathBarUI::OnUpdateTextHP); }

// With m_hp at -1 and a maximum of 100, the text reads "0/100".
void HeathBarUI::OnUpdateTextHP(int /*oldHp*/, int /*newHp*/) {
  // The model goes one below zero for a blow past it; the player reads 0.
  if (m_textHp)
    m_textHp->text =
        std::to_string(std::max(STGameModel::m_hp, 0)) + "/" + std::to_string(STGameModel::m_maxHpByUpgrade);
}

}  // namespace game

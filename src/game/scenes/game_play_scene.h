#pragma once
// The game screen's heads-up layer: one component on the screen's interface, made afresh for every level
// run. It starts the run (GameController::Init on its first frame), answers the run's events with the
// counters, the stars, the keys, the hit-point bar and the boss bar (game_play_counters.cpp), hides its
// controls while a cutscene plays, flies the heart that revives the hero at the last checkpoint, opens the
// pause panel, and when the run ends closes the transition overlay and chooses by the quit's reason whether
// an interstitial shows before the home screen or the game opens again.
//
// World positions (a picked star, the checkpoint) reach the interface through the main camera's viewport
// and the camera that the interface is drawn by, both looked up at the moment they are needed: the screen
// before this one had cameras of its own.

#include <optional>
#include <string>
#include <vector>

#include "engine/audio/clip.h"
#include "engine/render/camera.h"
#include "engine/render/sprite.h"
#include "engine/scene/object.h"
#include "engine/scene/reflect.h"
#include "engine/tween/tween.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/widgets.h"
#include "game/core/state/kinds.h"
#include "game/scenes/quests.h"

namespace game {

class STObjectBoss;

class GamePlayScene : public engine::Component {
 public:
  // ---- Fixed values of the display ----
  static constexpr int kCoinsPerPick = 5;        ///< Coins shown per picked coin.
  static constexpr float kTweenSeconds = 0.5f;   ///< Counters, bars, fades and the final pop.
  static constexpr float kFlySeconds = 0.8f;     ///< Every flight along a path or to the avatar.
  static constexpr float kAppearSeconds = 0.1f;  ///< A flying heart or key grows in; a rain item scatters.
  static constexpr float kRainInterval = 0.05f;  ///< Between rain items appearing.
  static constexpr float kHomeInterval = 0.1f;   ///< Between rain items flying home.
  static constexpr int kMaxRainItems = 10;       ///< Most items in one rain.
  static constexpr int kStarSlots = 3;
  static constexpr float kPathBend = 100;        ///< Interface units: the bend of a star's or key's path.
  static constexpr float kBossBarHiddenY = 200;  ///< Anchored y of the boss bar out of sight.
  static constexpr float kVictoryMusicSeconds = 4.5f;
  static constexpr float kKeysShownSeconds = 5;  ///< The treasure keys stay after a key lands.
  static constexpr float kBuffHeartDelay = 1;    ///< Game seconds before the revival's heart shows.

  // ---- Template-set references ----
  engine::Ref<engine::Object> m_liveNormalPanel;  ///< Switched off at start, never shown.
  engine::Ref<engine::Object> m_liveStickPanel;   ///< The counters' layout in use.
  /// Hidden while a cutscene plays.
  std::vector<engine::Ref<engine::Object>> m_hiddenCutSceneUI;
  engine::Ref<engine::Object> m_buttonPause;
  engine::Ref<engine::Object> m_buttonIdleChest;
  engine::Ref<engine::Slider> m_bossPoint;    ///< The boss's hit points; its object is the bar that slides.
  engine::Ref<engine::UiImage> m_bossTarget;  ///< The boss's avatar.
  engine::Ref<engine::Object> m_progresHp;    ///< The three hearts of the older health; lost ones grey.
  engine::Ref<engine::UiImage> m_healthBar;   ///< The hero's hit points, filled.
  engine::Ref<engine::CanvasGroup> m_objectTreasureKeys;     ///< With "keys" (slots) and "key-temp".
  std::vector<engine::Asset<engine::Sprite>> m_spriteKeys;   ///< Filled, empty.
  std::vector<engine::Asset<engine::Sprite>> m_spriteStars;  ///< Filled, empty.
  engine::Ref<engine::RectTransform> m_coinCompleteHolder;   ///< Bounds the scatter of a rain.
  engine::Ref<engine::Object> m_keyTarget;
  engine::Ref<engine::Object> m_effectKey;  ///< The door-key effect, with a skeleton.
  engine::Ref<engine::UiText> m_textKey;
  engine::Ref<QuestListUI> m_questListUI;
  engine::Asset<engine::AudioClip> m_musicNormal;
  engine::Asset<engine::AudioClip> m_musicBoss;
  engine::Asset<engine::AudioClip> m_musicWinBoss;
  engine::Asset<engine::AudioClip> m_audioCollectCoin;
  engine::Asset<engine::AudioClip> m_audioRainCoin;
  FIELDS(m_liveNormalPanel, m_liveStickPanel, m_hiddenCutSceneUI, m_buttonPause, m_buttonIdleChest,
         m_bossPoint, m_bossTarget, m_progresHp, m_healthBar, m_objectTreasureKeys, m_spriteKeys,
         m_spriteStars, m_coinCompleteHolder, m_keyTarget, m_effectKey, m_textKey, m_questListUI,
         m_musicNormal, m_musicBoss, m_musicWinBoss, m_audioCollectCoin, m_audioRainCoin)
  METHODS(ShowPanelPauseOnclick)

  /// The pause button.
  void ShowPanelPauseOnclick();

  bool IsBossLevel() const { return m_isBossLevel; }
  int coinDisplay() const { return m_currentCoinDisplay; }
  /// The door-key target's rotation and world position as the last screen stored them on its first frame.
  static float keyRotation;
  static glm::vec3 m_keyPosition;
  /// `m_keyPosition` through the interface camera's viewport into the main camera's world (depth 0).
  static glm::vec3 keyPosition();

  static void Reset();

  // ---- Hub handlers (public so that the hubs' tests may call them as the hubs do) ----
  void ActivateUI(bool show);
  void InitUI(int stars);
  void OnUpdatePoint(int remaining, std::optional<glm::vec3> from, int direction);
  void OnUpdateHealth(int health);
  void OnReady();
  void OnUpdateTreasureKey(int total, std::optional<glm::vec3> from, int direction);
  void OnBuffHeart(glm::vec2 savePoint);
  void OnShowHome(QuitGameReason reason, bool force);
  void OnUpdateHeart(int total, std::optional<glm::vec3> from);
  void OnUpdateCoin(int coins, std::optional<glm::vec3> from);
  void OnUpdateBossHealth(int maximum, int current);
  void OnBossAppear();
  void OnUpdateLevelCoin();
  void OnGetStarInGame(int stars, std::optional<glm::vec3> from);
  void OnSceneReady(SceneType scene);
  void OnCutScene(bool isFull, float duration, bool finish);
  void OnUpdateStickHP(int oldHp, int newHp);
  void OnChangeSkin(std::string skin);

 protected:
  void OnCreate() override;
  void OnStart() override;
  void OnDisable() override;

 private:
  /// Where the run is: world, level and mode (the first world's first level before any run).
  struct RunPlace {
    int world = 0;
    int level = 0;
    PlayMode mode = PlayMode::Normal;
  };
  static RunPlace Run();

  struct BossEntry {
    engine::Ref<STObjectBoss> boss;
    int maxHp = 0;  ///< Kept, so that a boss destroyed since still weighs in the bar.
  };

  // ---- The road of the level ----
  void BindStickPanel();
  bool PauseAllowed() const;
  void SceneOut(QuitGameReason reason);
  void OpenAfterInterstitial(std::string_view placement, SceneType scene);
  engine::Routine IBuffHeart(glm::vec2 savePoint);

  // ---- Display (game_play_counters.cpp) ----
  void UpdateDefaultStarSprites();
  void UpdatePointProgres(int index);
  void ActiveKey();
  engine::Routine CreateCoins(int coins, glm::vec3 start);
  engine::Routine CoinMoveFinish();
  engine::Routine CreateStars(int stars, glm::vec3 start);
  engine::Routine StarMoveFinish();
  engine::Routine DelayPlayNormalMusic();
  /// One rain of copies of the child beside the avatar; the first request of the screen wins.
  bool BeginRain(int count);
  engine::Routine IScatter(std::string_view item, int count, glm::vec3 start,
                           std::vector<engine::Ref<engine::Object>>& into);
  engine::Routine IFlyHome(std::vector<engine::Ref<engine::Object>> items);
  void StopRainSound();
  void FadeTreasureKeys(float alpha, float delay);
  void SlideBossBar(float y, float delay);

  // ---- Helpers ----
  /// The camera that draws the interface now (the canvas's), or null.
  engine::Camera* InterfaceCamera() const;
  /// A world position, seen by the main camera, as the point of the interface over it (depth 0).
  glm::vec3 ToInterface(glm::vec3 world) const;
  engine::Object* AvatarSibling(std::string_view name) const;
  engine::Asset<engine::Sprite> Sprite(const std::vector<engine::Asset<engine::Sprite>>& pair,
                                       bool filled) const;
  void SetText(engine::UiText* text, const std::string& value);
  std::vector<engine::UiImage*> StarSlots() const;

  // Re-bound from the stick layout's children at start.
  engine::Ref<engine::Object> m_pointObject;
  engine::Ref<engine::UiImage> m_avatar;
  engine::Ref<engine::UiText> m_levelCoinText;
  engine::Ref<engine::UiText> m_textHeart;

  bool m_stop = false;
  bool m_isBossLevel = false;
  std::vector<BossEntry> m_bosses;
  int m_maxPoint = 0;
  engine::Ref<QuestList> m_questList;

  int m_currentCoinDisplay = 0;
  engine::Ref<engine::Tween> m_coinTextTween;
  engine::Ref<engine::Tween> m_stickHPTweener;
  engine::Ref<engine::Tween> m_bossBarTween;
  bool m_rainStarted = false;
  std::vector<engine::Ref<engine::Object>> m_coins;
  std::vector<engine::Ref<engine::Object>> m_stars;
  engine::Ref<engine::Object> m_soundRainCoin;
  engine::Ref<engine::Object> m_musicBossObj;
  std::string m_normalMusic;  ///< The level's music, back after the victory jingle.
  int m_keyQuantity = 0;
};

/// The hero's hit points as text beside the bar: the model's numbers, whatever the event carried.
class HeathBarUI : public engine::Component {
 public:
  engine::Ref<engine::UiText> m_textHp;
  FIELDS(m_textHp)

  void OnUpdateTextHP(int oldHp, int newHp);

 protected:
  void OnCreate() override;
};

}  // namespace game

// What the game screen shows for each event of the run: the coin counter, the heart total with its flying
// heart, the star slots with their flying stars, the treasure keys, the three hearts of the older health,
// the hero's hit-point bar, the avatar, the boss bar with its music, and the coin and star rains of the
// in-level offers. The counts themselves belong to the game core; this is display only.

#include <algorithm>

#include "engine/scene/routine.h"
#include "engine/scene/time.h"
#include "engine/scene/world.h"
#include "game/core/audio/sound_manager.h"
#include "game/core/config/config_loader.h"
#include "game/core/state/hero_hit_points.h"
#include "game/core/state/main_model.h"
#include "game/player/combat/boss.h"
#include "game/scenes/game_play_scene.h"

namespace game {

namespace {

// Gives null both for a missing object and for one without an image, so callers need a single
// test.
engine::Ref<engine::UiImage> ImageOf(engine::Object* object) {
  return object ? object->GetComponent<engine::UiImage>() : nullptr;
}

// A fade of an image's alpha, or nothing without one.
engine::Tween* FadeImage(engine::TweenFactory tweens, engine::Object& object, float alpha, float seconds) {
  engine::Ref<engine::UiImage> image = ImageOf(&object);
  // Callers run their closing step directly on null, so a sequence still ends for an object
  // without an image.
  if (!image) return nullptr;
  return &tweens.Fade([image] { return image->color; }, [image](engine::Color c) { image->color = c; }, alpha,
                      seconds);
}

}  // namespace

// ---- Coins ----

void GamePlayScene::OnUpdateLevelCoin() {
  // The stopped roll leaves m_currentCoinDisplay at the number on screen, and the new roll goes on
  // from there.
  if (m_coinTextTween) m_coinTextTween->Kill();
  // The level counts picks while the screen counts displayed coins, so the target is scaled.
  // Without a run it is 0.
  const int target = MainModel::gameInfo ? MainModel::gameInfo->levelCoin * kCoinsPerPick : 0;
  m_coinTextTween = Tweens().Int([this] { return m_currentCoinDisplay; },
                                 [this](int value) {
                                   m_currentCoinDisplay = value;
                                   SetText(m_levelCoinText.get(), std::to_string(value));
                                 },
                                 target, kTweenSeconds);
}

// ---- Hearts ----

void GamePlayScene::OnUpdateHeart(int total, std::optional<glm::vec3> from) {
  // Only a heart picked up at a place flies. Without a place, a heart object or an avatar, the
  // total is written at once.
  engine::Object* heart = from ? AvatarSibling("item-heart") : nullptr;
  if (!heart || !m_avatar) {
    SetText(m_textHeart.get(), std::to_string(total));
    return;
  }
  engine::Ref<engine::Object> item = heart;
  heart->transform().SetPosition(ToInterface(*from));
  // The same heart object serves every flight, and the last one left it shrunk, transparent and
  // inactive. Scale, colour and activity are therefore all set again.
  heart->transform().SetLocalScale(glm::vec3(0, 0, 1));
  heart->SetActive(true);
  if (engine::UiImage* image = heart->GetComponent<engine::UiImage>())
    image->color = engine::Color(1, 1, 1, 1);
  // A local position, which is right for the heart only because it shares the avatar's parent.
  const glm::vec3 to = m_avatar->transform().localPosition();
  // Three steps follow each other: grow at the pickup, fly to the avatar, then shrink and fade.
  // The number changes only at the very end, and each step first checks that the heart still
  // exists.
  Tweens().Scale(&heart->transform(), glm::vec3(1, 1, 1), kAppearSeconds).OnComplete([this, item, to, total] {
    if (!item) return;
    Tweens()
        .LocalMove(&item->transform(), to, kFlySeconds)
        .SetEase(engine::Ease::InCubic)
        .OnComplete([this, item, total] {
          if (!item) return;
          Tweens().Scale(&item->transform(), glm::vec3(0, 0, 1), kTweenSeconds);
          engine::Tween* fade = FadeImage(Tweens(), *item, 0, kTweenSeconds);
          auto landed = [this, item, total] {
            SetText(m_textHeart.get(), std::to_string(total));
            if (item) item->SetActive(false);
          };
          if (fade)
            fade->OnComplete(landed);
          else
            landed();
        });
  });
}

// ---- Stars ----

std::vector<engine::UiImage*> GamePlayScene::StarSlots() const {
  // A slot's place in this list is its star index. Children without an image are passed over and
  // take no index, and the list stops at kStarSlots.
  std::vector<engine::UiImage*> slots;
  engine::Transform* row = m_pointObject ? m_pointObject->transform().Find("points") : nullptr;
  if (!row) return slots;
  for (int i = 0; i < row->childCount() && static_cast<int>(slots.size()) < kStarSlots; ++i) {
    if (auto* image = row->GetChild(i).object().GetComponent<engine::UiImage>()) slots.push_back(image);
  }
  return slots;
}

void GamePlayScene::UpdateDefaultStarSprites() {
  for (engine::UiImage* slot : StarSlots()) {
    slot->sprite = Sprite(m_spriteStars, false);
    slot->SetNativeSize();
    // The scale is applied on top of the native size, so an empty star shows at one and a half
    // times its sprite.
    slot->transform().SetLocalScale(glm::vec3(1.5f, 1.5f, 1));
  }
}

void GamePlayScene::UpdatePointProgres(int index) {
  const std::vector<engine::UiImage*> slots = StarSlots();
  // An index outside the row is ignored, which covers a screen without slots and a count with no
  // star collected yet.
  if (index >= 0 && index < static_cast<int>(slots.size()))
    slots[index]->sprite = Sprite(m_spriteStars, true);
}

void GamePlayScene::OnUpdatePoint(int remaining, std::optional<glm::vec3> from, int direction) {
  // The event tells how many stars are left, not which one was taken. With 3 in all, 2 left gives
  // index 0 and 0 left gives index 2; 3 left gives -1, which fills nothing.
  const int index = m_maxPoint - remaining - 1;
  if (!from) {
    UpdatePointProgres(index);
    return;
  }
  const std::vector<engine::UiImage*> slots = StarSlots();
  if (index < 0 || index >= static_cast<int>(slots.size()) || !m_pointObject) return;
  engine::Transform* original = m_pointObject->transform().Find("point-temp");
  engine::Transform* parent = m_pointObject->transform().Find("point-temp-parent");
  // Without the template or the parent for its copies there is no flight, but the star still
  // counts and its slot fills at once.
  if (!original || !parent) {
    UpdatePointProgres(index);
    return;
  }
  engine::Object& star = world().Instantiate(original->object(), parent);
  if (engine::UiImage* image = star.GetComponent<engine::UiImage>()) {
    image->sprite = Sprite(m_spriteStars, true);
    image->SetNativeSize();
    // The rectangle is doubled and the scale below starts at 2, so the star sets out at four times
    // its native size and arrives at twice.
    if (auto* rect = star.GetComponent<engine::RectTransform>()) rect->SetRectSize(rect->rectSize() * 2.0f);
  }
  star.transform().SetPosition(ToInterface(*from));
  star.transform().SetLocalScale(glm::vec3(2, 2, 1));
  star.SetActive(true);
  // Read after the world position is set, to get the same point in the parent's space, where the
  // whole path runs.
  const glm::vec3 start = star.transform().localPosition();
  // The sign of `direction` picks the side of the bend: -1 goes left and up, 1 right and up, 0
  // straight up.
  const glm::vec3 bend = start + glm::vec3(static_cast<float>(direction) * kPathBend, kPathBend, 0);
  // The slot has another parent than the star, so its world position is converted first. The star
  // keeps its own depth.
  const glm::vec3 end(parent->InverseTransformPoint(slots[index]->transform().position()), start.z);
  engine::Ref<engine::Object> item = &star;
  engine::Ref<engine::UiImage> slot = slots[index];
  Tweens().Scale(&star.transform(), glm::vec3(1, 1, 1), kFlySeconds);
  Tweens()
      .LocalPath(&star.transform(), {start, bend, end}, kFlySeconds)
      .SetEase(engine::Ease::InCubic)
      .OnComplete([this, item, slot] {
        // The slot fills on landing and not when the event comes, so the star seems to bring it.
        // The copy has then done its work and is destroyed.
        if (slot) slot->sprite = Sprite(m_spriteStars, true);
        if (item) world().Destroy(*item);
      });
}

// ---- Treasure keys ----

void GamePlayScene::OnUpdateTreasureKey(int total, std::optional<glm::vec3> from, int direction) {
  if (!m_objectTreasureKeys) return;
  if (from) {
    // An earlier key may have left a fade-out waiting on its delay. Unless it is killed, it would
    // hide the row while this key is still flying.
    engine::KillTweens(m_objectTreasureKeys);
    FadeTreasureKeys(1, 0);
  }
  const engine::Transform& root = m_objectTreasureKeys->transform();
  engine::Transform* keys = root.Find("keys");
  engine::Ref<engine::UiImage> lastFilled;
  if (keys) {
    for (int i = 0; i < keys->childCount(); ++i) {
      engine::UiImage* image = keys->GetChild(i).object().GetComponent<engine::UiImage>();
      if (!image) continue;
      // With a total of 2 and three slots, slots 0 and 1 fill and slot 2 is empty; lastFilled ends
      // as slot 1, the one the new key belongs to.
      image->sprite = Sprite(m_spriteKeys, i < total);
      image->SetNativeSize();
      if (i < total) lastFilled = image;
    }
  }
  engine::Transform* flying = root.Find("key-temp");
  // A total without a pickup place, as well as one that fills no slot, needs only the sprites set
  // above.
  if (!from || !lastFilled || !flying) return;
  // Emptied again until the flying key arrives, or the key would show in its slot before it lands.
  lastFilled->sprite = Sprite(m_spriteKeys, false);
  engine::Ref<engine::Object> key = &flying->object();
  flying->SetPosition(ToInterface(*from));
  // One key object is used for each flight. The last one left it at double size, transparent and
  // inactive, so all three are set back here.
  flying->SetLocalScale(glm::vec3(0, 0, 1));
  if (engine::UiImage* image = flying->object().GetComponent<engine::UiImage>()) image->color.a = 1;
  flying->object().SetActive(true);
  // The path runs in the flying key's parent space, as the slots' interface units.
  const engine::Transform* space = flying->parent();
  const glm::vec3 start = flying->localPosition();
  const glm::vec3 bend = start + glm::vec3(static_cast<float>(direction) * kPathBend, kPathBend, 0);
  const glm::vec2 slot = lastFilled->transform().position();
  // Without a parent, local and world space are the same and the slot's position is used as it is.
  const glm::vec3 end(space ? space->InverseTransformPoint(slot) : slot, start.z);
  // Everything is captured by value, since these steps run long after the method has returned.
  Tweens().Scale(flying, glm::vec3(1, 1, 1), kAppearSeconds).OnComplete([=, this] {
    if (!key) return;
    Tweens()
        .LocalPath(&key->transform(), {start, bend, end}, kFlySeconds)
        .SetEase(engine::Ease::InCubic)
        .OnComplete([=, this] {
          if (lastFilled) lastFilled->sprite = Sprite(m_spriteKeys, true);
          if (!key) return;
          Tweens().Scale(&key->transform(), glm::vec3(2, 2, 1), kTweenSeconds);
          engine::Tween* fade = FadeImage(Tweens(), *key, 0, kTweenSeconds);
          // The row stays up for kKeysShownSeconds after the key has faded, then fades out. A new
          // key within that time cancels the fade-out by its kill at the start.
          auto done = [this, key] {
            if (key) key->SetActive(false);
            FadeTreasureKeys(0, kKeysShownSeconds);
          };
          if (fade)
            fade->OnComplete(done);
          else
            done();
        });
  });
}

void GamePlayScene::FadeTreasureKeys(float alpha, float delay) {
  // The tween is bound to the group as its target, which is how the kill in OnUpdateTreasureKey
  // finds it, even while it still waits on its delay.
  engine::Ref<engine::CanvasGroup> group = m_objectTreasureKeys;
  if (!group) return;
  Tweens()
      .Float([group] { return group->alpha; }, [group](float a) { group->alpha = a; }, alpha, kTweenSeconds)
      .SetTarget(*group)
      .SetDelay(delay);
}

// ---- The older health, the hit points and the avatar ----

void GamePlayScene::OnUpdateHealth(int health) {
  if (!m_progresHp) return;
  const engine::Transform& row = m_progresHp->transform();
  // With a health of 2 and three hearts, hearts 0 and 1 keep their colour and heart 2 turns grey.
  // Each call sets the whole row, so healing brings the colour back.
  for (int i = 0; i < row.childCount(); ++i) {
    // A lost heart takes the grey look.
    if (auto* image = row.GetChild(i).object().GetComponent<engine::UiImage>()) image->grey = i >= health;
  }
}

void GamePlayScene::OnUpdateStickHP(int /*oldHp*/, int newHp) {
  if (!m_healthBar) return;
  if (m_stickHPTweener) m_stickHPTweener->Kill();
  const int maximum = STGameModel::m_maxHpByUpgrade;
  // The cast keeps the division from dropping its fraction: 30 of 120 gives 0.25. Points above the
  // maximum show a full bar, and a maximum of 0 shows an empty one instead of dividing by it.
  const float target = maximum > 0 ? std::clamp(static_cast<float>(newHp) / maximum, 0.0f, 1.0f) : 0.0f;
  engine::Ref<engine::UiImage> bar = m_healthBar;
  m_stickHPTweener = Tweens().Float([bar] { return bar->fillAmount; },
                                    [bar](float f) { bar->fillAmount = f; }, target, kTweenSeconds);
}

void GamePlayScene::OnChangeSkin(std::string skin) {
  const GameConfigObject* config = ConfigLoader::Config();
  if (!m_avatar || !config) return;
  m_avatar->sprite = config->GetPlayerAvatar(skin);
  // Done after the sprite is set, so the size is that of the new avatar.
  m_avatar->SetNativeSize();
}

// ---- The door key ----

void GamePlayScene::ActiveKey() {
  if (m_effectKey) m_effectKey->SetActive(false);
  if (m_keyTarget) m_keyTarget->SetActive(m_keyQuantity > 0);
  if (m_textKey) {
    // The number appears from the second key on: one key shows only its icon, three show "X3".
    m_textKey->object().SetActive(m_keyQuantity > 1);
    m_textKey->text = "X" + std::to_string(m_keyQuantity);
  }
}

// ---- The boss ----

void GamePlayScene::SlideBossBar(float y, float delay) {
  if (!m_bossPoint) return;
  engine::Ref<engine::RectTransform> bar = m_bossPoint->object().GetComponent<engine::RectTransform>();
  if (!bar) return;
  // Only the height moves; x is read anew at each step and kept. The bar is the tween's target, so
  // OnBossAppear can stop a slide that runs or waits.
  Tweens()
      .Float([bar] { return bar->anchoredPosition().y; },
             [bar](float v) {
               bar->SetAnchoredPosition({bar->anchoredPosition().x, v});
             },
             y, kTweenSeconds)
      .SetTarget(*bar)
      .SetDelay(delay);
}

void GamePlayScene::OnBossAppear() {
  const ConfigLoader* catalogue = ConfigLoader::instance.get();
  const RunPlace run = Run();
  // Used when there is no catalogue, and handed to the catalogue as the fallback when there is
  // one.
  const std::string fallback(m_musicBoss.name());
  SoundManager::PlaySound(
      catalogue ? catalogue->GetBossMusicByMode(run.world, run.level, fallback, run.mode) : fallback, true,
      true);
  if (!m_bossPoint) return;
  if (auto* bar = m_bossPoint->object().GetComponent<engine::RectTransform>()) {
    // Stops the slide-out of a boss beaten just before, which would otherwise pull the bar away
    // again. The bar is then put at its hidden height, so it slides in from there each time.
    engine::KillTweens(bar);
    bar->SetAnchoredPosition({0, kBossBarHiddenY});
  }
  SlideBossBar(0, 0);
}

void GamePlayScene::OnUpdateBossHealth(int /*maximum*/, int /*current*/) {
  // The event's own numbers are left unused, because the one bar stands for all bosses of the
  // level together.
  if (m_bosses.empty() || !m_bossPoint) return;
  int current = 0;
  int maximum = 0;
  for (const BossEntry& entry : m_bosses) {
    // A boss destroyed since the level was ready is dead: it counts 0 of its maximum.
    if (entry.boss) current += std::max(0, static_cast<int>(entry.boss->currentHP()));
    maximum += entry.maxHp;
  }
  // Two bosses of 100 and 50 points, the first at 40 and the second destroyed, give 40 / 150,
  // about 0.27. Keeping the dead boss's maximum in the sum stops the bar from jumping up at its
  // death.
  const float target = maximum > 0 ? static_cast<float>(current) / maximum : 0.0f;
  engine::Ref<engine::Slider> slider = m_bossPoint;
  if (m_bossBarTween) m_bossBarTween->Kill();
  // Runs on unscaled time, so the bar goes on moving while game time is slowed or stopped. When
  // the bosses have no points left, it slides out only after it has drained.
  m_bossBarTween = Tweens()
                       .Float([slider] { return slider->value; }, [slider](float v) { slider->SetValue(v); },
                              target, kTweenSeconds)
                       .SetUnscaled()
                       .OnComplete([this, current] {
                         if (current <= 0) SlideBossBar(kBossBarHiddenY, kTweenSeconds);
                       });
  // Reached when the last boss falls. The victory music also needs a boss target with a sprite;
  // without one the music stays as it is.
  if (current <= 0 && m_bossTarget && m_bossTarget->sprite) {
    m_musicBossObj = SoundManager::PlaySound(m_musicWinBoss, false, true);
    StartRoutine(DelayPlayNormalMusic());
  }
}

engine::Routine GamePlayScene::DelayPlayNormalMusic() {
  // Waits as its own routine, so the health event returns at once while the victory music plays.
  co_await engine::Seconds(kVictoryMusicSeconds);
  SoundManager::PlaySound(m_normalMusic, true, true);
}

// ---- Rains of the in-level offers ----

bool GamePlayScene::BeginRain(int count) {
  // A grant of nothing has nothing to show, and leaves the one rain of the screen to a later grant.
  if (count <= 0 || m_rainStarted || !m_avatar) return false;
  // Coins and stars share this flag, so while it is set a grant of either kind gets no rain.
  m_rainStarted = true;
  return true;
}

void GamePlayScene::StopRainSound() {
  if (m_soundRainCoin) world().Destroy(*m_soundRainCoin);
  // With the reference cleared, a second call finds nothing to destroy, so callers need not know
  // whether the sound still plays.
  m_soundRainCoin = nullptr;
}

void GamePlayScene::OnUpdateCoin(int coins, std::optional<glm::vec3> from) {
  const glm::vec3 start = from ? ToInterface(*from) : glm::vec3(0);
  if (!BeginRain(coins)) return;
  StartRoutine(CreateCoins(coins, start));
}

void GamePlayScene::OnGetStarInGame(int stars, std::optional<glm::vec3> from) {
  const glm::vec3 start = from ? ToInterface(*from) : glm::vec3(0);
  if (!BeginRain(stars)) return;
  StartRoutine(CreateStars(stars, start));
}

engine::Routine GamePlayScene::IScatter(std::string_view name, int count, glm::vec3 start,
                                        std::vector<engine::Ref<engine::Object>>& into) {
  engine::Object* original = AvatarSibling(name);
  if (!original) co_return;
  // Ends a sound left from before, since the next line overwrites the only reference to it here.
  StopRainSound();
  m_soundRainCoin = SoundManager::PlaySound(m_audioRainCoin, true);
  into.clear();
  // Limits the items shown, not the amount granted: a larger grant rains kMaxRainItems items.
  count = std::min(count, kMaxRainItems);
  // Items spread over an area the size of the holder, centred on the start: a holder of 400 by 200
  // gives offsets from -200 to 200 and from -100 to 100. Without a holder they stay at the start.
  const glm::vec2 half = m_coinCompleteHolder ? m_coinCompleteHolder->rectSize() * 0.5f : glm::vec2(0);
  // Raised by each finished move. The wait at the end compares it with `count`, so the routine
  // goes on only when the last item has settled, not when it has been made.
  int scattered = 0;
  for (int i = 0; i < count; ++i) {
    if (!m_avatar) co_return;
    engine::Object& copy = world().Instantiate(*original, m_avatar->transform().parent());
    copy.transform().SetPosition(start);
    copy.SetActive(true);
    copy.transform().SetLocalScale(glm::vec3(0.5f, 0.5f, 1));
    into.push_back(&copy);
    const glm::vec3 offset(engine::Random::Range(-half.x, half.x), engine::Random::Range(-half.y, half.y), 0);
    Tweens()
        .LocalMove(&copy.transform(), copy.transform().localPosition() + offset, kAppearSeconds)
        .OnComplete([&scattered] { ++scattered; });
    co_await engine::Seconds(kRainInterval);
  }
  while (scattered < count) co_await engine::NextFrame();
  StopRainSound();
}

// Takes the list by value, so the references stay valid across the waits even if the member it
// came from is cleared.
engine::Routine GamePlayScene::IFlyHome(std::vector<engine::Ref<engine::Object>> items) {
  for (const engine::Ref<engine::Object>& item : items) {
    if (!m_avatar) co_return;
    // An item that has gone is skipped, but its interval still passes, which keeps the rhythm of
    // the others.
    if (item) {
      const glm::vec3 from = item->transform().position();
      // The avatar's position is read for each item as it leaves, so later items aim at where the
      // avatar is by then.
      Tweens()
          .Path(&item->transform(), {from, from + glm::vec3(-1, 1, 0), m_avatar->transform().position()},
                kFlySeconds)
          .SetEase(engine::Ease::InCubic)
          .OnComplete([this, item] {
            if (!item) return;
            SoundManager::PlaySound(m_audioCollectCoin);
            Tweens().Scale(&item->transform(), glm::vec3(3, 3, 1), kTweenSeconds);
            engine::Tween* fade = FadeImage(Tweens(), *item, 0, kTweenSeconds);
            // An item is a copy made for this rain, so it is destroyed at the end and not just
            // switched off like the flying heart.
            auto gone = [this, item] {
              if (item) world().Destroy(*item);
            };
            if (fade)
              fade->OnComplete(gone);
            else
              gone();
          });
    }
    co_await engine::Seconds(kHomeInterval);
  }
}

engine::Routine GamePlayScene::CreateCoins(int coins, glm::vec3 start) {
  // Awaited and not merely started: the flight home copies m_coins, which is complete only when
  // the scatter has ended.
  co_await IScatter("item-coin", coins, start, m_coins);
  co_await CoinMoveFinish();
}

engine::Routine GamePlayScene::CoinMoveFinish() { co_await IFlyHome(m_coins); }

engine::Routine GamePlayScene::CreateStars(int stars, glm::vec3 start) {
  // The same two steps as for coins, with a list of its own.
  co_await IScatter("item-star", stars, start, m_stars);
  co_await StarMoveFinish();
}

engine::Routine GamePlayScene::StarMoveFinish() { co_await IFlyHome(m_stars); }

}  // namespace game

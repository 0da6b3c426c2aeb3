/*
 * Draws the levels between two bosses as a row of copied node templates and animates the strip
 * that holds them. The show event leads to OnShow, which has Init rebuild the row from
 * ConfigLoader and the run in MainModel::gameInfo, then starts DoEffect only if Init left the
 * strip active. The first left, right or jump input starts a delayed fade that ends by switching
 * the strip off. The copies are kept in m_copies so that the next Init can remove them before it
 * builds new ones.
 */
#include "game/scenes/level_progress.h"

#include "engine/tween/tween.h"
#include "engine/ui/layout.h"
#include "game/core/config/config_loader.h"
#include "game/core/events/game_controller.h"
#include "game/core/state/main_model.h"
#include "game/player/input/input_controller.h"

namespace game {

void LevelProgressUI::OnCreate() {
  Listen(GameController::showProgressLevelEvent, &LevelProgressUI::OnShow);
  Listen(InputController::leftAction, &LevelProgressUI::OnInput);
  Listen(InputController::rightAction, &LevelProgressUI::OnInput);
  Listen(InputController::jumpAction, &LevelProgressUI::OnInput);
}

void LevelProgressUI::OnShow() {
  if (!m_content) return;
  m_content->SetActive(true);
  Init();
  if (m_content->activeSelf()) DoEffect();
}

engine::Transform* LevelProgressUI::Nodes() const {
  return m_content ? m_content->transform().Find("nodes") : nullptr;
}

void LevelProgressUI::Init() {
  ConfigLoader* catalogue = ConfigLoader::instance.get();
  engine::Transform* nodes = Nodes();
  const int worldCount = catalogue ? static_cast<int>(catalogue->worlds().size()) : 0;
  if (!nodes || !MainModel::gameInfo || worldCount == 0) {
    if (m_content) m_content->SetActive(false);
    return;
  }
  // The run's world may lie outside the list, so it is wrapped; the second modulo keeps a negative
  // one in range. With 5 worlds, 7 becomes 2 and -1 becomes 4.
  const int runWorld = ((MainModel::gameInfo->world % worldCount) + worldCount) % worldCount;
  const int level = MainModel::gameInfo->level;
  const std::optional<MapInfo> end = catalogue->GetNextBossLevel(runWorld, level);
  const std::optional<MapInfo> begin = catalogue->GetBeginLevelProgress(runWorld, level);
  if (!end || !begin) {
    m_content->SetActive(false);
    return;
  }
  if (m_bossAvatar) {
    // A boss without a portrait keeps the template's picture.
    const std::optional<LevelConfig> boss = catalogue->GetLevel(end->world, end->level, PlayMode::Normal);
    if (boss) {
      if (auto avatar = catalogue->FindBossAvatar(ConfigLoader::GetBossName(boss->levelPath)))
        m_bossAvatar->sprite = avatar;
    }
  }
  // A strip shown again starts afresh.
  for (engine::Ref<engine::Object>& copy : m_copies) {
    if (!copy) continue;
    copy->SetActive(false);
    world().Destroy(*copy);
  }
  m_copies.clear();
  const std::vector<WorldLevelConfig>& worlds = catalogue->worlds();
  int w = begin->world, l = begin->level;
  bool reached = true;
  // Walks level by level until the boss's node has been added. A world without levels is stepped
  // over by the same test as a finished one, and passes counts the wraps to world 0, so that the
  // walk ends even if the boss's place never comes up.
  for (int passes = 0; passes < ConfigLoader::kMaxPasses;) {
    const std::vector<LevelConfig>& levels = worlds[static_cast<size_t>(w)].levels;
    if (l >= static_cast<int>(levels.size())) {  // past a world's last level: the next world's first
      l = 0;
      if (++w == worldCount) {
        w = 0;
        ++passes;
      }
      continue;
    }
    const bool current = w == runWorld && l == level;
    AddNode(*nodes, levels[static_cast<size_t>(l)].levelPath, reached, current);
    // Cleared after the node is added, so the level in play still counts as reached: with levels 3
    // to 6 and level 4 in play, 3 and 4 show their icons, 5 and 6 do not.
    if (current) reached = false;
    if (w == end->world && l == end->level) break;
    ++l;
  }
  if (auto* layout = nodes->object().GetComponent<engine::HorizontalLayout>()) layout->OnLayout();
}

void LevelProgressUI::AddNode(engine::Transform& nodes, const std::string& path, bool reached, bool current) {
  const bool bonus = ConfigLoader::IsBonusLevel(path);
  const bool special = bonus || ConfigLoader::IsSkinLevel(path);
  engine::Transform* original = nodes.Find(bonus ? "node-bonus" : special ? "node-skin" : "node-normal");
  if (!original) return;
  engine::Object& node = world().Instantiate(original->object(), &nodes);
  node.SetName("node-" + path);
  node.SetActive(true);
  // Recorded before the icon is looked up, so that a copy without one is still removed by the next
  // Init.
  m_copies.emplace_back(&node);
  engine::Transform* icon = node.transform().Find("icon");
  if (!icon) return;
  icon->object().SetActive(reached);
  const std::vector<engine::Asset<engine::Sprite>>& sprites = current ? m_spritesYellow : m_spritesGreen;
  const size_t index = special ? 0 : 1;
  auto* image = icon->object().GetComponent<engine::UiImage>();
  if (image && index < sprites.size()) image->sprite = sprites[index];
}

// The strip grows from nothing in 0.25 s, rests for 1 s and rises from 1.25 s to 1.75 s.
void LevelProgressUI::DoEffect() {
  if (!m_content) return;
  if (m_canvas) m_canvas->alpha = 1;
  engine::Transform& strip = m_content->transform();
  strip.SetLocalScale(glm::vec3(0, 0, 0));
  strip.SetLocalPosition(glm::vec3(0, 0, 0));
  Tweens().Scale(&strip, 1.0f, kGrowSeconds);
  if (m_endPos) {
    Tweens()
        .LocalMoveY(&strip, m_endPos->localPosition().y, kRiseSeconds)
        .SetDelay(kGrowSeconds + kRiseDelay);
  }
}

void LevelProgressUI::OnInput() {
  if (m_stop) return;
  m_stop = true;
  // The fade runs seconds later, so it holds references of its own and tests them at each use: the
  // group or the strip may be gone by then.
  engine::Ref<engine::CanvasGroup> group = m_canvas;
  engine::Ref<engine::Object> strip = m_content;
  Tweens()
      .Float([group] { return group ? group->alpha : 0.0f; },
             [group](float a) {
               if (group) group->alpha = a;
             },
             0, kFadeSeconds)
      .SetDelay(kFadeDelay)
      .OnComplete([strip] {
        if (strip) strip->SetActive(false);
      });
}

}  // namespace game

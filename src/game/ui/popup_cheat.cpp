/*
 * Acts on the typed numbers only if ParseWhole accepts both fields; otherwise the panel stays open
 * and nothing changes. Progress goes to the config loader and currencies go through
 * MainController, so the panel keeps no state of its own.
 */
#include "game/ui/popup_cheat.h"

#include <charconv>
#include <limits>

#include "game/core/config/config_loader.h"
#include "game/core/events/main_controller.h"

namespace game {

std::optional<int> PopupCheat::ParseWhole(std::string_view text) {
  // from_chars takes a leading minus but no plus, so "+12" has to lose its sign first to give 12.
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The end test rejects trailing characters: "12a" parses as 12 but stops before the "a", so the
  // result is none.
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  // The lowest int has no positive counterpart.
  if (value == std::numeric_limits<int>::min()) return std::nullopt;
  return value;
}

void PopupCheat::OkOnclick() {
  const std::string levelText = m_inputLevel ? m_inputLevel->text : "";
  const std::optional<int> level = ParseWhole(levelText);
  const std::optional<int> world = ParseWhole(m_inputWorld ? m_inputWorld->text : "");
  if (!level || !world) return;
  // Compares the raw text, not the number, and is reached only when the world field parses too.
  if (levelText == accessCode) MainController::UpdateHeart(kCodeHearts);
  // ParseWhole has refused the lowest int, so abs cannot overflow; a typed -5 counts as 5.
  if (ConfigLoader::instance) ConfigLoader::instance->CheatLevel(std::abs(*level), std::abs(*world));
  object().SetActive(false);
  MainController::DoSceneTrasition(false, [] { MainController::OpenScene(SceneType::Home); });
}

void PopupCheat::GetAllOnClick() {
  MainController::UpdateCoin(999999);
  MainController::UpdateHeart(999);
  MainController::UpdateStar(9999);
  object().SetActive(false);
}

void PopupCheat::CloseOnlick() { object().SetActive(false); }

}  // namespace game

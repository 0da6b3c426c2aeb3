/*
 * Applies note text, arrow angle and target picture to their components, and does nothing where
 * the component is absent.
 */
#include "game/level/presentation/notes.h"

namespace game {

void ObjectNote::OnStart() { object().SetActive(false); }

void ObjectNote::UpdateText(std::string_view text) {
  if (auto* mesh = GetComponent<engine::TextRenderer>()) mesh->text = std::string(text);
}

void ObjectNote::UpdateText(const std::vector<std::string>& texts) {
  std::string joined;
  for (const std::string& text : texts) joined += text + "\n";
  UpdateText(joined);
}

void ObjectArrow::UpdateAngle() {
  if (m_arrow) m_arrow->SetRotation(m_angle);
}

void ObjectArrowTarget::UpdateTarget() {
  // A negative value turns into a huge size_t, so the single bounds test rejects it too.
  const auto index = static_cast<size_t>(m_target);
  if (m_rendererTarget && index < m_spriteTargets.size()) m_rendererTarget->sprite = m_spriteTargets[index];
}

}  // namespace game

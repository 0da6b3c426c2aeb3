/*
 * Dresses skeletons in named skins and converts a few engine values. Both dressing methods pass
 * every name through HasSkins before they touch the skeleton, then give SetMixedSkin the list and
 * the name of the resulting skin. The other two methods keep no state: one lifts points into three
 * dimensions, the other follows a director's track to the transform bound to it.
 */
#include "game/core/util/game_extension.h"

#include <string>

#include "engine/base/log.h"
#include "engine/timeline/director.h"

namespace game {

namespace {

/// Whether the skeleton's rig has every skin, logging the first it lacks.
bool HasSkins(engine::SkeletonAnimation& skeleton, const std::vector<std::string>& skins) {
  // Checked before the loop, which reads the rig through its pointer.
  if (!skeleton.valid()) {
    engine::LogError("{}: no rig to dress", skeleton.Describe());
    return false;
  }
  for (const std::string& name : skins) {
    if (!skeleton.rig->FindSkin(name)) {
      engine::LogError("{}: rig {} has no skin {}", skeleton.Describe(), skeleton.rig->name, name);
      return false;
    }
  }
  return true;
}

}  // namespace

bool GameExtension::SetMixSkin(engine::SkeletonAnimation& skeleton, std::string_view skin,
                               std::string_view weapon) {
  const std::vector<std::string> skins{std::string(skin), std::string(weapon)};
  if (!HasSkins(skeleton, skins)) return false;
  return skeleton.SetMixedSkin(skins, std::string(kCharacterBase));
}

bool GameExtension::SetSkin(engine::SkeletonAnimation& skeleton, std::string_view skin, bool onInterface) {
  const std::vector<std::string> skins{std::string(skin)};
  if (!HasSkins(skeleton, skins)) return false;
  // The flag picks only the name of the resulting skin; the skin worn is the same either way.
  return skeleton.SetMixedSkin(skins, std::string(onInterface ? kNewSkin : kCharacterBase));
}

std::vector<glm::vec3> GameExtension::ToVector3Array(const std::vector<glm::vec2>& points) {
  std::vector<glm::vec3> out;
  out.reserve(points.size());
  // Each point keeps its x and y and gets z = 0.
  for (glm::vec2 p : points) out.emplace_back(p, 0);
  return out;
}

engine::Transform* GameExtension::GetTransformBinding(const engine::PlayableDirector* director,
                                                      std::string_view trackPath) {
  if (!director) return nullptr;
  engine::Object* bound = director->BoundObject(trackPath);
  return bound ? &bound->transform() : nullptr;
}

}  // namespace game

#pragma once
// How every skeletal character is dressed: a body skin and a weapon skin mixed into one new skin, so that the
// hero in levels and menus, the shop and selection previews and the characters of levels all look alike. The
// names are those of the rig's skins: the skin id ("5") and the weapon's skin id ("w7").

#include <glm/glm.hpp>
#include <string_view>
#include <vector>

#include "engine/skeleton/skeleton_animation.h"

namespace engine {
class PlayableDirector;
}

namespace game {

class GameExtension {
 public:
  GameExtension() = delete;

  /// The name of a skin mixed on a skeleton; interface skeletons name a single skin kNewSkin.
  static constexpr std::string_view kCharacterBase = "character-base";
  static constexpr std::string_view kNewSkin = "new-skin";

  /// Wears a new skin "character-base" of the rig's skin and then its weapon skin, slots back to their setup
  /// pose and the current animation applied at once, so that the new pieces show in the same frame. When the
  /// rig lacks either skin, the error is logged and the skeleton keeps what it wore; false then.
  static bool SetMixSkin(engine::SkeletonAnimation& skeleton, std::string_view skin, std::string_view weapon);
  /// The same with one skin, named "character-base" in the world and "new-skin" on the interface.
  static bool SetSkin(engine::SkeletonAnimation& skeleton, std::string_view skin, bool onInterface = false);

  static std::vector<glm::vec3> ToVector3Array(const std::vector<glm::vec2>& points);
  /// The transform of the object that a director binds a track (by its path) to; null when the director,
  /// the track or its binding is missing.
  static engine::Transform* GetTransformBinding(const engine::PlayableDirector* director,
                                                std::string_view trackPath);
};

}  // namespace game

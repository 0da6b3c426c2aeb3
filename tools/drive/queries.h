#pragma once
// What scripts can ask of the running game: `print`, `expect` and `until` read these.

#include <optional>
#include <string>

namespace engine {
class Object;
class World;
}  // namespace engine

namespace app {
class Game;
}

namespace drive {

/// Whether a query is one that scripts may use (checked before the script runs).
bool IsQuery(const std::string& query);
/// The query's value now, or nothing with `why` set.
std::optional<std::string> Evaluate(app::Game& game, const std::string& query, std::string& why);
/// An object by name, by the end of its path ("panel/button-close") or by a component's class name: the
/// first active match in the scene.
engine::Object* FindObject(engine::World& world, const std::string& what);
/// The active objects with their paths, components and texts.
std::string Tree(engine::World& world);

}  // namespace drive

#pragma once
// Templates: trees of objects with components and their fields, written in YAML under content/templates/
// (named by their path: "doors/sliding") and content/levels/ ("levels/dusk"). A template may start from
// another (`base:`) and override it; fields refer to objects in the tree ("./panel", "../x", "/part"), to
// other templates (a bare name) and to named assets. Built on first use, once, as live objects that never
// run.
//
//   name: door
//   layer: ground
//   ObjectDoor: {m_key: cellar, m_door: ./panel}
//   children:
//     - {name: panel, at: [0, 2], SpriteRenderer: {sprite: doors/slab}}
//   layout: [UpdateSize]        # methods run once when the template is built, never in play

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/scene/object.h"
#include "engine/templates/data.h"

namespace engine {

class Content;

class TemplateLibrary {
 public:
  TemplateLibrary(World& world, const Content& content);
  ~TemplateLibrary();

  /// The template of that name, built on first use; null (the errors logged) when missing or faulty.
  Object* Get(std::string_view name);
  /// Builds every template; the errors, one line each ("file:line: message"), go into `errors`.
  bool CheckAll(std::vector<std::string>& errors);
  /// Every template name, sorted.
  std::vector<std::string> Names() const;
  bool Has(std::string_view name) const;
  /// The name of a template that this library built (its root object); "" for any other object.
  std::string NameOf(const Object& built) const;

  /// Builds an object tree from a node as if it were a template file of that name (scripts, tests).
  Object* BuildFrom(const DataNode& node, const std::string& name);
  /// Takes in a template file that joined the content after the library was made (a bundle's level);
  /// returns the template's name.
  std::string AddFile(const std::string& file);
  /// Forgets a template, destroying what was built of it; templates built from it keep their copies.
  void Remove(std::string_view name);

  /// The name of the template in a content file: "templates/doors/sliding.yaml" -> "doors/sliding",
  /// "levels/dusk.yaml" -> "levels/dusk".
  static std::string NameOf(const std::string& file);

  /// The library of the current world's game, set by whoever made it.
  static TemplateLibrary* Current();
  static void SetCurrent(TemplateLibrary* library);

  /// Extra keys of an object entry, handled by a later layer (the level's character map).
  using KeyHandler =
      std::function<void(Object& object, const DataNode& value, class TemplateBuilder& builder)>;
  static void AddKey(std::string key, KeyHandler handler);

 private:
  friend class TemplateBuilder;
  struct Entry {
    std::string file;
    Object* object = nullptr;
    bool building = false;
    bool failed = false;
    std::vector<std::string> errors;
  };
  Object* Build(Entry& entry, const std::string& name, const DataNode* given,
                std::vector<std::string>& chain);

  World& world_;
  const Content& content_;
  std::map<std::string, Entry, std::less<>> entries_;
};

}  // namespace engine

#pragma once
// Builds one template: objects, components and fields from content, then references, then layout.

#include <functional>
#include <string>
#include <vector>

#include "engine/scene/reflect.h"
#include "engine/templates/library.h"

namespace engine {

class TemplateBuilder : public ReadContext {
 public:
  TemplateBuilder(TemplateLibrary& library, World& world, std::vector<std::string>& chain,
                  std::vector<std::string>& errors);

  /// Builds the root of a template from its node.
  Object* BuildRoot(const DataNode& node, const std::string& name);
  /// Builds one object entry under `parent` (a new one, or an override of an existing child).
  Object* BuildChild(const DataNode& node, Object& parent);
  /// Reads an object entry's keys onto an object that already exists.
  void Apply(const DataNode& node, Object& object);

  void Error(const DataNode& at, const std::string& message) override;
  void ReadRef(const DataNode& node, std::string_view expected, std::function<bool(Object*)> assign) override;
  const void* ResolveAsset(const DataNode& node, std::type_index kind) override;

  World& world() { return world_; }
  TemplateLibrary& library() { return library_; }

 private:
  struct PendingRef {
    DataNode node;  // a copy: the fields being read may be a temporary
    Object* from;
    std::string expected;
    std::function<bool(Object*)> assign;
  };
  Object* Instance(const DataNode& baseNode, Transform* parent);
  void ReadComponent(const std::string& type, const DataNode& fields, Object& object);
  void ResolveRefs(Object& root);
  void RunLayout(Object& object);

  TemplateLibrary& library_;
  World& world_;
  std::vector<std::string>& chain_;
  std::vector<std::string>& errors_;
  std::vector<PendingRef> refs_;
  Object* current_ = nullptr;  // the object whose components are being read
};

}  // namespace engine

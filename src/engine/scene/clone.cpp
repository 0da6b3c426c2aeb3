/*
 * Copies an object tree in two passes. The first builds the objects and components and records
 * which copy stands for which original; the second copies the reflected fields through that
 * record. The order matters: a field may refer to an object that comes later in the tree, whose
 * copy must exist before the handle can be redirected.
 */
#include "engine/scene/clone.h"

#include <unordered_map>

#include "engine/base/log.h"
#include "engine/scene/reflect.h"
#include "engine/scene/world.h"

namespace engine {

namespace {

class LifeMap : public CloneMap {
 public:
  Life* Map(Life* source) const override {
    auto it = map.find(source);
    // A handle to something outside the subtree is not in the map and keeps its original target.
    return it == map.end() ? source : it->second;
  }
  std::unordered_map<Life*, Life*> map;
};

struct FieldList : FieldVisitor {
  std::vector<std::pair<const TypeInfo*, void*>> fields;
  void Field(const char*, const TypeInfo& type, void* field) override { fields.emplace_back(&type, field); }
};

}  // namespace

std::unique_ptr<Object> CloneTree(World& world, const Object& original) {
  LifeMap lives;
  std::vector<std::pair<Component*, Component*>> pairs;
  const Registry& registry = Registry::Get();

  std::function<std::unique_ptr<Object>(const Object&)> copy = [&](const Object& src) {
    auto o = std::unique_ptr<Object>(new Object(world, src.name_));
    o->tag_ = src.tag_;
    o->layer_ = src.layer_;
    o->activeSelf_ = src.activeSelf_;
    o->layoutOps = src.layoutOps;
    lives.map[src.life_] = o->life_;
    Transform& t = *o->transform_;
    const Transform& st = *src.transform_;
    t.localPosition_ = st.localPosition_;
    t.localRotation_ = st.localRotation_;
    t.localScale_ = st.localScale_;
    t.worldRoot_ = st.worldRoot_;
    lives.map[st.life_] = t.life_;
    // Starts at 1 because the transform, already made with the new object, was copied by hand
    // above.
    for (size_t i = 1; i < src.components_.size(); ++i) {
      Component& sc = *src.components_[i];
      const ComponentType* type = registry.TypeOf(sc);
      if (!type || !type->create) {
        LogError("{}: this component cannot be copied (its class is not registered)", sc.Describe());
        // A skipped component gets no map entry, so copied handles to it still point at the
        // original.
        continue;
      }
      std::unique_ptr<Component> c = type->create();
      c->enabled_ = sc.enabled_;
      Component& added = *c;
      o->components_.push_back(std::move(c));
      o->Attach(added);
      lives.map[sc.life_] = added.life_;
      pairs.emplace_back(&sc, &added);
    }
    for (const auto& child : src.children_) {
      std::unique_ptr<Object> c = copy(*child);
      c->parent_ = o.get();
      o->children_.push_back(std::move(c));
    }
    return o;
  };
  std::unique_ptr<Object> root = copy(original);

  FieldList from, to;
  for (auto [src, dst] : pairs) {
    from.fields.clear();
    to.fields.clear();
    registry.VisitFields(*src, from);
    registry.VisitFields(*dst, to);
    // Fields are paired by position, which works because both components have the same type and
    // list their fields in the same order.
    for (size_t i = 0; i < from.fields.size() && i < to.fields.size(); ++i) {
      from.fields[i].first->Copy(from.fields[i].second, to.fields[i].second, lives);
    }
  }
  return root;
}

}  // namespace engine

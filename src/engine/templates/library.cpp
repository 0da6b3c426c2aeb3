/*
 * Turns YAML descriptions into live object trees on demand and keeps each result for later
 * callers. The library half holds an entry per name, with the built root or the errors that
 * stopped it; the builder half walks a parsed node and makes the objects. A build applies the
 * keys, then resolves the references queued on the way, and runs layout operations last, if no
 * error was recorded. The halves call each other: a base or a bare-name reference leads back into
 * the library, where a shared chain of names and a mark on the entry stop endless recursion.
 */
#include "engine/templates/library.h"

#include <algorithm>
#include <unordered_map>

#include "engine/assets/asset.h"
#include "engine/assets/content.h"
#include "engine/base/log.h"
#include "engine/base/nearest.h"
#include "engine/scene/layers.h"
#include "engine/scene/world.h"
#include "engine/templates/builder.h"

namespace engine {

namespace {

// Not owned. RunLayout swaps it for the length of a build and puts the previous one back.
TemplateLibrary* g_current = nullptr;

// Made on the first call, so keys can be added before this file's other globals exist. The table
// is shared by all libraries.
std::map<std::string, TemplateLibrary::KeyHandler, std::less<>>& ExtraKeys() {
  static std::map<std::string, TemplateLibrary::KeyHandler, std::less<>> keys;
  return keys;
}

// Used for suggestions in the unknown-key error. What is accepted is decided by the comparisons in
// Apply, so a new key belongs in both.
const std::vector<std::string> kObjectKeys = {"name", "base",  "tag",      "layer",  "active",   "at",
                                              "rot",  "scale", "children", "layout", "worldRoot"};

// The first letter alone decides: "SpriteRenderer" is a component, "layer" is not. The cast
// matters because isupper is undefined for negative char values, as in non-ASCII text.
bool IsComponentKey(const std::string& key) {
  return !key.empty() && std::isupper(static_cast<unsigned char>(key[0]));
}

std::string Stem(const std::string& name) {
  const size_t slash = name.rfind('/');
  return slash == std::string::npos ? name : name.substr(slash + 1);
}

}  // namespace

// ---- Library -------------------------------------------------------------------------------------------

TemplateLibrary::TemplateLibrary(World& world, const Content& content) : world_(world), content_(content) {
  // Nothing is parsed here; an entry gets its file name and is built when first asked for. Of two
  // files that map to one name, the one listed later wins.
  for (const char* folder : {"templates", "levels"}) {
    for (const std::string& file : content.List(folder, ".yaml")) entries_[NameOf(file)].file = file;
  }
}

// The 5 and 10 are the lengths of ".yaml" and "templates/". The "levels/" prefix stays, so level
// names keep their folder.
std::string TemplateLibrary::NameOf(const std::string& file) {
  std::string name = file.ends_with(".yaml") ? file.substr(0, file.size() - 5) : file;
  if (name.starts_with("templates/")) name = name.substr(10);
  return name;
}

std::string TemplateLibrary::AddFile(const std::string& file) {
  std::string name = NameOf(file);
  Entry& entry = entries_[name];
  // The same file again keeps what was built. A different file under a known name resets the
  // entry, so the next Get parses the new one.
  if (entry.file != file) {
    entry = Entry{};
    entry.file = file;
  }
  return name;
}

void TemplateLibrary::Remove(std::string_view name) {
  auto it = entries_.find(name);
  if (it == entries_.end()) return;
  // Build holds a reference to this entry while its builder runs; erasing it now would leave that
  // reference dangling.
  if (it->second.building) {
    LogError("the template {} cannot go while it is being built", name);
    return;
  }
  if (Object* object = it->second.object) world_.DestroyImmediate(*object);
  entries_.erase(it);
}

TemplateLibrary::~TemplateLibrary() {
  // Cleared only if it is still this library, so one made current later stays in place.
  if (g_current == this) g_current = nullptr;
}

TemplateLibrary* TemplateLibrary::Current() { return g_current; }
void TemplateLibrary::SetCurrent(TemplateLibrary* library) { g_current = library; }
void TemplateLibrary::AddKey(std::string key, KeyHandler handler) {
  ExtraKeys()[std::move(key)] = std::move(handler);
}

bool TemplateLibrary::Has(std::string_view name) const { return entries_.count(name) > 0; }

std::vector<std::string> TemplateLibrary::Names() const {
  std::vector<std::string> out;
  for (const auto& [name, entry] : entries_) out.push_back(name);
  return out;
}

// Errors are logged once: they are cleared here while the entry stays failed, so later calls for
// the same name return null without a message.
Object* TemplateLibrary::Get(std::string_view name) {
  auto it = entries_.find(name);
  if (it == entries_.end()) {
    LogError("no template {}{}", name, DidYouMean(name, Names()));
    return nullptr;
  }
  std::vector<std::string> chain;
  Object* o = Build(it->second, it->first, nullptr, chain);
  if (!o) {
    for (const std::string& e : it->second.errors) LogError("{}", e);
    it->second.errors.clear();
  }
  return o;
}

// Compares addresses of the built roots, so copies placed from a template, and children inside it,
// give "".
std::string TemplateLibrary::NameOf(const Object& built) const {
  for (const auto& [name, entry] : entries_) {
    if (entry.object == &built) return name;
  }
  return "";
}

Object* TemplateLibrary::BuildFrom(const DataNode& node, const std::string& name) {
  Entry& entry = entries_[name];
  // Forgetting the earlier outcome makes Build run again for a name already built or failed. The
  // new result is kept under the name, so a later Get returns it without reading a file.
  entry.object = nullptr;
  entry.failed = false;
  std::vector<std::string> chain;
  Object* o = Build(entry, name, &node, chain);
  for (const std::string& e : entry.errors) LogError("{}", e);
  entry.errors.clear();
  return o;
}

bool TemplateLibrary::CheckAll(std::vector<std::string>& errors) {
  for (auto& [name, entry] : entries_) {
    std::vector<std::string> chain;
    Build(entry, name, nullptr, chain);
    for (const std::string& e : entry.errors) {
      // Instance copies a base's errors into each template that uses it, so the same line can turn
      // up many times; it is reported once.
      if (std::find(errors.begin(), errors.end(), e) == errors.end()) errors.push_back(e);
    }
  }
  // Looks at the whole list passed in, so errors it held beforehand also give false.
  return errors.empty();
}

// The early returns are the cache: a finished tree is shared, and a failure is not tried again. A
// given node takes the place of the entry's file.
Object* TemplateLibrary::Build(Entry& entry, const std::string& name, const DataNode* given,
                               std::vector<std::string>& chain) {
  if (entry.object) return entry.object;
  if (entry.failed) return nullptr;
  if (entry.building) return nullptr;  // the caller reports the cycle
  // Declared out here because `given` may point to it until BuildRoot returns.
  DataNode parsed;
  if (!given) {
    auto text = content_.Read(entry.file);
    std::string error;
    if (!text) {
      entry.errors.push_back("cannot read " + entry.file);
      entry.failed = true;
      return nullptr;
    }
    if (!ParseYaml(*text, entry.file, parsed, error)) {
      entry.errors.push_back(error);
      entry.failed = true;
      return nullptr;
    }
    given = &parsed;
  }
  // The mark and the chain do different work: the chain names the members of a cycle of bases for
  // the message, while the mark lets ResolveRefs spot a reference back to an unfinished template.
  entry.building = true;
  chain.push_back(name);
  std::vector<std::string> errors;
  TemplateBuilder builder(*this, world_, chain, errors);
  Object* root = builder.BuildRoot(*given, name);
  chain.pop_back();
  entry.building = false;
  // One error discards the whole tree, so callers never get a half-read template. BuildRoot
  // returns null only after recording an error, so a null root does not reach the assignment
  // below.
  if (!errors.empty()) {
    entry.errors = std::move(errors);
    entry.failed = true;
    if (root) world_.DestroyImmediate(*root);
    return nullptr;
  }
  entry.object = root;
  return root;
}

// ---- Builder -------------------------------------------------------------------------------------------

TemplateBuilder::TemplateBuilder(TemplateLibrary& library, World& world, std::vector<std::string>& chain,
                                 std::vector<std::string>& errors)
    : library_(library), world_(world), chain_(chain), errors_(errors) {}

void TemplateBuilder::Error(const DataNode& at, const std::string& message) {
  errors_.push_back(at.Where() + ": " + message);
}

Object* TemplateBuilder::Instance(const DataNode& baseNode, Transform* parent) {
  const std::string baseName = ReadText(baseNode, *this);
  // The chain already holds the template being built, so one that names itself is caught too. With
  // a based on b and b on a, the chain is [a, b] and the message ends in "a -> b -> a".
  if (std::find(chain_.begin(), chain_.end(), baseName) != chain_.end()) {
    std::string cycle;
    for (const std::string& c : chain_) cycle += c + " -> ";
    Error(baseNode, "template cycle: " + cycle + baseName);
    return nullptr;
  }
  auto it = library_.entries_.find(baseName);
  if (it == library_.entries_.end()) {
    Error(baseNode, "no template " + baseName + DidYouMean(baseName, library_.Names()));
    return nullptr;
  }
  Object* base = library_.Build(it->second, it->first, nullptr, chain_);
  if (!base) {
    Error(baseNode, "template " + baseName + " has errors");
    // Carried up so that the user of a template sees the cause, with its own file and line, and
    // not just that the base failed.
    for (const std::string& e : it->second.errors) errors_.push_back(e);
    return nullptr;
  }
  // A child is an instance placed under its parent; a root becomes a template in its own right.
  // Both start from the cached base, which other templates may use as well.
  return parent ? &world_.Instantiate(*base, parent) : &world_.CopyAsTemplate(*base);
}

Object* TemplateBuilder::BuildRoot(const DataNode& node, const std::string& name) {
  if (!node.IsMap()) {
    Error(node, "a template is a map of an object's keys");
    return nullptr;
  }
  Object* root = nullptr;
  if (const DataNode* base = node.Find("base")) {
    root = Instance(*base, nullptr);
    if (!root) return nullptr;
    // "doors/sliding" gives a root called "sliding". Apply runs later, so a `name` key still
    // overrides this.
    root->SetName(Stem(name));
  } else {
    root = &world_.CreateTemplate(Stem(name));
  }
  Apply(node, *root);
  // Waits until the whole tree is read, because a reference may point to a child listed further
  // down. Layout comes after it, as its methods may use the fields assigned here.
  ResolveRefs(*root);
  if (errors_.empty()) RunLayout(*root);
  return root;
}

Object* TemplateBuilder::BuildChild(const DataNode& node, Object& parent) {
  if (!node.IsMap()) {
    Error(node, "a child is a map of an object's keys");
    return nullptr;
  }
  const DataNode* nameNode = node.Find("name");
  const DataNode* base = node.Find("base");
  // An entry with a base makes a new child even when a sibling has the same name. Without one, a
  // second entry of that name in the same list changes the first.
  if (nameNode && !base) {
    // An entry with the name of an existing child overrides it.
    const std::string childName = ReadText(*nameNode, *this);
    for (const auto& child : parent.children()) {
      if (child->name() == childName) {
        Apply(node, *child);
        return child.get();
      }
    }
  }
  Object* object = nullptr;
  if (base) {
    object = Instance(*base, &parent.transform());
    if (!object) return nullptr;
  } else {
    object = &world_.CreateObject("object", &parent.transform());
  }
  Apply(node, *object);
  return object;
}

// A bad value is recorded and reading goes on, so one build can report several mistakes.
void TemplateBuilder::Apply(const DataNode& node, Object& object) {
  for (const auto& [key, value] : node.entries) {
    if (IsComponentKey(key)) {
      ReadComponent(key, value, object);
    } else if (key == "name") {
      object.SetName(ReadText(value, *this));
    } else if (key == "base") {
      // handled by whoever made the object
    } else if (key == "tag") {
      object.SetTag(ReadText(value, *this));
    } else if (key == "layer") {
      const int layer = Layers::Find(ReadText(value, *this));
      if (layer < 0) Error(value, "no layer " + value.scalar + DidYouMean(value.scalar, Layers::Names()));
      // Find's negative "not found" is raised to 0 so that SetLayer gets a usable index; the
      // recorded error fails the build anyway.
      object.SetLayer(std::max(layer, 0));
    } else if (key == "active") {
      object.SetActive(ReadBool(value, *this));
    } else if (key == "at") {
      object.transform().SetLocalPosition(glm::vec3(ReadVector(value, *this, 2, 3, glm::vec4(0))));
    } else if (key == "rot") {
      object.transform().SetLocalRotation(ReadFloat(value, *this));
    } else if (key == "scale") {
      // A single number scales the plane and leaves depth alone: 2 becomes (2, 2, 1). A list of
      // two gets the same z of 1.
      if (value.IsScalar()) {
        const float s = ReadFloat(value, *this);
        object.transform().SetLocalScale(glm::vec3(s, s, 1));
      } else {
        glm::vec4 s = ReadVector(value, *this, 2, 3, glm::vec4(1));
        if (value.items.size() == 2) s.z = 1;
        object.transform().SetLocalScale(glm::vec3(s));
      }
    } else if (key == "worldRoot") {
      object.transform().SetWorldRoot(ReadBool(value, *this));
    } else if (key == "children") {
      if (!value.IsSequence()) {
        Error(value, "children is a list of objects");
        continue;
      }
      for (const DataNode& child : value.items) BuildChild(child, object);
    } else if (key == "layout") {
      if (!value.IsSequence()) {
        Error(value, "layout is a list of method names");
        continue;
      }
      for (const DataNode& op : value.items) {
        const std::string method = ReadText(op, *this);
        // A name already listed keeps its place and is not added twice, so RunLayout does not
        // repeat it.
        if (std::find(object.layoutOps.begin(), object.layoutOps.end(), method) == object.layoutOps.end()) {
          object.layoutOps.push_back(method);
        }
      }
    } else if (auto it = ExtraKeys().find(key); it != ExtraKeys().end()) {
      // Looked up last, so a registered key cannot take over a component name or a key handled
      // above.
      it->second(object, value, *this);
    } else {
      std::vector<std::string> known = kObjectKeys;
      for (const auto& [k, h] : ExtraKeys()) known.push_back(k);
      Error(value, "unknown key " + key + DidYouMean(key, known));
    }
  }
}

void TemplateBuilder::ReadComponent(const std::string& type, const DataNode& fields, Object& object) {
  const Registry& registry = Registry::Get();
  const ComponentType* t = registry.Find(type);
  if (!t) {
    Error(fields, "unknown component " + type + DidYouMean(type, registry.Names()));
    return;
  }
  Component* target = nullptr;
  for (const auto& c : object.components()) {
    // The exact type must match; a derived component does not count. Reusing the one found lets a
    // template change fields of a component that came from its base instead of adding a second.
    if (std::type_index(typeid(*c)) == t->type) {
      target = c.get();
      break;
    }
  }
  if (!target) {
    if (!t->create) {
      Error(fields, type + " cannot be placed on its own (it is a base class)");
      return;
    }
    target = &object.AddComponent(t->create());
  }
  if (const DataNode* enabled = fields.Find("enabled")) target->SetEnabled(ReadBool(*enabled, *this));
  Object* previous = current_;
  // ReadRef stores this object as the starting point of relative paths, so it must be set while
  // the fields are read.
  current_ = &object;
  DataNode rest = fields;
  // Handled above for all components, so it is taken out before the type's own fields are matched.
  std::erase_if(rest.entries, [](const auto& e) { return e.first == "enabled"; });
  ReadFields(
      rest, *this, [target, &registry](FieldVisitor& v) { registry.VisitFields(*target, v); }, type);
  current_ = previous;
}

// Queues the reference; `assign` is called from ResolveRefs once the target is known. Of the node,
// just the file and line are kept, for error messages.
void TemplateBuilder::ReadRef(const DataNode& at, std::string path, std::string expected,
                              std::function<bool(Object*)> assign) {
  DataNode where;
  where.file = at.file;
  where.line = at.line;
  refs_.push_back({std::move(where), std::move(path), current_, std::move(expected), std::move(assign)});
}

const void* TemplateBuilder::ResolveAsset(const DataNode& node, std::type_index kind) {
  return ResolveNamedAsset(node, kind, *this);
}

void TemplateBuilder::ResolveRefs(Object& root) {
  for (PendingRef& r : refs_) {
    const std::string& path = r.path;
    Object* target = nullptr;
    // Three forms: "/part" is searched from the root of this tree, "./panel" and "../x" from the
    // object whose component holds the field, and a bare name is another template.
    if (path.starts_with("/")) {
      Transform* t = path == "/" ? &root.transform() : root.transform().Find(path.substr(1));
      target = t ? &t->object() : nullptr;
    } else if (path == "." || path == ".." || path.starts_with("./") || path.starts_with("../")) {
      Transform* t = r.from ? r.from->transform().Find(path) : nullptr;
      target = t ? &t->object() : nullptr;
    } else {
      auto it = library_.entries_.find(path);
      if (it == library_.entries_.end()) {
        Error(r.at, "no template " + path + DidYouMean(path, library_.Names()));
        continue;
      }
      // A template being built (a reference back up the chain) is its root as it stands.
      target = it->second.building ? nullptr : library_.Build(it->second, it->first, nullptr, chain_);
      if (!target && it->second.building) {
        Error(r.at, "template " + path + " refers back to itself through its fields");
        continue;
      }
      if (!target) {
        Error(r.at, "template " + path + " has errors");
        continue;
      }
    }
    if (!target) {
      std::vector<std::string> names;
      if (r.from) {
        for (const auto& c : r.from->children()) names.push_back("./" + c->name());
      }
      Error(r.at, "nothing at " + path + DidYouMean(path, names));
      continue;
    }
    // The assigner refuses an object that lacks what the field needs, such as a component type.
    if (!r.assign(target)) Error(r.at, "the object at " + path + " has no " + r.expected);
  }
  refs_.clear();
}

void TemplateBuilder::RunLayout(Object& object) {
  // Layout operations may place other templates (a level's map): they find them in this library.
  TemplateLibrary* previous = TemplateLibrary::Current();
  TemplateLibrary::SetCurrent(&library_);
  // Restored by a destructor, so the early exit of an exception or a nested RunLayout leaves the
  // right library current.
  struct Restore {
    TemplateLibrary* library;
    ~Restore() { TemplateLibrary::SetCurrent(library); }
  } restore{previous};
  for (const std::string& op : object.layoutOps) {
    bool found = false;
    // Indexed, with the size read each time, because an operation may add components. All
    // components that have the method are called, not just the first.
    for (size_t i = 0; i < object.components().size(); ++i) {
      Component& c = *object.components()[i];
      if (Registry::Get().FindMethod(c, op)) {
        found = true;
        CallMethod(c, op);
      }
    }
    if (!found)
      errors_.push_back(fmt::format("'{}': no component has the layout operation {}", object.Path(), op));
  }
  // Parents run before their children, and children that an operation has just made are visited
  // too.
  for (size_t i = 0; i < object.children().size(); ++i) RunLayout(*object.children()[i]);
}

}  // namespace engine

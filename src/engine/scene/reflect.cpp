/*
 * Converts parsed data nodes to typed values and back to text, and keeps the registry through
 * which component fields and methods are found by name. Readers report a bad value to the context
 * and return a fallback, so one mistake does not end the reading. Records are handled through a
 * visitor that lists each field's name, type and address, and reading, copying and printing all
 * work from that list. The registry works out a class's chain of registered bases on first use and
 * caches it until another type is added.
 */
#include "engine/scene/reflect.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "engine/assets/asset.h"
#include "engine/base/log.h"
#include "engine/base/nearest.h"
#include "engine/scene/world.h"

namespace engine {

// ---- Reading and printing values -----------------------------------------------------------------------

bool ReadBool(const DataNode& n, ReadContext& ctx) {
  // The words are matched exactly, in lower case; numbers such as 1 and 0 are refused.
  if (n.IsScalar()) {
    if (n.scalar == "true" || n.scalar == "yes" || n.scalar == "on") return true;
    if (n.scalar == "false" || n.scalar == "no" || n.scalar == "off") return false;
  }
  ctx.Error(n, "expected true or false");
  return false;
}

int ReadInt(const DataNode& n, ReadContext& ctx) {
  int value = 0;
  if (n.IsScalar()) {
    const char* begin = n.scalar.data();
    const char* end = begin + n.scalar.size();
    // std::from_chars takes a minus but no plus, so a leading plus is skipped by hand.
    if (begin != end && *begin == '+') ++begin;
    auto [ptr, ec] = std::from_chars(begin, end, value);
    // The whole text must be used up: "12px" stops at the p and is refused, as is a number too
    // large for an int.
    if (ec == std::errc() && ptr == end) return value;
  }
  ctx.Error(n, "expected a whole number");
  return 0;
}

float ReadFloat(const DataNode& n, ReadContext& ctx) {
  float value = 0;
  if (n.IsScalar()) {
    const char* begin = n.scalar.data();
    const char* end = begin + n.scalar.size();
    if (begin != end && *begin == '+') ++begin;
    auto [ptr, ec] = std::from_chars(begin, end, value);
    // std::from_chars also accepts "inf" and "nan", which the finite check turns away.
    if (ec == std::errc() && ptr == end && std::isfinite(value)) return value;
  }
  ctx.Error(n, "expected a number");
  return 0;
}

std::string ReadText(const DataNode& n, ReadContext& ctx) {
  // A null node is an empty text and no error.
  if (n.IsNull()) return "";
  if (!n.IsScalar()) {
    ctx.Error(n, "expected a text");
    return "";
  }
  return n.scalar;
}

// The fallback is returned only when the node is no list or has the wrong length. A bad element is
// reported by ReadFloat and becomes 0 while the others are kept. maxSize must not exceed 4, the
// size of the vector filled here.
glm::vec4 ReadVector(const DataNode& n, ReadContext& ctx, int minSize, int maxSize, glm::vec4 fallback) {
  if (!n.IsSequence() || static_cast<int>(n.items.size()) < minSize ||
      static_cast<int>(n.items.size()) > maxSize) {
    ctx.Error(n, minSize == maxSize ? fmt::format("expected a list of {} numbers", minSize)
                                    : fmt::format("expected a list of {} to {} numbers", minSize, maxSize));
    return fallback;
  }
  // Starting with 1 in the last place makes a colour given as three numbers opaque.
  glm::vec4 v(0, 0, 0, 1);
  for (size_t i = 0; i < n.items.size(); ++i) v[static_cast<int>(i)] = ReadFloat(n.items[i], ctx);
  return v;
}

glm::vec4 ReadColor(const DataNode& n, ReadContext& ctx) {
  if (n.IsScalar() && !n.scalar.empty() && n.scalar[0] == '#' &&
      (n.scalar.size() == 7 || n.scalar.size() == 9)) {
    glm::vec4 c(0, 0, 0, 1);
    // Takes two hex digits per channel, from just after the '#': "#ff5d73" gives 255, 93 and 115,
    // so about 1, 0.365 and 0.451, and alpha keeps its 1. Nine characters set alpha too.
    for (size_t i = 1, k = 0; i + 1 < n.scalar.size(); i += 2, ++k) {
      unsigned value = 0;
      auto [ptr, ec] = std::from_chars(n.scalar.data() + i, n.scalar.data() + i + 2, value, 16);
      // The end pointer matters as well as the error code: "1g" parses as 1 without an error but
      // stops one digit short.
      if (ec != std::errc() || ptr != n.scalar.data() + i + 2) {
        ctx.Error(n, "expected a colour like #ff5d73");
        return c;
      }
      c[static_cast<int>(k)] = static_cast<float>(value) / 255.0f;
    }
    return c;
  }
  if (n.IsSequence()) return ReadVector(n, ctx, 3, 4, glm::vec4(1));
  ctx.Error(n, "expected a colour like #ff5d73 or [r, g, b, a]");
  return glm::vec4(1);
}

std::string PrintFloat(float f) {
  char buffer[32];
  // Without a precision, std::to_chars writes the shortest text that reads back as the same float,
  // so 0.1f prints as 0.1.
  auto [ptr, ec] = std::to_chars(buffer, buffer + sizeof buffer, f);
  return std::string(buffer, ec == std::errc() ? ptr : buffer);
}

std::string TypeFor<glm::vec2>::Print(const void* f) const {
  const auto& v = *static_cast<const glm::vec2*>(f);
  return "[" + PrintFloat(v.x) + ", " + PrintFloat(v.y) + "]";
}

std::string TypeFor<glm::vec4>::Print(const void* f) const {
  const auto& v = *static_cast<const glm::vec4*>(f);
  return "[" + PrintFloat(v.x) + ", " + PrintFloat(v.y) + ", " + PrintFloat(v.z) + ", " + PrintFloat(v.w) +
         "]";
}

std::string TypeFor<glm::vec3>::Print(const void* f) const {
  const auto& v = *static_cast<const glm::vec3*>(f);
  return "[" + PrintFloat(v.x) + ", " + PrintFloat(v.y) + ", " + PrintFloat(v.z) + "]";
}

std::string TypeFor<Color>::Print(const void* f) const {
  const auto& c = *static_cast<const Color*>(f);
  // Clamping keeps each channel to two digits; an unclamped 2.0 would give 510 and print as 1fe.
  // Rounding takes 0.5 to 127.5, then 128, printed as 80.
  auto byte = [](float x) { return static_cast<unsigned>(std::lround(std::clamp(x, 0.0f, 1.0f) * 255)); };
  return fmt::format("#{:02x}{:02x}{:02x}{:02x}", byte(c.r), byte(c.g), byte(c.b), byte(c.a));
}

int ReadEnum(const DataNode& n, ReadContext& ctx, const std::vector<std::pair<std::string, int>>* names) {
  if (names && n.IsScalar()) {
    for (const auto& [name, value] : *names) {
      if (name == n.scalar) return value;
    }
    // Text that starts with a digit or a minus goes on to ReadInt, so a value without a name can
    // still be written as a number. Such a number is not checked against the list.
    const bool numeric =
        !n.scalar.empty() && (std::isdigit(static_cast<unsigned char>(n.scalar[0])) || n.scalar[0] == '-');
    if (!numeric) {
      std::vector<std::string> known;
      for (const auto& entry : *names) known.push_back(entry.first);
      ctx.Error(n, "unknown value " + n.scalar + DidYouMean(n.scalar, known));
      return 0;
    }
  }
  return ReadInt(n, ctx);
}

// When several names share a value the first in the list is printed. A value without a name prints
// as its number, which ReadEnum accepts.
std::string PrintEnum(int value, const std::vector<std::pair<std::string, int>>* names) {
  if (names) {
    for (const auto& [name, v] : *names) {
      if (v == value) return name;
    }
  }
  return std::to_string(value);
}

std::string PrintRef(const Life* life) {
  // A reference that was never set prints "none"; one whose target has since died prints "gone".
  if (!life) return "none";
  if (!life->target) return "gone";
  if (life->category == Life::Category::Object) return static_cast<const Object*>(life->target)->Path();
  if (life->category == Life::Category::Component) {
    // The category says what the target points to, so it has to be tested before the cast. The
    // object is there to ask, because Attach sets it before it makes the life.
    const auto* c = static_cast<const Component*>(life->target);
    return c->object().Path() + " (" + c->ClassName() + ")";
  }
  return life->kind ? life->kind : "?";
}

namespace {

// Collects the visited fields in order. It stores addresses, not values, so the list is usable
// only while the visited record or component exists.
struct NamedFields : FieldVisitor {
  std::vector<std::tuple<const char*, const TypeInfo*, void*>> fields;
  void Field(const char* name, const TypeInfo& type, void* field) override {
    fields.emplace_back(name, &type, field);
  }
  std::vector<std::string> Names() const {
    std::vector<std::string> out;
    for (const auto& f : fields) out.emplace_back(std::get<0>(f));
    return out;
  }
};

}  // namespace

void ReadFields(const DataNode& n, ReadContext& ctx, const std::function<void(FieldVisitor&)>& visit,
                std::string_view owner) {
  // A null node leaves every field at its present value, as does a key that the map leaves out.
  if (n.IsNull()) return;
  if (!n.IsMap()) {
    ctx.Error(n, "expected the fields of " + std::string(owner) + " as a map");
    return;
  }
  NamedFields fields;
  visit(fields);
  for (const auto& [key, value] : n.entries) {
    // The first field of that name is taken, which for a component is the one nearest the root of
    // its class chain.
    auto it = std::find_if(fields.fields.begin(), fields.fields.end(),
                           [&key](const auto& f) { return key == std::get<0>(f); });
    if (it == fields.fields.end()) {
      ctx.Error(value, fmt::format("{} has no field {}{}", owner, key, DidYouMean(key, fields.Names())));
      // An unknown key is reported with a suggestion and passed over, so the remaining keys are
      // still read.
      continue;
    }
    std::get<1>(*it)->Read(value, std::get<2>(*it), ctx);
  }
}

void ReadRecord(const DataNode& n, void*, ReadContext& ctx, const std::function<void(FieldVisitor&)>& visit) {
  ReadFields(n, ctx, visit, "this record");
}

void CopyRecord(const std::function<void(FieldVisitor&)>& visitFrom,
                const std::function<void(FieldVisitor&)>& visitTo, const CloneMap& map) {
  NamedFields from, to;
  visitFrom(from);
  visitTo(to);
  // Fields are paired by position and not by name, so both visits must list the same fields in the
  // same order. The source field's type does the copying.
  for (size_t i = 0; i < from.fields.size() && i < to.fields.size(); ++i) {
    std::get<1>(from.fields[i])->Copy(std::get<2>(from.fields[i]), std::get<2>(to.fields[i]), map);
  }
}

std::string PrintRecord(const std::function<void(FieldVisitor&)>& visit) {
  NamedFields fields;
  visit(fields);
  std::string out = "{";
  for (size_t i = 0; i < fields.fields.size(); ++i) {
    const auto& [name, type, field] = fields.fields[i];
    out += fmt::format("{}{}: {}", i ? ", " : "", name, type->Print(field));
  }
  return out + "}";
}

// ---- Registry ------------------------------------------------------------------------------------------

Registry& Registry::Get() {
  // Built on the first call, so types can be registered during static initialisation, whatever
  // order that runs in.
  static Registry registry;
  return registry;
}

void Registry::AddType(ComponentType t) {
  if (byName_.count(t.name)) return;  // registering twice is harmless
  // Each entry has its own allocation, so the raw pointers in both maps stay valid when types_
  // grows.
  auto owned = std::make_unique<ComponentType>(std::move(t));
  byName_[owned->name] = owned.get();
  byType_[owned->type] = owned.get();
  types_.push_back(std::move(owned));
  // Cached chains may lack the new type as a base, so they are all rebuilt on demand. References
  // obtained from Resolve end here.
  resolved_.clear();
}

const ComponentType* Registry::Find(std::string_view name) const {
  auto it = byName_.find(std::string(name));
  return it == byName_.end() ? nullptr : it->second;
}

const ComponentType* Registry::TypeOf(const Component& c) const {
  // typeid looks at the dynamic class and matches it exactly: a class that is not registered gives
  // null even when its base is.
  auto it = byType_.find(typeid(c));
  return it == byType_.end() ? nullptr : it->second;
}

const Registry::Resolved& Registry::Resolve(const Component& c) const {
  const std::type_index key(typeid(c));
  auto it = resolved_.find(key);
  if (it != resolved_.end()) return it->second;
  Resolved r;
  // For an unregistered class the chain and methods stay empty, and that result is cached too.
  if (const ComponentType* self = TypeOf(c)) {
    for (const auto& t : types_) {
      if (t->catches(self->thrower)) r.chain.push_back(t.get());
    }
    // Bases first: a class is caught as fewer of its chain the nearer it stands to the root.
    std::vector<std::pair<int, const ComponentType*>> depth;
    for (const ComponentType* t : r.chain) {
      int d = 0;
      // Counts the chain members that can catch this class, itself included. With Circle derived
      // from Shape, Shape is caught only as Shape and scores 1, while Circle is caught as both and
      // scores 2, so Shape comes first.
      for (const ComponentType* other : r.chain) d += other->catches(t->thrower) ? 1 : 0;
      depth.emplace_back(d, t);
    }
    // Stable, so classes of equal depth, possible with multiple inheritance, keep their order of
    // registration.
    std::stable_sort(depth.begin(), depth.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    r.chain.clear();
    for (const auto& [d, t] : depth) r.chain.push_back(t);
    for (const ComponentType* t : r.chain) {
      if (!t->ownMethods) continue;
      // Derived classes come later and overwrite a base's method of the same name. The map keeps
      // pointers into the list that ownMethods returns, so that list must outlive the cache entry.
      for (const Method& m : t->ownMethods(c)->methods) r.methods[m.name] = &m;
    }
  }
  return resolved_.emplace(key, std::move(r)).first->second;
}

void Registry::VisitFields(Component& c, FieldVisitor& v) const {
  // Base fields are visited before those of derived classes.
  for (const ComponentType* t : Resolve(c).chain) {
    if (t->visitOwn) t->visitOwn(c, v);
  }
}

const Method* Registry::FindMethod(const Component& c, std::string_view name) const {
  const Resolved& r = Resolve(c);
  auto it = r.methods.find(std::string(name));
  return it == r.methods.end() ? nullptr : it->second;
}

std::vector<std::string> Registry::MethodNames(const Component& c) const {
  std::vector<std::string> out;
  for (const auto& [name, m] : Resolve(c).methods) out.push_back(name);
  // Sorted so that the result does not depend on the order of the map.
  std::sort(out.begin(), out.end());
  return out;
}

std::vector<std::string> Registry::FieldNames(Component& c) const {
  NamedFields fields;
  VisitFields(c, fields);
  return fields.Names();
}

std::vector<std::string> Registry::Names() const {
  std::vector<std::string> out;
  for (const auto& t : types_) out.push_back(t->name);
  std::sort(out.begin(), out.end());
  return out;
}

// Unlike SendMessage it addresses one component, and a missing method is always an error. The
// result is false for that or for an argument of the wrong type.
bool CallMethod(Component& c, std::string_view name, const std::any& argument) {
  const Method* m = Registry::Get().FindMethod(c, name);
  if (!m) {
    LogError("{}: no method {}", c.Describe(), name);
    return false;
  }
  bool ok = true;
  c.world().RunHook(c, [&] {
    ok = m->call(&c, argument, m->pointer);
    if (!ok)
      LogError("{}: method {} expects a {}", c.Describe(), name, m->parameter ? m->parameter->name() : "?");
  });
  return ok;
}

// ---- Reading other content ----------------------------------------------------------------------------

void ListReadContext::Error(const DataNode& at, const std::string& message) {
  // Errors are gathered with their position and nothing is thrown, so one pass can report several.
  errors_.push_back(at.Where() + ": " + message);
}

const void* ResolveNamedAsset(const DataNode& node, std::type_index kind, ReadContext& ctx) {
  const std::string name = ReadText(node, ctx);
  // An empty name means no asset and is not an error. ReadText also returns empty text after
  // reporting a node of the wrong shape, so that case is not reported twice.
  if (name.empty()) return nullptr;
  std::string error;
  const void* asset = AssetKinds::Resolve(kind, name, error);
  if (!asset) ctx.Error(node, error);
  return asset;
}

const void* ListReadContext::ResolveAsset(const DataNode& node, std::type_index kind) {
  return ResolveNamedAsset(node, kind, *this);
}

}  // namespace engine

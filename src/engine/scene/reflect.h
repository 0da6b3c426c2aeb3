#pragma once
// Reflection of components and records. One list per class names its fields (FIELDS) and the methods that
// content and messages may call by name (METHODS); loading, cloning, checking and inspecting all read it.
//
//   class ObjectDoor : public Component {
//     std::string m_key;
//     float m_time = 1;
//     FIELDS(m_key, m_time)
//     METHODS(Open, Close)
//   };
//
// Each room of the game registers its classes in one list: REGISTER(ObjectDoor) inside a function that
// has a `registry` in scope.

#include <any>
#include <cstring>
#include <functional>
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/base/macros.h"
#include "engine/math/color.h"
#include "engine/scene/object.h"
#include "engine/templates/data.h"

namespace engine {

struct MethodList;

/// Remaps handles while a subtree is copied: those inside the subtree point at the copies.
class CloneMap {
 public:
  virtual ~CloneMap() = default;
  virtual Life* Map(Life* source) const = 0;
};

/// What reading a field from content needs from the template builder.
class ReadContext {
 public:
  virtual ~ReadContext() = default;
  virtual void Error(const DataNode& at, const std::string& message) = 0;
  /// A reference by path ("./child", "../x", "/part") or by template name, written at `at`; `assign` is
  /// called with the object once the whole tree exists, and returns false when it does not fit the field
  /// (then the error says the object has no `expected`).
  virtual void ReadRef(const DataNode& at, std::string path, std::string expected,
                       std::function<bool(Object*)> assign) = 0;
  /// A named asset of a kind (sprites, clips, fonts); null after reporting an error.
  virtual const void* ResolveAsset(const DataNode& node, std::type_index kind) = 0;
};

/// An asset by the name that a node gives, through AssetKinds; null (the error given) when there is none.
const void* ResolveNamedAsset(const DataNode& node, std::type_index kind, ReadContext& ctx);

/// The reading of a content file that is no template (a rig, an animator, a timeline): errors go to a list
/// as "file:line: message", a reference to an object is refused with what the file names instead, and
/// assets resolve by name (a kind of file that names none refuses them by overriding ResolveAsset).
class ListReadContext : public ReadContext {
 public:
  ListReadContext(std::vector<std::string>& errors, std::string noReferences)
      : errors_(errors), noReferences_(std::move(noReferences)) {}
  void Error(const DataNode& at, const std::string& message) override;
  void ReadRef(const DataNode& at, std::string, std::string, std::function<bool(Object*)>) override {
    Error(at, noReferences_);
  }
  const void* ResolveAsset(const DataNode& node, std::type_index kind) override;
  size_t errorCount() const { return errors_.size(); }

 private:
  std::vector<std::string>& errors_;
  std::string noReferences_;
};

class TypeInfo {
 public:
  virtual ~TypeInfo() = default;
  virtual std::string Name() const = 0;
  virtual void Read(const DataNode& node, void* field, ReadContext& ctx) const = 0;
  virtual void Copy(const void* from, void* to, const CloneMap& map) const = 0;
  virtual std::string Print(const void* field) const = 0;
};

template <class T, class Enable = void>
struct TypeFor;  // specialised below for each kind of field

template <class T>
const TypeInfo& TypeOf() {
  static const TypeFor<T> info;
  return info;
}

class FieldVisitor {
 public:
  virtual ~FieldVisitor() = default;
  virtual void Field(const char* name, const TypeInfo& type, void* field) = 0;
};

template <class T>
void VisitField(FieldVisitor& v, const char* name, T& field) {
  v.Field(name, TypeOf<T>(), &field);
}

// ---- Scalars -------------------------------------------------------------------------------------------

bool ReadBool(const DataNode& n, ReadContext& ctx);
int ReadInt(const DataNode& n, ReadContext& ctx);
float ReadFloat(const DataNode& n, ReadContext& ctx);
std::string ReadText(const DataNode& n, ReadContext& ctx);
/// Vectors: a sequence of 2, 3 or 4 numbers; missing z is 0 and missing alpha 1.
glm::vec4 ReadVector(const DataNode& n, ReadContext& ctx, int minSize, int maxSize, glm::vec4 fallback);
/// Colours: "#rrggbb", "#rrggbbaa" or a sequence of 3 or 4 numbers from 0 to 1.
glm::vec4 ReadColor(const DataNode& n, ReadContext& ctx);
std::string PrintFloat(float f);

template <class T>
struct PlainType : TypeInfo {
  void Copy(const void* from, void* to, const CloneMap&) const override {
    *static_cast<T*>(to) = *static_cast<const T*>(from);
  }
};

template <>
struct TypeFor<bool> : PlainType<bool> {
  std::string Name() const override { return "bool"; }
  void Read(const DataNode& n, void* f, ReadContext& c) const override {
    *static_cast<bool*>(f) = ReadBool(n, c);
  }
  std::string Print(const void* f) const override { return *static_cast<const bool*>(f) ? "true" : "false"; }
};
template <>
struct TypeFor<int> : PlainType<int> {
  std::string Name() const override { return "int"; }
  void Read(const DataNode& n, void* f, ReadContext& c) const override {
    *static_cast<int*>(f) = ReadInt(n, c);
  }
  std::string Print(const void* f) const override { return std::to_string(*static_cast<const int*>(f)); }
};
template <>
struct TypeFor<float> : PlainType<float> {
  std::string Name() const override { return "float"; }
  void Read(const DataNode& n, void* f, ReadContext& c) const override {
    *static_cast<float*>(f) = ReadFloat(n, c);
  }
  std::string Print(const void* f) const override { return PrintFloat(*static_cast<const float*>(f)); }
};
template <>
struct TypeFor<std::string> : PlainType<std::string> {
  std::string Name() const override { return "text"; }
  void Read(const DataNode& n, void* f, ReadContext& c) const override {
    *static_cast<std::string*>(f) = ReadText(n, c);
  }
  std::string Print(const void* f) const override {
    return "\"" + *static_cast<const std::string*>(f) + "\"";
  }
};
template <>
struct TypeFor<glm::vec2> : PlainType<glm::vec2> {
  std::string Name() const override { return "vector2"; }
  void Read(const DataNode& n, void* f, ReadContext& c) const override {
    *static_cast<glm::vec2*>(f) =
        glm::vec2(ReadVector(n, c, 2, 2, glm::vec4(*static_cast<glm::vec2*>(f), 0, 0)));
  }
  std::string Print(const void* f) const override;
};
template <>
struct TypeFor<glm::vec3> : PlainType<glm::vec3> {
  std::string Name() const override { return "vector3"; }
  void Read(const DataNode& n, void* f, ReadContext& c) const override {
    *static_cast<glm::vec3*>(f) =
        glm::vec3(ReadVector(n, c, 2, 3, glm::vec4(*static_cast<glm::vec3*>(f), 0)));
  }
  std::string Print(const void* f) const override;
};
template <>
struct TypeFor<glm::vec4> : PlainType<glm::vec4> {
  std::string Name() const override { return "vector4"; }
  void Read(const DataNode& n, void* f, ReadContext& c) const override {
    *static_cast<glm::vec4*>(f) = ReadVector(n, c, 4, 4, *static_cast<glm::vec4*>(f));
  }
  std::string Print(const void* f) const override;
};

template <>
struct TypeFor<Color> : PlainType<Color> {
  std::string Name() const override { return "colour"; }
  void Read(const DataNode& n, void* f, ReadContext& c) const override {
    *static_cast<Color*>(f) = ReadColor(n, c);
  }
  std::string Print(const void* f) const override;
};

// ---- Enums ---------------------------------------------------------------------------------------------

/// Names of an enum's values for content: ENUM_NAMES(Weather, None, Rain, Sunny, Storm) at namespace scope
/// beside the enum. Enums without names read as whole numbers.
template <class E>
struct EnumNames {
  static constexpr bool kNamed = false;
};

#define VEROV_ENUM_ENTRY(v) {#v, static_cast<int>(Enum::v)},
#define ENUM_NAMES(E, ...)                                          \
  template <>                                                       \
  struct engine::EnumNames<E> {                                     \
    static constexpr bool kNamed = true;                            \
    static const std::vector<std::pair<std::string, int>>& List() { \
      using Enum = E;                                               \
      static const std::vector<std::pair<std::string, int>> list{   \
          VEROV_FOR_EACH(VEROV_ENUM_ENTRY, __VA_ARGS__)};           \
      return list;                                                  \
    }                                                               \
  }

int ReadEnum(const DataNode& n, ReadContext& ctx, const std::vector<std::pair<std::string, int>>* names);
std::string PrintEnum(int value, const std::vector<std::pair<std::string, int>>* names);

template <class E>
struct TypeFor<E, std::enable_if_t<std::is_enum_v<E>>> : PlainType<E> {
  static const std::vector<std::pair<std::string, int>>* Names() {
    if constexpr (EnumNames<E>::kNamed) {
      return &EnumNames<E>::List();
    } else {
      return nullptr;
    }
  }
  std::string Name() const override { return "enum"; }
  void Read(const DataNode& n, void* f, ReadContext& c) const override {
    *static_cast<E*>(f) = static_cast<E>(ReadEnum(n, c, Names()));
  }
  std::string Print(const void* f) const override {
    return PrintEnum(static_cast<int>(*static_cast<const E*>(f)), Names());
  }
};

// ---- Handles -------------------------------------------------------------------------------------------

std::string PrintRef(const Life* life);

template <class T>
struct TypeFor<Ref<T>> : TypeInfo {
  std::string Name() const override { return "reference"; }
  void Read(const DataNode& n, void* f, ReadContext& c) const override {
    auto* field = static_cast<Ref<T>*>(f);
    if (n.IsNull()) {
      *field = nullptr;
      return;
    }
    if (!n.IsScalar()) {
      c.Error(n, "expected a path (./child, ../other, /part) or a template name");
      return;
    }
    c.ReadRef(n, n.scalar, TypeName(), [field](Object* o) {
      if constexpr (std::is_same_v<T, Object>) {
        *field = o;
        return true;
      } else {
        T* component = o->GetComponent<T>();
        *field = component;
        return component != nullptr;
      }
    });
  }
  void Copy(const void* from, void* to, const CloneMap& map) const override {
    *static_cast<Ref<T>*>(to) = Ref<T>(map.Map(static_cast<const Ref<T>*>(from)->life()));
  }
  std::string Print(const void* f) const override { return PrintRef(static_cast<const Ref<T>*>(f)->life()); }
  static const char* TypeName() {
    if constexpr (std::is_same_v<T, Object>) {
      return "object";
    } else {
      return typeid(T).name();
    }
  }
};

// ---- Records and lists ---------------------------------------------------------------------------------

/// Gives the reflection code access to the lists that FIELDS and METHODS declare.
struct Reflect {
  template <class T>
  static constexpr bool OwnsFields() {
    if constexpr (requires { &T::VisitOwnFields_; }) {
      return std::is_same_v<decltype(&T::VisitOwnFields_), void (T::*)(FieldVisitor&)>;
    } else {
      return false;
    }
  }
  template <class T>
  static constexpr bool OwnsMethods() {
    if constexpr (requires { &T::OwnMethods_; }) {
      return std::is_same_v<decltype(&T::OwnMethods_), const MethodList& (T::*)() const>;
    } else {
      return false;
    }
  }
  template <class T>
  static void VisitOwn(T& t, FieldVisitor& v) {
    t.T::VisitOwnFields_(v);
  }
  template <class T>
  static const MethodList& OwnMethods(const T& t) {
    return t.T::OwnMethods_();
  }
};

/// Reads a map of field values; unknown names are errors that suggest the nearest known one.
void ReadFields(const DataNode& n, ReadContext& ctx, const std::function<void(FieldVisitor&)>& visit,
                std::string_view owner);
void ReadRecord(const DataNode& n, void* record, ReadContext& ctx,
                const std::function<void(FieldVisitor&)>& visit);
void CopyRecord(const std::function<void(FieldVisitor&)>& visitFrom,
                const std::function<void(FieldVisitor&)>& visitTo, const CloneMap& map);
std::string PrintRecord(const std::function<void(FieldVisitor&)>& visit);

template <class T>
struct TypeFor<T, std::enable_if_t<std::is_class_v<T> && Reflect::OwnsFields<T>()>> : TypeInfo {
  std::string Name() const override { return "record"; }
  void Read(const DataNode& n, void* f, ReadContext& c) const override {
    ReadRecord(n, f, c, [f](FieldVisitor& v) { Reflect::VisitOwn(*static_cast<T*>(f), v); });
  }
  void Copy(const void* from, void* to, const CloneMap& map) const override {
    auto* src = const_cast<T*>(static_cast<const T*>(from));
    CopyRecord([src](FieldVisitor& v) { Reflect::VisitOwn(*src, v); },
               [to](FieldVisitor& v) { Reflect::VisitOwn(*static_cast<T*>(to), v); }, map);
  }
  std::string Print(const void* f) const override {
    auto* t = const_cast<T*>(static_cast<const T*>(f));
    return PrintRecord([t](FieldVisitor& v) { Reflect::VisitOwn(*t, v); });
  }
};

template <class T>
struct TypeFor<std::vector<T>> : TypeInfo {
  std::string Name() const override { return "list of " + TypeOf<T>().Name(); }
  void Read(const DataNode& n, void* f, ReadContext& c) const override {
    auto* list = static_cast<std::vector<T>*>(f);
    list->clear();
    if (n.IsNull()) return;
    if (!n.IsSequence()) {
      c.Error(n, "expected a list");
      return;
    }
    list->resize(n.items.size());
    for (size_t i = 0; i < n.items.size(); ++i) TypeOf<T>().Read(n.items[i], &(*list)[i], c);
  }
  void Copy(const void* from, void* to, const CloneMap& map) const override {
    const auto& src = *static_cast<const std::vector<T>*>(from);
    auto& dst = *static_cast<std::vector<T>*>(to);
    dst.resize(src.size());
    for (size_t i = 0; i < src.size(); ++i) TypeOf<T>().Copy(&src[i], &dst[i], map);
  }
  std::string Print(const void* f) const override {
    const auto& list = *static_cast<const std::vector<T>*>(f);
    std::string out = "[";
    for (size_t i = 0; i < list.size(); ++i) out += (i ? ", " : "") + TypeOf<T>().Print(&list[i]);
    return out + "]";
  }
};

// ---- Methods -------------------------------------------------------------------------------------------

/// A method that content or a message calls by name, with no argument or one whose type is checked.
struct Method {
  std::string name;
  const std::type_info* parameter = nullptr;  ///< Null for a method without parameters.
  /// Calls it; false when the argument has the wrong type (a method without parameters drops any argument).
  bool (*call)(Component* target, const std::any& argument, const void* pointer);
  alignas(std::max_align_t) unsigned char pointer[sizeof(void(Component::*)())];
};

struct MethodList {
  std::vector<Method> methods;
  MethodList(std::initializer_list<Method> list) : methods(list) {}
};

template <class C, class R, class... P>
Method MakeMethod(const char* name, R (C::*fn)(P...)) {
  static_assert(sizeof...(P) <= 1, "a method called by name takes no argument or one");
  Method m;
  m.name = name;
  static_assert(sizeof(fn) <= sizeof(m.pointer));
  std::memcpy(m.pointer, &fn, sizeof(fn));
  if constexpr (sizeof...(P) == 0) {
    m.call = [](Component* target, const std::any&, const void* pointer) {
      R (C::*f)();
      std::memcpy(&f, pointer, sizeof(f));
      (static_cast<C*>(target)->*f)();
      return true;
    };
  } else {
    using Arg = std::decay_t<std::tuple_element_t<0, std::tuple<P...>>>;
    m.parameter = &typeid(Arg);
    m.call = [](Component* target, const std::any& argument, const void* pointer) {
      const Arg* value = std::any_cast<Arg>(&argument);
      if (!value) return false;
      R (C::*f)(P...);
      std::memcpy(&f, pointer, sizeof(f));
      (static_cast<C*>(target)->*f)(*value);
      return true;
    };
  }
  return m;
}

#define VEROV_FIELD_ENTRY(f) ::engine::VisitField(visitor_, #f, f);
#define FIELDS(...)                \
  friend struct ::engine::Reflect; \
  void VisitOwnFields_(::engine::FieldVisitor& visitor_) { VEROV_FOR_EACH(VEROV_FIELD_ENTRY, __VA_ARGS__) }

#define VEROV_METHOD_ENTRY(m) ::engine::MakeMethod(#m, &Self_::m),
#define METHODS(...)                                                                         \
  friend struct ::engine::Reflect;                                                           \
  const ::engine::MethodList& OwnMethods_() const {                                          \
    using Self_ = std::remove_cvref_t<decltype(*this)>;                                      \
    static const ::engine::MethodList list{VEROV_FOR_EACH(VEROV_METHOD_ENTRY, __VA_ARGS__)}; \
    return list;                                                                             \
  }

// ---- The registry of component classes ----------------------------------------------------------------

struct ComponentType {
  std::string name;
  std::type_index type = typeid(void);
  std::unique_ptr<Component> (*create)() = nullptr;  ///< Null for abstract classes.
  void (*thrower)() = nullptr;                       ///< Throws a null pointer of the class, to test bases.
  bool (*catches)(void (*thrower)()) = nullptr;      ///< Whether a thrown pointer converts to this class.
  void (*visitOwn)(Component&, FieldVisitor&) = nullptr;
  const MethodList* (*ownMethods)(const Component&) = nullptr;
  bool isTransform = false;
};

class Registry {
 public:
  static Registry& Get();

  template <class T>
  void Add(const char* name) {
    ComponentType t;
    t.name = name;
    t.type = typeid(T);
    if constexpr (!std::is_abstract_v<T>) t.create = [] { return std::unique_ptr<Component>(new T()); };
    t.thrower = [] { throw static_cast<T*>(nullptr); };
    t.catches = [](void (*thrower)()) {
      try {
        thrower();
      } catch (T*) {
        return true;
      } catch (...) {
        return false;
      }
      return false;
    };
    if constexpr (Reflect::OwnsFields<T>()) {
      t.visitOwn = [](Component& c, FieldVisitor& v) { Reflect::VisitOwn(static_cast<T&>(c), v); };
    }
    if constexpr (Reflect::OwnsMethods<T>()) {
      t.ownMethods = [](const Component& c) { return &Reflect::OwnMethods(static_cast<const T&>(c)); };
    }
    AddType(std::move(t));
  }

  const ComponentType* Find(std::string_view name) const;
  /// The registered class of a component, or null when its class was never registered.
  const ComponentType* TypeOf(const Component& c) const;
  /// Every field of the component, its base classes' first.
  void VisitFields(Component& c, FieldVisitor& v) const;
  /// The method of that name on the component's class or its bases, or null.
  const Method* FindMethod(const Component& c, std::string_view name) const;
  /// The field and method names of a class, for messages.
  std::vector<std::string> FieldNames(Component& c) const;
  std::vector<std::string> MethodNames(const Component& c) const;
  std::vector<std::string> Names() const;

 private:
  struct Resolved {
    std::vector<const ComponentType*> chain;  // bases first, the class itself last
    std::unordered_map<std::string, const Method*> methods;
  };
  void AddType(ComponentType t);
  const Resolved& Resolve(const Component& c) const;

  std::vector<std::unique_ptr<ComponentType>> types_;
  std::unordered_map<std::string, ComponentType*> byName_;
  std::unordered_map<std::type_index, ComponentType*> byType_;
  mutable std::unordered_map<std::type_index, Resolved> resolved_;
};

#define REGISTER(T) registry.Add<T>(#T)

/// Calls a method by name on one component; false (after logging) when it has no such method or the
/// argument does not fit.
bool CallMethod(Component& c, std::string_view name, const std::any& argument = {});

}  // namespace engine

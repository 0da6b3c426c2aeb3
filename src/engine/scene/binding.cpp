/*
 * Reads, copies, prints and runs the method names that content binds to objects. Reading splits
 * the text into a path and a name and gives the path to ReadRef, whose callback fills in the
 * target; Invoke later sends the name there. An empty name means unbound: Invoke returns silently
 * and Print gives "none".
 */
#include "engine/scene/binding.h"

#include "engine/base/log.h"

namespace engine {

void MethodBinding::Invoke(const std::any& argument) const {
  if (method.empty()) return;
  Object* o = target.get();
  if (!o) {
    LogError("the target of {} is gone", method);
    return;
  }
  o->SendMessage(method, argument, true);
}

void TypeFor<MethodBinding>::Read(const DataNode& n, void* f, ReadContext& c) const {
  auto* binding = static_cast<MethodBinding*>(f);
  std::string path = ".";
  if (n.IsScalar()) {
    // "../panel/OnPlay" is the method OnPlay of ../panel.
    const size_t slash = n.scalar.rfind('/');
    binding->method = slash == std::string::npos ? n.scalar : n.scalar.substr(slash + 1);
    // A slash at position 0 keeps "/" as the path, since the text before it is empty; without a
    // slash the path stays ".".
    if (slash != std::string::npos) path = slash == 0 ? "/" : n.scalar.substr(0, slash);
  } else if (n.IsMap()) {
    const DataNode* target = n.Find("target");
    const DataNode* method = n.Find("method");
    if (!method) {
      c.Error(n, "a bound method needs a method name");
      return;
    }
    binding->method = ReadText(*method, c);
    if (target) path = ReadText(*target, c);
  } else {
    c.Error(n, "expected a method name, or {target: PATH, method: NAME}");
    return;
  }
  const std::string name = binding->method;
  c.ReadRef(n, path, "method " + name, [binding, name](Object* o) {
    // Set before the check, so the target remains even when no component has the method and the
    // callback returns false.
    binding->target = o;
    for (const auto& component : o->components()) {
      if (Registry::Get().FindMethod(*component, name)) return true;
    }
    return false;
  });
}

void TypeFor<MethodBinding>::Copy(const void* from, void* to, const CloneMap& map) const {
  const auto& src = *static_cast<const MethodBinding*>(from);
  auto& dst = *static_cast<MethodBinding*>(to);
  dst.target = Ref<Object>(map.Map(src.target.life()));
  dst.method = src.method;
}

std::string TypeFor<MethodBinding>::Print(const void* f) const {
  const auto& b = *static_cast<const MethodBinding*>(f);
  return b.method.empty() ? "none" : PrintRef(b.target.life()) + "." + b.method;
}

}  // namespace engine

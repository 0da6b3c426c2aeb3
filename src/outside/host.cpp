#include "outside/host.h"

#include "engine/base/log.h"
#include "outside/card.h"

namespace outside {

namespace detail {
// Only exceptions derived from std::exception are caught and logged; others pass on to the caller.
void RunUnowned(const std::function<void()>& call) {
  try {
    call();
  } catch (const std::exception& e) {
    engine::LogError("a reply of an outside service failed: {}", e.what());
  }
}
}  // namespace detail

// ---- Host -----------------------------------------------------------------------------------------------

Host::Host(engine::World& world) : world_(world), link_(std::make_shared<HostLink>(HostLink{&world})) {}

Host::~Host() { link_->world = nullptr; }

engine::Transform& Host::Root() {
  // Both parts must still exist; if either is gone, what remains of the root is destroyed and the
  // overlay is made anew.
  if (root_ && camera_) return root_->transform();
  if (engine::Object* old = root_.get()) world_.Destroy(*old);
  engine::Object& root = world_.CreateObject("outside-overlay");
  root.persistent = true;
  // Far below anything a level holds, so that no camera of the game sees the cards.
  root.transform().SetLocalPosition(glm::vec3(0, -50000, 0));
  engine::Object& eye = world_.CreateObject("outside-camera", &root.transform());
  eye.transform().SetLocalPosition(glm::vec3(0, 0, -10));
  auto& camera = eye.AddComponent<engine::Camera>();
  camera.size = kViewSize;
  camera.depth = kDepth;
  // Keeps the picture already drawn, so that the cards lie over the game.
  camera.clear = false;
  root_ = &root;
  camera_ = &camera;
  return root.transform();
}

engine::Camera& Host::OverlayCamera() {
  // Root makes the camera when it is missing, so camera_ can be dereferenced after it.
  Root();
  return *camera_;
}

// The first card gets 100, the second 200.
int Host::NextOrderBase() { return 100 * (++cards_ % 100); }

// ---- StandIn --------------------------------------------------------------------------------------------

StandIn::StandIn(engine::World& world) : link_(world.System<Host>().link()) {}

StandIn::~StandIn() {
  if (!link_->world) return;
  for (const engine::Ref<engine::Object>& card : shown_) {
    if (engine::Object* o = card.get()) link_->world->Destroy(*o);
  }
}

void StandIn::Later(std::function<void()> fn) {
  engine::World* world = link_->world;
  if (!world) return;
  // The closure holds the token weakly; a shared pointer would keep it alive and defeat the check.
  std::weak_ptr<int> alive = alive_;
  world->Post([alive, fn = std::move(fn)] {
    if (!alive.expired()) fn();
  });
}

std::function<void(int)> StandIn::Guard(std::function<void(int)> fn) const {
  std::weak_ptr<int> alive = alive_;
  return [alive, fn = std::move(fn)](int value) {
    if (!alive.expired()) fn(value);
  };
}

std::function<void()> StandIn::Guard(std::function<void()> fn) const {
  std::weak_ptr<int> alive = alive_;
  return [alive, fn = std::move(fn)] {
    if (!alive.expired()) fn();
  };
}

Host* StandIn::host() const {
  engine::World* world = link_->world;
  return world ? &world->System<Host>() : nullptr;
}

Card* StandIn::ShowCard(CardSpec spec) {
  Host* overlay = host();
  if (!overlay) return nullptr;
  // An empty callback stays empty: wrapped, it would look set, and calling it would throw
  // std::bad_function_call.
  if (spec.onClose) spec.onClose = Guard(std::move(spec.onClose));
  if (spec.onCounted) spec.onCounted = Guard(std::move(spec.onCounted));
  // Drops the references to cards already gone, so the list does not grow with each card shown.
  std::erase_if(shown_, [](const engine::Ref<engine::Object>& o) { return !o; });
  Card& card = Card::Show(*overlay, std::move(spec));
  shown_.emplace_back(&card.object());
  return &card;
}

}  // namespace outside

#pragma once
// What the stand-ins of one world share: answers on a later frame, and the overlay that their cards draw on.
// A stand-in may outlive its world or go first; either way nothing it posted runs after it, or after the
// world.

#include <functional>
#include <memory>
#include <vector>

#include "engine/render/camera.h"
#include "engine/scene/world.h"
#include "outside/reply.h"

namespace outside {

class Card;
struct CardSpec;

/// The world of a host while it exists; null once it is gone.
struct HostLink {
  engine::World* world = nullptr;
};

class Host : public engine::WorldSystem {
 public:
  explicit Host(engine::World& world);
  ~Host() override;

  engine::World& world() const { return world_; }
  const std::shared_ptr<HostLink>& link() const { return link_; }

  /// The overlay's root, made on first use: persistent and far from anything of the game, seen only by a
  /// camera of its own that draws after every other (depth kDepth) without clearing.
  engine::Transform& Root();
  engine::Camera& OverlayCamera();
  /// Sorting orders for a new card: above every card made before it.
  int NextOrderBase();

  static constexpr int kDepth = 1000;
  static constexpr float kViewSize =
      5.4f;  ///< Half the overlay's height in units: 100 pixels a unit at 1080p.

 private:
  engine::World& world_;
  std::shared_ptr<HostLink> link_;
  engine::Ref<engine::Object> root_;
  engine::Ref<engine::Camera> camera_;
  int cards_ = 0;
};

/// The base of every stand-in: its world, and answers that come on a later frame while both exist.
class StandIn {
 public:
  StandIn(const StandIn&) = delete;
  StandIn& operator=(const StandIn&) = delete;

 protected:
  explicit StandIn(engine::World& world);
  ~StandIn();

  /// Runs `fn` at the start of a later frame, unless this stand-in or its world is gone by then.
  void Later(std::function<void()> fn);
  /// Hands the reply its answer at the start of a later frame.
  template <class... A, class... V>
  void Answer(const Reply<A...>& reply, V&&... values) {
    if (!reply) return;
    Later([reply, ... v = std::forward<V>(values)] { reply(v...); });
  }
  /// `fn`, made to do nothing once this stand-in is gone (for callbacks of cards, which live in the world).
  std::function<void(int)> Guard(std::function<void(int)> fn) const;
  std::function<void()> Guard(std::function<void()> fn) const;
  /// Expires when this stand-in goes: for callbacks that reach it from outside the world.
  std::weak_ptr<int> token() const { return alive_; }
  /// The overlay of this stand-in's world; null once the world is gone.
  Host* host() const;
  /// Shows a card on the overlay, its callbacks guarded; it goes when it closes, or with this stand-in. Null
  /// once the world is gone.
  Card* ShowCard(CardSpec spec);
  /// Takes an object of the overlay down with this stand-in.
  void Own(engine::Object& object) { shown_.emplace_back(&object); }

 private:
  std::shared_ptr<HostLink> link_;
  std::vector<engine::Ref<engine::Object>> shown_;
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace outside

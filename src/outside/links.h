#pragma once
// Opening an address in the browser or the store (the store's page of the game, an advertiser's page). The
// stand-in opens nothing: it shows a card that says so, without the address.

#include "outside/host.h"
#include "outside/secret.h"

namespace outside {

class Links {
 public:
  virtual ~Links() = default;
  virtual void Open(const Secret& address) = 0;
};

class LinksStandIn : public Links, StandIn {
 public:
  explicit LinksStandIn(engine::World& world) : StandIn(world) {}
  void Open(const Secret& address) override;
};

}  // namespace outside

#pragma once
// The store's in-app review: request a review flow, then launch it. The store never says what the player
// chose. The stand-in's flow is a card with Rate and Not now; nothing is sent anywhere.

#include <optional>
#include <string>

#include "outside/host.h"
#include "outside/reply.h"

namespace outside {

class StoreReview {
 public:
  virtual ~StoreReview() = default;

  /// Asks the store for a review flow; `done` gets none, or the error's name.
  virtual void RequestFlow(Reply<std::optional<std::string>> done) = 0;
  /// Shows the requested flow; `done` follows when it ends: none, or the error's name.
  virtual void LaunchFlow(Reply<std::optional<std::string>> done) = 0;
};

class StoreReviewStandIn : public StoreReview, StandIn {
 public:
  struct Options {
    bool offline = false;
  };
  StoreReviewStandIn(engine::World& world, Options options);

  void RequestFlow(Reply<std::optional<std::string>> done) override;
  void LaunchFlow(Reply<std::optional<std::string>> done) override;

 private:
  Options options_;
  bool requested_ = false;
};

}  // namespace outside

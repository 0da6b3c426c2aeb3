#pragma once
// The store's in-app update: ask whether a newer version exists, run the immediate update, complete it. The
// stand-in's update is a card whose bar fills in 1.5 s; nothing is downloaded.

#include <optional>
#include <string>

#include "outside/host.h"
#include "outside/reply.h"

namespace outside {

struct UpdateCheck {
  std::optional<std::string> error;  ///< The error's name when the check failed.
  bool available = false;
};

class StoreUpdate {
 public:
  virtual ~StoreUpdate() = default;

  virtual void Check(Reply<UpdateCheck> done) = 0;
  /// Runs the immediate update that the last check found (asset packs may be deleted); none, or the error.
  virtual void StartImmediate(Reply<std::optional<std::string>> done) = 0;
  virtual void Complete(Reply<std::optional<std::string>> done) = 0;
};

class StoreUpdateStandIn : public StoreUpdate, StandIn {
 public:
  struct Options {
    bool available = false;
    bool offline = false;
  };
  static constexpr float kInstallSeconds = 1.5f;

  StoreUpdateStandIn(engine::World& world, Options options);

  void Check(Reply<UpdateCheck> done) override;
  void StartImmediate(Reply<std::optional<std::string>> done) override;
  void Complete(Reply<std::optional<std::string>> done) override;

 private:
  Options options_;
  bool found_ = false;
};

}  // namespace outside

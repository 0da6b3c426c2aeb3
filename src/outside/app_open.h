#pragma once
// App-open advertising: started once, then one ad at a time is loaded for a unit and shown on request. The
// stand-in's ad is a full-screen card that a click or any key closes.

#include <optional>
#include <string>

#include "engine/scene/event.h"
#include "outside/host.h"
#include "outside/reply.h"
#include "outside/secret.h"

namespace outside {

class AppOpenAds {
 public:
  virtual ~AppOpenAds() = default;

  virtual void Start(Reply<> done) = 0;
  /// Loads an ad for the unit; `done` gets none, or the load error's message.
  virtual void Load(const Secret& unitId, Reply<std::optional<std::string>> done) = 0;
  /// An ad is loaded and not yet shown.
  virtual bool loaded() const = 0;
  /// Shows the loaded ad: opened, then closed; or failed to open.
  virtual void Show() = 0;

  engine::Event<> opened, closed;
  engine::Event<const std::string&> failedToOpen;  ///< The error's message.
};

class AppOpenAdsStandIn : public AppOpenAds, StandIn {
 public:
  struct Options {
    bool offline = false;
    bool showFails = false;
  };
  AppOpenAdsStandIn(engine::World& world, Options options);

  void Start(Reply<> done) override;
  void Load(const Secret& unitId, Reply<std::optional<std::string>> done) override;
  bool loaded() const override { return loaded_; }
  void Show() override;

  bool showing() const { return static_cast<bool>(card_); }

 private:
  Options options_;
  bool started_ = false;
  bool loaded_ = false;
  engine::Ref<engine::Object> card_;
};

}  // namespace outside

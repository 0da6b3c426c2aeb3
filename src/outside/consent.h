#pragma once
// The user-consent service: update the consent information, show the consent form when the user must still
// decide, and tell whether ads may be requested. The stand-in's form is a card with Allow and Decline; the
// decision lasts for the run.

#include <optional>
#include <string>

#include "outside/host.h"
#include "outside/reply.h"

namespace outside {

class ConsentService {
 public:
  virtual ~ConsentService() = default;

  /// Updates the consent information; `done` gets none, or the error.
  virtual void UpdateInfo(Reply<std::optional<std::string>> done) = 0;
  /// Shows the form when the user must still decide, else completes at once; none, or the form's error.
  virtual void ShowFormIfRequired(Reply<std::optional<std::string>> done) = 0;
  virtual bool canRequestAds() const = 0;
};

class ConsentStandIn : public ConsentService, StandIn {
 public:
  struct Options {
    bool required = false;  ///< The user must decide before ads may be requested.
    bool offline = false;
  };
  ConsentStandIn(engine::World& world, Options options);

  void UpdateInfo(Reply<std::optional<std::string>> done) override;
  void ShowFormIfRequired(Reply<std::optional<std::string>> done) override;
  bool canRequestAds() const override { return updated_ && (!options_.required || allowed_); }

  bool showing() const { return static_cast<bool>(card_); }

 private:
  Options options_;
  bool updated_ = false;
  bool decided_ = false;
  bool allowed_ = false;
  engine::Ref<engine::Object> card_;
};

}  // namespace outside

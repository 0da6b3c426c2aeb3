#pragma once
// The social network's app events: initialise, activate the app, log events by name. The stand-in writes each
// call as a JSON line to social.jsonl in the data folder.

#include <cstdint>
#include <filesystem>
#include <string_view>

#include "outside/host.h"
#include "outside/json_lines.h"
#include "outside/reply.h"

namespace outside {

class SocialEvents {
 public:
  virtual ~SocialEvents() = default;
  virtual bool initialized() const = 0;
  virtual void Init(Reply<> done) = 0;
  virtual void ActivateApp() = 0;
  virtual void LogAppEvent(std::string_view name) = 0;
};

class SocialEventsStandIn : public SocialEvents, StandIn {
 public:
  SocialEventsStandIn(engine::World& world, std::filesystem::path file,
                      uintmax_t limit = JsonLinesFile::kDefaultLimit);

  bool initialized() const override { return initialized_; }
  void Init(Reply<> done) override;
  void ActivateApp() override;
  void LogAppEvent(std::string_view name) override;

 private:
  void Write(const char* call, std::string_view name = {});

  JsonLinesFile file_;
  bool initialized_ = false;
};

}  // namespace outside

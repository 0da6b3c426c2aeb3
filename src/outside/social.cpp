/*
 * Records social calls as JSON lines, each stamped with local time, through the shared Write. Init
 * only flips a flag later; events are written whether or not it has run.
 */
#include "outside/social.h"

#include <nlohmann/json.hpp>

#include "engine/scene/time.h"

namespace outside {

SocialEventsStandIn::SocialEventsStandIn(engine::World& world, std::filesystem::path file, uintmax_t limit)
    : StandIn(world), file_(std::move(file), limit) {}

void SocialEventsStandIn::Init(Reply<> done) {
  // The flag is set first, so done already sees initialized() as true.
  Later([this, done] {
    initialized_ = true;
    done();
  });
}

void SocialEventsStandIn::ActivateApp() { Write("activate"); }

void SocialEventsStandIn::LogAppEvent(std::string_view name) { Write("event", name); }

void SocialEventsStandIn::Write(const char* call, std::string_view name) {
  nlohmann::ordered_json line;
  line["time"] = engine::Clock::LocalNow().ToString();
  line["call"] = call;
  // An activate line has only time and call.
  if (!name.empty()) line["event"] = name;
  file_.Write(line.dump());
}

}  // namespace outside

#include "outside/push.h"

namespace outside {

PushMessagesStandIn::PushMessagesStandIn(engine::World& world, Options options)
    : StandIn(world), options_(std::move(options)) {}

void PushMessagesStandIn::Connect() {
  if (connected_) return;
  connected_ = true;
  Later([this] {
    tokenReceived.Raise(Secret("stand-in-registration-token"));
    if (options_.messageAtStart.empty()) return;
    // A later frame again: the message comes after the token.
    Later([this] { messageReceived.Raise(PushMessage{"verov-stand-in", options_.messageAtStart}); });
  });
}

}  // namespace outside

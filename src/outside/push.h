#pragma once
// Push messages of the analytics backend: once connected, the device's registration token arrives, and then
// every message received while the game runs. The stand-in can deliver one message at start (a setting).

#include <string>

#include "engine/scene/event.h"
#include "outside/host.h"
#include "outside/secret.h"

namespace outside {

struct PushMessage {
  std::string from;
  std::string body;
};

class PushMessages {
 public:
  virtual ~PushMessages() = default;
  /// Starts receiving: the token follows on a later frame, then any message.
  virtual void Connect() = 0;

  engine::Event<const Secret&> tokenReceived;
  engine::Event<const PushMessage&> messageReceived;
};

class PushMessagesStandIn : public PushMessages, StandIn {
 public:
  struct Options {
    std::string messageAtStart;  ///< The body of a message delivered once connected; empty for none.
  };
  PushMessagesStandIn(engine::World& world, Options options);
  void Connect() override;

 private:
  Options options_;
  bool connected_ = false;
};

}  // namespace outside

#pragma once
// Push messages of the analytics backend: once the backend has passed its check, two handlers are subscribed
// that write a debug line each. Showing a notification for a message that arrives in the background is the
// service's own work.

#include "engine/scene/object.h"
#include "engine/scene/routine.h"
#include "outside/push.h"

namespace game {

class FirebaseMessaging : public engine::Component {
 public:
  /// The device's registration token has come; its value is never logged.
  void OnTokenReceived(const outside::Secret& token);
  void OnMessageReceived(const outside::PushMessage& message);

 private:
  void OnStart() override;
  /// Tests once a frame, at its end, until the backend is ready; then subscribes and connects.
  engine::Routine IWaitForBackend();
};

}  // namespace game

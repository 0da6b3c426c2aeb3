/*
 * Holds back the push subscriptions until SystemVariable::firebaseReady is true, testing the flag
 * once a frame in a routine started by OnStart.
 */
#include "game/services/firebase_messaging.h"

#include "engine/base/log.h"
#include "game/services/service_access.h"
#include "game/services/system_controller.h"

namespace game {

void FirebaseMessaging::OnStart() { StartRoutine(IWaitForBackend()); }

engine::Routine FirebaseMessaging::IWaitForBackend() {
  while (!SystemVariable::firebaseReady) co_await engine::EndOfFrame();
  outside::PushMessages& push = Outside(&outside::Services::push);
  // Both handlers are subscribed before Connect, so a token or message raised while connecting
  // already finds them.
  Listen(push.tokenReceived, &FirebaseMessaging::OnTokenReceived);
  Listen(push.messageReceived, &FirebaseMessaging::OnMessageReceived);
  push.Connect();
}

void FirebaseMessaging::OnTokenReceived(const outside::Secret&) {
  engine::LogDebug("Received Registration Token: ");
}

void FirebaseMessaging::OnMessageReceived(const outside::PushMessage& message) {
  engine::LogDebug("Received a new message from: {}", message.from);
}

}  // namespace game

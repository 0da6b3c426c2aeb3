/*
 * Imitates the store's update with a countdown card, tied together by found_: Check sets it,
 * StartImmediate refuses without it, and Complete clears it. StartImmediate leaves it set, so the
 * update can be run again until Complete or a later Check changes it.
 */
#include "outside/update.h"

#include "outside/card.h"

namespace outside {

StoreUpdateStandIn::StoreUpdateStandIn(engine::World& world, Options options)
    : StandIn(world), options_(options) {}

void StoreUpdateStandIn::Check(Reply<UpdateCheck> done) {
  UpdateCheck check;
  if (options_.offline) {
    check.error = "NetworkError";
  } else {
    check.available = options_.available;
  }
  // Overwritten by each check, so an offline one also forgets an update found earlier.
  found_ = check.available;
  Answer(done, check);
}

void StoreUpdateStandIn::StartImmediate(Reply<std::optional<std::string>> done) {
  if (!found_) {
    Answer(done, std::optional<std::string>("NoUpdateAvailable"));
    return;
  }
  CardSpec spec;
  spec.name = "update";
  spec.badge = "STORE UPDATE STAND-IN";
  spec.title = "Updating Verov";
  spec.lines = {"This card stands in for the store's update screen.", "Nothing is downloaded."};
  spec.countdown = kInstallSeconds;
  spec.countdownText = "Installing";
  spec.doneText = "Installed";
  spec.closeAfterCount = 0.5f;
  spec.onClose = [this, done](int) { Answer(done, std::optional<std::string>()); };
  if (!ShowCard(std::move(spec))) Answer(done, std::optional<std::string>("UpdateFailed"));
}

void StoreUpdateStandIn::Complete(Reply<std::optional<std::string>> done) {
  // Answers success even if no update was found or started.
  found_ = false;
  Answer(done, std::optional<std::string>());
}

}  // namespace outside

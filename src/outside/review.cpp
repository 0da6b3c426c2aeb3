/*
 * Plays the store's review as a local card in two steps: RequestFlow sets requested_, and
 * LaunchFlow spends it, so each launch needs its own successful request. Both report through
 * Answer, with nullopt for success and an error's name otherwise.
 */
#include "outside/review.h"

#include "outside/card.h"

namespace outside {

StoreReviewStandIn::StoreReviewStandIn(engine::World& world, Options options)
    : StandIn(world), options_(options) {}

void StoreReviewStandIn::RequestFlow(Reply<std::optional<std::string>> done) {
  requested_ = !options_.offline;
  Answer(done, options_.offline ? std::optional<std::string>("NetworkError") : std::nullopt);
}

void StoreReviewStandIn::LaunchFlow(Reply<std::optional<std::string>> done) {
  if (!requested_) {
    Answer(done, std::optional<std::string>("NoReviewFlowRequested"));
    return;
  }
  // Spent before the card is tried, so a launch that ends in ReviewFlowFailed needs a new request
  // too.
  requested_ = false;
  CardSpec spec;
  spec.name = "review";
  spec.badge = "STORE REVIEW STAND-IN";
  spec.title = "Enjoying Verov?";
  spec.lines = {"This card stands in for the store's rating dialog.", "Your answer stays on this machine."};
  spec.icon = "outside/star";
  spec.iconCount = 5;
  spec.buttons = {"Rate", "Not now"};
  spec.enterButton = 0;
  spec.escapeButton = 1;
  // The button index is dropped: Rate and Not now give the caller the same answer.
  spec.onClose = [this, done](int) { Answer(done, std::optional<std::string>()); };
  if (!ShowCard(std::move(spec))) Answer(done, std::optional<std::string>("ReviewFlowFailed"));
}

}  // namespace outside

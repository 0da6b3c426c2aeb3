/*
 * Takes the user through one decision about ads. UpdateInfo must succeed before ShowFormIfRequired
 * can show its form, and the button pressed there settles canRequestAds. Replies come on a later
 * frame, and the form's own reply waits until its card closes.
 */
#include "outside/consent.h"

#include "outside/card.h"

namespace outside {

ConsentStandIn::ConsentStandIn(engine::World& world, Options options) : StandIn(world), options_(options) {}

void ConsentStandIn::UpdateInfo(Reply<std::optional<std::string>> done) {
  std::optional<std::string> error;
  if (options_.offline) error = "offline: the consent information could not be updated";
  Later([this, error, done] {
    if (!error) updated_ = true;
    done(error);
  });
}

void ConsentStandIn::ShowFormIfRequired(Reply<std::optional<std::string>> done) {
  if (!updated_) {
    Answer(done, std::optional<std::string>("the consent information has not been updated"));
    return;
  }
  // Nothing is left to ask, or the form is already up: this call completes without an error and
  // does not wait for the open form.
  if (!options_.required || decided_ || card_) {
    Answer(done, std::optional<std::string>());
    return;
  }
  CardSpec spec;
  spec.name = "consent";
  spec.badge = "CONSENT FORM STAND-IN";
  spec.title = "Your privacy choices";
  spec.lines = {"This card stands in for the consent form.", "May advertisements be requested for you?"};
  spec.note = "Nothing leaves this machine either way.";
  spec.buttons = {"Allow", "Decline"};
  spec.enterButton = 0;
  spec.escapeButton = 1;
  spec.onClose = [this, done](int button) {
    // A refusal counts as decided too, so the form does not come back; only button 0, Allow,
    // permits ads.
    decided_ = true;
    allowed_ = button == 0;
    Answer(done, std::optional<std::string>());
  };
  if (Card* card = ShowCard(std::move(spec))) card_ = &card->object();
}

}  // namespace outside

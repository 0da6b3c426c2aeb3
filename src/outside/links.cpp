/*
 * Shows a card whose single button, index 0, serves as both the escape and the enter choice; the
 * address is ignored.
 */
#include "outside/links.h"

#include "outside/card.h"

namespace outside {

void LinksStandIn::Open(const Secret&) {
  CardSpec spec;
  spec.name = "link";
  spec.badge = "BROWSER STAND-IN";
  spec.title = "Opening a page";
  spec.lines = {"This card stands in for the browser or the store.", "The page is not opened and not shown."};
  spec.buttons = {"Back"};
  spec.escapeButton = 0;
  spec.enterButton = 0;
  ShowCard(std::move(spec));
}

}  // namespace outside

#pragma once
// Cards: what the stand-ins show on the overlay, in the menu kit's look. A card covers the whole screen with
// a veil, says plainly what it stands in for, and holds the game's input until it closes; a bar can count
// down in real time (so it runs at time scale 0 too). A strip anchored to the bottom of the screen serves the
// banner.

#include <functional>
#include <string>
#include <vector>

#include "engine/render/renderers.h"
#include "engine/ui/button.h"
#include "engine/ui/pointer.h"
#include "outside/host.h"

namespace outside {

struct CardSpec {
  std::string name;   ///< The card's object: "card-" + name.
  std::string badge;  ///< What the card stands in for, on the coral tag at its top.
  std::string title;
  std::vector<std::string> lines;  ///< Up to three short lines under the title.
  std::string note;                ///< A smaller, quieter line under them (the placement, say).
  std::string icon;                ///< A sprite shown in a row where the bar would be ("outside/star").
  int iconCount = 0;
  std::vector<std::string> buttons;  ///< One or two; their objects are "card-" + the label in lower case.
  float countdown = 0;               ///< Seconds of real time that the bar takes to fill; 0 shows no bar.
  std::string countdownText;         ///< The bar's caption while it fills; "{}" stands for the seconds left.
  std::string doneText;              ///< The bar's caption once it has filled.
  float closeAfterCount = -1;    ///< Seconds after the bar filled when the card closes by itself (-1: never).
  bool closeOnAnyInput = false;  ///< A click anywhere or any key closes it, as button -1.
  int escapeButton = -1;         ///< The button that Escape presses; -1 for none.
  int enterButton = -1;          ///< The button that Enter presses; -1 for none.
  std::function<void()> onCounted;   ///< Once, when the bar has filled.
  std::function<void(int)> onClose;  ///< Once, with the button pressed (-1: a click anywhere or any key).
};

class Card : public engine::Pointable {
 public:
  /// Builds the card on the host's overlay, above the cards already there.
  static Card& Show(Host& host, CardSpec spec);

  /// Takes the card down at this frame's destruction step and reports the button.
  void Close(int button);
  bool closed() const { return closed_; }
  bool counted() const { return counted_; }
  const CardSpec& spec() const { return spec_; }

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnUpdate() override;
  void OnLateUpdate() override;
  void OnPointerClick(const engine::PointerEvent& e) override;

 private:
  void Build(Host& host);
  void Caption();

  CardSpec spec_;
  engine::Ref<engine::Camera> camera_;
  engine::Ref<engine::Transform> veil_;
  engine::Ref<engine::Transform> fill_;
  engine::Ref<engine::TextRenderer> caption_;
  float elapsed_ = 0;
  float sinceCounted_ = 0;
  bool counted_ = false;
  bool closed_ = false;
  bool holding_ = false;
};

/// A button of a card: the menu kit's button, reporting its index to the card.
class CardButton : public engine::Button {
 public:
  int index = 0;

 protected:
  void OnPointerClick(const engine::PointerEvent& e) override;
};

/// Keeps its object at the bottom edge of the overlay's view, `lift` units above it, as the view's aspect
/// changes.
class BottomAnchor : public engine::Component {
 public:
  float lift = 0.6f;

 protected:
  void OnLateUpdate() override;
};

namespace look {
/// The menu kit's colours.
inline const engine::Color kInk{0x1b / 255.0f, 0x14 / 255.0f, 0x30 / 255.0f, 1};
inline const engine::Color kMuted{0x5e / 255.0f, 0x4d / 255.0f, 0x73 / 255.0f, 1};
inline const engine::Color kPaper{0xf7 / 255.0f, 0xea / 255.0f, 0xd2 / 255.0f, 1};
/// A child that draws a sprite, at a sorting order of a layer.
engine::SpriteRenderer& Sprite(engine::Transform& parent, const std::string& name, const char* sprite,
                               glm::vec2 at, int order, glm::vec2 scale = {1, 1},
                               engine::SortingLayer layer = engine::SortingLayer::Overlay);
/// A child that draws a line of text.
engine::TextRenderer& Text(engine::Transform& parent, const std::string& name, const std::string& text,
                           glm::vec2 at, float size, engine::Color color, int order, bool bold = false,
                           engine::SortingLayer layer = engine::SortingLayer::Overlay);
}  // namespace look

}  // namespace outside

/*
 * Builds a full-screen card of sprites and texts from a CardSpec, runs its countdown and closes it
 * on a button, key, click or timeout. Show stores the spec before Build reads it; from then on
 * OnUpdate fills the bar and watches the keys, while OnLateUpdate fits the veil to the camera.
 * These ways of closing all end in Close, which lets only the first through and reports its
 * button.
 */
#include "outside/card.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "engine/input/input.h"
#include "engine/render/sprite.h"
#include "engine/scene/time.h"

namespace outside {

namespace look {

engine::SpriteRenderer& Sprite(engine::Transform& parent, const std::string& name, const char* sprite,
                               glm::vec2 at, int order, glm::vec2 scale, engine::SortingLayer layer) {
  engine::Object& o = parent.world().CreateObject(name, &parent);
  o.transform().SetLocalPosition(at);
  o.transform().SetLocalScale(glm::vec3(scale, 1));
  auto& r = o.AddComponent<engine::SpriteRenderer>();
  r.sprite = engine::SpriteLibrary::Game().Get(sprite);
  r.sortingLayer = layer;
  r.sortingOrder = order;
  return r;
}

engine::TextRenderer& Text(engine::Transform& parent, const std::string& name, const std::string& text,
                           glm::vec2 at, float size, engine::Color color, int order, bool bold,
                           engine::SortingLayer layer) {
  engine::Object& o = parent.world().CreateObject(name, &parent);
  o.transform().SetLocalPosition(at);
  auto& t = o.AddComponent<engine::TextRenderer>();
  t.text = text;
  t.size = size;
  t.color = color;
  t.bold = bold;
  t.sortingLayer = layer;
  t.sortingOrder = order;
  return t;
}

}  // namespace look

namespace {

// The card's layout, in overlay units; the paper panel is 6 x 4.4 units at scale 1.
constexpr float kPanelScale = 1.3f;
// The panel's top edge, where the badge sits: half of 4.4 units at scale 1.3 is 2.86.
constexpr float kPanelTop = 2.2f * kPanelScale;
constexpr float kTitleY = 1.9f;
constexpr float kFirstLineY = 1.2f;
constexpr float kLineStep = 0.42f;
constexpr float kBarY = -0.75f;
constexpr float kButtonY = -1.95f;
constexpr float kButtonScale = 0.72f;
constexpr float kButtonGap = 2.7f;  // between the centres of two buttons
// The fill's x at the bar's scale of 0.75, which is -2.91. The fill grows by its x scale alone and
// is not moved.
constexpr float kBarFillStart = -3.88f * 0.75f;
constexpr float kDrop = 0.4f;
constexpr float kIconGap = 0.95f;

// "No Thanks" gives "card-no-thanks". The cast to unsigned char matters because tolower is
// undefined for most negative values.
std::string ButtonName(const std::string& label) {
  std::string name = "card-";
  for (char c : label)
    name += c == ' ' ? '-' : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return name;
}

}  // namespace

Card& Card::Show(Host& host, CardSpec spec) {
  // The name is read here, before the spec is moved into the card.
  engine::Object& o = host.world().CreateObject("card-" + spec.name, &host.Root());
  auto& card = o.AddComponent<Card>();
  card.spec_ = std::move(spec);
  card.camera_ = &host.OverlayCamera();
  card.Build(host);
  return card;
}

void Card::Build(Host& host) {
  // The card's parts take the orders base to base + 6, well within the step of 100 that
  // NextOrderBase counts in.
  const int base = host.NextOrderBase();
  engine::Transform& root = transform();
  auto& veil = look::Sprite(root, "veil", "outside/veil", {0, 0}, base);
  veil_ = &veil.transform();
  look::Sprite(root, "panel", "ui/panel", {0, 0}, base + 1, {kPanelScale, kPanelScale});
  look::Sprite(root, "badge", "outside/badge", {0, kPanelTop}, base + 2);
  look::Text(root, "badge-text", spec_.badge, {0, kPanelTop - 0.02f}, 0.27f, look::kPaper, base + 3, true);
  // Without a bar or icons the words sit lower, in the middle of the panel's upper part.
  const bool middle = (spec_.countdown > 0 && !spec_.buttons.empty()) || spec_.iconCount > 0;
  const float drop = middle ? 0 : kDrop;
  look::Text(root, "title", spec_.title, {0, kTitleY - drop}, 0.56f, look::kInk, base + 3, true);
  // Each line moves y down by 0.42, so the note follows the last line whatever their number:
  // without the drop, three lines sit at 1.2, 0.78 and 0.36, and the note at -0.11.
  float y = kFirstLineY - drop;
  for (size_t i = 0; i < spec_.lines.size(); ++i, y -= kLineStep) {
    look::Text(root, "line-" + std::to_string(i), spec_.lines[i], {0, y}, 0.28f, look::kInk, base + 3);
  }
  if (!spec_.note.empty())
    look::Text(root, "note", spec_.note, {0, y - 0.05f}, 0.24f, look::kMuted, base + 3);
  for (int i = 0; i < spec_.iconCount; ++i) {
    // Centres the row on x = 0: three icons land at -0.95, 0 and 0.95.
    const float x = (static_cast<float>(i) - static_cast<float>(spec_.iconCount - 1) / 2) * kIconGap;
    look::Sprite(root, "icon-" + std::to_string(i), spec_.icon.c_str(), {x, kBarY}, base + 2);
  }
  if (spec_.countdown > 0) {
    // In the lower band when no button needs it.
    const float barY = spec_.buttons.empty() ? kButtonY : kBarY;
    look::Sprite(root, "bar", "ui/bar-frame", {0, barY}, base + 2, {0.75f, 0.75f});
    auto& fill =
        look::Sprite(root, "bar-fill", "ui/bar-fill", {kBarFillStart, barY + 0.03f}, base + 3, {0, 0.75f});
    fill_ = &fill.transform();
    auto& caption = look::Text(root, "bar-text", "", {0, barY - 0.02f}, 0.26f, look::kPaper, base + 4, true);
    caption.outline = 0.05f;  // readable over the dark well and the gold fill alike
    caption_ = &caption;
    Caption();
  }
  const float n = static_cast<float>(spec_.buttons.size());
  for (size_t i = 0; i < spec_.buttons.size(); ++i) {
    // One button sits at 0, two at -1.35 and 1.35.
    const float x = (static_cast<float>(i) - (n - 1) / 2) * kButtonGap;
    auto& art = look::Sprite(root, ButtonName(spec_.buttons[i]), "ui/button", {x, kButtonY}, base + 5,
                             {kButtonScale, kButtonScale});
    // The label is a child of the scaled button and shrinks with it: size 0.5 shows as 0.36.
    look::Text(art.transform(), "label", spec_.buttons[i], {0, 0.05f}, 0.5f, look::kInk, base + 6, true);
    auto& button = art.object().AddComponent<CardButton>();
    button.index = static_cast<int>(i);
  }
}

void Card::Caption() {
  engine::TextRenderer* caption = caption_.get();
  if (!caption) return;
  if (counted_) {
    caption->text = spec_.doneText;
    return;
  }
  // Rounds up, so 5 seconds with 1.2 gone show 4. The small subtraction keeps a rounding error
  // such as 3.00001 from showing 4 instead of 3.
  const int left = static_cast<int>(std::ceil(std::max(0.0f, spec_.countdown - elapsed_) - 1e-4f));
  std::string text = spec_.countdownText;
  if (const size_t at = text.find("{}"); at != std::string::npos) text.replace(at, 2, std::to_string(left));
  caption->text = text;
}

void Card::OnEnable() {
  // holding_ pairs each Hold with a single Unhold, even if enabling or disabling is repeated.
  if (holding_) return;
  holding_ = true;
  engine::Input::Hold();
}

void Card::OnDisable() {
  if (!holding_) return;
  holding_ = false;
  engine::Input::Unhold();
}

void Card::OnUpdate() {
  if (closed_) return;
  if (spec_.countdown > 0) {
    if (!counted_) {
      elapsed_ += engine::Time::unscaledDeltaTime();
      if (engine::Transform* fill = fill_.get()) {
        const float share = std::min(1.0f, elapsed_ / spec_.countdown);
        fill->SetLocalScale(glm::vec3(0.75f * share, 0.75f, 1));
      }
      if (elapsed_ >= spec_.countdown) {
        // Set before the callback, so that counted() is already true inside it.
        counted_ = true;
        if (spec_.onCounted) spec_.onCounted();
      }
      Caption();
    } else if (spec_.closeAfterCount >= 0) {
      // This wait starts on the update after the bar filled, so a closeAfterCount of 0 closes the
      // card one update later.
      sinceCounted_ += engine::Time::unscaledDeltaTime();
      if (sinceCounted_ >= spec_.closeAfterCount) {
        // Closing by itself reports the same button as Escape, or -1 when there is none.
        Close(spec_.escapeButton);
        return;
      }
    }
  }
  using engine::Key;
  // The order decides what is reported: a card that closes on any input gives -1 even for Escape,
  // and Escape goes before Enter when both are pressed in one frame.
  if (spec_.closeOnAnyInput && engine::Input::Raw::AnyKeyDown()) {
    Close(-1);
  } else if (spec_.escapeButton >= 0 && engine::Input::Raw::GetKeyDown(Key::Escape)) {
    Close(spec_.escapeButton);
  } else if (spec_.enterButton >= 0 && engine::Input::Raw::GetKeyDown(Key::Enter)) {
    Close(spec_.enterButton);
  }
}

void Card::OnLateUpdate() {
  // The veil covers the whole view at any aspect, so that it takes every press that no button of the card
  // takes.
  engine::Camera* camera = camera_.get();
  engine::Transform* veil = veil_.get();
  // The 0.5 leaves a margin of a quarter unit on each side: half extents of 9.6 by 5.4 give a
  // scale of 19.7 by 11.3.
  if (camera && veil) veil->SetLocalScale(glm::vec3(2.0f * camera->halfExtents() + 0.5f, 1));
}

void Card::OnPointerClick(const engine::PointerEvent&) {
  if (spec_.closeOnAnyInput) Close(-1);
}

void Card::Close(int button) {
  // A click and a key in the same frame can both get here; the second must not report again.
  if (closed_) return;
  closed_ = true;
  world().Destroy(object());
  // The callback is moved out and runs last, with closed_ set and destruction requested, so a call
  // back into Close does nothing.
  if (auto done = std::move(spec_.onClose)) done(button);
}

void CardButton::OnPointerClick(const engine::PointerEvent&) {
  if (!interactable) return;
  // Build makes each button a child of the card's object, which is how the card is found from
  // here.
  if (Card* card = object().GetComponentInParent<Card>()) card->Close(index);
}

void BottomAnchor::OnLateUpdate() {
  Host* host = world().FindSystem<Host>();
  if (!host) return;
  const glm::vec2 half = host->OverlayCamera().halfExtents();
  // A half height of 5.4 and a lift of 0.6 give y = -4.8. The position is local, so it is the
  // screen's edge only for an unscaled parent at the overlay's centre.
  transform().SetLocalPosition(glm::vec3(0, -half.y + lift, 0));
}

}  // namespace outside

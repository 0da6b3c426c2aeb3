#pragma once
// Small effects of the world's look: the soft glow of a light, and the number that pops out of what is hit.

#include <string>

#include "engine/render/renderers.h"

namespace engine {

/// A soft round glow added over what is under it: lanterns, stars, magic. Full brightness out to
/// innerRadius, fading to nothing at radius.
class PointLight : public Renderer {
 public:
  PointLight() { blend = BlendMode::Additive; }
  Color color{1, 1, 1, 1};
  float intensity = 1;    ///< Multiplies the colour; the glow's alpha stays the colour's.
  float radius = 3;       ///< World units to where the glow ends.
  float innerRadius = 0;  ///< World units of full brightness.
  /// The cone it shines in, in degrees about its local up: full brightness within the inner angle, fading
  /// out to the outer one. 360 is all round.
  float innerAngle = 360;
  float outerAngle = 360;
  FIELDS(color, intensity, radius, innerRadius, innerAngle, outerAngle)

 protected:
  void Draw(DrawContext& context) override;
  bool LocalBounds(glm::vec2& min, glm::vec2& max) const override;
};

/// The number shown where a hit lands: it pops in, rises and fades, then its object goes. Gold for a
/// critical hit, cream otherwise, both with an ink outline. It drives the TextRenderer on its object (one is
/// added when there is none).
class DamageNumber : public Component {
 public:
  float lifetime = 0.9f;  ///< Seconds of game time from showing to going.
  float rise = 1.1f;      ///< World units it rises over its life.
  float popScale = 1.6f;  ///< How large it swells as it pops in, before it settles at 1.
  float popTime = 0.14f;  ///< Seconds of the pop.
  float size = 0.55f;     ///< The typeface's size in world units; a critical one is criticalSize.
  float criticalSize = 0.75f;
  Color normalColor{0xf7 / 255.0f, 0xea / 255.0f, 0xd2 / 255.0f, 1};  ///< Paper cream.
  Color criticalColor{1, 0xc9 / 255.0f, 0x3c / 255.0f, 1};            ///< Reward gold.
  float outline = 0.07f;
  std::string criticalPrefix;  ///< Put before a critical number: "<sprite=0>" shows a listed sprite.
  bool destroyWhenDone = true;
  FIELDS(lifetime, rise, popScale, popTime, size, criticalSize, normalColor, criticalColor, outline,
         criticalPrefix, destroyWhenDone)

  /// Shows the amount from where the object is now.
  void Show(int amount, bool critical);
  /// Shows any text, in the critical or the normal look.
  void ShowText(const std::string& text, bool critical);
  bool isShowing() const { return showing_; }

 protected:
  void OnCreate() override;
  void OnUpdate() override;

 private:
  TextRenderer* Text();
  void Apply();  // places, scales and fades the number for its age
  glm::vec3 start_{0, 0, 0};
  glm::vec3 baseScale_{1, 1, 1};
  float age_ = 0;
  bool showing_ = false;
};

}  // namespace engine

#pragma once
// Orthographic cameras. Each enabled camera draws, in increasing depth, what meets its view; its view is
// `size` units above and below its position, and as wide as the output's aspect allows (4:3 to 21:9 show
// less or more width, never less height).

#include <glm/glm.hpp>

#include "engine/scene/object.h"
#include "engine/scene/reflect.h"

namespace engine {

class Camera : public Component {
 public:
  float size = 7;                                    ///< Half the view's height, in world units.
  Color backgroundColor{0.106f, 0.078f, 0.188f, 1};  ///< Fills the output before drawing, when clearing.
  bool clear = true;                                 ///< Fill the output with backgroundColor first.
  int depth = 0;                                     ///< Draw order among cameras (then creation).
  bool main = false;     ///< The game's main camera; so is one tagged "MainCamera".
  int cullingMask = -1;  ///< Bits of the object layers that it draws; -1 is all.
  FIELDS(size, backgroundColor, clear, depth, main, cullingMask)

  /// The current world's main camera: enabled, marked `main` or tagged "MainCamera", the lowest depth
  /// (then the oldest) first; null when there is none.
  static Camera* Main();
  bool isMain() const;

  /// Width over height of the output that it last drew to (16:9 before any drawing).
  float aspect() const { return aspect_; }
  /// Takes the aspect of an output drawn elsewhere (the draw pass sets it from its own output as it draws).
  void SetAspect(float aspect) { aspect_ = aspect; }
  /// Half the view's width and height, in world units.
  glm::vec2 halfExtents() const { return {size * aspect_, size}; }
  /// From world to the view's fractions: (0, 0) is its bottom-left corner, (1, 1) its top-right.
  glm::vec2 WorldToViewport(glm::vec2 world) const;
  glm::vec2 ViewportToWorld(glm::vec2 viewport) const;
  /// From world to output pixels (origin top-left, y down) for an output of this size, and back.
  glm::mat3 WorldToPixels(glm::ivec2 output) const;
  glm::vec2 PixelsToWorld(glm::vec2 pixel, glm::ivec2 output) const;

 protected:
  /// Puts the camera on the draw pass's list; a class that overrides it calls this one.
  void OnEnable() override;

 private:
  friend class DrawPass;
  float aspect_ = 16.0f / 9.0f;
  bool listed_ = false;
};

}  // namespace engine

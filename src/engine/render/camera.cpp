/*
 * Converts points between the world, a view's 0 to 1 fractions and an output's pixels, and picks
 * the main camera. The fraction conversions use the camera's stored aspect, while the pixel ones
 * take the output's size from the caller. Main searches the draw pass's list, to which OnEnable
 * adds the camera.
 */
#include "engine/render/camera.h"

#include <cmath>

#include "engine/render/draw_pass.h"
#include "engine/scene/world.h"

namespace engine {

namespace {

glm::vec2 Rotate(glm::vec2 v, float degrees) {
  const float r = glm::radians(degrees);
  const float c = std::cos(r), s = std::sin(r);
  return {c * v.x - s * v.y, s * v.x + c * v.y};
}

}  // namespace

void Camera::OnEnable() { DrawPass::Enlist(*this); }

bool Camera::isMain() const { return main || object().CompareTag("MainCamera"); }

Camera* Camera::Main() {
  if (!World::Exists()) return nullptr;
  World& world = World::Current();
  Camera* best = nullptr;
  for (const Ref<Camera>& ref : DrawPass::ListedCameras()) {
    Camera* c = ref.get();
    // An entry may refer to a camera that is gone, in another world or disabled, so each is
    // checked again at every call.
    if (!c || &c->world() != &world || !c->isActiveAndEnabled() || !c->isMain()) continue;
    if (!best || c->depth < best->depth || (c->depth == best->depth && c->life()->id < best->life()->id))
      best = c;
  }
  return best;
}

glm::vec2 Camera::WorldToViewport(glm::vec2 world) const {
  const glm::vec2 local = Rotate(world - glm::vec2(transform().position()), -transform().rotation());
  return (local / halfExtents() + 1.0f) * 0.5f;
}

glm::vec2 Camera::ViewportToWorld(glm::vec2 viewport) const {
  const glm::vec2 local = (viewport * 2.0f - 1.0f) * halfExtents();
  return glm::vec2(transform().position()) + Rotate(local, transform().rotation());
}

glm::mat3 Camera::WorldToPixels(glm::ivec2 output) const {
  // An output 1080 pixels high with size 7 gets 1080 / 14, about 77 pixels per unit. The floor on
  // size keeps the scale finite, which PixelsToWorld needs to invert the matrix.
  const float ppu = static_cast<float>(output.y) / (2 * std::max(size, 1e-4f));
  const float r = glm::radians(transform().rotation());
  const float c = std::cos(r), s = std::sin(r);
  const glm::vec2 p(transform().position());
  // Into the camera's frame (turned back by its rotation), scaled to pixels, y down, origin at the centre.
  return glm::mat3(glm::vec3(ppu * c, ppu * s, 0), glm::vec3(ppu * s, -ppu * c, 0),
                   glm::vec3(0.5f * static_cast<float>(output.x) - ppu * (c * p.x + s * p.y),
                             0.5f * static_cast<float>(output.y) - ppu * (s * p.x - c * p.y), 1));
}

glm::vec2 Camera::PixelsToWorld(glm::vec2 pixel, glm::ivec2 output) const {
  return glm::vec2(glm::inverse(WorldToPixels(output)) * glm::vec3(pixel, 1));
}

}  // namespace engine

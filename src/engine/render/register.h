#pragma once
// The drawing room's components and its kind of asset (sprites).

namespace engine {

class Registry;

/// Registers Renderer, SpriteRenderer, TextRenderer and Camera, and the game's sprite library as the
/// resolver of Asset<Sprite> fields.
void RegisterRenderComponents(Registry& registry);

}  // namespace engine

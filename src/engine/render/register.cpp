/*
 * Makes the render components known to the registry and gives the asset system its lookups by name
 * for sprites and tile sets.
 */
#include "engine/render/register.h"

#include "engine/assets/asset.h"
#include "engine/render/camera.h"
#include "engine/render/effects.h"
#include "engine/render/lines.h"
#include "engine/render/particles.h"
#include "engine/render/renderers.h"
#include "engine/render/spline_shape.h"
#include "engine/render/sprite.h"
#include "engine/render/tile_map.h"

namespace engine {

void RegisterRenderComponents(Registry& registry) {
  REGISTER(Renderer);
  REGISTER(SpriteRenderer);
  REGISTER(TextRenderer);
  REGISTER(SpriteMask);
  REGISTER(TileMap);
  REGISTER(LineRenderer);
  REGISTER(TrailRenderer);
  REGISTER(SplineShape);
  REGISTER(ParticleSystem);
  REGISTER(PointLight);
  REGISTER(DamageNumber);
  REGISTER(Camera);
  // The library is fetched inside the lambda, at each lookup, not at registration.
  AssetKinds::Register(typeid(Sprite), "sprite",
                       [](std::string_view name, std::string& error) -> const void* {
                         return SpriteLibrary::Game().Find(name, error);
                       });
  // The result travels as const void*, so the type named here must match what the library returns;
  // the compiler cannot check it.
  AssetKinds::Register(typeid(TileSet), "tile set",
                       [](std::string_view name, std::string& error) -> const void* {
                         return TileSetLibrary::Game().Find(name, error);
                       });
}

}  // namespace engine

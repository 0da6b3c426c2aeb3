#include "engine/render/register.h"

#include "engine/assets/asset.h"
#include "engine/render/camera.h"
#include "engine/render/renderers.h"
#include "engine/render/sprite.h"

namespace engine {

void RegisterRenderComponents(Registry& registry) {
  REGISTER(Renderer);
  REGISTER(SpriteRenderer);
  REGISTER(TextRenderer);
  REGISTER(SpriteMask);
  REGISTER(Camera);
  AssetKinds::Register(typeid(Sprite), "sprite",
                       [](std::string_view name, std::string& error) -> const void* {
                         return SpriteLibrary::Game().Find(name, error);
                       });
}

}  // namespace engine

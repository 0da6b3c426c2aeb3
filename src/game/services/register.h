#pragma once
// The component classes of the outside services: advertising, app-open ads, remote values' start-up
// partners, attribution, social events, push messages, the store, local notifications.

namespace engine {
class Registry;
}

namespace game {
void RegisterServiceComponents(engine::Registry& registry);
}  // namespace game

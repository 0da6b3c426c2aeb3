#include "engine/skeleton/animate_phase.h"

#include <memory>
#include <utility>
#include <vector>

#include "engine/scene/time.h"
#include "engine/scene/world.h"

namespace engine {

namespace {

struct Listed {
  Ref<Component> component;
  AnimatePhase::Step step;
};

struct WorldLists {
  std::vector<Listed> bands[AnimatePhase::kBandCount];

  void Run() {
    const float delta = Time::deltaTime();
    for (auto& band : bands) {
      // Components enlisted during the step run from the next frame on.
      const size_t count = band.size();
      bool compact = false;
      for (size_t i = 0; i < count; ++i) {
        Component* c = band[i].component.get();
        if (!c || !c->isActiveAndEnabled()) {
          compact = true;
          continue;
        }
        const AnimatePhase::Step step = band[i].step;
        c->world().RunHook(*c, [c, step, delta] { step(*c, delta); });
      }
      if (compact) {
        std::erase_if(band, [](const Listed& l) {
          const Component* c = l.component.get();
          return !c || !c->isActiveAndEnabled();
        });
      }
    }
  }
};

// One set of lists for each world, kept alive by the world's own phase hook: when a world goes, its hooks
// go with it and the weak pointer here expires, so a new world at the same address starts afresh.
std::vector<std::pair<World*, std::weak_ptr<WorldLists>>>& AllLists() {
  static std::vector<std::pair<World*, std::weak_ptr<WorldLists>>> lists;
  return lists;
}

WorldLists& ListsOf(World& world) {
  auto& all = AllLists();
  std::erase_if(all, [](const auto& e) { return e.second.expired(); });
  for (auto& [w, lists] : all) {
    if (w == &world) return *lists.lock();
  }
  auto lists = std::make_shared<WorldLists>();
  world.OnPhase(Phase::Animate, [lists] { lists->Run(); });
  all.emplace_back(&world, lists);
  return *lists;
}

}  // namespace

void AnimatePhase::Enlist(Component& component, Band band, Step step) {
  auto& list = ListsOf(component.world()).bands[band];
  for (const Listed& l : list) {
    if (l.component.get() == &component) return;
  }
  list.push_back({Ref<Component>(&component), step});
}

}  // namespace engine

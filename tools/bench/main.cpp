// verov-bench: how fast the engine does what the game does most. A benchmark, never a timed test.

#include <benchmark/benchmark.h>

#include "app/components.h"
#include "engine/assets/content.h"
#include "engine/render/draw_pass.h"
#include "engine/scene/world.h"
#include "engine/templates/library.h"

namespace {

// A bullet-sized template: a body with a sprite, a glow child and a trail child.
const char* kBullet = R"(
name: bullet
children:
  - {name: body, SpriteRenderer: {sprite: bench/dot, sortingOrder: 2}}
  - {name: glow, scale: 1.6, SpriteRenderer: {sprite: bench/dot, color: "#ffc93c80"}}
  - {name: trail, at: [-0.3, 0], SpriteRenderer: {sprite: bench/dot, color: "#ff5d7380"}}
)";

const char* kDot =
    R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 40 40"><circle cx="20" cy="20" r="18" fill="#ff5d73"/></svg>)";

struct Setup {
  Setup() {
    app::RegisterComponents();
    engine::Content::Game().Put("art/bench/dot.svg", kDot);
    engine::Content::Game().Put("templates/bench/bullet.yaml", kBullet);
  }
};

void CopyBulletTemplate(benchmark::State& state) {
  static Setup setup;
  engine::World world;
  engine::TemplateLibrary templates(world, engine::Content::Game());
  engine::Object* bullet = templates.Get("bench/bullet");
  for (auto _ : state) {
    engine::Object& copy = world.Instantiate(*bullet);
    benchmark::DoNotOptimize(&copy);
    world.DestroyImmediate(copy);
    if (state.iterations() % 256 == 0) world.Frame(1.0f / 60);  // releases the destroyed copies
  }
}
BENCHMARK(CopyBulletTemplate);

// Sprites drawn through the culled, sorted pass: how many calls a busy frame costs.
void DrawPassOfSprites(benchmark::State& state) {
  static Setup setup;
  engine::World world;
  engine::TemplateLibrary templates(world, engine::Content::Game());
  engine::Object* bullet = templates.Get("bench/bullet");
  engine::Object& camera = world.CreateObject("camera");
  camera.AddComponent<engine::Camera>().size = 40;
  for (int i = 0; i < state.range(0); ++i) {
    world.Instantiate(*bullet,
                      glm::vec3(static_cast<float>(i % 60) - 30, static_cast<float>(i / 60) - 20, 0));
  }
  engine::DrawPass pass;
  for (auto _ : state) pass.Build(world, engine::DrawPass::kDefaultOutput);
  state.counters["drawCalls"] = pass.stats().drawCalls;
  state.counters["quads"] = pass.stats().quads;
}
BENCHMARK(DrawPassOfSprites)->Arg(2000);

}  // namespace

BENCHMARK_MAIN();

// verov-bench: how fast the engine does what the game does most. A benchmark, never a timed test.

#include <benchmark/benchmark.h>

#include "app/components.h"
#include "engine/assets/content.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/draw_pass.h"
#include "engine/render/sprite.h"
#include "engine/scene/world.h"
#include "engine/skeleton/skeleton_animation.h"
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

// A crowded level: trigger pickups over a floor, a hero body falling onto it, and running skeletons; every
// `movingEvery`-th pickup (none at 0) bobs by its transform each frame, and with `spawning` a new pickup
// appears each frame and goes half a second later. Reports how many times faster than real time it
// simulates (the game needs 30 and more).
void RunBusyScene(benchmark::State& state, int movingEvery, bool spawning = false) {
  static Setup setup;
  engine::Content& content = engine::Content::Game();
  std::string error;
  static bool loaded = content.OpenFolder(VEROV_CONTENT_DIR, error);
  if (!loaded) {
    state.SkipWithError(error.c_str());
    return;
  }
  engine::World world;
  engine::TemplateLibrary templates(world, content);
  const int pickups = static_cast<int>(state.range(0)), skeletons = static_cast<int>(state.range(1));
  engine::Object& floor = world.CreateObject("floor");
  floor.AddComponent<engine::BoxCollider>().SetSize({400, 1});
  std::vector<engine::Transform*> moving;
  for (int i = 0; i < pickups; ++i) {
    engine::Object& coin = world.CreateObject("coin");
    coin.transform().SetPosition(
        glm::vec2(static_cast<float>(i % 200) * 2 - 200, 1 + static_cast<float>(i / 200)));
    coin.AddComponent<engine::CircleCollider>().SetTrigger(true);
    coin.AddComponent<engine::SpriteRenderer>().sprite = engine::SpriteLibrary::Game().Get("pickups/coin");
    if (movingEvery > 0 && i % movingEvery == 0) moving.push_back(&coin.transform());
  }
  engine::Object& hero = world.CreateObject("hero");
  hero.transform().SetPosition(glm::vec2(0, 3));
  hero.AddComponent<engine::Rigidbody>();
  hero.AddComponent<engine::BoxCollider>();
  const engine::Asset<engine::Rig> rig = engine::RigLibrary::Game().Get("hero");
  for (int i = 0; i < skeletons; ++i) {
    engine::Object& o = world.CreateObject("runner");
    o.transform().SetPosition(
        glm::vec2(static_cast<float>(i % 50) * 2 - 50, 5 + static_cast<float>(i / 50) * 3));
    auto& s = o.AddComponent<engine::SkeletonAnimation>();
    s.rig = rig;
    s.animation = "run";
  }
  constexpr float kFrame = 1.0f / 60;
  int frames = 0;
  auto frame = [&] {
    const float bob = (frames % 2 == 0 ? 0.05f : -0.05f);
    for (engine::Transform* t : moving) t->SetPosition(t->position() + glm::vec3(0, bob, 0));
    if (spawning) {
      engine::Object& coin = world.CreateObject("spawned");
      coin.transform().SetPosition(glm::vec2(static_cast<float>(frames % 100), 2));
      coin.AddComponent<engine::CircleCollider>().SetTrigger(true);
      world.Destroy(coin, 0.5f);
    }
    world.Frame(kFrame);
    ++frames;
  };
  for (int i = 0; i < 10; ++i) frame();
  frames = 0;
  for (auto _ : state) frame();
  state.counters["realTimeFactor"] = benchmark::Counter(frames * kFrame, benchmark::Counter::kIsRate);
  // The draw calls of the whole scene under one camera that sees all of it (drawing is not timed here).
  engine::Object& eye = world.CreateObject("camera");
  eye.transform().SetPosition(glm::vec3(-25, 10, -10));
  eye.AddComponent<engine::Camera>().size = 60;
  engine::DrawPass pass;
  pass.Build(world, engine::DrawPass::kDefaultOutput);
  state.counters["drawCalls"] = pass.stats().drawCalls;
}

void BusyScene(benchmark::State& state) { RunBusyScene(state, 0); }
BENCHMARK(BusyScene)
    ->Args({2000, 100})
    ->Args({20000, 1000})
    ->Args({2000, 0})
    ->Args({20000, 0})
    ->Args({0, 100})
    ->Args({0, 1000})
    ->Unit(benchmark::kMillisecond);

// The same with a tenth of the pickups moving: what moved colliders cost.
void BusySceneMoving(benchmark::State& state) { RunBusyScene(state, 10); }
BENCHMARK(BusySceneMoving)->Args({2000, 0})->Args({20000, 0})->Unit(benchmark::kMillisecond);

// The same at rest with a pickup spawned and one gone every frame: what changes to the tree cost.
void BusySceneSpawning(benchmark::State& state) { RunBusyScene(state, 0, true); }
BENCHMARK(BusySceneSpawning)->Args({2000, 0})->Args({20000, 0})->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

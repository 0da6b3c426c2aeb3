// The sample shot from content, played through on its template: the blend to the close camera and back, the
// confined close view, the crate's slide, the thud, and the landing signal, which goes out once.

#include <gtest/gtest.h>

#include "app/components.h"
#include "engine/assets/content.h"
#include "engine/audio/audio.h"
#include "engine/camera/impulse.h"
#include "engine/camera/rig.h"
#include "engine/render/camera.h"
#include "engine/templates/library.h"
#include "engine/timeline/director.h"
#include "support/world_fixture.h"

namespace engine {
namespace {

class Landings : public Component {
 public:
  int count = 0;
  float at = -1;
  Ref<PlayableDirector> director;
  METHODS(Landed)
  void Landed() {
    ++count;
    at = director->time();
  }
};

struct RegisterLandings {
  RegisterLandings() {
    Registry& registry = Registry::Get();
    REGISTER(Landings);
  }
} g_register;

TEST(SampleShot, BlendsMovesSoundsAndSignalsOnce) {
  World world;
  app::RegisterComponents();
  Content content;
  std::string error;
  ASSERT_TRUE(content.OpenFolder(VEROV_SOURCE_DIR "/content", error)) << error;
  // What templates name (timelines, clips, sprites) comes from the game's libraries, over the game's content.
  for (const std::string& file : content.List("", ""))
    Content::Game().Put(file, std::string(*content.Read(file)));
  TemplateLibrary templates(world, content);
  Object* shot = templates.Get("samples/shot");
  ASSERT_TRUE(shot);
  Object& stage = world.Instantiate(*shot);
  auto* director = stage.GetComponent<PlayableDirector>();
  auto& landings = stage.AddComponent<Landings>();
  landings.director = director;
  stage.GetComponent<SignalReceiver>()->reactions.push_back({"landed", MethodBinding{&stage, "Landed"}});
  Transform& camera = stage.transform().Find("camera")->object().transform();
  auto* brain = camera.GetComponent<CameraBrain>();
  Transform& crate = *stage.transform().Find("crate");
  auto* thud = crate.GetComponent<AudioSource>();
  Object& close = stage.transform().Find("close-camera")->object();

  director->Play();
  bool sawHalfway = false, sawThud = false, sawShake = false;
  for (int frame = 0; frame < 60 * 5; ++frame) {
    world.Frame(1.0f / 60);
    const float t = director->time();
    const glm::vec3 at = camera.position();
    if (brain->isBlending() && brain->activeCamera() == close.GetComponent<VirtualCamera>() &&
        std::abs(brain->blendElapsed() - 0.5f) < 1e-4f) {
      // Halfway from the stage's view to the close one, which its confiner holds above the floor.
      sawHalfway = true;
      EXPECT_NEAR(at.x, 1.5f, 1e-3f);
      EXPECT_NEAR(at.y, -0.25f, 1e-3f);
      EXPECT_NEAR(camera.GetComponent<Camera>()->size, 5.25f, 1e-3f);
    }
    if (t > 1.76f && t < 1.79f) {
      sawThud = sawThud || (thud->isPlaying() && thud->clip.name() == "hit");
      EXPECT_EQ(crate.position(), glm::vec3(3, -3, 0));
    }
    if (t > 1.85f && t < 2) sawShake = sawShake || ImpulseManager::Current().count() == 1;
  }
  EXPECT_TRUE(sawHalfway);
  EXPECT_TRUE(sawThud);
  EXPECT_TRUE(sawShake);
  EXPECT_EQ(landings.count, 1);
  EXPECT_FLOAT_EQ(landings.at, 1.8f);
  // Played once: stopped at the end, the close camera as it was, the view back on the stage.
  EXPECT_EQ(director->state(), PlayState::Stopped);
  EXPECT_FALSE(close.activeSelf());
  EXPECT_EQ(brain->activeCamera()->object().name(), "stage-camera");
  EXPECT_NEAR(glm::distance(glm::vec2(camera.position()), glm::vec2(0, 0)), 0, 1e-4f);
}

}  // namespace
}  // namespace engine

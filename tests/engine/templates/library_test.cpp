// Templates from content: inheritance, overrides, references, layout operations and the errors that a
// content author sees.

#include <gtest/gtest.h>

#include "engine/assets/content.h"
#include "engine/camera/confiner.h"
#include "engine/engine_components.h"
#include "engine/physics/collider.h"
#include "engine/scene/reflect.h"
#include "engine/scene/world.h"
#include "engine/templates/library.h"
#include "support/world_fixture.h"

namespace engine {
namespace {

// Puts small YAML templates into a Content, has a TemplateLibrary build them, and compares the
// resulting objects or the error text with what is expected. Gate and Step are the reflected types
// that the YAML fills in, and Gate also counts its creations and layout calls, so a template can
// be told from a live copy. Content goes in before a library is asked for it. The error tests go
// through Check, which collects messages, while the others inspect the object tree.
enum class Mood { Calm, Angry };
}  // namespace
}  // namespace engine
ENUM_NAMES(engine::Mood, Calm, Angry);

namespace engine {
namespace {

struct Step {
  float time = 0;
  // An entry that leaves count out keeps 1, as {time: 0.5} does.
  int count = 1;
  FIELDS(time, count)
};

class Gate : public Component {
 public:
  std::string m_key;
  float m_time = 1;
  int m_width = 1;
  Mood m_mood = Mood::Calm;
  std::vector<Step> m_steps;
  Ref<Transform> m_door;
  Ref<Object> m_effect;
  // Not listed in FIELDS, so these are not reflected. A live copy starts its layout count at 0
  // even though the template's layout has run.
  int created = 0, layouts = 0;
  FIELDS(m_key, m_time, m_width, m_mood, m_steps, m_door, m_effect)
  METHODS(UpdateSize)

  void UpdateSize() {
    ++layouts;
    // The door is optional, hence the test before use. A width of 7 gives it a scale of (7, 1, 1).
    if (m_door) m_door->SetLocalScale(glm::vec3(static_cast<float>(m_width), 1, 1));
  }

 private:
  void OnCreate() override { ++created; }
};

// The constructor runs during static initialization, so Gate is known by name before any test
// reads YAML.
struct RegisterGate {
  RegisterGate() {
    Registry& registry = Registry::Get();
    REGISTER(Gate);
  }
} g_register;

class TemplateTest : public WorldTest {
 protected:
  Content content;
  void Add(const std::string& name, const std::string& yaml) {
    content.Put("templates/" + name + ".yaml", yaml);
  }
  // Builds a new library on each call, so text replaced under the same path is read afresh.
  std::vector<std::string> Check() {
    TemplateLibrary library(world, content);
    std::vector<std::string> errors;
    library.CheckAll(errors);
    return errors;
  }
};

TEST_F(TemplateTest, BaseOverridesReferencesAndLayout) {
  content.Put("templates/fx/dust.yaml", "name: dust\n");
  Add("doors/sliding", R"(
Gate: {m_key: door, m_time: 2, m_door: ./panel, m_effect: fx/dust, m_steps: [{time: 0.5}, {time: 1, count: 3}]}
children:
  - {name: panel, at: [0, 2]}
layout: [UpdateSize]
)");
  // Children match the base's by name: panel moves from [0, 2] to [1, 2] and light is added,
  // making two. The layout list is inherited, and UpdateSize sees width 7 instead of the default
  // 1.
  Add("doors/wide", R"(
base: doors/sliding
Gate: {m_width: 7, m_mood: Angry}
children:
  - {name: panel, at: [1, 2]}
  - {name: light}
)");
  TemplateLibrary library(world, content);
  Object* wide = library.Get("doors/wide");
  ASSERT_NE(wide, nullptr);
  EXPECT_TRUE(wide->isTemplate());
  Gate* gate = wide->GetComponent<Gate>();
  EXPECT_EQ(gate->m_key, "door");  // from the base
  EXPECT_EQ(gate->m_time, 2);
  EXPECT_EQ(gate->m_width, 7);
  EXPECT_EQ(gate->m_mood, Mood::Angry);
  ASSERT_EQ(gate->m_steps.size(), 2u);
  EXPECT_EQ(gate->m_steps[1].count, 3);
  EXPECT_EQ(gate->created, 0);             // a template never runs
  ASSERT_EQ(wide->children().size(), 2u);  // the panel was overridden, not added again
  Transform& panel = wide->transform().GetChild(0);
  EXPECT_EQ(gate->m_door.get(), &panel);
  EXPECT_EQ(panel.localPosition(), glm::vec3(1, 2, 0));
  EXPECT_EQ(panel.localScale().x, 7);  // layout ran on the final values
  // Pointer equality: the reference and a later Get yield the same template object.
  EXPECT_EQ(gate->m_effect.get(), library.Get("fx/dust"));

  Object& live = world.Instantiate(*wide);
  Gate* copy = live.GetComponent<Gate>();
  EXPECT_EQ(copy->created, 1);
  EXPECT_EQ(copy->layouts, 0);  // layout never runs in play
  // A reference inside the subtree is redirected to the copy's own child.
  EXPECT_EQ(copy->m_door.get(), &live.transform().GetChild(0));
  EXPECT_EQ(copy->m_effect.get(), gate->m_effect.get());  // outside the subtree: kept
}

TEST_F(TemplateTest, AMapPlacesItsLegendAndGivesAnEmptyConfinerItsOutline) {
  RegisterEngineComponents(Registry::Get());
  content.Put("templates/coin.yaml", "name: coin\n");
  Add("levels/one", R"(
map: |
  ...o..
  .o....
  ######
legend: {"#": solid, o: coin}
children:
  - {name: view, CameraConfiner: {}}
  - {name: own, CameraConfiner: {points: [[0, 0], [4, 0], [4, 4]]}}
)");
  TemplateLibrary library(world, content);
  Object* level = library.Get("levels/one");
  ASSERT_NE(level, nullptr);
  Transform* map = level->transform().Find("map");
  ASSERT_NE(map, nullptr);
  std::vector<glm::vec3> coins;
  for (int i = 0; i < map->childCount(); ++i) {
    // The map object also holds the terrain, so coins are picked out by name.
    if (map->GetChild(i).object().name() == "coin") coins.push_back(map->GetChild(i).localPosition());
  }
  // Columns count from the left and rows from the bottom: the top row's o, at column 3 of three
  // rows, lands at (3, 2).
  EXPECT_EQ(coins, (std::vector<glm::vec3>{{3, 2, 0}, {1, 1, 0}}));
  // Six adjacent solid cells share one collider.
  EXPECT_EQ(level->transform().Find("map/terrain")->object().GetComponents<BoxCollider>().size(), 1u);
  // Cells are centred on whole coordinates, so the outline reaches half a cell further: six
  // columns span -0.5 to 5.5, three rows -0.5 to 2.5.
  EXPECT_EQ(level->transform().Find("view")->object().GetComponent<CameraConfiner>()->points,
            (std::vector<glm::vec2>{{-0.5f, -0.5f}, {5.5f, -0.5f}, {5.5f, 2.5f}, {-0.5f, 2.5f}}));
  EXPECT_EQ(level->transform().Find("own")->object().GetComponent<CameraConfiner>()->points.size(), 3u);
}

TEST_F(TemplateTest, ContentErrorsNameFileLineAndTheNearestName) {
  struct Case {
    const char* yaml;
    const char* expected;
  };
  // Each expected text is matched as a substring, so an entry may omit the path or the parser's
  // wording.
  const Case cases[] = {
      {"Gaet: {}\n", "templates/bad.yaml:1: unknown component Gaet (did you mean Gate?)"},
      {"Gate:\n  m_tiem: 3\n", "templates/bad.yaml:2: Gate has no field m_tiem (did you mean m_time?)"},
      {"Gate: {m_time: fast}\n", "templates/bad.yaml:1: expected a number"},
      {"Gate: {m_mood: Angyr}\n", "unknown value Angyr (did you mean Angry?)"},
      {"Gate: {m_door: ./pannel}\nchildren: [{name: panel}]\n",
       "nothing at ./pannel (did you mean ./panel?)"},
      {"Gate: {m_effect: fx/dusty}\n", "no template fx/dusty"},
      {"bse: x\n", "unknown key bse (did you mean base?)"},
      {"Gate: {m_key: [1\n", "templates/bad.yaml:"},
      {"{Gate: {m_key: a}}\nname: x\n", "templates/bad.yaml:2: a file holds one map or list"},
  };
  for (const Case& c : cases) {
    content.Put("templates/bad.yaml", c.yaml);
    const std::vector<std::string> errors = Check();
    ASSERT_EQ(errors.size(), 1u) << c.yaml;
    EXPECT_NE(errors[0].find(c.expected), std::string::npos) << errors[0];
  }
}

TEST_F(TemplateTest, ATemplateCycleIsAnErrorNotAHang) {
  // The loop mixes two kinds of link: a has b as its base, and b has a as a child.
  Add("a", "base: b\n");
  Add("b", "children: [{base: a}]\n");
  const std::vector<std::string> errors = Check();
  const bool named = std::any_of(errors.begin(), errors.end(), [](const std::string& e) {
    return e.find("template cycle: a -> b -> a") != std::string::npos;
  });
  // The conditional avoids indexing an empty list when no error was reported.
  EXPECT_TRUE(named) << (errors.empty() ? "no error" : errors[0]);
}

}  // namespace
}  // namespace engine

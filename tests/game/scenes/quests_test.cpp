// Quests over the real quest template: objectives reported by level objects (twice counts twice), the
// view's rows, the "HasQuest" predicate, and a level without a quest list.

#include "game/scenes/quests.h"

#include "engine/assets/content.h"
#include "engine/templates/library.h"
#include "game/core/core_fixture.h"

namespace game {
namespace {

class QuestsTest : public CoreTest {
 protected:
  void SetUp() override {
    CoreTest::SetUp();
    std::string error;
    ASSERT_TRUE(engine::Content::Game().OpenFolder(VEROV_SOURCE_DIR "/content", error)) << error;
    library = std::make_unique<engine::TemplateLibrary>(world, engine::Content::Game());
    engine::TemplateLibrary::SetCurrent(library.get());
    quest = library->Get("quests/Find_the_egg")->GetComponent<Quest>();
    view = &world.CreateObject("quests").AddComponent<QuestListUI>();
    view->m_questPrefab = library->Get("ui/game/quest-row");
  }
  void TearDown() override {
    engine::TemplateLibrary::SetCurrent(nullptr);
    CoreTest::TearDown();
  }

  /// The titles of the view's rows that stay.
  std::vector<std::string> Rows() {
    std::vector<std::string> rows;
    for (const auto& row : view->object().children()) {
      if (row->destroyRequested()) continue;
      rows.push_back(row->GetComponent<QuestItemUI>()->title->text);
    }
    return rows;
  }

  std::unique_ptr<engine::TemplateLibrary> library;
  engine::Ref<Quest> quest;
  engine::Ref<QuestListUI> view;
};

using Titles = std::vector<std::string>;

TEST_F(QuestsTest, ReportedObjectivesCompleteAHeldQuestAndTheViewFollows) {
  QuestList& list = world.CreateObject("level").AddComponent<QuestList>();
  QuestCompletion& egg = world.CreateObject("egg").AddComponent<QuestCompletion>();
  egg.quest = quest;
  egg.objective = "egg";
  egg.CompleteObjective();  // not held yet: ignored
  view->Init(&list);
  EXPECT_EQ(Rows(), Titles{});

  list.AddQuest(*quest);
  list.AddQuest(*quest);  // held already
  EXPECT_EQ(Rows(), Titles{"Find the egg  0/2"});
  egg.CompleteObjective();
  egg.CompleteObjective();  // recorded twice: the count runs ahead, the quest still waits for the nest
  list.CompleteObjective(*quest, "no-such-objective");
  EXPECT_EQ(Rows(), Titles{"Find the egg  2/2"});
  EXPECT_FALSE(list.IsQuestCompleted(*quest));
  list.CompleteObjective(*quest, "nest");
  EXPECT_TRUE(list.IsQuestCompleted(*quest));
  EXPECT_EQ(QuestList::GiveReward(*quest).coin, 100);

  EXPECT_EQ(list.Evaluate("HasQuest", {"Find_the_egg"}), std::optional<bool>(true));
  EXPECT_EQ(list.Evaluate("HasQuest", {"No_such_quest"}), std::optional<bool>(false));
  EXPECT_EQ(list.Evaluate("CompletedQuest", {"Find_the_egg"}), std::nullopt);
}

TEST_F(QuestsTest, AQuestWithoutObjectivesIsCompleteAndNoListLeavesTheViewEmpty) {
  Quest& empty = world.CreateTemplate("quests/Nothing_to_do").AddComponent<Quest>();
  QuestList& list = world.CreateObject("level").AddComponent<QuestList>();
  list.AddQuest(empty);
  EXPECT_TRUE(list.IsQuestCompleted(empty));
  view->Init(nullptr);
  EXPECT_EQ(Rows(), Titles{});
  QuestCompletion& report = world.CreateObject("egg").AddComponent<QuestCompletion>();
  report.objective = "egg";
  report.CompleteObjective();  // no quest set: nothing
}

}  // namespace
}  // namespace game

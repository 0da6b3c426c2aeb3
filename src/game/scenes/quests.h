#pragma once
// Quests inside a level. A quest is a template under content/templates/quests/ (its name, underscores read
// as blanks, is its title) with named objectives. The scene's quest list keeps the status of each quest it
// holds, records objectives as level objects report them (QuestCompletion) or as their conditions come to
// hold, answers the predicate "HasQuest", and tells its view (QuestListUI on the game screen) after every
// change. Nothing is saved: a status lives as long as the scene.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/event.h"
#include "engine/scene/object.h"
#include "engine/scene/reflect.h"
#include "engine/ui/graphic.h"
#include "game/core/events/dialogue.h"

namespace game {

struct Objective {
  std::string reference;  ///< The objective's key.
  std::string description;
  bool usesCondition = false;
  Condition completionCondition;
  FIELDS(reference, description, usesCondition, completionCondition)
};

struct QuestReward {
  int coin = 0;
  int heart = 0;
  FIELDS(coin, heart)
};

class Quest : public engine::Component {
 public:
  /// The folder of the quest templates.
  static constexpr std::string_view kFolder = "quests/";

  std::vector<Objective> objectives;
  std::vector<QuestReward> rewards;
  FIELDS(objectives, rewards)

  /// The template's name without its folder.
  std::string Name() const;
  /// The name with every "_" read as a blank.
  std::string GetTitle() const;
  int GetObjectiveCount() const { return static_cast<int>(objectives.size()); }
  const std::vector<Objective>& GetObjectives() const { return objectives; }
  const std::vector<QuestReward>& GetRewards() const { return rewards; }
  bool HasObjective(std::string_view reference) const;
  /// The quest template of that name, or null.
  static Quest* GetByName(std::string_view name);
};

struct QuestStatus {
  engine::Ref<Quest> quest;
  /// In the order they were completed; one reported twice is there twice.
  std::vector<std::string> completedObjectives;

  /// Records an objective of the quest; any other reference is ignored.
  void CompleteObjective(std::string_view reference);
  /// Every objective is recorded (a quest without objectives is complete).
  bool IsComplete() const;
  bool IsObjectiveComplete(std::string_view reference) const;
  int GetCompletedCount() const { return static_cast<int>(completedObjectives.size()); }
  Quest* GetQuest() const { return quest.get(); }
};

class QuestList : public engine::Component, public IPredicateEvaluator {
 public:
  /// After every change.
  engine::Event<> onUpdate;

  /// A quest already held is ignored.
  void AddQuest(Quest& quest);
  bool HasQuest(const Quest& quest) const { return GetQuestStatus(quest) != nullptr; }
  const QuestStatus* GetQuestStatus(const Quest& quest) const;
  const std::vector<QuestStatus>& GetStatuses() const { return m_statuses; }
  bool IsQuestCompleted(const Quest& quest) const;
  /// Records the objective of a held quest (the reward follows its completion); a quest not held is ignored.
  void CompleteObjective(const Quest& quest, std::string_view reference);
  /// Records every objective not yet recorded whose condition holds over the evaluators on this object.
  void CompleteObjectivesPredicates();
  /// "HasQuest" (parameter: a quest's name) is answered; other predicates are not.
  std::optional<bool> Evaluate(std::string_view predicate,
                               const std::vector<std::string>& parameters) override;
  /// The quest's rewards, summed. Nothing credits them yet.
  static QuestReward GiveReward(const Quest& quest);

 private:
  QuestStatus* Find(const Quest& quest);
  std::vector<QuestStatus> m_statuses;
};

/// On a level object: reports its objective to the scene's quest list.
class QuestCompletion : public engine::Component {
 public:
  engine::Ref<Quest> quest;
  std::string objective;
  FIELDS(quest, objective)
  METHODS(CompleteObjective)

  void CompleteObjective();
};

/// One row of the quest view: the title with the progress.
class QuestItemUI : public engine::Component {
 public:
  engine::Ref<engine::UiText> title;
  FIELDS(title)

  void SetUp(const QuestStatus& status);
  const std::optional<QuestStatus>& GetQuestStatus() const { return m_status; }

 private:
  std::optional<QuestStatus> m_status;
};

/// The game screen's list of the quests held, one row each.
class QuestListUI : public engine::Component {
 public:
  engine::Ref<engine::Object> m_questPrefab;  ///< A row, with a QuestItemUI.
  FIELDS(m_questPrefab)

  /// Shows the list's quests and follows its changes; without a list the view stays empty.
  void Init(QuestList* list);
  void Redraw();

 private:
  engine::Ref<QuestList> m_questList;
};

}  // namespace game

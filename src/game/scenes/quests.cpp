/*
 * Holds the rules of quests and draws their progress. Quest templates supply the objectives, and
 * the list keeps one status for each quest added to it. Progress arrives from a level object's
 * report or from a pass over the objectives' conditions; both end in the list's CompleteObjective,
 * which records, checks for completion and raises the update. The view answers that update by
 * rebuilding its rows from the statuses.
 */
#include "game/scenes/quests.h"

#include <algorithm>

#include "engine/scene/world.h"
#include "engine/templates/library.h"

namespace game {

// ---- Quest ----

std::string Quest::Name() const {
  // The library's name wins and the object's own name stands in when there is none.
  // "quests/find_key" becomes "find_key"; a name without a slash is kept whole.
  const engine::TemplateLibrary* library = engine::TemplateLibrary::Current();
  std::string name = library ? library->NameOf(object()) : std::string();
  if (name.empty()) name = object().name();
  const size_t slash = name.rfind('/');
  return slash == std::string::npos ? name : name.substr(slash + 1);
}

std::string Quest::GetTitle() const {
  std::string title = Name();
  std::replace(title.begin(), title.end(), '_', ' ');
  return title;
}

bool Quest::HasObjective(std::string_view reference) const {
  return std::any_of(objectives.begin(), objectives.end(),
                     [&](const Objective& o) { return o.reference == reference; });
}

// Compares names without the folder, so callers pass "find_key" and not "quests/find_key". The
// result is the template's own component, not a copy made for the caller.
Quest* Quest::GetByName(std::string_view name) {
  engine::TemplateLibrary* library = engine::TemplateLibrary::Current();
  if (!library) return nullptr;
  // Quests live in their own folder, so that a look-up builds no other template.
  for (const std::string& path : library->Names()) {
    if (!path.starts_with(kFolder)) continue;
    engine::Object* found = library->Get(path);
    Quest* quest = found ? found->GetComponent<Quest>() : nullptr;
    if (quest && quest->Name() == name) return quest;
  }
  return nullptr;
}

// ---- QuestStatus ----

void QuestStatus::CompleteObjective(std::string_view reference) {
  if (quest && quest->HasObjective(reference)) completedObjectives.emplace_back(reference);
}

bool QuestStatus::IsObjectiveComplete(std::string_view reference) const {
  return std::find(completedObjectives.begin(), completedObjectives.end(), reference) !=
         completedObjectives.end();
}

bool QuestStatus::IsComplete() const {
  // Must come before the objectives are read; a status whose quest is gone counts as not complete.
  if (!quest) return false;
  return std::all_of(quest->objectives.begin(), quest->objectives.end(),
                     [this](const Objective& o) { return IsObjectiveComplete(o.reference); });
}

// ---- QuestList ----

QuestStatus* QuestList::Find(const Quest& quest) {
  // Quests are matched by address, not by name: two Quest components with equal names would be two
  // entries.
  for (QuestStatus& status : m_statuses) {
    if (status.quest.get() == &quest) return &status;
  }
  return nullptr;
}

const QuestStatus* QuestList::GetQuestStatus(const Quest& quest) const {
  // The cast only lets the const look-up share the search; nothing is changed through it.
  return const_cast<QuestList*>(this)->Find(quest);
}

bool QuestList::IsQuestCompleted(const Quest& quest) const {
  const QuestStatus* status = GetQuestStatus(quest);
  return status && status->IsComplete();
}

void QuestList::AddQuest(Quest& quest) {
  if (HasQuest(quest)) return;
  // Growing the vector can move the statuses, so a pointer from Find or GetQuestStatus must not be
  // kept across this call.
  m_statuses.push_back({&quest, {}});
  onUpdate.Raise();
}

void QuestList::CompleteObjective(const Quest& quest, std::string_view reference) {
  QuestStatus* status = Find(quest);
  if (!status) return;
  status->CompleteObjective(reference);
  if (status->IsComplete()) GiveReward(quest);
  // Stays last, because a handler may add a quest and so invalidate the status pointer used above.
  onUpdate.Raise();
}

// Works in two passes: the first gathers the due objectives without changing anything, the second
// records them. The list is itself an evaluator on this object, so a condition may ask for
// "HasQuest".
void QuestList::CompleteObjectivesPredicates() {
  PredicateEvaluators evaluators;
  for (const auto& component : object().components()) {
    if (auto* evaluator = dynamic_cast<IPredicateEvaluator*>(component.get()))
      evaluators.push_back(evaluator);
  }
  // A copy of the work list: completing raises the update, whose handlers may add quests.
  std::vector<std::pair<engine::Ref<Quest>, std::string>> due;
  for (const QuestStatus& status : m_statuses) {
    if (status.IsComplete() || !status.quest) continue;
    for (const Objective& objective : status.quest->objectives) {
      if (status.IsObjectiveComplete(objective.reference) || !objective.usesCondition) continue;
      if (objective.completionCondition.Check(evaluators))
        due.emplace_back(status.quest, objective.reference);
    }
  }
  for (const auto& [quest, reference] : due) {
    // The reference is tested again since handlers run between the entries; the status is looked
    // up afresh by the call.
    if (quest) CompleteObjective(*quest, reference);
  }
}

std::optional<bool> QuestList::Evaluate(std::string_view predicate,
                                        const std::vector<std::string>& parameters) {
  // No value means "not my predicate", which differs from false. For "HasQuest" a missing
  // parameter or an unknown quest name does give false.
  if (predicate != "HasQuest") return std::nullopt;
  const Quest* quest = parameters.empty() ? nullptr : Quest::GetByName(parameters[0]);
  return quest && HasQuest(*quest);
}

QuestReward QuestList::GiveReward(const Quest& quest) {
  QuestReward total;
  // Adds field by field: rewards of 50 coins and of 20 coins with 1 heart make 70 coins and 1
  // heart; no rewards make zeros.
  for (const QuestReward& reward : quest.rewards) {
    total.coin += reward.coin;
    total.heart += reward.heart;
  }
  return total;
}

// ---- QuestCompletion ----

void QuestCompletion::CompleteObjective() {
  QuestList* list = world().FindComponent<QuestList>();
  if (list && quest) list->CompleteObjective(*quest, objective);
}

// ---- The view ----

void QuestItemUI::SetUp(const QuestStatus& status) {
  // The row keeps a copy, so it does not follow later progress; Redraw replaces the row instead.
  m_status = status;
  const Quest* quest = status.quest.get();
  if (!title || !quest) return;
  title->text = quest->GetTitle() + "  " + std::to_string(status.GetCompletedCount()) + "/" +
                std::to_string(quest->GetObjectiveCount());
}

void QuestListUI::Init(QuestList* list) {
  m_questList = list;
  if (!list) return;
  Listen(list->onUpdate, &QuestListUI::Redraw);
  Redraw();
}

void QuestListUI::Redraw() {
  // Runs from the last child to the first, so that the indices still to come stay right even if a
  // destroyed row leaves the parent at once.
  for (int i = transform().childCount() - 1; i >= 0; --i) world().Destroy(transform().GetChild(i).object());
  QuestList* list = m_questList.get();
  if (!list || !m_questPrefab) return;
  for (const QuestStatus& status : list->GetStatuses()) {
    engine::Object& row = world().Instantiate(*m_questPrefab, &transform());
    if (auto* item = row.GetComponent<QuestItemUI>()) item->SetUp(status);
  }
}

}  // namespace game

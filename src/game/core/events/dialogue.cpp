/*
 * Evaluates conditions, resolves dialogue nodes by name and fires trigger reactions. Condition,
 * Disjunction and Predicate pass the same evaluators down and stop at the first deciding result.
 * Child names resolve through a name lookup that is filled on validation or on first use.
 */
#include "game/core/events/dialogue.h"

namespace game {

// ---- Conditions ----

bool Condition::Predicate::Check(const PredicateEvaluators& evaluators) const {
  for (IPredicateEvaluator* evaluator : evaluators) {
    const std::optional<bool> answer = evaluator->Evaluate(predicate, parameters);
    // An evaluator without a value is skipped. With `negate` set, an answer of true fails the
    // predicate; without it, false does.
    if (answer && *answer == negate) return false;
  }
  return true;
}

bool Condition::Disjunction::Check(const PredicateEvaluators& evaluators) const {
  for (const Predicate& p : or_) {
    if (p.Check(evaluators)) return true;
  }
  return false;
}

bool Condition::Check(const PredicateEvaluators& evaluators) const {
  for (const Disjunction& d : and_) {
    if (!d.Check(evaluators)) return false;
  }
  return true;
}

// ---- The graph ----

DialogueNode* Dialogue::GetRootNode() const { return nodes.empty() ? nullptr : nodes.front().get(); }

void Dialogue::OnValidate() { RebuildLookup(); }

void Dialogue::RebuildLookup() const {
  nodeLookup.clear();
  for (const engine::Ref<DialogueNode>& node : nodes) {
    if (node) nodeLookup[node->name()] = node;
  }
  // Set even when no node was added, so an empty graph is not rebuilt on each use. Later changes
  // to `nodes` need OnValidate to show up.
  lookupBuilt = true;
}

void Dialogue::EnsureLookup() const {
  if (!lookupBuilt) RebuildLookup();
}

DialogueNode* Dialogue::Lookup(const std::string& name) const {
  auto found = nodeLookup.find(name);
  return found == nodeLookup.end() ? nullptr : found->second.get();
}

// ---- Triggers ----

void DialogueTrigger::Trigger(std::string_view actionToTrigger) const {
  if (actionToTrigger != action) return;
  for (const engine::MethodBinding& reaction : onTrigger) reaction.Invoke();
}

}  // namespace game

#pragma once
// Branching content. A Condition is a predicate in conjunctive normal form (an AND of ORs of named
// predicates), checked against evaluators that know what the names mean; the quest list checks its objectives
// with it. A Dialogue is a graph of lines spoken by the player or by another character; a DialogueTrigger
// runs its template-bound reaction when its action is fired.

#include <glm/glm.hpp>
#include <optional>
#include <ranges>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/scene/binding.h"
#include "engine/scene/object.h"
#include "engine/scene/reflect.h"

namespace game {

/// Answers the predicates it knows, and gives no value for the others.
class IPredicateEvaluator {
 public:
  virtual ~IPredicateEvaluator() = default;
  virtual std::optional<bool> Evaluate(std::string_view predicate,
                                       const std::vector<std::string>& parameters) = 0;
};

using PredicateEvaluators = std::vector<IPredicateEvaluator*>;

class Condition {
 public:
  struct Predicate {
    std::string predicate;
    std::vector<std::string> parameters;
    bool negate = false;
    FIELDS(predicate, parameters, negate)

    /// Fails as soon as an evaluator answers `negate`; holds when none does, so also when nobody knows it.
    bool Check(const PredicateEvaluators& evaluators) const;
  };

  struct Disjunction {
    std::vector<Predicate> or_;
    FIELDS(or_)

    /// Some predicate holds, tested in order; an empty one fails.
    bool Check(const PredicateEvaluators& evaluators) const;
  };

  std::vector<Disjunction> and_;
  FIELDS(and_)

  /// Every disjunction holds, tested in order; an empty condition holds.
  bool Check(const PredicateEvaluators& evaluators) const;
};

/// A node's box in an editing view.
struct NodeRect {
  float x = 0;
  float y = 0;
  float width = 200;
  float height = 100;
  FIELDS(x, y, width, height)
};

/// One line of a dialogue; its object's name is its key in the graph.
class DialogueNode : public engine::Component {
 public:
  bool isPlayerSpeaking = false;
  std::string text;
  std::vector<std::string> children;  ///< The names of the nodes that can follow, in order.
  NodeRect rect;
  std::string onEnterAction;
  std::string onExitAction;
  Condition condition;
  FIELDS(isPlayerSpeaking, text, children, rect, onEnterAction, onExitAction, condition)

  const std::string& name() const { return object().name(); }
  const NodeRect& GetRect() const { return rect; }
  const std::string& GetText() const { return text; }
  const std::vector<std::string>& GetChildren() const { return children; }
  bool IsPlayerSpeaking() const { return isPlayerSpeaking; }
  const std::string& GetOnEnterAction() const { return onEnterAction; }
  const std::string& GetOnExitAction() const { return onExitAction; }
  bool CheckCondition(const PredicateEvaluators& evaluators) const { return condition.Check(evaluators); }
};

/// A graph of nodes; the first is the root.
class Dialogue : public engine::Component {
 public:
  std::vector<engine::Ref<DialogueNode>> nodes;
  /// Where an editing tool places a new child, relative to its parent.
  glm::vec2 newNodeOffset{250, 0};
  FIELDS(nodes, newNodeOffset)
  METHODS(OnValidate)

  const std::vector<engine::Ref<DialogueNode>>& GetAllNodes() const { return nodes; }
  /// The first node, or none.
  DialogueNode* GetRootNode() const;
  /// The node of each child name, in order, skipping names without a node. Produced one node per step, each
  /// time it is walked.
  auto GetAllChildren(const DialogueNode& node) const {
    EnsureLookup();
    return node.children | std::views::transform([this](const std::string& child) { return Lookup(child); }) |
           std::views::filter([](DialogueNode* found) { return found != nullptr; });
  }
  auto GetPlayerChildren(const DialogueNode& node) const {
    return GetAllChildren(node) | std::views::filter([](DialogueNode* n) { return n->isPlayerSpeaking; });
  }
  auto GetAIChildren(const DialogueNode& node) const {
    return GetAllChildren(node) | std::views::filter([](DialogueNode* n) { return !n->isPlayerSpeaking; });
  }

  /// Rebuilds the lookup after the nodes changed: every node under its name, a later one replacing an
  /// earlier.
  void OnValidate();

 private:
  void OnCreate() override { OnValidate(); }
  /// A template never runs its creation: its lookup is built on first use.
  void EnsureLookup() const;
  void RebuildLookup() const;
  DialogueNode* Lookup(const std::string& name) const;

  mutable std::unordered_map<std::string, engine::Ref<DialogueNode>> nodeLookup;
  mutable bool lookupBuilt = false;
};

/// Runs its reactions when its action is fired by exactly that name.
class DialogueTrigger : public engine::Component {
 public:
  std::string action;
  std::vector<engine::MethodBinding> onTrigger;
  FIELDS(action, onTrigger)

  void Trigger(std::string_view actionToTrigger) const;
};

}  // namespace game

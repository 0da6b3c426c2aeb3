// Conditions against evaluators that answer, refuse or do not know; a dialogue graph's children by speaker,
// with names that lead nowhere; and a trigger that answers only its exact action.

#include "game/core/events/dialogue.h"

#include <gtest/gtest.h>

#include <map>

#include "app/components.h"
#include "support/world_fixture.h"

namespace game {
namespace {

/// Knows the predicates of its table.
struct TableEvaluator : IPredicateEvaluator {
  std::map<std::string, bool> answers;
  explicit TableEvaluator(std::map<std::string, bool> a) : answers(std::move(a)) {}
  // A name missing from the table yields no answer at all, which is distinct from the answer
  // false; the predicate's arguments play no part.
  std::optional<bool> Evaluate(std::string_view predicate, const std::vector<std::string>&) override {
    auto found = answers.find(std::string(predicate));
    return found == answers.end() ? std::nullopt : std::optional<bool>(found->second);
  }
};

// The middle member, the argument list, stays empty because the table looks only at names.
Condition::Predicate P(std::string name, bool negate = false) { return {std::move(name), {}, negate}; }
Condition::Disjunction Any(std::vector<Condition::Predicate> predicates) { return {std::move(predicates)}; }
Condition All(std::vector<Condition::Disjunction> disjunctions) { return {std::move(disjunctions)}; }

// A predicate fails as soon as one evaluator gives the wrong answer for it, and evaluators that do
// not know it have no say. That is why an unknown predicate holds whether or not it is negated. At
// the edges, a condition without disjunctions holds, while a disjunction without predicates has
// nothing that could hold and fails.
TEST(ConditionTest, AnAndOfOrsAgainstEvaluatorsThatMayNotKnow) {
  TableEvaluator first({{"hasEgg", true}, {"metSeller", false}, {"split", false}});
  TableEvaluator second({{"split", true}});
  // The two lists differ only in order. For "split" the first gives false then true and the second
  // true then false; since both must fail, neither the first nor the last answer may simply win.
  const PredicateEvaluators both{&first, &second};
  const PredicateEvaluators reversed{&second, &first};
  const struct {
    const char* what;
    Condition condition;
    PredicateEvaluators evaluators;
    bool holds;
  } cases[] = {
      {"no disjunctions, no evaluators", All({}), {}, true},
      {"one empty disjunction", All({Any({})}), both, false},
      {"a plain predicate answered true", All({Any({P("hasEgg")})}), both, true},
      {"a plain predicate answered false", All({Any({P("metSeller")})}), both, false},
      {"false then true fails", All({Any({P("split")})}), both, false},
      {"true then false fails too", All({Any({P("split")})}), reversed, false},
      {"negated, answered false", All({Any({P("metSeller", true)})}), both, true},
      {"unknown to all", All({Any({P("rainy")})}), both, true},
      {"unknown and negated", All({Any({P("rainy", true)})}), both, true},
      {"or: one holds", All({Any({P("metSeller"), P("hasEgg")})}), both, true},
      {"and: one fails", All({Any({P("hasEgg")}), Any({P("metSeller")})}), both, false},
  };
  for (const auto& c : cases) EXPECT_EQ(c.condition.Check(c.evaluators), c.holds) << c.what;
}

class DialogueTest : public WorldTest {
 protected:
  void SetUp() override { app::RegisterComponents(); }

  // Children are given as names and not as pointers, so a node may list children that are created
  // later or not at all.
  DialogueNode& Node(engine::Object& parent, std::string name, bool player,
                     std::vector<std::string> children) {
    engine::Object& o = world.CreateObject(std::move(name), &parent.transform());
    auto& node = o.AddComponent<DialogueNode>();
    node.isPlayerSpeaking = player;
    node.children = std::move(children);
    return node;
  }
  // Takes whatever range the child getters return, temporaries included, and keeps order and
  // duplicates so that the tests can compare both.
  static std::vector<std::string> Names(auto&& nodes) {
    std::vector<std::string> out;
    for (DialogueNode* n : nodes) out.push_back(n->name());
    return out;
  }
};

TEST_F(DialogueTest, ChildrenComeInListOrderBySpeakerSkippingMissingNames) {
  engine::Object& graph = world.CreateObject("graph");
  auto& dialogue = graph.AddComponent<Dialogue>();
  // "gone" never gets a node: the lookups must pass over it without disturbing the order of the
  // others.
  DialogueNode& root = Node(graph, "hello", false, {"ask", "gone", "shrug", "bye"});
  DialogueNode& ask = Node(graph, "ask", true, {});
  DialogueNode& shrug = Node(graph, "shrug", true, {});
  DialogueNode& bye = Node(graph, "bye", false, {});
  // The node list must be complete before OnValidate runs, and the lookups below come after both.
  // The node expected as the root is the first in this list.
  dialogue.nodes = {&root, &ask, &shrug, &bye};
  dialogue.OnValidate();

  EXPECT_EQ(dialogue.GetRootNode(), &root);
  EXPECT_EQ(Names(dialogue.GetAllChildren(root)), (std::vector<std::string>{"ask", "shrug", "bye"}));
  EXPECT_EQ(Names(dialogue.GetPlayerChildren(root)), (std::vector<std::string>{"ask", "shrug"}));
  EXPECT_EQ(Names(dialogue.GetAIChildren(root)), (std::vector<std::string>{"bye"}));

  // No second OnValidate follows this change, and the repeated name is not merged: "ask" comes
  // back twice, at both of its places in the list.
  root.children.push_back("ask");  // walked afresh each time
  EXPECT_EQ(Names(dialogue.GetPlayerChildren(root)), (std::vector<std::string>{"ask", "shrug", "ask"}));
  EXPECT_EQ(dialogue.newNodeOffset, glm::vec2(250, 0));
  EXPECT_EQ(root.GetRect().width, 200);
}

// The trigger names its target method by the string "React", so the method has to be listed in
// METHODS and not merely be public.
struct Reaction : engine::Component {
  int calls = 0;
  void React() { ++calls; }
  METHODS(React)
};

TEST_F(DialogueTest, ATriggerAnswersOnlyItsExactAction) {
  // Registered by the test itself, before the actor is given the component.
  engine::Registry::Get().Add<Reaction>("DialogueTestReaction");
  engine::Object& actor = world.CreateObject("actor");
  auto& reaction = actor.AddComponent<Reaction>();
  auto& trigger = actor.AddComponent<DialogueTrigger>();
  trigger.action = "GiveEgg";
  trigger.onTrigger = {{&actor, "React"}};
  // Differs from the action in case only and must not match. The count therefore reaches 1, not 2,
  // after the exact call.
  trigger.Trigger("giveegg");
  EXPECT_EQ(reaction.calls, 0);
  trigger.Trigger("GiveEgg");
  EXPECT_EQ(reaction.calls, 1);
}

}  // namespace
}  // namespace game

/*
 * Answers a script's questions about the running game as text, so that numbers, flags and names
 * can all be compared or printed alike. A query is either a whole word such as "hero.x", looked up
 * in one table, or a kind and a target such as "hp:boss", split at the first colon. Most kinds
 * first find an active object in the scene and then read it through a second table; stored values,
 * counts and sent events are handled apart. IsQuery consults the same tables as Evaluate, and must
 * have accepted a query before Evaluate gets it. A reader that has no answer returns nothing and
 * puts the reason in `why`.
 */
#include "queries.h"

#include <functional>
#include <map>

#include "app/game.h"
#include "engine/render/renderers.h"
#include "engine/scene/reflect.h"
#include "engine/scene/time.h"
#include "engine/scene/world.h"
#include "engine/skeleton/skeleton_animation.h"
#include "engine/storage/key_value_store.h"
#include "engine/ui/graphic.h"
#include "engine/ui/widgets.h"
#include "game/core/state/hero_hit_points.h"
#include "game/core/state/main_model.h"
#include "game/core/util/enum_text.h"
#include "game/player/combat/interactive.h"
#include "game/player/hero/player_controller.h"
#include "game/player/input/input_controller.h"
#include "game/scenes/game_scene_manager.h"
#include "game/scenes/loading_scene.h"
#include "outside/services.h"

namespace drive {

namespace {

using Plain = std::function<std::optional<std::string>(app::Game&, std::string&)>;
using OnObject = std::function<std::optional<std::string>(engine::Object&, std::string&)>;

std::string Number(float f) { return engine::PrintFloat(f); }

/// A query of the hero, who must be in the scene.
Plain OfHero(std::function<std::string(game::STPlayerController&)> read) {
  // Holds `read` by value, because the returned function lives on in a static table long after
  // this call. The hero is looked up again at each query, so no pointer to him is kept across a
  // change of scene.
  return [read](app::Game& game, std::string& why) -> std::optional<std::string> {
    auto* hero = game.world().FindComponent<game::STPlayerController>();
    if (!hero) {
      why = "no hero in the scene";
      return std::nullopt;
    }
    return read(*hero);
  };
}

// Built on first use and then shared. The key is the whole query, dots included, and it is tried
// before any split at a colon.
const std::map<std::string, Plain>& PlainQueries() {
  static const std::map<std::string, Plain> queries = {
      // The boot screen while it stands; then the screen last reported ready, "none" while one is on its way.
      {"screen",
       [](app::Game& game, std::string&) -> std::optional<std::string> {
         if (game.world().FindComponent<game::LoadingScene>()) return std::string("boot");
         const auto* manager = game.world().FindComponent<game::GameSceneManager>();
         if (!manager || !manager->readyScene()) return std::string("none");
         return std::string(*manager->readyScene() == game::SceneType::Home ? "home" : "game");
       }},
      {"timescale",
       [](app::Game&, std::string&) -> std::optional<std::string> {
         return Number(engine::Time::timeScale());
       }},
      {"hero.x", OfHero([](game::STPlayerController& h) { return Number(h.transform().position().x); })},
      {"hero.y", OfHero([](game::STPlayerController& h) { return Number(h.transform().position().y); })},
      {"hero.hp", OfHero([](game::STPlayerController&) { return std::to_string(game::STGameModel::m_hp); })},
      {"hero.state", OfHero([](game::STPlayerController& h) { return game::EnumName(h.state()); })},
      {"hero.vx", OfHero([](game::STPlayerController& h) { return Number(h.m_physicBody->velocity().x); })},
      {"hero.vy", OfHero([](game::STPlayerController& h) { return Number(h.m_physicBody->velocity().y); })},
      {"hero.grounded",
       OfHero([](game::STPlayerController& h) { return std::string(h.grounded() ? "true" : "false"); })},
      {"hero.wall",
       OfHero([](game::STPlayerController& h) { return std::string(h.onWall() ? "true" : "false"); })},
      // The path of the run's level, "none" before the first run.
      {"level",
       [](app::Game&, std::string&) -> std::optional<std::string> {
         const auto& run = game::MainModel::gameInfo;
         return run && !run->levelPath.empty() ? run->levelPath : std::string("none");
       }},
      // Whether the hero takes the controls: on from the level's start to its end, off while he is dead
      // (the controls themselves stay live until his revival or the level's restart).
      {"controls",
       [](app::Game& game, std::string&) -> std::optional<std::string> {
         const auto* controls = game.world().FindComponent<game::InputController>();
         // Health is read from the shared model and not from a hero object, so this query answers
         // "off" where the hero queries would fail for want of a hero.
         const bool alive = game::STGameModel::m_hp > 0;
         return std::string(controls && !controls->stopped() && alive ? "on" : "off");
       }},
  };
  return queries;
}

// Keyed by the part before the colon. An entry added here is accepted by IsQuery at once, but the
// kinds "store", "sent" and "count" are taken by Evaluate before it gets to this table.
const std::map<std::string, OnObject>& ObjectQueries() {
  static const std::map<std::string, OnObject> queries = {
      {"x",
       [](engine::Object& o, std::string&) -> std::optional<std::string> {
         return Number(o.transform().position().x);
       }},
      {"y",
       [](engine::Object& o, std::string&) -> std::optional<std::string> {
         return Number(o.transform().position().y);
       }},
      // How far right of the hero it stands.
      {"dx",
       [](engine::Object& o, std::string& why) -> std::optional<std::string> {
         auto* hero = o.world().FindComponent<game::STPlayerController>();
         if (!hero) {
           why = "no hero in the scene";
           return std::nullopt;
         }
         // Signed: an object at 7.5 with the hero at 10 gives -2.5, so it stands to his left.
         return Number(o.transform().position().x - hero->transform().position().x);
       }},
      {"on",
       [](engine::Object& o, std::string& why) -> std::optional<std::string> {
         if (auto* t = o.GetComponent<engine::Toggle>()) return std::string(t->isOn ? "true" : "false");
         why = "'" + o.Path() + "' is no toggle";
         return std::nullopt;
       }},
      {"value",
       [](engine::Object& o, std::string& why) -> std::optional<std::string> {
         // An object with both components answers as a slider; the image's fill is the fallback.
         if (auto* s = o.GetComponent<engine::Slider>()) return Number(s->value);
         if (auto* i = o.GetComponent<engine::UiImage>()) return Number(i->fillAmount);
         why = "'" + o.Path() + "' has no value (a slider's, or an image's fill)";
         return std::nullopt;
       }},
      {"hp",
       [](engine::Object& o, std::string& why) -> std::optional<std::string> {
         if (auto* d = o.GetComponent<game::STObjectInteractive>()) return Number(d->currentHP());
         why = "'" + o.Path() + "' is not damageable";
         return std::nullopt;
       }},
      {"anim",
       [](engine::Object& o, std::string& why) -> std::optional<std::string> {
         auto* s = o.GetComponentInChildren<engine::SkeletonAnimation>();
         // The state is asked for only once the component is there and valid. A missing component,
         // an invalid one and an empty track all end in the same message below.
         engine::TrackEntry* entry = s && s->valid() ? s->state().GetCurrent(0) : nullptr;
         if (entry) return entry->name();
         why = "'" + o.Path() + "' plays nothing on track 0";
         return std::nullopt;
       }},
      {"text",
       [](engine::Object& o, std::string& why) -> std::optional<std::string> {
         if (auto* t = o.GetComponent<engine::TextRenderer>()) return t->text;
         if (auto* t = o.GetComponent<engine::UiText>()) return t->text;
         why = "'" + o.Path() + "' shows no text";
         return std::nullopt;
       }},
  };
  return queries;
}

// Tries the cheapest and most exact reading first: the object's own name, then a path if the text
// has a slash, then the class name of one of its components. The finder and the counter both use
// this, so they agree on what a match is.
bool Matches(const engine::Object& o, const std::string& what) {
  if (o.name() == what) return true;
  if (what.find('/') != std::string::npos) {
    const std::string path = o.Path();
    if (path == what) return true;  // the whole path of an object at the root
    // The match must begin at a path step: "panel/close" fits "ui/panel/close", where index 14 -
    // 11 - 1 = 2 is a slash, but not "ui/sidepanel/close", where index 6 is an "e". The size test
    // comes first so that the index cannot wrap below zero.
    if (path.size() > what.size() && path.ends_with(what) && path[path.size() - what.size() - 1] == '/')
      return true;
  }
  for (const auto& c : o.components()) {
    if (what == c->ClassName()) return true;
  }
  return false;
}

// Depth first, a parent before its children and siblings in their order, so with several matches
// the first in that order wins. An inactive object hides its whole subtree.
engine::Object* Search(engine::Object& o, const std::string& what) {
  if (!o.activeInHierarchy()) return nullptr;
  if (Matches(o, what)) return &o;
  for (const auto& child : o.children()) {
    if (engine::Object* found = Search(*child, what)) return found;
  }
  return nullptr;
}

// Unlike Search, goes on below a match: a matching parent with two matching children counts as 3.
int Count(engine::Object& o, const std::string& what) {
  if (!o.activeInHierarchy()) return 0;
  int n = Matches(o, what) ? 1 : 0;
  for (const auto& child : o.children()) n += Count(*child, what);
  return n;
}

void Print(engine::Object& o, int depth, std::string& out) {
  if (!o.activeInHierarchy()) return;
  out += std::string(static_cast<size_t>(depth) * 2, ' ') + o.Path();
  // Starts at 1, so the first component of an object is left out of the listing.
  for (size_t i = 1; i < o.components().size(); ++i) out += std::string(" ") + o.components()[i]->ClassName();
  if (auto* t = o.GetComponent<engine::TextRenderer>()) out += " \"" + t->text + "\"";
  if (auto* t = o.GetComponent<engine::UiText>()) out += " \"" + t->text + "\"";
  out += "\n";
  for (const auto& child : o.children()) Print(*child, depth + 1, out);
}

}  // namespace

// Null when nothing active matches; Evaluate turns that into a reason for the script's message.
engine::Object* FindObject(engine::World& world, const std::string& what) {
  for (const auto& root : world.roots()) {
    if (engine::Object* found = Search(*root, what)) return found;
  }
  return nullptr;
}

std::string Tree(engine::World& world) {
  std::string out;
  for (const auto& root : world.roots()) Print(*root, 0, out);
  return out;
}

// Checks only the kind before the colon. The target after it cannot be judged yet, as this runs
// before there is a game, so a misspelt object or key passes here and shows up during the run.
bool IsQuery(const std::string& query) {
  if (PlainQueries().count(query)) return true;
  const size_t colon = query.find(':');
  if (colon == std::string::npos) return false;
  const std::string kind = query.substr(0, colon);
  return kind == "store" || kind == "count" || kind == "sent" || ObjectQueries().count(kind) > 0;
}

std::optional<std::string> Evaluate(app::Game& game, const std::string& query, std::string& why) {
  if (auto it = PlainQueries().find(query); it != PlainQueries().end()) return it->second(game, why);
  // The first colon splits, so a target may hold colons itself: "store:a:b" asks for the key
  // "a:b".
  const size_t colon = query.find(':');
  const std::string kind = query.substr(0, colon);
  const std::string what = query.substr(colon + 1);
  if (kind == "store") {
    engine::KeyValueStore& store = game.store();
    if (!store.HasKey(what)) return std::string("none");
    // The odd default serves as a marker: if it comes back, there was no text to read under this
    // key, and the value is read as an integer instead.
    const std::string text = store.GetString(what, "\x01");
    return text != "\x01" ? text : std::to_string(store.GetInt(what));
  }
  if (kind == "sent") {
    auto* analytics = dynamic_cast<outside::AnalyticsStandIn*>(game.services().analytics.get());
    if (!analytics) {
      why = "analytics is not the local stand-in";
      return std::nullopt;
    }
    return std::to_string(analytics->sent(what));
  }
  if (kind == "count") {
    int n = 0;
    // No match gives "0" and not a failure, so a script can use this to expect that something is
    // gone. The object queries below fail in that case.
    for (const auto& root : game.world().roots()) n += Count(*root, what);
    return std::to_string(n);
  }
  engine::Object* o = FindObject(game.world(), what);
  if (!o) {
    why = "no active object " + what;
    return std::nullopt;
  }
  // at() throws for an unknown kind, which is why IsQuery has to come first.
  return ObjectQueries().at(kind)(*o, why);
}

}  // namespace drive

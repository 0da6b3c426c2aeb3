/*
 * Plays a script of commands against the game within this process, moving it on by Step in frames
 * of a fixed length. Run hands the commands in order to Execute, which collects `store` values
 * until the first other verb boots the game with them. Checks read the game as text through
 * Evaluate and compare it with Holds, while the longer actions are conditions run by StepUntil. A
 * command that fails prints its script line and ends the script; a non-zero exit code of the game
 * or an unexpected logged error fails the run too.
 */
#include "driver.h"

#include <charconv>
#include <cmath>
#include <cstdio>

#include "engine/base/log.h"
#include "engine/base/static_state.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/render/display.h"
#include "engine/scene/world.h"
#include "engine/storage/key_value_store.h"
#include "engine/templates/library.h"
#include "engine/ui/pointer.h"
#include "game/core/config/config_loader.h"
#include "game/core/events/main_controller.h"
#include "game/core/state/hero_hit_points.h"
#include "game/player/combat/interactive.h"
#include "game/player/hero/player_controller.h"
#include "queries.h"

namespace drive {

namespace {

// The whole text must be a number: "12" and "-0.5" are, while "12px", " 12", "+12" and the empty
// text give nothing.
std::optional<double> AsNumber(const std::string& s) {
  double d = 0;
  auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), d);
  if (ec != std::errc() || ptr != s.data() + s.size()) return std::nullopt;
  return d;
}

// Text that is no number counts as 0. Besides times, it also reads the coordinates of `spawn` and
// `place` and the damage of `hit`.
float Seconds(const std::string& s) { return static_cast<float>(AsNumber(s).value_or(0)); }

// Numbers compare as numbers; anything else as text, for == and != only.
bool Holds(const std::string& seen, const std::string& op, const std::string& want) {
  const auto a = AsNumber(seen), b = AsNumber(want);
  if (a && b) {
    // The tolerance is relative to the wanted value but never below 0.0001: against 2000 a
    // difference of 0.2 still counts as equal, against 0.5 only 0.0001. The ordering operators
    // below have no tolerance.
    if (op == "==") return std::abs(*a - *b) <= 1e-4 * std::max(1.0, std::abs(*b));
    if (op == "!=") return std::abs(*a - *b) > 1e-4 * std::max(1.0, std::abs(*b));
    if (op == "<") return *a < *b;
    if (op == "<=") return *a <= *b;
    if (op == ">") return *a > *b;
    // For two numbers, any operator not matched above is taken as >=.
    return *a >= *b;
  }
  if (op == "==") return seen == want;
  if (op == "!=") return seen != want;
  return false;
}

}  // namespace

// The game is only constructed here and starts in Boot, which leaves time for `store` commands to
// come first.
Driver::Driver(DriveOptions options) : options_(std::move(options)), game_(std::make_unique<app::Game>()) {}

// Returns false in every case, so that a caller can report and give up in one statement.
bool Driver::Fail(const Command& c, const std::string& why) {
  std::fprintf(stderr, "line %d: %s: %s\n", c.line, c.text.c_str(), why.c_str());
  return false;
}

bool Driver::Boot() {
  // Set before the start is tried, so a failed start is not tried again and later `store` commands
  // are refused.
  booted_ = true;
  const int code = game_->Start(options_.setup, [this](engine::KeyValueStore& store) {
    for (const auto& [key, value] : preBoot_) {
      // Whole numbers without a decimal point are stored as integers, the rest as text: "3"
      // becomes the integer 3, but "3.0" stays the string "3.0".
      if (auto n = AsNumber(value); n && std::floor(*n) == *n && value.find('.') == std::string::npos) {
        store.SetInt(key, static_cast<int>(*n));
      } else {
        store.SetString(key, value);
      }
    }
  });
  return code == 0;
}

// A new run of the application on the same data folder: the game quits as closing its window would, and
// starts again with every class-wide state as at a process start.
bool Driver::Restart() {
  game_->Stop();
  // The old game is destroyed before the class-wide state is reset, and the new one is made only
  // afterwards, so neither game meets the state of the other.
  game_.reset();
  engine::ResetStaticState();
  game_ = std::make_unique<app::Game>();
  // The stored values belong to the first start only; written again, they would replace what the
  // game has saved since.
  preBoot_.clear();
  return Boot();
}

// Input set by a command is in place before the frame runs, and NewFrame follows only once that
// frame is over.
void Driver::Step() {
  game_->Frame(1.0f / static_cast<float>(options_.fps));
  engine::Input::NewFrame();
}

// Arguments are read by position without counting them, so a command must arrive with all that its
// verb needs. Each false result comes with a message from Fail.
bool Driver::Execute(const Command& c) {
  const auto& a = c.args;
  if (c.verb == "store") {
    if (booted_) return Fail(c, "store comes before the game boots");
    preBoot_.emplace_back(a[0], a[1]);
    return true;
  }
  if (!booted_ && !Boot()) return Fail(c, "the game did not start");
  if (c.verb == "restart") return Restart() ? true : Fail(c, "the game did not start again");
  if (c.verb == "wait") {
    // Rounded to the nearest frame: at 60 frames a second 0.5 s is 30 frames, and 0.005 s is none.
    // A game that quits cuts the wait short without failing it.
    const int frames = static_cast<int>(std::lround(Seconds(a[0]) * static_cast<float>(options_.fps)));
    for (int i = 0; i < frames && !game_->quitting(); ++i) Step();
    return true;
  }
  if (c.verb == "down" || c.verb == "up") {
    engine::Input::SetKey(engine::KeyFromName(a[0]), c.verb == "down");
    return true;
  }
  if (c.verb == "press") {
    // The key is down for one frame; its release reaches the game with the next frame that a later
    // command steps.
    engine::Input::SetKey(engine::KeyFromName(a[0]), true);
    Step();
    engine::Input::SetKey(engine::KeyFromName(a[0]), false);
    return true;
  }
  if (c.verb == "type") {
    engine::Input::Type(a[0]);
    return true;
  }
  if (c.verb == "background" || c.verb == "foreground") {
    game_->world().SetApplicationPaused(c.verb == "background");
    return true;
  }
  if (c.verb == "allow") {
    engine::ExpectError(a[0]);
    return true;
  }
  if (c.verb == "print" || c.verb == "expect" || c.verb == "until") {
    std::string why;
    // `print` and `expect` look once without stepping. `until` looks before each frame and once
    // after the last: its default of 30 s at 60 frames a second makes 1800 frames and 1801 looks.
    const float limit = c.verb == "until" ? (a.size() > 3 ? Seconds(a[3]) : 30.0f) : 0.0f;
    const int frames = static_cast<int>(std::lround(limit * static_cast<float>(options_.fps)));
    for (int i = 0;; ++i) {
      why.clear();
      const std::optional<std::string> seen = Evaluate(*game_, a[0], why);
      if (c.verb == "print") {
        if (!seen) return Fail(c, why);
        std::printf("%s\n", seen->c_str());
        std::fflush(stdout);
        return true;
      }
      if (seen && Holds(*seen, a[1], a[2])) return true;
      if (i >= frames || game_->quitting()) {
        return Fail(c, seen ? "saw " + *seen : why);
      }
      Step();
    }
  }
  if (c.verb == "shot") {
    return game_->display().Screenshot(a[0]) ? true : Fail(c, "cannot write the picture");
  }
  if (c.verb == "tree") {
    std::fputs(Tree(game_->world()).c_str(), stdout);
    return true;
  }
  if (c.verb == "click") return Click(c);
  if (c.verb == "spawn") {
    engine::Object* t = game_->templates().Has(a[0]) ? game_->templates().Get(a[0]) : nullptr;
    if (!t) return Fail(c, "no template " + a[0]);
    game_->world().Instantiate(*t, glm::vec3(Seconds(a[1]), Seconds(a[2]), 0));
    return true;
  }
  if (c.verb == "place") {
    auto* hero = game_->world().FindComponent<game::STPlayerController>();
    if (!hero) return Fail(c, "no hero in the scene");
    hero->transform().SetPosition(glm::vec3(Seconds(a[0]), Seconds(a[1]), 0));
    return true;
  }
  if (c.verb == "hit") return Hit(c);
  if (c.verb == "level") return PlayLevel(c);
  if (c.verb == "fight") return Fight(c);
  return Fail(c, "unknown command");
}

// As a player fights by the keys: runs up to the first active match and swings at it, a swing every 0.4 s,
// closing in again whenever a hit knocks it out of reach, until it is dead or gone (a monster dies, a chest
// opens). The keys are let go.
bool Driver::Fight(const Command& c) {
  constexpr float kReach = 2.2f;
  constexpr int kSwingFrames = 24, kHoldFrames = 18;  // at 60 frames a second
  engine::Object* first = FindObject(game_->world(), c.args[0]);
  if (!first) return Fail(c, "no active object " + c.args[0]);
  // Held as references that are tested anew in each frame, because the target or its component can
  // be destroyed while the game steps.
  engine::Ref<engine::Object> target = first;
  engine::Ref<game::STObjectInteractive> life = first->GetComponent<game::STObjectInteractive>();
  // Remembered from the start: for a target that had this component, losing it counts as death,
  // while one that never had it is done only when destroyed or inactive.
  const bool mortal = life != nullptr;
  auto key = [](const char* name, bool down) { engine::Input::SetKey(engine::KeyFromName(name), down); };
  int frame = 0;
  const bool done = StepUntil(
      [&] {
        if (!target || target->destroyRequested() || !target->activeInHierarchy()) return true;
        if (mortal && (!life || life->isDead())) return true;
        auto* hero = game_->world().FindComponent<game::STPlayerController>();
        if (!hero) return false;
        const float dx = target->transform().position().x - hero->transform().position().x;
        // A first swing needs the hero to face the target; once a series has begun, only the
        // distance counts. With the target 1.5 to the left and the hero facing right, the other
        // branch holds "left" until he has turned.
        if (std::abs(dx) <= kReach && (frame > 0 || (hero->facing() > 0) == (dx > 0))) {
          key("left", false);
          key("right", false);
          // Converts the frames since the first swing to sixtieths of a second, so the rhythm
          // keeps its real time. At 30 frames a second, frame 9 gives 18 and lets the key go, and
          // frame 12 gives 24 and presses it again.
          const int swing = frame * 60 / options_.fps;
          if (swing % kSwingFrames == 0) key("s", true);
          if (swing % kSwingFrames == kHoldFrames) key("s", false);
          ++frame;
        } else {
          // Letting go and setting the count back to 0 makes the next swing begin with a fresh key
          // press.
          key("s", false);
          key(dx > 0 ? "right" : "left", true);
          key(dx > 0 ? "left" : "right", false);
          frame = 0;
        }
        return false;
      },
      c.args.size() > 1 ? Seconds(c.args[1]) : 10.0f);
  for (const char* name : {"left", "right", "s"}) key(name, false);
  return done ? true : Fail(c, c.args[0] + " is still there");
}

// Tests the condition before each frame and once more after the last, so 0 seconds means one test
// and no step. The condition may also act, as in Fight, where it sets the keys for the frame that
// follows.
bool Driver::StepUntil(const std::function<bool()>& holds, float seconds) {
  const int frames = static_cast<int>(std::lround(seconds * static_cast<float>(options_.fps)));
  for (int i = 0; i < frames && !game_->quitting(); ++i) {
    if (holds()) return true;
    Step();
  }
  return holds();
}

// As the home screen's play button starts a level, once a screen stands, and on until the hero takes the
// controls in it.
bool Driver::PlayLevel(const Command& c) {
  const std::string& path = c.args[0];
  std::string why;
  auto screen = [&] { return Evaluate(*game_, "screen", why).value_or(""); };
  if (!StepUntil([&] { return screen() == "home" || screen() == "game"; }, kLevelSeconds))
    return Fail(c, "no screen became ready");
  const game::ConfigLoader* catalogue = game::ConfigLoader::instance.get();
  std::optional<std::pair<int, int>> at;
  // The conditional yields a temporary list, which this reference keeps alive to the end of the
  // function. Without a catalogue the list is empty and the level is reported as not found.
  const auto& worlds = catalogue ? catalogue->worlds() : std::vector<game::WorldLevelConfig>{};
  // Both loops stop at the first match, so a path listed twice plays in its earliest world and
  // level, counted from 0.
  for (size_t w = 0; w < worlds.size() && !at; ++w) {
    for (size_t l = 0; l < worlds[w].levels.size() && !at; ++l) {
      if (worlds[w].levels[l].levelPath == path) at = {static_cast<int>(w), static_cast<int>(l)};
    }
  }
  if (!at) return Fail(c, "the catalogue holds no level " + path);
  game::MainController::PlayGame(at->first, at->second, game::PlayMode::Normal);
  const bool playing = StepUntil(
      [&] {
        // The screen alone is not enough: the command may be given while another level is being
        // played, when it already reads "game".
        return screen() == "game" && Evaluate(*game_, "level", why) == path &&
               Evaluate(*game_, "controls", why) == "on";
      },
      kLevelSeconds);
  return playing ? true : Fail(c, "the hero did not take the controls in " + path);
}

bool Driver::Hit(const Command& c) {
  auto record = std::make_shared<game::DamageDealerInfo>();
  // The fraction is cut off, so 2.7 deals 2.
  record->damage = static_cast<int>(Seconds(c.args[1]));
  if (c.args[0] == "hero") {
    game::STGameController::HitPlayer(record);
    return true;
  }
  engine::Object* o = FindObject(game_->world(), c.args[0]);
  if (!o) return Fail(c, "no active object " + c.args[0]);
  // As the hero's weapon strikes: the hero is the attacker.
  if (auto* hero = game_->world().FindComponent<game::STPlayerController>())
    record->attacker = &hero->transform();
  // The payload is the shared pointer itself, so a receiver has to cast the std::any to exactly
  // that type.
  o->SendMessage("OnHit", std::any(record), true);
  return true;
}

bool Driver::Click(const Command& c) {
  engine::Object* o = FindObject(game_->world(), c.args[0]);
  if (!o) return Fail(c, "no active object " + c.args[0]);
  glm::vec2 min, max;
  if (!game_->display().pass().InterfaceBounds(*o, min, max)) return Fail(c, "'" + o->Path() + "' is hidden");
  // The click goes to the middle of the bounds: corners (100, 40) and (180, 80) give (140, 60).
  const glm::vec2 at = (min + max) * 0.5f;
  engine::Pointable* target = game_->pointers().TargetAt(at);
  auto within = [](const engine::Object* inner, const engine::Object* outer) {
    for (const engine::Object* p = inner; p; p = p->parent()) {
      if (p == outer) return true;
    }
    return false;
  };
  // The hit target may be an ancestor or a descendant of the named object, so naming a button's
  // label or the panel around a button both work. Anything else at that point counts as covering
  // it.
  if (!target || !(within(o, &target->object()) || within(&target->object(), o))) {
    return Fail(c,
                "'" + o->Path() + "' is covered" + (target ? " by '" + target->object().Path() + "'" : ""));
  }
  // Press and release each get a frame of their own, at the same point.
  engine::Input::PointerDown(0, at);
  Step();
  engine::Input::PointerUp(0, at);
  Step();
  return true;
}

int Driver::Run(const std::vector<Command>& script) {
  bool ok = true;
  for (const Command& c : script) {
    // Once the game quits, the remaining commands are skipped, which is not a failure in itself.
    if (game_->quitting()) break;
    if (!Execute(c)) {
      ok = false;
      break;
    }
  }
  // An empty script, or one with nothing but `store` commands, still boots the game once.
  if (!booted_ && ok) ok = Boot();
  if (ok && booted_ && game_->world().exitCode() != 0) {
    std::fprintf(stderr, "the game ended with exit code %d\n", game_->world().exitCode());
    ok = false;
  }
  // Stopping comes before the error count is read, so errors logged while shutting down fail the
  // run as well; the exit code is read earlier, while the world still stands.
  game_->Stop();
  if (engine::UnexpectedErrorCount() > 0) {
    std::fprintf(stderr, "unexpected error: %s\n", engine::LastUnexpectedError().c_str());
    ok = false;
  }
  return ok ? 0 : 1;
}

}  // namespace drive

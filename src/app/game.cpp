/*
 * Brings the program up, runs its frames and takes it down again. Start opens the parts in order
 * of need (settings, data folder lock, store, content pack, world, display, services, templates)
 * and ends by building the first scene. Frame then pumps window events, steps the world and
 * presents, while Run repeats that at a steady pace until the world asks to quit. Stop frees the
 * parts so that users go before what they use, and it also cleans up after a Start that failed
 * half-way.
 */
#include "app/game.h"

#include <chrono>
#include <cstdio>
#include <thread>

#include "app/components.h"
#include "app/settings.h"
#include "engine/assets/asset_system.h"
#include "engine/assets/content.h"
#include "engine/assets/fetch.h"
#include "engine/audio/clip_library.h"
#include "engine/audio/device.h"
#include "engine/base/log.h"
#include "engine/input/window_events.h"
#include "engine/render/display.h"
#include "engine/scene/world.h"
#include "engine/storage/data_folder_lock.h"
#include "engine/storage/key_value_store.h"
#include "engine/templates/library.h"
#include "engine/ui/pointer.h"
#include "game/core/assets/encrypted_bundle.h"
#include "game/services/tracking_manager.h"
#include "game/ui/popup_cheat.h"
#include "outside/analytics.h"
#include "outside/attribution.h"
#include "outside/services.h"
#include "outside/social.h"

namespace app {

namespace {

// Returns the exit code 1 itself, so that Start can print its one line and leave in a single
// return statement.
int Fail(const std::string& line) {
  std::fprintf(stderr, "verov: %s\n", line.c_str());
  return 1;
}

// The game's analytics go to the outside services' analytics, attribution and social events.
void ConnectTracking() {
  game::TrackingBackend backend;
  // The lambdas look the services up on each call and capture nothing. The backend stays set after
  // Stop has freed the services, and a late event then finds none and is dropped.
  backend.analytics = [](std::string_view name, const std::vector<game::TrackingParameter>* parameters) {
    outside::Services* s = outside::Services::Find();
    if (!s || !s->analytics) return;
    // A null list and an empty one differ: null logs the bare name, an empty list goes through the
    // form with parameters.
    if (!parameters) {
      s->analytics->LogEvent(name);
      return;
    }
    std::vector<outside::Parameter> converted;
    for (const game::TrackingParameter& p : *parameters) {
      // The value is a variant; the generic lambda builds the parameter from whichever type it
      // holds, so text stays text and numbers stay numbers.
      std::visit([&](const auto& v) { converted.emplace_back(p.name, v); }, p.value);
    }
    s->analytics->LogEvent(name, converted);
  };
  backend.attribution = [](std::string_view name, const game::TrackingTextMap& values) {
    if (outside::Services* s = outside::Services::Find(); s && s->attribution)
      s->attribution->SendEvent(name, values);
  };
  backend.social = [](std::string_view name) {
    if (outside::Services* s = outside::Services::Find(); s && s->social) s->social->LogAppEvent(name);
  };
  backend.adRevenue = [](const game::AdRevenueReport& report) {
    outside::Services* s = outside::Services::Find();
    if (!s || !s->attribution) return;
    outside::AdRevenue revenue;
    revenue.network = report.network;
    revenue.revenue = report.revenue;
    revenue.currency = report.currency;
    revenue.extra = report.extra;
    s->attribution->ReportRevenue(revenue);
  };
  game::TrackingManager::SetBackend(std::move(backend));
}

}  // namespace

Game::Game() = default;

Game::~Game() { Stop(); }

// Follows the link to the running program, so the result does not depend on the working directory:
// /opt/verov/bin/verov gives /opt/verov/bin/../share/verov/content.pak. The working directory is
// used only when the link cannot be read.
std::filesystem::path Game::ContentPack() {
  std::error_code ec;
  const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  const std::filesystem::path base = ec ? std::filesystem::current_path() : exe.parent_path();
  return base / ".." / "share" / "verov" / "content.pak";
}

// On failure the parts made so far stay in their members, and Stop or the destructor frees them.
// After a non-zero result the accessors must not be used, as they dereference pointers that may
// still be null.
int Game::Start(const Setup& setup, const std::function<void(engine::KeyValueStore&)>& beforeBoot) {
  window_ = setup.window;
  std::string error;
  if (!setup.options.settings.empty() && !Settings::Current().Load(setup.options.settings, error))
    return Fail(error);
  // Set even when no settings file was given; the fallback applies then.
  game::PopupCheat::accessCode = Settings::Current().Text("debug.access_code", "0812239461");

  std::error_code ec;
  std::filesystem::create_directories(setup.options.dataDir, ec);
  if (ec) return Fail("cannot make the data folder " + setup.options.dataDir.string() + ": " + ec.message());
  // Taken before the store is opened, so that two running copies never have the same progress.db
  // open.
  lock_ = std::make_unique<engine::DataFolderLock>();
  if (!lock_->Acquire(setup.options.dataDir)) {
    return Fail("another copy of the game is already using the data folder " +
                setup.options.dataDir.string());
  }
  store_ = std::make_unique<engine::KeyValueStore>();
  store_->Open(setup.options.dataDir / "progress.db");
  engine::KeyValueStore::SetGame(store_.get());
  if (beforeBoot) {
    // Runs before the first scene is built, so what it writes is there when the scene's components
    // start.
    beforeBoot(*store_);
    store_->Flush();
  }

  if (!engine::Content::Game().OpenPack(setup.contentPack, error)) return Fail(error);

  RegisterComponents();
  engine::AudioDevice::Open();  // without a device the game runs silently, on the same clock
  engine::AudioClipLibrary::Game().PrepareMusic();
  world_ = std::make_unique<engine::World>(setup.seed);
  try {
    engine::DisplayOptions display;
    display.window = setup.window;
    display.size = {setup.options.width, setup.options.height};
    display.fullscreen = setup.options.fullscreen;
    display.drawEveryFrame = setup.window;
    display.vsync = false;  // frames are paced by the loop, at most 60 a second
    // The display reports trouble by throwing; the catch below turns that into the same one-line
    // failure as the other steps.
    display_ = std::make_unique<engine::Display>(display);
  } catch (const std::exception& e) {
    return Fail(e.what());
  }
  display_->Attach(*world_);
  pointers_ = std::make_unique<engine::PointerSystem>(*world_, *display_);
  // The outside stand-ins fetch their addresses (the remote values' source) through the engine's fetching.
  outside::AddressFetcher fetch = [](const std::string& address,
                                     std::function<void(std::optional<std::string>, std::string)> done) {
    std::shared_ptr<engine::WebRequest> request = engine::WebRequest::Get(address);
    // The handler gets the request as its argument. Capturing the shared pointer instead would
    // make the request own itself through its own handler.
    request->OnCompleted([done](engine::WebRequest& r) {
      if (r.result() == engine::FetchResult::Success) {
        // Success gives the text and an empty error; anything else gives no text and the reason.
        done(r.data(), "");
      } else {
        done(std::nullopt, r.error());
      }
      r.Dispose();
    });
    request->Send();
  };
  services_ = outside::MakeStandIns(*world_, Settings::Current().Outside(setup.options.dataDir), fetch,
                                    display_->outputSize().x);
  outside::Services::Install(services_.get());
  ConnectTracking();
  templates_ = std::make_unique<engine::TemplateLibrary>(*world_, engine::Content::Game());
  engine::TemplateLibrary::SetCurrent(templates_.get());
  engine::AssetSystem& assets = world_->System<engine::AssetSystem>();
  assets.Configure({&engine::Content::Game(),
                    setup.bundleRoot.empty() ? setup.contentPack.parent_path().string() : setup.bundleRoot});
  game::encrypted_asset::EncryptedBundleProvider::Register(assets);

  engine::Object* first = templates_->Get(setup.firstScene);
  if (!first) return Fail("the content has no usable " + setup.firstScene);
  world_->Instantiate(*first);
  return 0;
}

void Game::Frame(float seconds) {
  if (window_) {
    const engine::WindowEvents events = engine::PumpWindowEvents();
    if (events.quit) world_->Quit();
    // The flag is optional: with no value the pause state is left as it is, which differs from a
    // value of false.
    if (events.paused) world_->SetApplicationPaused(*events.paused);
  }
  world_->Frame(seconds);
  display_->Present();
}

// False before Start has made the world and again after Stop has freed it, so Run must follow a
// successful Start.
bool Game::quitting() const { return world_ && world_->quitRequested(); }

int Game::Run() {
  using Clock = std::chrono::steady_clock;
  // Whole-number division gives 16,666,666 nanoseconds, so 60 frames come out 40 nanoseconds short
  // of a second.
  constexpr auto kFrame = std::chrono::nanoseconds(1'000'000'000 / 60);
  auto last = Clock::now();
  auto next = last + kFrame;
  while (!quitting()) {
    const auto now = Clock::now();
    // Time is measured from one frame's start to the next, waiting included. The first frame
    // therefore gets almost zero seconds.
    Frame(std::chrono::duration<float>(now - last).count());
    last = now;
    // Even pacing: sleep most of the wait, then spin the last stretch.
    const auto sleepUntil = next - std::chrono::milliseconds(1);
    // A sleep may end late, so it stops a millisecond early and the loop below waits out the rest
    // exactly.
    if (Clock::now() < sleepUntil) std::this_thread::sleep_until(sleepUntil);
    while (Clock::now() < next) {
    }
    next += kFrame;
    // A frame of 60 ms leaves next at 33.3 ms, more than one beat behind, so it moves to 76.7 ms.
    // After a 40 ms frame the beat is kept and the next frame simply starts without a wait.
    // Without the reset a long stall would be followed by a burst of unpaced frames.
    if (Clock::now() > next + kFrame) next = Clock::now() + kFrame;  // fell behind: start the beat again
  }
  // Read before Stop, which destroys the world that holds the code.
  const int code = world_->exitCode();  // non-zero when start-up failed
  Stop();
  return code;
}

void Game::Stop() {
  // Run calls this and the destructor calls it again; the second call must not touch the global
  // pointers.
  if (stopped_) return;
  stopped_ = true;
  if (world_ && !world_->quitRequested()) world_->Quit();
  // The global pointer is cleared before the library it points to is freed. The library and the
  // pointer system were built on the world, so they go before it.
  engine::TemplateLibrary::SetCurrent(nullptr);
  templates_.reset();
  pointers_.reset();
  world_.reset();
  outside::Services::Install(nullptr);
  services_.reset();
  // Outlives the world it was attached to and the pointer system that was given a reference to it.
  display_.reset();
  engine::AudioDevice::Close();
  // Null when Start failed before opening the store.
  if (store_) store_->Flush();
  engine::KeyValueStore::SetGame(nullptr);
  store_.reset();
  // Last, so that another copy can take the folder only once the store is closed.
  lock_.reset();
}

}  // namespace app

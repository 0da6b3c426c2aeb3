/*
 * Collects events from static calls and passes them on from one routine that runs once a frame.
 * Send puts an event into both queues through FirebaseLogEvent and AppsFlyerLogEvent, and each of
 * these first calls EnsureDrain, which creates the draining component once a world exists. Its
 * OnStart starts IDrain, which takes entries from the front and calls the functions held in
 * g_backend. StartLevel, CompleteLevel and AdsImpression also call g_backend directly; those calls
 * do not wait for firebaseReady and are skipped when the function is empty.
 */
#include "game/services/tracking_manager.h"

#include <fmt/format.h>

#include <cctype>

#include "engine/base/log.h"
#include "engine/base/static_state.h"
#include "engine/scene/world.h"
#include "game/core/config/config_loader.h"
#include "game/services/system_controller.h"

namespace game {

engine::Ref<TrackingManager> TrackingManager::m_instance;
std::deque<TrackingManager::AnalyticsEntry> TrackingManager::m_firebaseQueue;
std::deque<TrackingManager::AttributionEntry> TrackingManager::m_appsflyerQueue;

namespace {

// Shared by the drain and the direct sends. SetBackend replaces it as a whole, so a function left
// out of the new value is disconnected.
TrackingBackend g_backend;

std::string Upper(std::string_view text) {
  std::string out(text);
  // The cast to unsigned char is needed because std::toupper is undefined for negative values
  // other than EOF, which a plain char can hold. "revive" becomes "REVIVE".
  for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return out;
}

TrackingTextMap AsText(const std::vector<TrackingParameter>& parameters) {
  TrackingTextMap out;
  out.reserve(parameters.size());
  for (const TrackingParameter& p : parameters) out.emplace_back(p.name, p.Text());
  return out;
}

}  // namespace

std::string TrackingParameter::Text() const {
  if (const auto* text = std::get_if<std::string>(&value)) return *text;
  if (const auto* whole = std::get_if<int64_t>(&value)) return std::to_string(*whole);
  // The "{}" format gives the shortest text that reads back as the same number: 0.0125 stays
  // "0.0125", where std::to_string would give "0.012500".
  return fmt::format("{}", std::get<double>(value));
}

// ---- The drain ----

TrackingManager& TrackingManager::m_api() {
  if (!m_instance) {
    engine::Object& object = engine::World::Current().CreateObject("tracking");
    // The queues outlive a scene, so the object that empties them has to as well.
    object.persistent = true;
    m_instance = &object.AddComponent<TrackingManager>();
  }
  return *m_instance;
}

void TrackingManager::EnsureDrain() {
  // Events produced before any world exists wait in the queues for the first drain.
  if (!m_instance && engine::World::Exists()) m_api();
}

void TrackingManager::OnStart() { StartRoutine(IDrain()); }

engine::Routine TrackingManager::IDrain() {
  while (true) {
    co_await engine::EndOfFrame();
    if (m_instance.get() != this) {  // replaced after a reset of the static state: the new drain takes over
      engine::Destroy(object());
      co_return;
    }
    // Going back to the await keeps every entry in place and costs one test a frame.
    if (!SystemVariable::firebaseReady) continue;
    // The two queues are tested separately, so a missing analytics function does not hold up
    // attribution. Three events waiting in both queues take three frames to leave.
    if (!m_firebaseQueue.empty() && g_backend.analytics) {
      // The entry is moved out and popped before the call, so a backend function that logs another
      // event only appends to the queue and cannot disturb the entry in use.
      AnalyticsEntry entry = std::move(m_firebaseQueue.front());
      m_firebaseQueue.pop_front();
      // A null pointer marks a bare event. Otherwise the pointer refers to the local entry and is
      // valid only during the call.
      g_backend.analytics(entry.name, entry.data ? &*entry.data : nullptr);
    }
    if (!m_appsflyerQueue.empty() && g_backend.attribution) {
      AttributionEntry entry = std::move(m_appsflyerQueue.front());
      m_appsflyerQueue.pop_front();
      g_backend.attribution(entry.name, entry.data);
    }
  }
}

void TrackingManager::SetBackend(TrackingBackend backend) { g_backend = std::move(backend); }
const TrackingBackend& TrackingManager::backend() { return g_backend; }

// ---- The queues ----

void TrackingManager::FirebaseLogEvent(std::string_view eventName,
                                       std::optional<std::vector<TrackingParameter>> data) {
  EnsureDrain();
  m_firebaseQueue.push_back({std::string(eventName), std::move(data)});
}

void TrackingManager::FirebaseLogEvent(std::string_view eventName, std::string_view parameterName,
                                       int parameterValue) {
  // The outer braces make the list, the inner ones its single parameter; the int is stored as
  // int64_t.
  FirebaseLogEvent(eventName, std::vector<TrackingParameter>{{parameterName, parameterValue}});
}

void TrackingManager::FirebaseLogEvent(std::string_view eventName, std::string_view parameterName,
                                       std::string_view parameterValue) {
  FirebaseLogEvent(eventName, std::vector<TrackingParameter>{{parameterName, parameterValue}});
}

void TrackingManager::AppsFlyerLogEvent(std::string_view eventName, TrackingTextMap data) {
  EnsureDrain();
  m_appsflyerQueue.push_back({std::string(eventName), std::move(data)});
}

void TrackingManager::Send(std::string_view event, std::vector<TrackingParameter> parameters) {
  // The text copy has to be made first, because the parameters are moved into the analytics queue
  // below.
  TrackingTextMap text = AsText(parameters);
  if (parameters.empty()) {
    FirebaseLogEvent(event, std::nullopt);
  } else {
    FirebaseLogEvent(event, std::move(parameters));
  }
  AppsFlyerLogEvent(event, std::move(text));
}

int TrackingManager::GameLevel(int level, int world) {
  return ConfigLoader::instance ? ConfigLoader::instance->GetFakeLevelIndex(level, world) : 0;
}

void TrackingManager::SendLevel(std::string_view event, int level, int world) {
  Send(event, {{PARAM_GAME_LEVEL, GameLevel(level, world)}});
}

// ---- Senders with a shape of their own ----

void TrackingManager::StartLevel(int level, int world) {
  const int n = GameLevel(level, world);
  // Level 50 sends "LEVEL_START_50" and then "LEVEL_START"; level 51 sends only the latter.
  if (n <= kNumberedLevels) {
    const std::string numbered = "LEVEL_START_" + std::to_string(n);
    // Sent past the queue, so it can arrive ahead of events that were logged earlier and still
    // wait.
    if (g_backend.analytics) g_backend.analytics(numbered, nullptr);
    if (g_backend.attribution) g_backend.attribution(numbered, {});
  }
  Send("LEVEL_START", {{PARAM_GAME_LEVEL, n}});
}

void TrackingManager::CompleteLevel(int level, int world) {
  const int n = GameLevel(level, world);
  if (n <= kNumberedLevels) {
    const std::string numbered = "COMPLETE_LEVEL_" + std::to_string(n);
    // Queued before the general event, so "COMPLETE_LEVEL_7" leaves ahead of the "COMPLETE_LEVEL"
    // that carries 7 as its parameter.
    FirebaseLogEvent(numbered, std::nullopt);
    if (g_backend.social) g_backend.social(numbered);
    AppsFlyerLogEvent(numbered, {});
  }
  Send("COMPLETE_LEVEL", {{PARAM_GAME_LEVEL, n}});
}

void TrackingManager::CustomWatchAdsReward(std::string_view name) { Send("WATCH_AD_" + Upper(name)); }

void TrackingManager::ShowInterstitial(std::string_view name) { Send("INTERSTITIAL_" + Upper(name)); }

void TrackingManager::ShowInterstitial(std::string_view name, int level, int world) {
  SendLevel("INTERSTITIAL_" + Upper(name), level, world);
}

void TrackingManager::AdsImpression(const std::optional<AdImpression>& impression) {
  if (!impression) return;
  // Unknown revenue is reported as 0.0 in both analytics events, the attribution text and the
  // revenue report.
  const double revenue = impression->revenue.value_or(0.0);
  std::vector<TrackingParameter> parameters{
      {"ad_platform", AD_PLATFORM},
      {"ad_source", impression->adNetwork},
      {"ad_unit_name", impression->adUnit},
      {"ad_format", impression->instanceName},
      {"currency", "USD"},
      {"value", revenue},
      {"precision", impression->precision},
  };
  // Converted before the move on the next line empties the list; the attribution call further down
  // still needs it.
  const TrackingTextMap text = AsText(parameters);
  FirebaseLogEvent("ad_impression", std::move(parameters));
  FirebaseLogEvent("ad_impression_pelk",
                   std::vector<TrackingParameter>{{"currency", "USD"}, {"value", revenue}});
  // Called directly instead of through Send, which would queue the attribution side.
  if (g_backend.attribution) g_backend.attribution("ad_impression", text);
  if (g_backend.adRevenue) {
    g_backend.adRevenue({std::string(AD_PLATFORM),
                         revenue,
                         "USD",
                         {{"country", impression->country},
                          {"ad_unit", impression->adUnit},
                          {"ad_type", impression->adNetwork},
                          {"placement", impression->placement},
                          {"ecpm_payload", impression->encryptedCPM}}});
  }
}

void TrackingManager::Reset() {
  // A drain that is still running sees at its next end of frame that it is no longer the instance,
  // and destroys its own object.
  m_instance = nullptr;
  m_firebaseQueue.clear();
  m_appsflyerQueue.clear();
  // Every channel is empty afterwards, so new events wait until SetBackend is called again.
  g_backend = {};
}

STATIC_STATE(TrackingManager);

}  // namespace game

#pragma once
// The application store's own services: the in-app rating dialog, which falls back to the game's store page
// when the store cannot show it, and the in-app update, asked for once a run, offered by the home screen
// while SystemVariable::updateReady holds, and run at once when the player accepts.

#include <optional>
#include <string>

#include "engine/scene/object.h"
#include "outside/secret.h"
#include "outside/update.h"

namespace game {

class InAppReviewManager : public engine::Component {
 public:
  /// The store page's path and query before the application's id.
  static constexpr std::string_view kStorePagePath = "/store/apps/details?id=";

  /// The most recently created one.
  static engine::Ref<InAppReviewManager> instance;

  /// Asks the store for its rating dialog behind the loading indicator; any failure opens the store page.
  void Rate();
  /// Opens the game's page on the store: the store's host from the settings, the path, the application's id.
  static void DirectlyOpen();
  static outside::Secret StorePage();

  static void Reset();

 private:
  void OnCreate() override;
  void OnFlowRequested(const std::optional<std::string>& error);
  void OnFlowDone(const std::optional<std::string>& error);
};

class InAppUpdateManager : public engine::Component {
 public:
  static engine::Ref<InAppUpdateManager> instance;

  /// The last successful check, none before.
  std::optional<outside::UpdateCheck> m_info;

  /// The start-up hub's once-a-run check: marks an update as ready when the store has one.
  void OnInit();
  /// The update popup's update button: runs the immediate update, then completes it.
  void OnDoUpdate();

  static void Reset();

 private:
  void OnCreate() override;
};

}  // namespace game

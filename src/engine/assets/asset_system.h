#pragma once
// The asset system: loads templates by address, asynchronously. The catalogue says what an address names: a
// template of the content pack, or one inside a bundle that a provider fetches. Results always arrive on a
// later frame than the request, at the start of the frame (also at time scale 0). Loads are counted: every
// load is released once; instances made by the system are destroyed when released.
//
//   AssetHandle level = Assets().InstantiateAsync("level-levels/world1/level-1", &transform());
//   co_await level.Wait();
//   if (level.status() == AsyncStatus::Succeeded) Use(*level.result());
//   ...
//   Assets().Release(level);   // destroys the instance

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/bundle_provider.h"
#include "engine/assets/catalogue.h"
#include "engine/scene/routine.h"
#include "engine/scene/world.h"

namespace engine {

class Bundle;
class Content;

enum class AsyncStatus { None, Succeeded, Failed };

namespace detail {
struct LoadOperation;
}

/// One load, instantiation, scene load or start-up of the asset system. Copies share the load.
class AssetHandle {
 public:
  AssetHandle() = default;

  bool valid() const { return operation_ != nullptr; }
  bool isDone() const;
  AsyncStatus status() const;
  const std::string& error() const;
  /// The template (a load, a scene), the instance (an instantiation); null until done, on failure and once
  /// it is gone.
  Object* result() const;
  float percentComplete() const;
  DownloadStatus downloadStatus() const;

  /// Runs once, when the load ends (on a later frame than the request); on a later frame also when it
  /// already has.
  void OnCompleted(std::function<void(const AssetHandle&)> handler) const;
  /// For routines: `co_await handle.Wait();`
  WaitAwaiter Wait() const;
  /// Finishes the load at once, fetching on this thread; whether it is done.
  bool WaitForCompletion() const;

  friend bool operator==(const AssetHandle& a, const AssetHandle& b) { return a.operation_ == b.operation_; }

 private:
  friend class AssetSystem;
  explicit AssetHandle(std::shared_ptr<detail::LoadOperation> operation) : operation_(std::move(operation)) {}
  std::shared_ptr<detail::LoadOperation> operation_;
};

struct AssetSettings {
  /// The content that templates come from; a bundle's files join it while the bundle is loaded. It must
  /// outlive the world.
  Content* content = nullptr;  ///< Null: Content::Game().
  /// The folder, or the http(s):// or file:// address, that bundle paths are under.
  std::string bundleRoot;
};

/// The asset system of one world (World::System<AssetSystem>()).
class AssetSystem : public WorldSystem {
 public:
  static constexpr std::string_view kCatalogueFile = "catalogue.yaml";

  explicit AssetSystem(World& world);
  ~AssetSystem() override;
  static AssetSystem& Current() { return World::Current().System<AssetSystem>(); }

  void Configure(AssetSettings settings);
  const AssetSettings& settings() const { return settings_; }
  Content& content() const;
  /// Adds or replaces the provider that the catalogue's bundles name by `id`.
  void RegisterProvider(std::string id, std::unique_ptr<BundleProvider> provider);

  /// Starts the system: reads the catalogue from the content's catalogue.yaml. Ends on a later frame; fails
  /// (logged) when the catalogue is missing or faulty, and then loads fail until a catalogue is set.
  AssetHandle InitializeAsync();
  void SetCatalogue(Catalogue catalogue);
  const Catalogue& catalogue() const { return catalogue_; }

  /// Loads the template at an address. Loads of one address share one operation until released.
  AssetHandle LoadAsync(std::string_view address);
  /// Loads the template and instantiates it under `parent` (at the root when null), keeping its local
  /// placement. Releasing the handle destroys the instance.
  AssetHandle InstantiateAsync(std::string_view address, Transform* parent = nullptr);
  /// Loads a scene's template; it is activated (instantiated at the root) on load or later by ActivateScene.
  AssetHandle LoadSceneAsync(std::string_view address, bool activateOnLoad = false);
  /// Activates a loaded scene: with `replaceCurrent` the scene's objects that are not persistent go first.
  /// The scene's root; null (logged) when the scene has not loaded. A second call gives the same root.
  Object* ActivateScene(const AssetHandle& scene, bool replaceCurrent = true);
  /// Ends a load; the handle is empty afterwards. A load's bundles are released with its last handle.
  void Release(AssetHandle& handle);
  /// Releases the instantiation that made this object; false when the system did not make it.
  bool ReleaseInstance(Object& instance);

  /// For resources that watch their fetch once a frame; a receiver that goes is dropped by itself.
  void AddUpdateReceiver(std::weak_ptr<UpdateReceiver> receiver);
  void RemoveUpdateReceiver(const UpdateReceiver* receiver);
  /// Where a bundle's path is fetched from: its path under the bundle root.
  std::string ResolvePath(const BundleLocation& location) const;

 private:
  friend class AssetHandle;
  friend class ProvideHandle;
  using Operation = std::shared_ptr<detail::LoadOperation>;
  using Provide = std::shared_ptr<detail::ProvideOperation>;
  struct Mount {
    std::vector<std::string> files;      // put into the content by this bundle
    std::vector<std::string> templates;  // added to the library by this bundle
    const void* library = nullptr;
  };

  Operation Make(int kind, std::string address);
  Provide AcquireBundle(const BundleLocation& location);
  void ReleaseBundle(const Provide& bundle);
  void ReleaseOperation(const Operation& operation);
  void Advance(const Operation& operation);
  void Finish(const Operation& operation);
  void FinishTemplate(const Operation& operation);
  void FinishInstance(const Operation& operation);
  void Succeed(const Operation& operation, Object* result);
  void Fail(const Operation& operation, std::string error, bool log);
  void Complete(const Operation& operation);
  void ProvideCompleted(const Provide& bundle);
  bool WaitFor(const Operation& operation);
  Object* LoadFromBundle(Bundle& bundle, const AssetEntry& entry, std::string& error);
  void Unmount(uint64_t bundle);

  World& world_;
  AssetSettings settings_;
  Catalogue catalogue_;
  std::map<std::string, std::unique_ptr<BundleProvider>, std::less<>> providers_;
  std::map<std::string, Operation, std::less<>> templates_;  // loads by address
  std::map<std::string, Provide, std::less<>> bundles_;      // provide requests by cache key
  std::map<uint64_t, Operation> instances_;                  // instantiations by the instance's handle id
  std::vector<std::weak_ptr<detail::LoadOperation>> live_;
  std::vector<std::weak_ptr<UpdateReceiver>> receivers_;
  std::map<uint64_t, Mount> mounts_;  // by bundle id
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

/// The current world's asset system.
inline AssetSystem& Assets() { return AssetSystem::Current(); }

}  // namespace engine

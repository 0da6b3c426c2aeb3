#pragma once
// Bundle providers: how the asset system gets the bundle behind an address. The catalogue names a provider
// for each bundle; the provider fetches the file, loads the bundle and hands back a resource through the
// provide handle, with its progress, its download status and a way to finish at once. The standard provider
// fetches plain bundle files; the game plugs in its own for the bundles it stores enciphered.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/assets/catalogue.h"

namespace engine {

class AssetSystem;
class Bundle;

namespace detail {
struct ProvideOperation;
}

/// How far the bytes of a load have come.
struct DownloadStatus {
  uint64_t totalBytes = 0;
  uint64_t downloadedBytes = 0;
  bool isDone = false;
  float Percent() const;
};

/// What a provider hands back: the asset system asks it for the loaded bundle whenever it loads an asset
/// from it.
class BundleResource {
 public:
  virtual ~BundleResource() = default;
  /// The loaded bundle, or null when there is none.
  virtual std::shared_ptr<Bundle> GetAssetBundle() = 0;
};

/// Gets the unscaled frame time once a frame, at the frame's start, while it is registered with the asset
/// system (AssetSystem::AddUpdateReceiver).
class UpdateReceiver {
 public:
  virtual ~UpdateReceiver() = default;
  virtual void Update(float unscaledDeltaTime) = 0;
};

/// The asset system's side of one provide request. Copyable; once the request is gone every call does
/// nothing.
class ProvideHandle {
 public:
  ProvideHandle() = default;

  /// The bundle to provide (an empty location once the request is gone).
  const BundleLocation& location() const;
  /// The location's path as it is fetched: under the bundle folder, or the bundle address.
  std::string ResolveInternalId() const;
  AssetSystem* assets() const { return assets_; }

  void SetProgressCallback(std::function<float()> callback) const;
  void SetDownloadStatusCallback(std::function<DownloadStatus()> callback) const;
  /// Called when a caller demands the result at once; returns whether the request is complete.
  void SetWaitForCompletionCallback(std::function<bool()> callback) const;
  /// Ends the request, once: later calls do nothing. A failure's `error` is logged by the asset system.
  void Complete(std::shared_ptr<BundleResource> resource, bool success, std::string error) const;
  bool isCompleted() const;

 private:
  friend class AssetSystem;
  ProvideHandle(std::weak_ptr<detail::ProvideOperation> operation, AssetSystem* assets)
      : operation_(std::move(operation)), assets_(assets) {}

  std::weak_ptr<detail::ProvideOperation> operation_;
  AssetSystem* assets_ = nullptr;
};

/// The standard provider: fetches a plain bundle file through the request queue (retrying errors that may
/// mend, as often as the options allow), loads it with the options' CRC, and unloads it when released.
class BundleProvider {
 public:
  static constexpr std::string_view kId = "BundleProvider";

  virtual ~BundleProvider() = default;
  virtual void Provide(ProvideHandle handle);
  /// The asset system no longer needs the bundle: a resource of the standard kind is unloaded with its
  /// objects; a resource of another kind is left as it is.
  virtual void Release(const BundleLocation& location, const std::shared_ptr<BundleResource>& resource);
  /// Provide requests with one key share one fetch.
  virtual std::string CacheKey(const BundleLocation& location) const;
};

}  // namespace engine

#pragma once
// The provider of the bundles that the game stores enciphered (levels, and whatever else the catalogue
// assigns to it). Each bundle file is fetched whole with a plain request, from the network or a local file,
// with the request queue, retries and stall watch below; it is deciphered in memory and loaded the first time
// the asset system asks for it, and the loaded bundle is kept by address until its level is left
// (ClearLevelBundle): a later fetch of the same address reuses it, and the asset system's release leaves it
// loaded.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/assets/bundle_provider.h"
#include "engine/assets/fetch.h"

namespace engine {
class AssetSystem;
class Bundle;
}  // namespace engine

namespace game::encrypted_asset {

class EncryptedBundleUtils {
 public:
  /// Deciphers the bytes in place and returns them: each byte is XORed with the key byte at its index modulo
  /// the key's length. The XOR is its own inverse, so the same call enciphers a plain bundle. The 32-byte key
  /// is made on each call from the application identifier (the upper-case hexadecimal MD5 of its ASCII
  /// bytes, those 32 characters taken as bytes); no key is stored.
  static std::string& DecryptXOR(std::string& data);
};

/// Checks of a web request.
class WebRequestUtilities {
 public:
  /// False while the request is missing or not done, and when it succeeded; true, with its result record,
  /// for a connection, protocol or data-processing error.
  static bool RequestHasErrors(const engine::WebRequest* request,
                               std::optional<engine::WebRequestResult>& result);
  static bool IsAssetBundleDownloaded(const engine::WebRequest* operation);
};

/// One provide request of the enciphered provider, and the bundle it loads.
class EncryptedBundleResource : public engine::BundleResource,
                                public engine::UpdateReceiver,
                                public std::enable_shared_from_this<EncryptedBundleResource> {
 public:
  enum class LoadType { None = 0, Local = 1, Web = 2 };

  /// Stalled frames after which a fetch at its time-out is aborted.
  static constexpr int kStallFrames = 5;

  /// Starts the request: registers progress, status and wait callbacks with the handle, then fetches.
  void Start(engine::ProvideHandle provideHandle);
  /// The loaded bundle: deciphered and loaded from the fetched bytes on the first call, or the bundle cached
  /// for the address; null when the bytes are no bundle.
  std::shared_ptr<engine::Bundle> GetAssetBundle() override;
  /// The stall watch, once a frame while a fetch with a time-out runs.
  void Update(float unscaledDeltaTime) override;

  /// Unloads, with every object loaded from it, and forgets each cached bundle whose address's file name
  /// (without its extension) ends with the name written as a bundle file name ("level-levels/world1/level-3"
  /// matches "level-levels_world1_level-3.bundle", not "...level-30.bundle").
  static void ClearLevelBundle(std::string_view name);
  /// The loaded bundles by address.
  static const std::map<std::string, std::shared_ptr<engine::Bundle>, std::less<>>& bundlesCache() {
    return m_bundlesCache;
  }
  static void Reset();

 private:
  void BeginOperation();
  void BeginWebRequestOperation(const std::shared_ptr<engine::WebRequest>& operation);
  void WebRequestOperationCompleted(const std::shared_ptr<engine::WebRequest>& operation);
  bool WaitForCompletionHandler();
  float PercentComplete() const;
  engine::DownloadStatus GetDownloadStatus();
  int64_t BytesToDownload();
  bool HasTimedOut() const;

  static std::map<std::string, std::shared_ptr<engine::Bundle>, std::less<>> m_bundlesCache;

  std::string m_bundleUrl;
  std::shared_ptr<engine::Bundle> m_AssetBundle;
  std::shared_ptr<engine::DownloadBuffer> m_downloadHandler;
  std::shared_ptr<engine::WebRequest> m_RequestOperation;
  std::shared_ptr<engine::WebRequestQueue::Entry> m_WebRequestQueueOperation;
  engine::ProvideHandle m_ProvideHandle;
  std::optional<engine::BundleOptions> m_Options;
  bool m_WebRequestCompletedCallbackCalled = false;
  int32_t m_Retries = 0;
  int64_t m_BytesToDownload = -1;
  int64_t m_DownloadedBytes = 0;
  bool m_Completed = false;
  std::string m_TransformedInternalId;
  uint64_t m_LastDownloadedByteCount = 0;
  float m_TimeoutTimer = 0;  ///< Seconds of real time without progress.
  int32_t m_TimeoutOverFrames = 0;
};

/// The standard provider with its provide operation replaced; release and cache key are the standard ones.
class EncryptedBundleProvider : public engine::BundleProvider {
 public:
  static constexpr std::string_view kId = "EncryptedBundleProvider";

  void Provide(engine::ProvideHandle provideHandle) override;
  /// Makes the provider known to the asset system under kId.
  static void Register(engine::AssetSystem& assets);
};

}  // namespace game::encrypted_asset

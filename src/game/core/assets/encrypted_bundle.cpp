#include "game/core/assets/encrypted_bundle.h"

#include <chrono>
#include <vector>

#include "engine/assets/asset_system.h"
#include "engine/assets/bundle.h"
#include "engine/assets/checksum.h"
#include "engine/base/log.h"
#include "engine/base/static_state.h"
#include "game/core/app_identity.h"
#include "game/core/assets/level_bundles.h"

namespace game::encrypted_asset {

STATIC_STATE(EncryptedBundleResource);

namespace {

// One thread runs everything, so a caller that must have the bundle at once moves the fetch on itself.
// Without a time-out in the options, it gives up after this long without progress.
constexpr float kWaitStallSeconds = 30;

// "http://host/bundles/level-levels_world1_level-1.bundle" -> "level-levels_world1_level-1"
std::string_view FileNameWithoutExtension(std::string_view address) {
  const size_t slash = address.find_last_of('/');
  std::string_view file = slash == std::string_view::npos ? address : address.substr(slash + 1);
  const size_t dot = file.find_last_of('.');
  return dot == std::string_view::npos ? file : file.substr(0, dot);
}

}  // namespace

std::map<std::string, std::shared_ptr<engine::Bundle>, std::less<>> EncryptedBundleResource::m_bundlesCache;

// ---- Deciphering ---------------------------------------------------------------------------------------

std::string& EncryptedBundleUtils::DecryptXOR(std::string& data) {
  if (data.empty()) return data;
  const std::string key = engine::Md5Hex(kApplicationId, /*upperCase=*/true);
  for (size_t i = 0; i < data.size(); ++i) data[i] = static_cast<char>(data[i] ^ key[i % key.size()]);
  return data;
}

// ---- Request checks ------------------------------------------------------------------------------------

bool WebRequestUtilities::RequestHasErrors(const engine::WebRequest* request,
                                           std::optional<engine::WebRequestResult>& result) {
  result.reset();
  if (!request || !request->isDone()) return false;
  switch (request->result()) {
    case engine::FetchResult::InProgress:
    case engine::FetchResult::Success: return false;
    case engine::FetchResult::ConnectionError:
    case engine::FetchResult::ProtocolError:
    case engine::FetchResult::DataProcessingError: result.emplace(*request); return true;
  }
  // No other result exists; should one appear, it is reported and treated as a failure.
  engine::LogError("unexpected web request result {}", static_cast<int>(request->result()));
  result.emplace(*request);
  return true;
}

bool WebRequestUtilities::IsAssetBundleDownloaded(const engine::WebRequest* operation) {
  return operation && operation->isDone();
}

// ---- Resource ------------------------------------------------------------------------------------------

void EncryptedBundleResource::Reset() {
  for (auto& [address, bundle] : m_bundlesCache) {
    if (bundle) bundle->Unload(true);
  }
  m_bundlesCache.clear();
}

void EncryptedBundleResource::Start(engine::ProvideHandle provideHandle) {
  m_Retries = 0;
  m_AssetBundle = nullptr;
  m_downloadHandler = nullptr;
  m_RequestOperation = nullptr;
  m_WebRequestCompletedCallbackCalled = false;
  m_Completed = false;
  m_ProvideHandle = std::move(provideHandle);
  m_Options = m_ProvideHandle.location().options;
  m_BytesToDownload = -1;
  // The handle keeps only weak references: the running request keeps this resource alive until it ends, and
  // the asset system keeps it afterwards.
  std::weak_ptr<EncryptedBundleResource> weak = weak_from_this();
  m_ProvideHandle.SetProgressCallback([weak] {
    auto self = weak.lock();
    return self ? self->PercentComplete() : 0.0f;
  });
  m_ProvideHandle.SetDownloadStatusCallback([weak] {
    auto self = weak.lock();
    return self ? self->GetDownloadStatus() : engine::DownloadStatus{};
  });
  m_ProvideHandle.SetWaitForCompletionCallback([weak] {
    auto self = weak.lock();
    return self && self->WaitForCompletionHandler();
  });
  BeginOperation();
}

void EncryptedBundleResource::BeginOperation() {
  m_DownloadedBytes = 0;
  LoadType loadType = LoadType::None;
  std::string path;
  if (m_Options) {
    m_TransformedInternalId = m_ProvideHandle.ResolveInternalId();
    path = m_TransformedInternalId;
    if (!engine::IsWebAddress(path) && m_Options->useWebRequestForLocalBundles) path = engine::FileUrl(path);
    loadType = LoadType::Web;
  }
  if (loadType == LoadType::None) {
    m_Completed = true;
    m_ProvideHandle.Complete(
        nullptr, false,
        fmt::format("Invalid path in EncryptedBundleProvider : '{}'.", m_TransformedInternalId));
    return;
  }
  auto request = engine::WebRequest::Get(path);
  m_RequestOperation = nullptr;  // until the queue starts the new one
  m_WebRequestQueueOperation = engine::Fetcher::Current().queue().Queue(request);
  if (m_WebRequestQueueOperation->isDone()) {
    BeginWebRequestOperation(m_WebRequestQueueOperation->result());
  } else {
    m_WebRequestQueueOperation->OnStarted(
        [self = shared_from_this()](const std::shared_ptr<engine::WebRequest>& started) {
          self->BeginWebRequestOperation(started);
        });
  }
}

void EncryptedBundleResource::BeginWebRequestOperation(const std::shared_ptr<engine::WebRequest>& operation) {
  m_TimeoutTimer = 0;
  m_TimeoutOverFrames = 0;
  m_LastDownloadedByteCount = 0;
  m_WebRequestCompletedCallbackCalled = false;
  m_RequestOperation = operation;
  if (!operation || operation->isDone()) {
    WebRequestOperationCompleted(operation);
    return;
  }
  if (m_Options->timeout > 0) {
    if (engine::AssetSystem* assets = m_ProvideHandle.assets()) assets->AddUpdateReceiver(weak_from_this());
  }
  operation->OnCompleted([self = shared_from_this(), operation](engine::WebRequest&) {
    self->WebRequestOperationCompleted(operation);
  });
}

void EncryptedBundleResource::Update(float unscaledDeltaTime) {
  if (!m_RequestOperation || m_RequestOperation->isDone()) return;
  const uint64_t downloaded = m_RequestOperation->downloadedBytes();
  if (m_LastDownloadedByteCount == downloaded) {
    m_TimeoutTimer += unscaledDeltaTime;
    if (HasTimedOut()) m_RequestOperation->Abort();
    ++m_TimeoutOverFrames;
  } else {
    m_LastDownloadedByteCount = downloaded;
    m_TimeoutTimer = 0;
    m_TimeoutOverFrames = 0;
  }
}

bool EncryptedBundleResource::HasTimedOut() const {
  return m_Options && m_TimeoutTimer >= m_Options->timeout && m_TimeoutOverFrames > kStallFrames;
}

void EncryptedBundleResource::WebRequestOperationCompleted(
    const std::shared_ptr<engine::WebRequest>& operation) {
  if (m_WebRequestCompletedCallbackCalled) return;
  if (m_Options && m_Options->timeout > 0) {
    if (engine::AssetSystem* assets = m_ProvideHandle.assets()) assets->RemoveUpdateReceiver(this);
  }
  m_WebRequestCompletedCallbackCalled = true;

  std::optional<engine::WebRequestResult> result;
  if (operation && !WebRequestUtilities::RequestHasErrors(operation.get(), result)) {
    m_bundleUrl = operation->url();
    m_downloadHandler = operation->downloadBuffer();
    if (!m_Completed) {
      m_Completed = true;
      m_ProvideHandle.Complete(shared_from_this(), true, "");
    }
    operation->Dispose();
    return;
  }

  const std::shared_ptr<engine::WebRequest> request =
      operation ? operation : (m_WebRequestQueueOperation ? m_WebRequestQueueOperation->result() : nullptr);
  if (!result && request) result.emplace(*request);
  if (result && HasTimedOut()) result->error = std::string(engine::FetchErrors::kTimeout);
  if (m_downloadHandler) m_downloadHandler->data.clear();
  m_downloadHandler = nullptr;

  const std::string message = fmt::format("Web request failed, retrying ({0}/{1})...\n{2}", m_Retries,
                                          m_Options->retryCount, result ? result->ToString() : std::string());
  if (m_Retries < m_Options->retryCount && engine::IsFetchErrorRetryable(result ? result->error : "")) {
    ++m_Retries;
    engine::LogWarning("{}", message);
    BeginOperation();
  } else {
    m_Completed = true;
    m_ProvideHandle.Complete(
        nullptr, false, "Unable to load asset bundle from : " + (request ? request->url() : std::string()));
  }
  if (request) request->Dispose();
}

std::shared_ptr<engine::Bundle> EncryptedBundleResource::GetAssetBundle() {
  if (m_AssetBundle && m_AssetBundle->loaded()) return m_AssetBundle;
  // Bundles come only from fetched bytes here: without them, what is held is all there is.
  if (!m_downloadHandler || m_downloadHandler->data.empty()) return m_AssetBundle;
  if (auto it = m_bundlesCache.find(m_bundleUrl); it != m_bundlesCache.end()) m_AssetBundle = it->second;
  if (!m_AssetBundle || !m_AssetBundle->loaded()) {
    m_bundlesCache.erase(m_bundleUrl);
    std::string& data = EncryptedBundleUtils::DecryptXOR(m_downloadHandler->data);
    const uint32_t crc = m_Options ? m_Options->crc : 0;
    const std::string name = m_Options ? m_Options->bundleName : m_bundleUrl;
    m_AssetBundle = engine::Bundle::LoadFromMemory(data, crc, name);
    if (m_AssetBundle) m_bundlesCache[m_bundleUrl] = m_AssetBundle;
  }
  m_downloadHandler->data.clear();
  m_downloadHandler = nullptr;
  return m_AssetBundle;
}

bool EncryptedBundleResource::WaitForCompletionHandler() {
  using Clock = std::chrono::steady_clock;
  engine::Fetcher& fetcher = engine::Fetcher::Current();
  // The request may wait in the queue behind others: move them on until it starts.
  for (auto since = Clock::now(); !m_RequestOperation && !m_Completed;) {
    if (std::chrono::duration<float>(Clock::now() - since).count() > kWaitStallSeconds) return false;
    fetcher.Pump(1);
  }
  if (m_RequestOperation && !m_RequestOperation->isDone()) {
    // Move the transfer on here instead of sleeping; the stall watch runs on the real time that passes.
    auto last = Clock::now();
    auto quiet = last;
    uint64_t bytes = m_RequestOperation->downloadedBytes();
    while (!m_RequestOperation->isDone()) {
      fetcher.Pump(1);
      const auto now = Clock::now();
      const float step = std::chrono::duration<float>(now - last).count();
      last = now;
      if (m_Options && m_Options->timeout > 0) {
        Update(step);
      } else if (m_RequestOperation->downloadedBytes() != bytes) {
        bytes = m_RequestOperation->downloadedBytes();
        quiet = now;
      } else if (std::chrono::duration<float>(now - quiet).count() > kWaitStallSeconds) {
        m_RequestOperation->Abort();
      }
    }
  }
  if (m_RequestOperation && !m_WebRequestCompletedCallbackCalled) {
    m_RequestOperation->ClearCompleted();
    WebRequestOperationCompleted(m_RequestOperation);
  }
  GetAssetBundle();
  if (m_ProvideHandle.isCompleted()) return true;
  if (m_RequestOperation && !m_RequestOperation->isDone()) return false;  // a retry has begun
  m_Completed = true;
  m_ProvideHandle.Complete(m_AssetBundle ? shared_from_this() : nullptr, m_AssetBundle != nullptr,
                           m_AssetBundle ? "" : "Unable to load asset bundle from : " + m_bundleUrl);
  return true;
}

float EncryptedBundleResource::PercentComplete() const {
  return m_RequestOperation ? m_RequestOperation->downloadProgress() : 0.0f;
}

int64_t EncryptedBundleResource::BytesToDownload() {
  if (m_BytesToDownload == -1) {
    m_BytesToDownload = m_Options ? static_cast<int64_t>(m_Options->ComputeSize(m_TransformedInternalId)) : 0;
  }
  return m_BytesToDownload;
}

engine::DownloadStatus EncryptedBundleResource::GetDownloadStatus() {
  if (!m_Options) return {};
  engine::DownloadStatus status;
  status.totalBytes = static_cast<uint64_t>(BytesToDownload());
  status.isDone = PercentComplete() >= 1.0f;
  if (m_RequestOperation && m_RequestOperation->error().empty())
    m_DownloadedBytes = static_cast<int64_t>(m_RequestOperation->downloadedBytes());
  status.downloadedBytes = static_cast<uint64_t>(m_DownloadedBytes);
  return status;
}

void EncryptedBundleResource::ClearLevelBundle(std::string_view name) {
  const std::string suffix = BundleFileStem(name);
  std::vector<std::string> addresses;
  for (const auto& [address, bundle] : m_bundlesCache) {
    if (FileNameWithoutExtension(address).ends_with(suffix)) addresses.push_back(address);
  }
  for (const std::string& address : addresses) {
    auto it = m_bundlesCache.find(address);
    if (it->second) it->second->Unload(true);
    m_bundlesCache.erase(it);
  }
}

// ---- Provider ------------------------------------------------------------------------------------------

void EncryptedBundleProvider::Provide(engine::ProvideHandle provideHandle) {
  auto resource = std::make_shared<EncryptedBundleResource>();
  resource->Start(std::move(provideHandle));
}

void EncryptedBundleProvider::Register(engine::AssetSystem& assets) {
  assets.RegisterProvider(std::string(kId), std::make_unique<EncryptedBundleProvider>());
}

}  // namespace game::encrypted_asset

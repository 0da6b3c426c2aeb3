/*
 * Fetches a bundle file through the request queue, loads its bytes with the CRC from the
 * location's options and reports the outcome through the provide handle. Provide makes one
 * resource for each request, and Start registers its callbacks on the handle before the first
 * fetch begins. A finished transfer goes to Completed, called either by the request itself or by
 * WaitForCompletion, which pumps the fetcher on the calling thread. Completed then ends the handle
 * or starts another fetch. Release later unloads the bundle that the resource still holds.
 */
#include "engine/assets/bundle_provider.h"

#include <chrono>

#include "engine/assets/asset_system.h"
#include "engine/assets/bundle.h"
#include "engine/assets/fetch.h"
#include "engine/base/log.h"

namespace engine {

namespace {

// A fetch that a caller waits for on this thread gives up after this long without progress.
constexpr float kWaitStallSeconds = 30;

/// A plain bundle file, fetched whole and loaded at once.
class StandardBundleResource : public BundleResource,
                               public std::enable_shared_from_this<StandardBundleResource> {
 public:
  void Start(ProvideHandle handle) {
    handle_ = std::move(handle);
    const BundleLocation& location = handle_.location();
    if (!location.options) {
      handle_.Complete(nullptr, false, fmt::format("the bundle {} has no request options", location.name));
      return;
    }
    options_ = *location.options;
    name_ = location.name;
    path_ = handle_.ResolveInternalId();
    // The handle's callbacks hold the resource weakly, so registering them does not keep it alive.
    // Once it is gone they report no progress, an empty status and an incomplete request.
    std::weak_ptr<StandardBundleResource> weak = weak_from_this();
    handle_.SetProgressCallback([weak] {
      auto self = weak.lock();
      return self && self->request_ ? self->request_->downloadProgress() : 0.0f;
    });
    handle_.SetDownloadStatusCallback([weak] {
      auto self = weak.lock();
      if (!self || !self->request_) return DownloadStatus{};
      return DownloadStatus{self->options_.ComputeSize(self->path_), self->request_->downloadedBytes(),
                            self->request_->isDone()};
    });
    handle_.SetWaitForCompletionCallback([weak] {
      auto self = weak.lock();
      return self && self->WaitForCompletion();
    });
    Fetch();
  }

  std::shared_ptr<Bundle> GetAssetBundle() override { return bundle_; }

  void Unload() {
    if (bundle_) bundle_->Unload(true);
    bundle_.reset();
  }

 private:
  void Fetch() {
    request_ = WebRequest::Get(path_);
    auto entry = Fetcher::Current().queue().Queue(request_);
    // The resource is held strongly here: Provide drops its own pointer when Start returns and the
    // handle's callbacks are weak, so the pending fetch is what keeps it alive.
    entry->OnStarted([self = shared_from_this()](const std::shared_ptr<WebRequest>& request) {
      request->OnCompleted([self](WebRequest& r) { self->Completed(r); });
    });
  }

  void Completed(WebRequest& request) {
    if (request.result() == FetchResult::Success) {
      bundle_ = Bundle::LoadFromMemory(request.data(), options_.crc, name_);
      request.Dispose();
      if (bundle_) {
        handle_.Complete(shared_from_this(), true, "");
      } else {
        // A file that arrives but does not load ends the request at once; only failed transfers
        // are retried.
        handle_.Complete(nullptr, false, fmt::format("the bundle at {} did not load", path_));
      }
      return;
    }
    // Taken before Dispose, because the retry check and the messages below still need the error.
    const WebRequestResult result(request);
    request.Dispose();
    // With retryCount 2, failures at retries_ 0 and 1 fetch again and a failure at 2 ends the
    // request, so there are at most three transfers.
    if (retries_ < options_.retryCount && IsFetchErrorRetryable(result.error)) {
      LogWarning("fetching a bundle failed, retrying ({}/{})...\n{}", retries_, options_.retryCount,
                 result.ToString());
      ++retries_;
      Fetch();
      return;
    }
    handle_.Complete(nullptr, false, fmt::format("cannot fetch the bundle {}: {}", path_, result.error));
  }

  // One thread: move the transfer on here until it ends or stalls.
  bool WaitForCompletion() {
    using Clock = std::chrono::steady_clock;
    while (!handle_.isCompleted() && request_) {
      // Completed may put a retry's request into request_, so each round takes the current one and
      // keeps it alive while it is handled.
      std::shared_ptr<WebRequest> request = request_;
      auto last = Clock::now();
      uint64_t bytes = request->downloadedBytes();
      while (!request->isDone()) {
        Fetcher::Current().Pump(1);
        if (request->downloadedBytes() != bytes) {
          bytes = request->downloadedBytes();
          // The clock restarts whenever the byte count changes, so a slow download may run for
          // minutes as long as no single gap exceeds the limit.
          last = Clock::now();
        } else if (std::chrono::duration<float>(Clock::now() - last).count() > kWaitStallSeconds) {
          if (!request->sent()) return false;  // still queued behind others that do not move
          request->Abort();
        }
      }
      // Completed is called by hand on the next line, so the request's own callback is cleared
      // first; handling one transfer twice could use up two retries.
      request->ClearCompleted();
      Completed(*request);
    }
    return handle_.isCompleted();
  }

  ProvideHandle handle_;
  BundleOptions options_;
  std::string name_, path_;
  std::shared_ptr<WebRequest> request_;
  std::shared_ptr<Bundle> bundle_;
  int retries_ = 0;
};

}  // namespace

void BundleProvider::Provide(ProvideHandle handle) {
  auto resource = std::make_shared<StandardBundleResource>();
  resource->Start(std::move(handle));
}

void BundleProvider::Release(const BundleLocation& /*location*/,
                             const std::shared_ptr<BundleResource>& resource) {
  // A failed request completes with a null resource; the cast of null gives null, so there is
  // nothing to unload.
  if (auto* standard = dynamic_cast<StandardBundleResource*>(resource.get())) standard->Unload();
}

std::string BundleProvider::CacheKey(const BundleLocation& location) const {
  // The provider is part of the key, so one path under two providers is fetched separately.
  // Catalogue paths hold no colon, so the last colon always parts the two and different pairs
  // cannot give the same key.
  return location.provider + ":" + location.path;
}

}  // namespace engine

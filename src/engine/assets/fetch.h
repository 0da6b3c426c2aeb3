#pragma once
// Fetching whole files into memory: http(s):// addresses, file:// addresses and local paths. Transfers move
// on once a frame, at the start of the frame, and never block it; a request's completion handlers run on a
// later frame than the one that sent it. There is no disk cache: every fetch reads its source again.
//
//   auto request = WebRequest::Get("http://127.0.0.1:8080/bundles/a.bundle");
//   request->OnCompleted([](WebRequest& r) { if (r.result() == FetchResult::Success) Use(r.data()); });
//   request->Send();

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/world.h"

namespace engine {

class Fetcher;

/// How a fetch ended.
enum class FetchResult {
  InProgress,
  Success,
  ConnectionError,      ///< No connection, a missing file, a time-out, an abort.
  ProtocolError,        ///< The server answered with an error status (400 and above).
  DataProcessingError,  ///< The answer came but could not be taken in.
};
const char* FetchResultName(FetchResult result);

/// The error texts of fetches that no retry can mend.
namespace FetchErrors {
inline constexpr std::string_view kAborted = "Request aborted";
inline constexpr std::string_view kWrite = "Unable to write data";
inline constexpr std::string_view kMalformedUrl = "Malformed URL";
inline constexpr std::string_view kOutOfMemory = "Out of memory";
inline constexpr std::string_view kInvalidRedirect = "Invalid redirect";
inline constexpr std::string_view kSslCaCertificate = "SSL CA certificate error";
inline constexpr std::string_view kSslCipher = "SSL cipher not available";
inline constexpr std::string_view kUnsupportedProtocol = "Unsupported protocol";
inline constexpr std::string_view kInvalidMethod = "Invalid HTTP method";
inline constexpr std::string_view kHeaderName = "Header name contains invalid characters";
inline constexpr std::string_view kHeaderValue = "Header value contains invalid characters";
inline constexpr std::string_view kAlreadySent = "Request already transmitted";
inline constexpr std::string_view kNotModifiable = "Request has already been sent and cannot be modified";
inline constexpr std::string_view kContentEncoding = "Unrecognized content-encoding";
/// Errors that can mend by themselves (a time-out, a refused connection, a server error) are retried.
inline constexpr std::string_view kTimeout = "Request timeout";
inline constexpr std::string_view kCannotConnect = "Cannot connect to destination host";
inline constexpr std::string_view kCannotResolve = "Cannot resolve destination host";
}  // namespace FetchErrors

/// Whether a fetch that failed with this error text may succeed when tried again; an empty text may.
bool IsFetchErrorRetryable(std::string_view error);

/// True for addresses fetched over the network or by URL ("http://", "https://", "file://").
bool IsWebAddress(std::string_view path);
/// "file://" and the absolute form of a local path, escaped as a URL.
std::string FileUrl(std::string_view path);

/// The bytes of a fetch. It may outlive its request, so that they can be used after the request is disposed.
struct DownloadBuffer {
  std::string data;
};

/// One GET of a whole file into memory.
class WebRequest : public std::enable_shared_from_this<WebRequest> {
 public:
  /// A request for a URL or a local path; nothing happens until Send.
  static std::shared_ptr<WebRequest> Get(std::string url);
  WebRequest(const WebRequest&) = delete;
  WebRequest& operator=(const WebRequest&) = delete;
  ~WebRequest();

  /// Starts the transfer in the current world's fetcher. A second call fails the request.
  void Send();
  /// Stops a running transfer: it ends as a connection error, "Request aborted".
  void Abort();
  /// Frees the transfer (aborting it while it runs); the download buffer lives on with whoever holds it.
  void Dispose();

  /// Handlers run once, when the request ends, on a later frame than Send (or at once inside a wait).
  void OnCompleted(std::function<void(WebRequest&)> handler);
  void ClearCompleted() { completed_.clear(); }

  const std::string& url() const { return url_; }
  const char* method() const { return "GET"; }
  bool sent() const { return sent_; }
  bool isDone() const { return done_; }
  FetchResult result() const { return result_; }
  const std::string& error() const { return error_; }
  long responseCode() const { return responseCode_; }
  /// Bytes received so far (also after the buffer is disposed).
  uint64_t downloadedBytes() const { return received_; }
  /// The fraction fetched: 0 while the size is unknown, 1 once done.
  float downloadProgress() const;
  /// The bytes fetched so far; null once disposed with nobody holding them.
  const std::shared_ptr<DownloadBuffer>& downloadBuffer() const { return buffer_; }
  /// The body; empty when disposed.
  const std::string& data() const;

 private:
  friend class Fetcher;
  friend class WebRequestQueue;
  explicit WebRequest(std::string url);
  static size_t Receive(char* data, size_t size, size_t count, void* request);
  void Finish(FetchResult result, std::string error, long responseCode);

  std::string url_;
  std::shared_ptr<DownloadBuffer> buffer_ = std::make_shared<DownloadBuffer>();
  std::vector<std::function<void(WebRequest&)>> completed_;
  FetchResult result_ = FetchResult::InProgress;
  std::string error_;
  long responseCode_ = 0;
  int64_t expectedBytes_ = -1;
  uint64_t received_ = 0;
  int sentFrame_ = 0;
  bool sent_ = false;
  bool queued_ = false;  // started by the queue, which counts it until it ends
  bool done_ = false;
  void* transfer_ = nullptr;  // the transfer's handle while it runs
  Fetcher* fetcher_ = nullptr;
};

/// The result record of a failed fetch, for messages.
struct WebRequestResult {
  explicit WebRequestResult(const WebRequest& request);
  std::string error;
  long responseCode = 0;
  FetchResult result = FetchResult::InProgress;
  std::string method;
  std::string url;
  std::string ToString() const;
};

/// Requests waiting for a free place: at most a fixed number run at once, the others start in order.
class WebRequestQueue {
 public:
  static constexpr int kMaxConcurrentRequests = 500;

  /// One queued request; done once it has started.
  class Entry {
   public:
    bool isDone() const { return started_; }
    /// The started request (null until then).
    const std::shared_ptr<WebRequest>& result() const { return started_ ? request_ : kNone; }
    /// Runs when the request starts; at once when it has already.
    void OnStarted(std::function<void(const std::shared_ptr<WebRequest>&)> handler);

   private:
    friend class WebRequestQueue;
    static inline const std::shared_ptr<WebRequest> kNone;
    std::shared_ptr<WebRequest> request_;
    std::vector<std::function<void(const std::shared_ptr<WebRequest>&)>> startedHandlers_;
    bool started_ = false;
  };

  /// Sends the request now when fewer than the limit run, else queues it.
  std::shared_ptr<Entry> Queue(std::shared_ptr<WebRequest> request);
  void SetMaxConcurrentRequests(int count);
  int running() const { return running_; }
  int waiting() const { return static_cast<int>(waiting_.size()); }

 private:
  friend class Fetcher;
  friend class WebRequest;
  void Start(const std::shared_ptr<Entry>& entry);
  void OnRequestDone();
  void StartWaiting();
  void Clear();

  std::deque<std::shared_ptr<Entry>> waiting_;
  int running_ = 0;
  int max_ = kMaxConcurrentRequests;
};

/// The transfers of one world, moved on once a frame in Phase::FrameStart.
class Fetcher : public WorldSystem {
 public:
  explicit Fetcher(World& world);
  ~Fetcher() override;

  static Fetcher& Current() { return World::Current().System<Fetcher>(); }

  WebRequestQueue& queue() { return queue_; }
  /// Moves the transfers on for up to `waitMs` milliseconds without running any handler: for a caller that
  /// must have one result at once. Requests that end meanwhile run their handlers at the next frame.
  void Pump(int waitMs);
  int running() const { return static_cast<int>(running_.size()); }

 private:
  friend class WebRequest;
  void Start(const std::shared_ptr<WebRequest>& request);
  void Stop(WebRequest& request);
  void Transfer(int waitMs);
  void Deliver();

  World& world_;
  void* multi_ = nullptr;
  std::vector<std::shared_ptr<WebRequest>> running_;   // in the order sent
  std::vector<std::shared_ptr<WebRequest>> finished_;  // done, handlers not yet run
  WebRequestQueue queue_;
};

}  // namespace engine

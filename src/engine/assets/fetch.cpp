/*
 * Fetches whole files into memory over libcurl's multi interface, with no thread of its own. A
 * request's Send hands it to the world's Fetcher, which creates a curl handle and keeps the
 * request in running_. At each FrameStart Transfer moves the bytes through Receive into the
 * request's buffer, then Deliver runs the handlers of ended requests. Finish is the one way to an
 * end: it records the outcome, gives the queue its place back and puts the request in finished_.
 * WebRequestQueue sits in front of Send and limits how many of its requests run at once.
 */
#include "engine/assets/fetch.h"

#include <curl/curl.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <filesystem>
#include <mutex>

#include "engine/base/log.h"

namespace engine {

namespace {

// A bundle or a document is far smaller; more than this is a faulty or hostile source.
constexpr size_t kMaxBytes = size_t{256} << 20;

// Fetchers come and go with their worlds, while curl's global setup belongs to the whole process,
// hence the once_flag.
void GlobalInit() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

struct Outcome {
  FetchResult result;
  std::string error;
};

// The texts matter beyond messages: IsFetchErrorRetryable compares them whole to decide on a
// retry.
Outcome OutcomeOf(CURLcode code, long status, bool http) {
  using R = FetchResult;
  namespace E = FetchErrors;
  switch (code) {
    case CURLE_OK:
      // Curl reports CURLE_OK for an answered 404, so the status is checked here and gives
      // ProtocolError with "HTTP/1.1 404". File transfers have no such status, hence the http
      // flag.
      if (http && status >= 400) return {R::ProtocolError, fmt::format("HTTP/1.1 {}", status)};
      return {R::Success, ""};
    case CURLE_WRITE_ERROR: return {R::DataProcessingError, std::string(E::kWrite)};
    case CURLE_BAD_CONTENT_ENCODING: return {R::DataProcessingError, std::string(E::kContentEncoding)};
    case CURLE_OUT_OF_MEMORY: return {R::ConnectionError, std::string(E::kOutOfMemory)};
    case CURLE_URL_MALFORMAT: return {R::ConnectionError, std::string(E::kMalformedUrl)};
    case CURLE_UNSUPPORTED_PROTOCOL: return {R::ConnectionError, std::string(E::kUnsupportedProtocol)};
    case CURLE_TOO_MANY_REDIRECTS: return {R::ConnectionError, std::string(E::kInvalidRedirect)};
    case CURLE_PEER_FAILED_VERIFICATION: return {R::ConnectionError, std::string(E::kSslCaCertificate)};
    case CURLE_SSL_CIPHER: return {R::ConnectionError, std::string(E::kSslCipher)};
    case CURLE_OPERATION_TIMEDOUT: return {R::ConnectionError, std::string(E::kTimeout)};
    case CURLE_COULDNT_CONNECT:
    case CURLE_FILE_COULDNT_READ_FILE: return {R::ConnectionError, std::string(E::kCannotConnect)};
    case CURLE_COULDNT_RESOLVE_HOST: return {R::ConnectionError, std::string(E::kCannotResolve)};
    // Curl's own text is in no list of permanent errors, so these failures count as retryable.
    default: return {R::ConnectionError, curl_easy_strerror(code)};
  }
}

}  // namespace

// Curl calls this from curl_multi_perform, perhaps many times for one body. Returning fewer bytes
// than were offered makes curl end the transfer with CURLE_WRITE_ERROR. That happens when the
// buffer was disposed, or when this piece would take the total past kMaxBytes; the piece is then
// not stored at all.
size_t WebRequest::Receive(char* data, size_t size, size_t count, void* user) {
  auto* request = static_cast<WebRequest*>(user);
  const size_t bytes = size * count;
  if (!request->buffer_ || request->received_ + bytes > kMaxBytes) return 0;  // ends it as a write error
  request->buffer_->data.append(data, bytes);
  request->received_ += bytes;
  return bytes;
}

const char* FetchResultName(FetchResult result) {
  switch (result) {
    case FetchResult::InProgress: return "InProgress";
    case FetchResult::Success: return "Success";
    case FetchResult::ConnectionError: return "ConnectionError";
    case FetchResult::ProtocolError: return "ProtocolError";
    case FetchResult::DataProcessingError: return "DataProcessingError";
  }
  return "?";
}

// Anything outside the list may be retried, so "HTTP/1.1 503", a time-out and an empty text all
// give true. A new permanent error must be added here as well.
bool IsFetchErrorRetryable(std::string_view error) {
  namespace E = FetchErrors;
  static constexpr std::array kPermanent = {
      E::kAborted,          E::kWrite,       E::kMalformedUrl,        E::kOutOfMemory,    E::kInvalidRedirect,
      E::kSslCaCertificate, E::kSslCipher,   E::kUnsupportedProtocol, E::kInvalidMethod,  E::kHeaderName,
      E::kHeaderValue,      E::kAlreadySent, E::kNotModifiable,       E::kContentEncoding};
  return std::find(kPermanent.begin(), kPermanent.end(), error) == kPermanent.end();
}

bool IsWebAddress(std::string_view path) {
  return path.starts_with("http://") || path.starts_with("https://") || path.starts_with("file://");
}

std::string FileUrl(std::string_view path) {
  // The path is made absolute against the current directory and its "." and ".." parts are
  // resolved before escaping; generic_string gives forward slashes.
  const std::string full =
      std::filesystem::absolute(std::filesystem::path(path)).lexically_normal().generic_string();
  std::string out = "file://";
  for (const char ch : full) {
    // A plain char can be negative, which isalnum does not accept and which would spoil the hex
    // digits. Each byte is escaped by itself: a space becomes %20, and a two-byte UTF-8 letter
    // becomes two escapes.
    const auto c = static_cast<unsigned char>(ch);
    if (std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~' || c == '/') {
      out.push_back(ch);
    } else {
      out += fmt::format("%{:02X}", c);
    }
  }
  return out;
}

// ---- Request -------------------------------------------------------------------------------------------

std::shared_ptr<WebRequest> WebRequest::Get(std::string url) {
  // The constructor is private, so make_shared cannot reach it. The shared_ptr is essential, as
  // Send and Finish call shared_from_this.
  return std::shared_ptr<WebRequest>(new WebRequest(std::move(url)));
}

WebRequest::WebRequest(std::string url) : url_(std::move(url)) {}

WebRequest::~WebRequest() {
  if (fetcher_) fetcher_->Stop(*this);
}

void WebRequest::Send() {
  if (sent_) {
    LogError("the request for {} was sent twice", url_);
    return;
  }
  sent_ = true;
  // Recorded before Start, because Start can finish the request at once and Deliver compares this
  // frame to hold the handlers back.
  sentFrame_ = World::Current().clocks().frameCount;
  World::Current().System<Fetcher>().Start(shared_from_this());
}

// The handlers stay and run from Deliver on a later frame. The caller must hold its own reference:
// Stop drops the one in running_, and Finish still uses the object.
void WebRequest::Abort() {
  if (!sent_ || done_) return;
  if (fetcher_) fetcher_->Stop(*this);
  Finish(FetchResult::ConnectionError, std::string(FetchErrors::kAborted), 0);
}

void WebRequest::Dispose() {
  // Cleared first, so unlike after Abort, the completion handlers do not run for the abort below.
  completed_.clear();
  if (sent_ && !done_) {
    if (fetcher_) fetcher_->Stop(*this);
    Finish(FetchResult::ConnectionError, std::string(FetchErrors::kAborted), 0);
  }
  buffer_.reset();
}

void WebRequest::OnCompleted(std::function<void(WebRequest&)> handler) {
  completed_.push_back(std::move(handler));
}

float WebRequest::downloadProgress() const {
  if (done_) return 1;
  // Curl gives -1 for an unknown length, and an empty body would divide by zero. With 50 of 200
  // bytes the result below is 0.25.
  if (expectedBytes_ <= 0) return 0;
  return std::min(1.0f, static_cast<float>(downloadedBytes()) / static_cast<float>(expectedBytes_));
}

const std::string& WebRequest::data() const {
  static const std::string kEmpty;
  return buffer_ ? buffer_->data : kEmpty;
}

void WebRequest::Finish(FetchResult result, std::string error, long responseCode) {
  // The first outcome stands; this also keeps a request from entering finished_ or releasing its
  // queue place twice.
  if (done_) return;
  done_ = true;
  result_ = result;
  error_ = std::move(error);
  responseCode_ = responseCode;
  if (fetcher_) {
    // This can start the next waiting request before the call returns, so callers must expect
    // running_ to change under them.
    if (queued_) fetcher_->queue_.OnRequestDone();
    fetcher_->finished_.push_back(shared_from_this());
  }
}

WebRequestResult::WebRequestResult(const WebRequest& request)
    : error(request.error()),
      responseCode(request.responseCode()),
      result(request.result()),
      method(request.method()),
      url(request.url()) {}

std::string WebRequestResult::ToString() const {
  return fmt::format("{} : {}\nResponseCode : {}, Method : {}\nurl : {}", FetchResultName(result), error,
                     responseCode, method, url);
}

// ---- Queue ---------------------------------------------------------------------------------------------

void WebRequestQueue::Entry::OnStarted(std::function<void(const std::shared_ptr<WebRequest>&)> handler) {
  if (started_) {
    handler(request_);
  } else {
    startedHandlers_.push_back(std::move(handler));
  }
}

std::shared_ptr<WebRequestQueue::Entry> WebRequestQueue::Queue(std::shared_ptr<WebRequest> request) {
  auto entry = std::make_shared<Entry>();
  entry->request_ = std::move(request);
  if (running_ < max_) {
    Start(entry);
  } else {
    waiting_.push_back(entry);
  }
  return entry;
}

void WebRequestQueue::SetMaxConcurrentRequests(int count) {
  // A count of 0 becomes 1, so the queue cannot stall. Lowering the limit stops nothing: with 5
  // running and a new limit of 2, none starts until fewer than 2 run.
  max_ = std::clamp(count, 1, kMaxConcurrentRequests);
  StartWaiting();
}

void WebRequestQueue::Start(const std::shared_ptr<Entry>& entry) {
  // The count and queued_ are set before Send, because Send can fail at once and Finish then calls
  // OnRequestDone, which must find this place counted.
  ++running_;
  entry->request_->queued_ = true;
  entry->request_->Send();
  entry->started_ = true;
  // Moved out so that a handler may call OnStarted on the same entry without changing the list
  // being walked.
  auto handlers = std::move(entry->startedHandlers_);
  for (auto& handler : handlers) handler(entry->request_);
}

void WebRequestQueue::OnRequestDone() {
  --running_;
  StartWaiting();
}

void WebRequestQueue::StartWaiting() {
  while (running_ < max_ && !waiting_.empty()) {
    // Taken off the queue before Start, which can come back into this loop through Finish when the
    // request fails at once; the entry would otherwise be started twice.
    std::shared_ptr<Entry> next = std::move(waiting_.front());
    waiting_.pop_front();
    Start(next);
  }
}

void WebRequestQueue::Clear() {
  // Callers may still hold these entries, so dropping the queue's reference alone would not free
  // the handlers.
  for (auto& entry : waiting_) entry->startedHandlers_.clear();
  waiting_.clear();
}

// ---- Fetcher -------------------------------------------------------------------------------------------

Fetcher::Fetcher(World& world) : world_(world) {
  GlobalInit();
  multi_ = curl_multi_init();
  world.OnPhase(Phase::FrameStart, [this] {
    Transfer(0);
    Deliver();
  });
}

Fetcher::~Fetcher() {
  // Handlers may hold the things that hold their requests: drop them so that nothing keeps itself alive.
  queue_.Clear();
  // Walks a copy, because Stop erases each request from running_. The requests are cut off without
  // Finish, so their result stays InProgress.
  for (auto& request : std::vector(running_)) {
    request->completed_.clear();
    Stop(*request);
    request->fetcher_ = nullptr;
  }
  for (auto& request : finished_) {
    request->completed_.clear();
    request->fetcher_ = nullptr;
  }
  running_.clear();
  finished_.clear();
  curl_multi_cleanup(static_cast<CURLM*>(multi_));
}

void Fetcher::Start(const std::shared_ptr<WebRequest>& request) {
  // Set first, since the early failures below go through Finish, which needs it to queue the
  // request for delivery.
  request->fetcher_ = this;
  const std::string url = IsWebAddress(request->url_) || request->url_.find("://") != std::string::npos
                              ? request->url_
                              : FileUrl(request->url_);
  CURL* easy = curl_easy_init();
  if (!easy) {
    request->Finish(FetchResult::ConnectionError, std::string(FetchErrors::kOutOfMemory), 0);
    return;
  }
  curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &WebRequest::Receive);
  // Curl keeps this bare pointer; the reference in running_ keeps the request alive while the
  // transfer lasts.
  curl_easy_setopt(easy, CURLOPT_WRITEDATA, request.get());
  curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 10L);
  // Only these sources, and a redirect never leads from the network to a local file.
  curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https,file");
  curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(easy, CURLOPT_PRIVATE, request.get());
  const CURLcode set = curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
  if (set != CURLE_OK) {
    curl_easy_cleanup(easy);
    const Outcome outcome = OutcomeOf(set, 0, false);
    request->Finish(outcome.result, outcome.error, 0);
    return;
  }
  // Nothing is transferred yet: the bytes move in the next Transfer.
  curl_multi_add_handle(static_cast<CURLM*>(multi_), easy);
  request->transfer_ = easy;
  running_.push_back(request);
}

// Only takes the transfer down; recording an outcome and freeing the queue place are left to
// Finish. The handle must leave the multi handle before its cleanup. The erase comes last because
// it may drop the last reference to the request.
void Fetcher::Stop(WebRequest& request) {
  if (request.transfer_) {
    auto* easy = static_cast<CURL*>(request.transfer_);
    curl_multi_remove_handle(static_cast<CURLM*>(multi_), easy);
    curl_easy_cleanup(easy);
    request.transfer_ = nullptr;
  }
  std::erase_if(running_, [&request](const auto& r) { return r.get() == &request; });
}

void Fetcher::Pump(int waitMs) { Transfer(waitMs); }

void Fetcher::Transfer(int waitMs) {
  if (running_.empty()) return;
  auto* multi = static_cast<CURLM*>(multi_);
  // Sleeps until a transfer has something to do or the time is up; the frame's own call passes 0
  // and does not wait.
  if (waitMs > 0) curl_multi_poll(multi, nullptr, 0, waitMs, nullptr);
  int active = 0;
  curl_multi_perform(multi, &active);
  int left = 0;
  while (CURLMsg* message = curl_multi_info_read(multi, &left)) {
    if (message->msg != CURLMSG_DONE) continue;
    CURL* easy = message->easy_handle;
    // The message and what getinfo returns are read before Stop, which frees the handle and with
    // it the message's data.
    const CURLcode code = message->data.result;
    WebRequest* request = nullptr;
    curl_easy_getinfo(easy, CURLINFO_PRIVATE, &request);
    long status = 0;
    curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
    const char* scheme = nullptr;
    curl_easy_getinfo(easy, CURLINFO_SCHEME, &scheme);
    const bool http = scheme && (std::string_view(scheme) == "HTTP" || std::string_view(scheme) == "HTTPS" ||
                                 std::string_view(scheme) == "http" || std::string_view(scheme) == "https");
    if (!request) continue;
    // Stop erases the reference in running_, which may be the last, and Finish still needs the
    // request.
    std::shared_ptr<WebRequest> keep = request->shared_from_this();
    Stop(*request);
    const Outcome outcome = OutcomeOf(code, status, http);
    request->Finish(outcome.result, outcome.error, status);
  }
  // Ended requests have left running_ by now, so each one here still has a handle to ask.
  for (const auto& request : running_) {
    curl_off_t length = -1;
    curl_easy_getinfo(static_cast<CURL*>(request->transfer_), CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length);
    request->expectedBytes_ = length;
  }
}

void Fetcher::Deliver() {
  const int frame = world_.clocks().frameCount;
  std::vector<std::shared_ptr<WebRequest>> due;
  std::erase_if(finished_, [&](const std::shared_ptr<WebRequest>& r) {
    // A request sent in frame 7 and ended by Pump in that same frame waits here until frameCount
    // is 8.
    if (r->sentFrame_ >= frame) return false;
    due.push_back(r);
    return true;
  });
  // The due requests are already out of finished_, so handlers may send, abort or finish others
  // freely. Each request's handlers are moved out too, so one that calls Dispose does not destroy
  // the function it runs in.
  for (const auto& request : due) {
    auto handlers = std::move(request->completed_);
    request->completed_.clear();
    for (auto& handler : handlers) handler(*request);
  }
}

}  // namespace engine

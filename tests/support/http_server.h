#pragma once
// A small HTTP server on 127.0.0.1 for tests of fetching: it serves files from memory, answers 404 for the
// rest, and can stall a path (accept the request and send nothing until the server stops), always or for
// its next requests, or answer its next requests with other bodies first. One thread, polling with a short
// timeout, so that it always stops promptly.

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

class LoopbackHttpServer {
 public:
  LoopbackHttpServer() {
    listener_ = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = 0;
    const int on = 1;
    setsockopt(listener_, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    if (bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        listen(listener_, 16) != 0)
      return;
    socklen_t size = sizeof address;
    getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &size);
    port_ = ntohs(address.sin_port);
    thread_ = std::thread([this] { Run(); });
  }
  LoopbackHttpServer(const LoopbackHttpServer&) = delete;
  LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;
  ~LoopbackHttpServer() {
    stop_ = true;
    if (thread_.joinable()) thread_.join();
    for (int fd : stalled_) close(fd);
    if (listener_ >= 0) close(listener_);
  }

  int port() const { return port_; }
  /// "http://127.0.0.1:PORT" and the path ("/bundles/a.bundle").
  std::string Url(const std::string& path = "") const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
  }
  void Serve(const std::string& path, std::string body) {
    std::lock_guard lock(mutex_);
    files_[path] = std::move(body);
  }
  void Stall(const std::string& path) {
    std::lock_guard lock(mutex_);
    stalls_.insert(path);
  }
  /// Stalls only the next `count` requests of a path.
  void StallNext(const std::string& path, int count) {
    std::lock_guard lock(mutex_);
    stallNext_[path] += count;
  }
  /// Answers the next request of a path with this body (queued in order), then with the served file.
  void ServeNext(const std::string& path, std::string body) {
    std::lock_guard lock(mutex_);
    next_[path].push_back(std::move(body));
  }
  /// Requests of a path so far.
  int Hits(const std::string& path) {
    std::lock_guard lock(mutex_);
    return hits_[path];
  }

 private:
  void Run() {
    while (!stop_) {
      pollfd p{listener_, POLLIN, 0};
      if (poll(&p, 1, 20) <= 0) continue;
      const int client = accept(listener_, nullptr, nullptr);
      if (client >= 0) Answer(client);
    }
  }

  void Answer(int client) {
    std::string request;
    char buffer[4096];
    // The request line and headers, read within a bounded time.
    for (int tries = 0; tries < 100 && request.find("\r\n\r\n") == std::string::npos; ++tries) {
      pollfd p{client, POLLIN, 0};
      if (poll(&p, 1, 20) <= 0) continue;
      const ssize_t n = recv(client, buffer, sizeof buffer, 0);
      if (n <= 0) break;
      request.append(buffer, static_cast<size_t>(n));
    }
    const size_t start = request.find(' ') + 1;
    const std::string path = request.substr(start, request.find(' ', start) - start);
    std::string body, status = "200 OK";
    {
      std::lock_guard lock(mutex_);
      ++hits_[path];
      if (stalls_.count(path) || (stallNext_[path] > 0 && stallNext_[path]-- > 0)) {
        stalled_.push_back(client);
        return;
      }
      auto queued = next_.find(path);
      auto it = files_.find(path);
      if (queued != next_.end() && !queued->second.empty()) {
        body = queued->second.front();
        queued->second.erase(queued->second.begin());
      } else if (it == files_.end()) {
        status = "404 Not Found";
      } else {
        body = it->second;
      }
    }
    const std::string head = "HTTP/1.1 " + status + "\r\nContent-Length: " + std::to_string(body.size()) +
                             "\r\nConnection: close\r\n\r\n";
    Send(client, head + body);
    close(client);
  }

  static void Send(int fd, const std::string& data) {
    size_t sent = 0;
    while (sent < data.size()) {
      const ssize_t n = send(fd, data.data() + sent, data.size() - sent, MSG_NOSIGNAL);
      if (n <= 0) return;
      sent += static_cast<size_t>(n);
    }
  }

  int listener_ = -1;
  int port_ = 0;
  std::atomic<bool> stop_{false};
  std::thread thread_;
  std::mutex mutex_;
  std::map<std::string, std::string> files_;
  std::set<std::string> stalls_;
  std::map<std::string, int> hits_;
  std::map<std::string, int> stallNext_;
  std::map<std::string, std::vector<std::string>> next_;
  std::vector<int> stalled_;
};

// Fetching whole files from a real server on the loopback address, from file:// addresses and local paths:
// result kinds, progress, abort, the request queue, and completion on a later frame.

#include "engine/assets/fetch.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <thread>

#include "support/http_server.h"
#include "support/temp_folder.h"
#include "support/world_fixture.h"

namespace engine {
namespace {

// The tests send requests from a test world to a loopback server, a closed port or local files and
// look at the outcome after some frames. Bytes move in real time while completion handlers run on
// frames, so StepUntil alternates a short sleep with a step until its condition holds or its
// frames run out. Some tests send a WebRequest directly; the queue test goes through the world's
// Fetcher, whose queue decides when a request is sent. Register a path with the server before
// requesting it.
class FetchTest : public WorldTest {
 protected:
  LoopbackHttpServer server;
  TempFolder folder;

  // Frames (with a little real time for the server thread) until the condition holds; bounded.
  bool StepUntil(const std::function<bool()>& condition, int frames = 2000) {
    for (int i = 0; i < frames && !condition(); ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
      Step();
    }
    return condition();
  }

  std::string WriteFile(const std::string& name, const std::string& body) {
    const std::string path = (folder.path() / name).string();
    // The stream is a temporary that closes at the end of this statement, so the whole body is on
    // disk before the path is returned. Binary mode keeps the bytes as given.
    std::ofstream(path, std::ios::binary) << body;
    return path;
  }
};

// A closed port on the loopback address: nothing listens there.
int ClosedPort() {
  const int fd = socket(AF_INET, SOCK_STREAM, 0);
  // The port stays zero, which asks the system to choose a free one; getsockname then reads back
  // which it was.
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
  socklen_t size = sizeof address;
  getsockname(fd, reinterpret_cast<sockaddr*>(&address), &size);
  // The socket was bound but never set to listen, and closing it gives the port up, so a
  // connection to it is refused.
  close(fd);
  return ntohs(address.sin_port);
}

TEST_F(FetchTest, SourcesAndResultKinds) {
  server.Serve("/a.bin", "hello bundle");
  // The space in the name has to survive both as a file address and as a plain path.
  const std::string local = WriteFile("a b.bin", "hello bundle");
  struct Case {
    std::string url;
    FetchResult result;
    std::string error;
    long code;
  };
  // The code is 0 wherever no HTTP answer came. A 404 is an answer and so a ProtocolError, while a
  // missing local file reads like a host that can't be reached.
  const std::vector<Case> cases = {
      {server.Url("/a.bin"), FetchResult::Success, "", 200},
      {FileUrl(local), FetchResult::Success, "", 0},
      {local, FetchResult::Success, "", 0},
      {server.Url("/missing.bin"), FetchResult::ProtocolError, "HTTP/1.1 404", 404},
      {(folder.path() / "missing.bin").string(), FetchResult::ConnectionError,
       "Cannot connect to destination host", 0},
      {"http://127.0.0.1:" + std::to_string(ClosedPort()) + "/a.bin", FetchResult::ConnectionError,
       "Cannot connect to destination host", 0},
      {"ftp://127.0.0.1/a.bin", FetchResult::ConnectionError, "Unsupported protocol", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.url);
    auto request = WebRequest::Get(c.url);
    int completedFrame = -1;
    request->OnCompleted([&](WebRequest&) { completedFrame = world.clocks().frameCount; });
    request->Send();
    // Local files finish quickly, but their handler too must wait for a frame after this one.
    const int sentFrame = world.clocks().frameCount;
    ASSERT_TRUE(StepUntil([&] { return completedFrame >= 0; }));
    EXPECT_GT(completedFrame, sentFrame);
    EXPECT_EQ(request->result(), c.result);
    EXPECT_EQ(request->error(), c.error);
    EXPECT_EQ(request->responseCode(), c.code);
    if (c.result == FetchResult::Success) {
      EXPECT_EQ(request->data(), "hello bundle");
      // "hello bundle" is 5 + 1 + 6 = 12 bytes.
      EXPECT_EQ(request->downloadedBytes(), 12u);
      EXPECT_EQ(request->downloadProgress(), 1.0f);
    }
  }
}

TEST_F(FetchTest, AbortEndsAStalledRequestAsAConnectionErrorThatIsNotRetried) {
  server.Stall("/slow.bin");
  auto request = WebRequest::Get(server.Url("/slow.bin"));
  bool completed = false;
  request->OnCompleted([&](WebRequest&) { completed = true; });
  request->Send();
  // Waits until the server has the request, so that the abort meets one under way and not one
  // still to be sent.
  ASSERT_TRUE(StepUntil([&] { return server.Hits("/slow.bin") == 1; }));
  for (int i = 0; i < 10; ++i) Step();
  EXPECT_FALSE(request->isDone());
  EXPECT_EQ(request->downloadedBytes(), 0u);
  request->Abort();
  EXPECT_FALSE(completed);  // the handler runs on the next frame
  Step();
  EXPECT_TRUE(completed);
  EXPECT_EQ(request->result(), FetchResult::ConnectionError);
  EXPECT_EQ(request->error(), FetchErrors::kAborted);
  // The error text alone decides about a retry: a timeout or an empty text allows one, an abort
  // does not.
  EXPECT_FALSE(IsFetchErrorRetryable(request->error()));
  EXPECT_TRUE(IsFetchErrorRetryable(FetchErrors::kTimeout));
  EXPECT_TRUE(IsFetchErrorRetryable(""));
}

TEST_F(FetchTest, TheQueueStartsWaitingRequestsInOrderAsOthersEnd) {
  server.Stall("/slow.bin");
  server.Serve("/a.bin", "a");
  server.Serve("/b.bin", "b");
  WebRequestQueue& queue = world.System<Fetcher>().queue();
  // With a single slot, the stalled request holds back the other two until it ends.
  queue.SetMaxConcurrentRequests(1);
  auto slow = queue.Queue(WebRequest::Get(server.Url("/slow.bin")));
  auto a = queue.Queue(WebRequest::Get(server.Url("/a.bin")));
  auto b = queue.Queue(WebRequest::Get(server.Url("/b.bin")));
  std::vector<std::string> started;
  a->OnStarted([&](const auto&) { started.push_back("a"); });
  b->OnStarted([&](const auto&) { started.push_back("b"); });
  // An entry of the queue is done once its request has been started, not when the bytes are there.
  // That is why the wait further down asks for both b and its result.
  EXPECT_TRUE(slow->isDone());
  EXPECT_FALSE(a->isDone());
  EXPECT_EQ(queue.waiting(), 2);
  for (int i = 0; i < 5; ++i) Step();
  EXPECT_TRUE(started.empty());

  // The abort frees the slot at once: a starts with no step in between, although completion
  // handlers wait for the next frame.
  slow->result()->Abort();
  EXPECT_EQ(started, std::vector<std::string>{"a"});
  ASSERT_TRUE(StepUntil([&] { return b->isDone() && b->result()->isDone(); }));
  EXPECT_EQ(started, (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(a->result()->data(), "a");
  EXPECT_EQ(b->result()->data(), "b");
  EXPECT_EQ(queue.running(), 0);
}

TEST_F(FetchTest, ADisposedRequestKeepsItsBytesForWhoeverHoldsThem) {
  server.Serve("/a.bin", "kept");
  auto request = WebRequest::Get(server.Url("/a.bin"));
  request->Send();
  ASSERT_TRUE(StepUntil([&] { return request->isDone(); }));
  // Must be taken before Dispose, which drops the request's own hold on the bytes; the shared
  // pointer keeps them alive, and the byte count stays readable.
  std::shared_ptr<DownloadBuffer> buffer = request->downloadBuffer();
  request->Dispose();
  EXPECT_EQ(request->data(), "");
  EXPECT_EQ(buffer->data, "kept");
  EXPECT_EQ(request->downloadedBytes(), 4u);
}

}  // namespace
}  // namespace engine

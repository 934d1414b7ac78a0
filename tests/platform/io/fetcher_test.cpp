/*
 * Runs Fetcher against a real HTTP server that lives on a loopback port inside the test process.
 * The fixture serves from its own thread, and one handler chooses the reply by request path. A
 * test starts fetches and then has to keep polling, either directly or by running engine frames,
 * until nothing is pending, and only then looks at what the callbacks stored. The list of
 * requested paths is shared between server and test threads under a mutex. Tests that need tighter
 * limits change the settings before they construct the Fetcher.
 */
#include <httplib.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <mutex>
#include <thread>

#include "platform/core/controller.h"
#include "platform/core/engine.h"
#include "platform/io/data_files.h"
#include "platform/io/fetcher.h"

using namespace engine;
using namespace std::chrono_literals;

namespace {

// A listening socket nobody ever answers: the kernel completes the handshake, no reply comes.
class SilentPort {
 public:
  SilentPort() {
    fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
    // Zeroing leaves the port at 0, which asks the kernel for a free one; getsockname below reads
    // back the number it chose.
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a);
    ::listen(fd_, 4);
    socklen_t len = sizeof a;
    ::getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &len);
    port_ = ntohs(a.sin_port);
  }
  ~SilentPort() { close(); }
  // Resetting the descriptor makes a second call harmless: the destructor would otherwise close a
  // number that may by then belong to another socket.
  void close() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
  }
  int port() const { return port_; }

 private:
  int fd_ = -1;
  int port_ = 0;
};

const std::vector<Color32> kPixels = {{1, 2, 3, 255}, {4, 5, 6, 128}};

// Exists only to own a routine: the coroutine tests need a controller on a node that can start one
// and be destroyed with it.
struct Waiter : ComponentOf<Waiter, Controller> {
  const char* typeName() const override { return "Waiter"; }
};

class Fetch : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto png = encodePngRgba(kPixels, 2, 1).bytes;
    png_.assign(png.begin(), png.end());
    // The pattern matches any GET path, so unknown addresses also pass through here, are recorded,
    // and fall to the 404 at the end.
    server_.Get(".*", [this](const httplib::Request& req, httplib::Response& res) {
      {
        // The handler runs on the server's threads while seen() reads the list from the test
        // thread.
        std::lock_guard lock(mutex_);
        paths_.push_back(req.path);
      }
      if (req.path == "/hello.txt") return res.set_content("hello", "text/plain");
      if (req.path == "/image.png") return res.set_content(png_, "image/png");
      if (req.path == "/big") return res.set_content(std::string(5000, 'x'), "text/plain");
      if (req.path == "/big-chunked") {
        // Sends five parts of 1000 bytes without a Content-Length, so a client learns that the
        // body is 5000 bytes only by counting what arrives.
        res.set_chunked_content_provider("text/plain", [](size_t, httplib::DataSink& sink) {
          const std::string part(1000, 'y');
          for (int i = 0; i < 5; ++i) sink.write(part.data(), part.size());
          sink.done();
          return true;
        });
        return;
      }
      if (req.path == "/slow") {
        // Long enough for many frames to pass, yet well inside the five-second transfer timeout
        // set below.
        std::this_thread::sleep_for(600ms);
        return res.set_content("finally", "text/plain");
      }
      if (req.path == "/fail") {
        res.status = 500;
        return res.set_content("oops", "text/plain");
      }
      // Matches only if both doubled slashes survive the trip; a client that merged them would get
      // the 404.
      if (req.path == "//double//slash.txt") return res.set_content("as sent", "text/plain");
      res.status = 404;
    });
    // Binding happens before the thread starts, so the port is known here and url() can use it.
    port_ = server_.bind_to_any_port("127.0.0.1");
    ASSERT_GT(port_, 0);
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    // A stop before the server runs is lost, and the join would then wait for ever.
    while (!server_.is_running()) std::this_thread::sleep_for(1ms);
    settings_.connectTimeoutSeconds = 2;
    settings_.transferTimeoutSeconds = 5;
  }
  void TearDown() override {
    // Stopping makes listen_after_bind return, which is what lets the join finish. The join itself
    // is required, since destroying a joinable std::thread terminates the program.
    server_.stop();
    thread_.join();
  }

  std::string url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }

  // Polls until every request is answered; a generous guard so a fault fails instead of hanging.
  void pollUntilIdle(Fetcher& f) {
    // 3000 rounds of 5 ms allow at least 15 seconds, more than the longest transfer timeout used
    // here, so a fetch that times out properly still ends inside the loop.
    for (int i = 0; i < 3000 && f.pending() > 0; ++i) {
      f.poll();
      std::this_thread::sleep_for(5ms);
    }
    // A failed ASSERT leaves only this helper, not the test that called it, so callers carry on
    // and need their own checks.
    ASSERT_EQ(f.pending(), 0u);
  }

  // Does one complete fetch with a new Fetcher, so settings changed earlier in a test apply. The
  // callback writes to locals by reference, which is why the function polls to the end before
  // returning.
  FetchedText text(const std::string& address) {
    Fetcher f(settings_);
    FetchedText out;
    bool called = false;
    f.fetchText(address, [&](FetchedText t) {
      out = std::move(t);
      called = true;
    });
    pollUntilIdle(f);
    EXPECT_TRUE(called);
    return out;
  }

  bool seen(const std::string& path) {
    std::lock_guard lock(mutex_);
    return std::find(paths_.begin(), paths_.end(), path) != paths_.end();
  }

  Settings settings_;
  std::string png_;
  httplib::Server server_;
  std::thread thread_;
  int port_ = 0;
  std::mutex mutex_;
  std::vector<std::string> paths_;
};

TEST_F(Fetch, TextAndErrorStatuses) {
  FetchedText ok = text(url("/hello.txt"));
  EXPECT_TRUE(ok.ok) << ok.error;
  EXPECT_EQ(ok.text, "hello");

  // The server does answer these requests, /fail even with a body, but an error status still
  // counts as a failed fetch and its number must appear in the error.
  for (auto [path, status] : {std::pair{"/missing", "404"}, {"/fail", "500"}}) {
    FetchedText r = text(url(path));
    EXPECT_FALSE(r.ok);
    EXPECT_NE(r.error.find(status), std::string::npos) << r.error;
  }
}

TEST_F(Fetch, ImageIsDecoded) {
  Fetcher f(settings_);
  FetchedImage image, notImage;
  f.fetchImage(url("/image.png"), [&](FetchedImage i) { image = std::move(i); });
  // This download succeeds with status 200; the failure has to come from decoding the text as a
  // picture.
  f.fetchImage(url("/hello.txt"), [&](FetchedImage i) { notImage = std::move(i); });
  pollUntilIdle(f);
  ASSERT_TRUE(image.ok) << image.error;
  EXPECT_EQ(image.image.pixels, kPixels);
  EXPECT_FALSE(notImage.ok);
  EXPECT_NE(notImage.error.find("PNG"), std::string::npos) << notImage.error;
}

TEST_F(Fetch, DoubledSlashReachesTheServerAsSent) {
  FetchedText r = text(url("//double//slash.txt"));
  EXPECT_TRUE(r.ok) << r.error;
  EXPECT_TRUE(seen("//double//slash.txt"));
}

TEST_F(Fetch, BodyOverTheCapIsAnError) {
  // Both bodies are 5000 bytes, five times this cap.
  settings_.maxBodyBytes = 1000;
  // With a length header (refused early) and without one (stopped in the write callback).
  for (const char* path : {"/big", "/big-chunked"}) {
    FetchedText r = text(url(path));
    EXPECT_FALSE(r.ok) << path;
    EXPECT_TRUE(r.text.empty());
    EXPECT_NE(r.error.find("larger than"), std::string::npos) << r.error;
  }
}

TEST_F(Fetch, RefusedPortAndSilentServerAreErrors) {
  int closedPort = 0;
  {
    // Binding finds a port that was free, and leaving the scope releases it, so the connection
    // attempt below meets a port with no listener.
    SilentPort p;
    closedPort = p.port();
  }
  FetchedText refused = text("http://127.0.0.1:" + std::to_string(closedPort) + "/x");
  EXPECT_FALSE(refused.ok);
  EXPECT_NE(refused.error.find("connect"), std::string::npos) << refused.error;

  SilentPort silent;
  settings_.transferTimeoutSeconds = 1;
  const auto began = std::chrono::steady_clock::now();
  FetchedText timedOut = text("http://127.0.0.1:" + std::to_string(silent.port()) + "/x");
  EXPECT_FALSE(timedOut.ok);
  EXPECT_NE(timedOut.error.find("timed out"), std::string::npos) << timedOut.error;
  // The bound lies below the fixture's default of five seconds, so a fetcher that ignored the
  // one-second setting would fail here.
  EXPECT_LT(std::chrono::steady_clock::now() - began, 4s) << "ended by the one-second setting";
}

TEST_F(Fetch, OnlyHttpHttpsAndFileAreFetched) {
  // The last two have no scheme at all. text() also expects its callback to run, so a refused
  // address must still be answered, not dropped.
  for (const char* address : {"ftp://127.0.0.1/x", "gopher://x", "/etc/hostname", ""}) {
    FetchedText r = text(address);
    EXPECT_FALSE(r.ok) << address;
    EXPECT_FALSE(r.error.empty());
  }
}

TEST_F(Fetch, FilesArriveOnTheNextPollLikeDownloads) {
  // The process id keeps test processes running at the same time out of each other's folder.
  const auto folder = std::filesystem::path(::testing::TempDir()) / ("fetch-" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  const std::string file = (folder / "a.txt").string();
  ASSERT_TRUE(writeFileAtomic(file, std::string_view("local")));

  Fetcher f(settings_);
  FetchedText present, missing;
  int answered = 0;
  f.fetchText("file://" + file, [&](FetchedText t) {
    present = std::move(t);
    ++answered;
  });
  f.fetchText("file://" + file + ".none", [&](FetchedText t) {
    missing = std::move(t);
    ++answered;
  });
  EXPECT_EQ(answered, 0) << "never answered inside the call";
  // A single poll has to deliver both answers, the missing file's error included.
  f.poll();
  EXPECT_EQ(answered, 2);
  EXPECT_TRUE(present.ok);
  EXPECT_EQ(present.text, "local");
  EXPECT_FALSE(missing.ok);
  EXPECT_NE(missing.error.find("No such file"), std::string::npos) << missing.error;
  std::filesystem::remove_all(folder);
}

// The address is taken by value because the coroutine outlives the call: a reference to the
// temporary made by url() would dangle after the first suspension. The fetcher and both pointers
// must outlive the routine.
Routine fetchInto(Fetcher& f, std::string address, FetchedText* out, bool* finished) {
  *out = co_await f.fetchText(address);
  *finished = true;
}

TEST_F(Fetch, FramesKeepTickingDuringASlowFetch) {
  Engine engine;
  engine.log().setEchoToStderr(false);
  engine.clock().setFixedFrame(1.0 / 60);
  Fetcher f(engine.settings());
  // Nothing below calls poll(): once installed, the fetcher is driven by the engine's frames.
  f.install(engine);
  EXPECT_EQ(engine.service<Fetcher>(), &f);
  Waiter* w = engine.createRoot("root")->add<Waiter>();
  engine.frame();

  FetchedText result;
  bool finished = false;
  w->startRoutine(fetchInto(f, url("/slow"), &result, &finished));
  int frames = 0;
  // 2000 frames with 2 ms sleeps last at least four seconds, ample for the 600 ms reply while
  // still ending if it never comes.
  while (!finished && frames < 2000) {
    engine.frame();
    ++frames;
    std::this_thread::sleep_for(2ms);
  }
  ASSERT_TRUE(finished);
  EXPECT_EQ(result.text, "finally");
  EXPECT_GT(frames, 20) << "the frame loop went on while the server took 600 ms";
}

TEST_F(Fetch, ControllerDestroyedBeforeTheAnswerIsHarmless) {
  Engine engine;
  engine.log().setEchoToStderr(false);
  Fetcher f(engine.settings());
  f.install(engine);
  Node* root = engine.createRoot("root");
  Waiter* w = root->add<Waiter>();
  engine.frame();
  FetchedText result;
  bool finished = false;
  w->startRoutine(fetchInto(f, url("/slow"), &result, &finished));
  // The request is still waiting on the server at this point, so its answer has no routine left to
  // resume. The loop below keeps running frames until the fetcher has let go of the request.
  root->destroy();
  engine.frame();
  for (int i = 0; i < 2000 && f.pending() > 0; ++i) {
    engine.frame();
    std::this_thread::sleep_for(2ms);
  }
  EXPECT_EQ(f.pending(), 0u);
  EXPECT_FALSE(finished) << "the routine ended with its controller";
}

}  // namespace

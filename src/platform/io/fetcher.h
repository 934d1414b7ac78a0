// Fetcher: text, bytes or a decoded PNG from an address, delivered on the main loop.
//
//   engine::Routine load(engine::Fetcher& fetcher) {
//     engine::FetchedText t = co_await fetcher.fetchText(url);
//     if (!t.ok) log.line(t.error);
//   }
//   fetcher.fetchImage(url, [](engine::FetchedImage image) { ... });   // the same, for non-routines
//
// "http://" and "https://" go through libcurl's multi interface, advanced by poll() once a frame and
// never blocking; "file:///" is read directly. Images are decoded on the fetcher's own worker
// thread, so a large or hostile picture never stalls a frame; the routine waits meanwhile. Every result, a file's included, is delivered by a
// later poll(), so callers see one timing whatever the address. A status outside 200–299, a
// connection failure, a timeout or a body over the cap is an error text. Limits come from Settings
// at the start of each request. Addresses are sent as formed ("//" and "/./" kept).
//
// IMPORTANT: a routine awaiting a fetch may be destroyed with its controller before the fetch ends;
// the request's state is shared, so the late completion lands nowhere and harms nothing.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/routine.h"
#include "platform/core/settings.h"
#include "platform/io/image_codec.h"

namespace engine {

class Engine;

struct FetchedText {
  bool ok = false;
  std::string text;
  std::string error;
};
struct FetchedBytes {
  bool ok = false;
  std::vector<uint8_t> bytes;
  std::string error;
};
struct FetchedImage {
  bool ok = false;
  DecodedImage image;
  std::vector<uint8_t> encoded;  // the file as it arrived: a copy of it needs no encoding again
  std::string error;
};

namespace detail {
// Shared by the fetcher and whoever waits: either may go first.
struct FetchState {
  bool done = false;
  bool ok = false;
  long status = 0;  // HTTP status, 0 for files and failures before one arrived
  std::string url;
  std::string body;
  std::string error;
  std::function<void(FetchState&)> onDone;  // the callback form; run by poll()
  bool wantsImage = false;                  // decoded on the worker before it is done
  std::atomic<bool> decoded{false};         // set by the worker once `image` holds the outcome
  PngDecoded image;
};

// Move the outcome out of a finished state (once).
void takeResult(FetchState& s, FetchedText& out);
void takeResult(FetchState& s, FetchedBytes& out);
void takeResult(FetchState& s, FetchedImage& out);

template <class Result>
struct FetchAwaiter {
  std::shared_ptr<FetchState> state;
  bool await_ready() const noexcept { return state->done; }
  void await_suspend(Routine::Handle h) const;
  Result await_resume() const {
    Result r;
    takeResult(*state, r);
    return r;
  }
};
}  // namespace detail

class Fetcher {
 public:
  explicit Fetcher(const Settings& settings);
  ~Fetcher();  // unfinished requests end with the error "fetcher closed"
  Fetcher(const Fetcher&) = delete;
  Fetcher& operator=(const Fetcher&) = delete;

  // Awaitable inside routines. The request starts at the call, so several can be out at once and
  // awaited in any order. timeoutSeconds > 0 shortens the whole request's time limit.
  detail::FetchAwaiter<FetchedText> fetchText(const std::string& url, long timeoutSeconds = 0);
  detail::FetchAwaiter<FetchedBytes> fetchBytes(const std::string& url);
  detail::FetchAwaiter<FetchedImage> fetchImage(const std::string& url, long timeoutSeconds = 0);

  // Callback form: done runs inside a later poll().
  void fetchText(const std::string& url, std::function<void(FetchedText)> done);
  void fetchBytes(const std::string& url, std::function<void(FetchedBytes)> done);
  void fetchImage(const std::string& url, std::function<void(FetchedImage)> done);

  // Advances transfers and delivers finished requests. Never blocks; call once a frame.
  void poll();
  // Registers this fetcher as the engine's Fetcher service and polls it in the fetch stage of every
  // frame. Safe if the fetcher dies first: the hook then does nothing.
  void install(Engine& engine);

  size_t pending() const { return transfers_.size() + files_.size() + decoding_.size(); }

 private:
  struct Transfer;
  struct CurlMulti;
  std::shared_ptr<detail::FetchState> start(const std::string& url, bool wantsImage = false, long timeoutSeconds = 0);
  void startDecoding(std::shared_ptr<detail::FetchState> state);
  void decodeLoop();
  void startHttp(const std::string& url, std::shared_ptr<detail::FetchState> state, long timeoutSeconds);
  void finishTransfer(void* easy, int code, std::vector<std::shared_ptr<detail::FetchState>>& done);

  const Settings& settings_;
  std::unique_ptr<CurlMulti> multi_;
  std::map<void*, std::unique_ptr<Transfer>> transfers_;  // by easy handle
  struct FileRequest {
    std::string url;
    std::shared_ptr<detail::FetchState> state;
  };
  std::deque<FileRequest> files_;  // files and refused addresses, answered by the next poll
  std::vector<std::shared_ptr<detail::FetchState>> decoding_;  // fetched images on the worker

  // The decoding worker: started with the first image, ended (and joined) with the fetcher.
  std::thread worker_;
  std::mutex queueMutex_;
  std::condition_variable queueReady_, decodedOne_;
  std::deque<std::shared_ptr<detail::FetchState>> queue_;
  bool stopping_ = false;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace engine

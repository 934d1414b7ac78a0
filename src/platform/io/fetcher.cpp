/*
 * Runs downloads and file reads from one poll() and hands each outcome over through a shared
 * FetchState. A request waits in transfers_ or files_ until poll() finishes it; a fetched image
 * then passes through decoding_ and the worker's queue before it is delivered. Delivery sets done,
 * which releases a waiting routine, and runs the callback if there is one. The containers belong
 * to the polling thread; only queue_, stopping_ and the decoded flag are shared with the worker,
 * under queueMutex_.
 */
#include "platform/io/fetcher.h"

#include <curl/curl.h>

#include <algorithm>
#include <chrono>
#include <cctype>
#include <mutex>

#include "platform/core/engine.h"
#include "platform/io/data_files.h"

namespace engine {

namespace detail {

void takeResult(FetchState& s, FetchedText& out) {
  out.ok = s.ok;
  out.text = std::move(s.body);
  out.error = std::move(s.error);
}

void takeResult(FetchState& s, FetchedBytes& out) {
  out.ok = s.ok;
  out.bytes.assign(s.body.begin(), s.body.end());
  s.body.clear();
  out.error = std::move(s.error);
}

void takeResult(FetchState& s, FetchedImage& out) {
  out.error = std::move(s.error);
  // The error has already been moved across, so a failed fetch leaves with its text, ok still
  // false and no decode attempted.
  if (!s.ok) return;
  const auto* body = reinterpret_cast<const uint8_t*>(s.body.data());
  // The acquire load pairs with the worker's release store, so a set flag means the whole image is
  // visible here. A state that was not decoded is decoded now, on the calling thread.
  PngDecoded d = s.wantsImage && s.decoded.load(std::memory_order_acquire)
                     ? std::move(s.image)
                     : decodePng(std::span(body, s.body.size()));
  if (!d.ok) {
    s.body.clear();
    out.error = s.url + ": " + d.error;
    return;
  }
  // body points into s.body, so the copy has to be made before the clear.
  out.encoded.assign(body, body + s.body.size());
  s.body.clear();
  out.ok = true;
  out.image = std::move(d.image);
}

template <class Result>
void FetchAwaiter<Result>::await_suspend(Routine::Handle h) const {
  auto& p = h.promise();
  WaitState w;
  w.kind = WaitState::Kind::Condition;
  w.serial = p.engine ? p.engine->frameSerial() : 0;
  w.condition = [s = state] { return s->done; };
  p.wait = std::move(w);
}

// The header only declares await_suspend, so the three result types are instantiated here for
// other translation units to link against.
template struct FetchAwaiter<FetchedText>;
template struct FetchAwaiter<FetchedBytes>;
template struct FetchAwaiter<FetchedImage>;

}  // namespace detail

namespace {

struct EasyCleanup {
  void operator()(CURL* c) const { curl_easy_cleanup(c); }
};

// Only s is lowered, so the prefix must be given in lower case.
bool startsWithNoCase(const std::string& s, std::string_view prefix) {
  if (s.size() < prefix.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(s[i])) != prefix[i]) return false;
  return true;
}

std::string tooLarge(const std::string& url, long cap) {
  return "fetch " + url + ": body is larger than the limit of " + std::to_string(cap) + " bytes";
}

}  // namespace

struct Fetcher::CurlMulti {
  struct Cleanup {
    void operator()(CURLM* m) const { curl_multi_cleanup(m); }
  };
  std::unique_ptr<CURLM, Cleanup> handle;
};

// One HTTP request in flight. libcurl keeps raw pointers to this object and to errorText, so it
// must not move in memory; holding it by unique_ptr keeps the address fixed when ownership passes
// to transfers_.
struct Fetcher::Transfer {
  std::unique_ptr<CURL, EasyCleanup> easy;
  std::shared_ptr<detail::FetchState> state;
  std::string body;
  size_t cap = 0;
  long capSetting = 0;
  bool oversize = false;
  char errorText[CURL_ERROR_SIZE] = {};

  static size_t onBody(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    const size_t n = size * count;
    // The cap is enforced here, on what arrives, whatever the headers claimed.
    if (t->body.size() + n > t->cap) {
      t->oversize = true;
      // Returning fewer bytes than were offered makes libcurl abort with a write error; the flag
      // lets finishTransfer report the size limit instead.
      return 0;
    }
    // An exception must not travel through libcurl's C frames, so running out of memory ends the
    // transfer as oversize.
    try {
      t->body.append(data, n);
    } catch (const std::bad_alloc&) {
      t->oversize = true;
      return 0;
    }
    return n;
  }
};

Fetcher::Fetcher(const Settings& settings) : settings_(settings), multi_(std::make_unique<CurlMulti>()) {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
  multi_->handle.reset(curl_multi_init());
}

// The worker is joined before the states in decoding_ are touched, since until then it may still
// be writing to one. States are marked done so waiting routines can resume, but their callbacks
// are not run.
Fetcher::~Fetcher() {
  *alive_ = false;
  {
    std::lock_guard lock(queueMutex_);
    stopping_ = true;
    queue_.clear();
  }
  queueReady_.notify_all();
  if (worker_.joinable()) worker_.join();
  for (auto& s : decoding_) {
    // Images waiting here were fetched successfully, so ok is already true and must be taken back.
    s->ok = false;
    s->error = "fetch " + s->url + ": fetcher closed";
    s->done = true;
  }
  for (auto& [easy, t] : transfers_) {
    // An easy handle has to leave the multi handle before it is cleaned up, which
    // transfers_.clear() does below.
    curl_multi_remove_handle(multi_->handle.get(), easy);
    t->state->error = "fetch " + t->state->url + ": fetcher closed";
    t->state->done = true;
  }
  transfers_.clear();
  for (auto& f : files_) {
    f.state->error = "fetch " + f.url + ": fetcher closed";
    f.state->done = true;
  }
}

std::shared_ptr<detail::FetchState> Fetcher::start(const std::string& url, bool wantsImage, long timeoutSeconds) {
  auto state = std::make_shared<detail::FetchState>();
  state->url = url;
  state->wantsImage = wantsImage;
  if (startsWithNoCase(url, "http://") || startsWithNoCase(url, "https://"))
    startHttp(url, state, timeoutSeconds);
  else
    files_.push_back({url, state});  // file:///, or refused by the next poll
  return state;
}

void Fetcher::startHttp(const std::string& url, std::shared_ptr<detail::FetchState> state, long timeoutSeconds) {
  auto t = std::make_unique<Transfer>();
  t->state = std::move(state);
  t->capSetting = settings_.maxBodyBytes;
  // A negative limit becomes 0, so the first body byte already exceeds it.
  t->cap = size_t(std::max(0L, settings_.maxBodyBytes));
  t->easy.reset(curl_easy_init());
  CURL* e = t->easy.get();
  if (!e || !multi_->handle) {
    t->state->error = "fetch " + url + ": cannot start a transfer";
    // A request that could not start joins the file queue with its error set; poll() sees the
    // error, skips the read and delivers it like any other result.
    files_.push_back({url, t->state});
    return;
  }
  curl_easy_setopt(e, CURLOPT_URL, url.c_str());
  curl_easy_setopt(e, CURLOPT_PATH_AS_IS, 1L);  // addresses are sent as formed
  curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
  // Redirects may only lead to https, even when the request began as http.
  curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "https");
  curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, settings_.maxRedirects > 0 ? 1L : 0L);
  curl_easy_setopt(e, CURLOPT_MAXREDIRS, settings_.maxRedirects);
  curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT, settings_.connectTimeoutSeconds);
  // A caller can shorten the limit but not extend it: with a setting of 30, asking for 10 gives 10
  // and asking for 60 gives 30.
  const long timeout = timeoutSeconds > 0 ? std::min(timeoutSeconds, settings_.transferTimeoutSeconds)
                                          : settings_.transferTimeoutSeconds;
  curl_easy_setopt(e, CURLOPT_TIMEOUT, timeout);
  curl_easy_setopt(e, CURLOPT_LOW_SPEED_LIMIT, settings_.lowSpeedBytesPerSecond);
  curl_easy_setopt(e, CURLOPT_LOW_SPEED_TIME, settings_.lowSpeedSeconds);
  // Lets libcurl refuse early when the server announces too large a size; onBody covers bodies
  // whose size is not announced.
  curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(settings_.maxBodyBytes));
  curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, settings_.verifyCertificates ? 1L : 0L);
  curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, settings_.verifyCertificates ? 2L : 0L);
  // Keeps libcurl from using signals for timeouts, which is unsuitable in a program with several
  // threads.
  curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(e, CURLOPT_USERAGENT, "Glimmerby");
  curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t->errorText);
  curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &Transfer::onBody);
  curl_easy_setopt(e, CURLOPT_WRITEDATA, t.get());
  if (curl_multi_add_handle(multi_->handle.get(), e) != CURLM_OK) {
    t->state->error = "fetch " + url + ": cannot start a transfer";
    files_.push_back({url, t->state});
    return;
  }
  transfers_.emplace(e, std::move(t));
}

void Fetcher::finishTransfer(void* easy, int code, std::vector<std::shared_ptr<detail::FetchState>>& done) {
  auto it = transfers_.find(easy);
  if (it == transfers_.end()) return;
  Transfer& t = *it->second;
  detail::FetchState& s = *t.state;
  long status = 0;
  curl_easy_getinfo(t.easy.get(), CURLINFO_RESPONSE_CODE, &status);
  s.status = status;
  // Tested before the general failure, because a body cut off by onBody arrives here as a plain
  // write error.
  if (t.oversize || code == CURLE_FILESIZE_EXCEEDED) {
    s.error = tooLarge(s.url, t.capSetting);
  } else if (code != CURLE_OK) {
    s.error = "fetch " + s.url + " failed: " +
              (t.errorText[0] ? std::string(t.errorText) : curl_easy_strerror(static_cast<CURLcode>(code)));
  } else if (status < 200 || status > 299) {
    s.error = "fetch " + s.url + ": HTTP status " + std::to_string(status);
  } else {
    s.ok = true;
    s.body = std::move(t.body);
  }
  // The shared_ptr is stored before the erase destroys the Transfer, so the state outlives it.
  done.push_back(t.state);
  curl_multi_remove_handle(multi_->handle.get(), t.easy.get());
  transfers_.erase(it);
}

void Fetcher::poll() {
  std::vector<std::shared_ptr<detail::FetchState>> done;
  // Requests made while delivering below wait for the next poll.
  std::deque<FileRequest> files;
  files.swap(files_);
  for (auto& f : files) {
    detail::FetchState& s = *f.state;
    if (!s.error.empty()) {
      // refused when it was made
    } else if (startsWithNoCase(f.url, "file:///")) {
      std::string why;
      auto bytes = readFile(f.url.substr(7), size_t(std::max(0L, settings_.maxBodyBytes)), &why);
      if (bytes) {
        s.ok = true;
        s.body.assign(bytes->begin(), bytes->end());
      } else {
        s.error = "fetch " + f.url + ": " + why;
      }
    } else {
      s.error = "fetch " + f.url + ": only http, https and file:/// addresses are fetched";
    }
    done.push_back(f.state);
  }
  if (!transfers_.empty()) {
    int running = 0;
    curl_multi_perform(multi_->handle.get(), &running);
    int left = 0;
    while (CURLMsg* m = curl_multi_info_read(multi_->handle.get(), &left)) {
      if (m->msg != CURLMSG_DONE) continue;
      // The message dies with its handle: copy it first.
      CURL* easy = m->easy_handle;
      const int code = m->data.result;
      finishTransfer(easy, code, done);
    }
  }
  // Fetched images go to the worker; those it has finished are delivered now.
  std::vector<std::shared_ptr<detail::FetchState>> ready;
  for (auto& s : done) {
    if (s->wantsImage && s->ok) startDecoding(s);
    else ready.push_back(s);
  }
  // With this setting poll() does wait, for at most ten seconds, until every queued image is
  // decoded. Images still unfinished after that stay in decoding_ for a later poll.
  if (settings_.waitForDecodes && !decoding_.empty()) {
    std::unique_lock lock(queueMutex_);
    decodedOne_.wait_for(lock, std::chrono::seconds(10), [this] {
      return std::all_of(decoding_.begin(), decoding_.end(), [](const auto& s) { return s->decoded.load(); });
    });
  }
  std::erase_if(decoding_, [&](const std::shared_ptr<detail::FetchState>& s) {
    if (!s->decoded.load(std::memory_order_acquire)) return false;
    ready.push_back(s);
    return true;
  });
  for (auto& s : ready) {
    // done is set before the callback runs, and the callback is moved out of the state first, so
    // it runs once and its captures are released afterwards.
    s->done = true;
    if (s->onDone) {
      auto callback = std::move(s->onDone);
      s->onDone = nullptr;
      callback(*s);
    }
  }
}

void Fetcher::startDecoding(std::shared_ptr<detail::FetchState> state) {
  decoding_.push_back(state);
  {
    std::lock_guard lock(queueMutex_);
    queue_.push_back(std::move(state));
  }
  // The thread starts with the first image; the work is already queued, so its first check finds
  // it even if the notification comes too early.
  if (!worker_.joinable()) worker_ = std::thread([this] { decodeLoop(); });
  queueReady_.notify_one();
}

void Fetcher::decodeLoop() {
  for (;;) {
    std::shared_ptr<detail::FetchState> s;
    {
      std::unique_lock lock(queueMutex_);
      queueReady_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
      // Stopping wins over queued work, so closing waits for at most the decode in progress.
      if (stopping_) return;
      s = std::move(queue_.front());
      queue_.pop_front();
    }
    // Only the worker touches body and image until `decoded` is set.
    // The body stays: its bytes become the cached copy, so nothing is encoded again.
    s->image = decodePng(std::span(reinterpret_cast<const uint8_t*>(s->body.data()), s->body.size()));
    {
      // Setting the flag under the mutex keeps poll() from missing the wake-up between testing its
      // condition and going to sleep.
      std::lock_guard lock(queueMutex_);
      s->decoded.store(true, std::memory_order_release);
    }
    decodedOne_.notify_all();
  }
}

void Fetcher::install(Engine& engine) {
  engine.provide<Fetcher>(this);
  std::weak_ptr<bool> alive = alive_;
  // The hook may outlive the fetcher, so it checks the weak pointer before it uses this.
  engine.hooks().pollFetches = [alive, this] {
    if (auto a = alive.lock(); a && *a) poll();
  };
}

detail::FetchAwaiter<FetchedText> Fetcher::fetchText(const std::string& url, long timeoutSeconds) {
  return {start(url, false, timeoutSeconds)};
}
detail::FetchAwaiter<FetchedBytes> Fetcher::fetchBytes(const std::string& url) { return {start(url)}; }
detail::FetchAwaiter<FetchedImage> Fetcher::fetchImage(const std::string& url, long timeoutSeconds) {
  return {start(url, true, timeoutSeconds)};
}

namespace {
template <class Result>
std::function<void(detail::FetchState&)> deliverTo(std::function<void(Result)> done) {
  return [done = std::move(done)](detail::FetchState& s) {
    Result r;
    detail::takeResult(s, r);
    if (done) done(std::move(r));
  };
}
}  // namespace

void Fetcher::fetchText(const std::string& url, std::function<void(FetchedText)> done) {
  // Attaching the callback after start() is in time, because start() leaves delivery to poll().
  start(url)->onDone = deliverTo(std::move(done));
}
void Fetcher::fetchBytes(const std::string& url, std::function<void(FetchedBytes)> done) {
  start(url)->onDone = deliverTo(std::move(done));
}
void Fetcher::fetchImage(const std::string& url, std::function<void(FetchedImage)> done) {
  start(url, true)->onDone = deliverTo(std::move(done));
}

}  // namespace engine

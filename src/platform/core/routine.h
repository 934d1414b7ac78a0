// Routines: C++20 coroutines owned by a controller and ended (frames destroyed) with it.
//
//   engine::Routine blink() {
//     co_await engine::seconds(0.5);      // game time, from the engine clock
//     co_await engine::nextFrame();
//     co_await engine::endOfFrame();      // after this frame's drawing
//     co_await engine::nextFixedStep();
//     co_await engine::until([&] { return ready; });
//     co_await engine()->loadScreenInBackground("X");  // resumes only if this controller outlives it
//     co_await otherRoutine();            // runs it as a child and waits for it
//   }
//   startRoutine(blink());
//
// A started routine runs at once up to its first wait. Waits resume at their stage of the frame
// (see Engine::frame) and never in the frame stage that began them.
#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <utility>

namespace engine {

class Engine;
class Controller;

struct WaitState {
  enum class Kind { Running, Frame, Seconds, Condition, EndOfFrame, FixedStep };
  Kind kind = Kind::Running;
  uint64_t serial = 0;   // the engine's counter for this kind when the wait began
  double until = 0;      // Seconds: game time to reach
  std::function<bool()> condition;
};

class Routine {
 public:
  struct promise_type {
    WaitState wait;
    Engine* engine = nullptr;
    Controller* owner = nullptr;
    std::shared_ptr<bool> finished = std::make_shared<bool>(false);

    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept {
      *finished = true;
      return {};
    }
    void return_void() {}
    void unhandled_exception() { std::terminate(); }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : h_(h) {}
  Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      reset();
      h_ = std::exchange(o.h_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() { reset(); }

  bool valid() const { return static_cast<bool>(h_); }
  bool done() const { return !h_ || h_.done(); }
  Handle handle() const { return h_; }
  void reset() {
    if (h_) h_.destroy();
    h_ = {};
  }

  // Awaiting a routine inside another starts it on the same owner and waits until it ends.
  struct ChildAwaiter;
  ChildAwaiter operator co_await() &&;

 private:
  Handle h_;
};

struct Routine::ChildAwaiter {
  Routine child;
  bool await_ready() const noexcept { return child.done(); }
  bool await_suspend(Handle parent);
  void await_resume() const noexcept {}
};
inline Routine::ChildAwaiter Routine::operator co_await() && { return ChildAwaiter{std::move(*this)}; }

// Sets the awaiting routine's wait; the engine resumes it when the wait is over.
struct WaitAwaiter {
  WaitState state;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h);
  void await_resume() const noexcept {}
};

WaitAwaiter seconds(double s);
WaitAwaiter nextFrame();
WaitAwaiter endOfFrame();
WaitAwaiter nextFixedStep();
WaitAwaiter until(std::function<bool()> condition);

// A screen load is awaitable: the routine resumes the frame after the load is over. One that
// worked has ended the routine with its screen; one that failed or was replaced resumes it.
struct ScreenLoadState;
WaitAwaiter operator co_await(std::shared_ptr<ScreenLoadState> load);

}  // namespace engine

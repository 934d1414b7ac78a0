// Frame time for the game: real (clamped, so a stall never becomes a leap) or a fixed step for tests and replays.
#pragma once

#include <chrono>
#include <cstdint>

namespace engine {

class Clock {
 public:
  static constexpr double kFixedStep = 0.02;  // the fixed-rate step, seconds
  static constexpr double kMaxRealFrame = 0.1;

  // fixedFrame > 0: every frame lasts exactly that long; 0: real time.
  explicit Clock(double fixedFrame = 0) : fixedFrame_(fixedFrame) {}

  void setFixedFrame(double seconds) { fixedFrame_ = seconds; }
  bool isFixed() const { return fixedFrame_ > 0; }

  // Starts a new frame; returns its frame time.
  double beginFrame();

  double frameTime() const { return frameTime_; }  // duration of the last frame
  double time() const { return time_; }            // game time at the start of this frame
  uint64_t frameCount() const { return frames_; }

  // Fixed-rate steps due this frame; call consume for each one taken.
  bool fixedStepDue() const { return fixedTime_ + kFixedStep <= time_ + 1e-9; }
  void consumeFixedStep() { fixedTime_ += kFixedStep; ++fixedSteps_; }
  double fixedTime() const { return fixedTime_; }
  uint64_t fixedStepCount() const { return fixedSteps_; }

 private:
  double fixedFrame_;
  double frameTime_ = 0, time_ = 0, fixedTime_ = 0;
  uint64_t frames_ = 0, fixedSteps_ = 0;
  std::chrono::steady_clock::time_point last_{};
  bool started_ = false;
};

}  // namespace engine

// ParentalGate: the grown-ups' check that any screen raises before something leaves the game (a
// page in the browser, the store, an account login, a message out). It asks a sum of two numbers
// written out in words, answered on a number pad with three digits: a child who cannot read yet
// cannot do it, and random taps find the answer about once in a thousand tries. A wrong answer
// closes the gate quietly; three in a row lock it for a minute (for the run, whatever screen asks).
// The setting Settings::parentalGate off (a grown-up's own device) lets every ask through at once.
//
//   Pelanor::ParentalGate::ask(*engine(), [&e = *engine()] { HostCall::call(e, hostMethods::GoPrivacy); });
//
// IMPORTANT: while a gate is raised the screen beneath takes no taps, and its own back-key handling
// should leave the key to the gate (`raised(engine)`), which closes on it.
#pragma once

#include <array>
#include <functional>
#include <string>

#include "platform/core/controller.h"

namespace engine {
class Engine;
class Node;
class Text;
}  // namespace engine

namespace Pelanor {

class ParentalGate : public engine::ComponentOf<ParentalGate, engine::Controller> {
 public:
  const char* typeName() const override { return "ParentalGate"; }

  static constexpr int kAnswerDigits = 3;
  static constexpr int kWrongBeforeLock = 3;
  static constexpr double kLockSeconds = 60;
  static constexpr int kDrawOrder = 10'000'000;  // above every screen's pop-ups

  // Raises the gate over the current screen; `passed` runs once, after a right answer, with the gate
  // already gone. A second ask while one is raised replaces what waits. The gate and what waits go
  // with the screen.
  static void ask(engine::Engine& engine, std::function<void()> passed);
  // The raised gate, or nullptr.
  static ParentalGate* raised(const engine::Engine& engine);

  // --- State of the run: wrong answers in a row and the game time the lock lifts.
  static inline int wrongInARow = 0;
  static inline double lockedUntil = -1;
  static void resetForRun() {
    wrongInARow = 0;
    lockedUntil = -1;
  }
  bool isLocked() const;

  // --- Designer data
  engine::Ref<engine::Text> questionCh, questionEn;  // the sum in words
  std::array<engine::Ref<engine::Text>, kAnswerDigits> slots;  // the digits typed so far
  engine::Ref<engine::Node> asking;                  // the question, the digits and the pad; hidden while locked
  engine::Ref<engine::Node> lockedNote;              // "try again in a minute", shown while locked
  engine::Ref<engine::Text> countdown;

  // --- State of this gate: the question and the digits typed.
  int first = 0, second = 0;
  std::string entered;
  int answer() const { return first + second; }

  // --- Operations bound to the pad
  void GateDigit(int digit);
  void GateErase();
  // Closes without an answer (the close key, the back key): not a wrong answer.
  void GateClose();

  void start() override;
  void update() override;
  void fields(engine::Fields& f) override;

 private:
  void newQuestion();
  void showEntered();
  void showLock();
  void shut();
  std::function<void()> passed_;
  bool wasLocked_ = false;
};

}  // namespace Pelanor

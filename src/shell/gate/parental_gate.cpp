/*
 * Asks a sum and runs the waiting callback only when it is answered rightly. ask() builds the
 * gate, stores the callback and sets the question; the pad then feeds GateDigit, which judges the
 * answer as soon as the third digit is in. Right or wrong, the gate shuts itself, so another try
 * needs another ask. The count of wrong answers and the lock's end time are static and outlive the
 * single gate, which is why a gate raised during the lock opens on the countdown.
 */
#include "shell/gate/parental_gate.h"

#include <cmath>

#include "platform/core/engine.h"
#include "platform/core/fields.h"
#include "platform/input/input.h"
#include "platform/render/text.h"
#include "shell/gate/gate_design.h"
#include "shell/gate/number_words.h"
#include "shell/sound/sound_manager.h"

namespace Pelanor {

namespace {

void setShown(const engine::Ref<engine::Node>& node, bool on) {
  if (auto* n = node.get()) n->setActive(on);
}

void setText(const engine::Ref<engine::Text>& text, const std::string& value) {
  if (auto* t = text.get()) t->text = value;
}

}  // namespace

void ParentalGate::ask(engine::Engine& e, std::function<void()> passed) {
  if (!e.settings().parentalGate) {
    if (passed) passed();
    return;
  }
  // The raised gate keeps its question and the digits typed so far; only the callback changes.
  if (ParentalGate* gate = raised(e)) {
    gate->passed_ = std::move(passed);
    return;
  }
  ParentalGate* gate = buildParentalGate(e);
  gate->passed_ = std::move(passed);
  gate->newQuestion();
  gate->showLock();
  e.log().line("parental gate: raised");
}

ParentalGate* ParentalGate::raised(const engine::Engine& e) {
  // A gate that has shut but is still among the roots counts as none, so a callback that asks
  // again gets a gate of its own.
  for (auto& root : e.roots())
    if (!root->destroyPending())
      if (auto* gate = root->get<ParentalGate>()) return gate;
  return nullptr;
}

bool ParentalGate::isLocked() const { return engine() && engine()->clock().time() < lockedUntil; }

void ParentalGate::newQuestion() {
  // Two numbers from 50 to 89 whose ones add up to less than ten: always three digits to type, and a
  // sum a grown-up does at a glance (64 + 53: 11 tens and 7).
  auto& random = engine()->random();
  // The upper bounds are exclusive. With first = 64, second takes tens from 5 to 8 and ones from 0
  // to 5, so the ones never carry; sums run from 100 to 169.
  first = random.rangeInt(50, 90);
  second = random.rangeInt(5, 9) * 10 + random.rangeInt(0, 10 - first % 10);
  entered.clear();
  setText(questionCh, chineseNumber(first) + "加" + chineseNumber(second) + "等于几？");
  setText(questionEn, "What is " + englishNumber(first) + " plus " + englishNumber(second) + "?");
  showEntered();
}

void ParentalGate::showEntered() {
  for (int i = 0; i < kAnswerDigits; ++i)
    setText(slots[i], i < int(entered.size()) ? std::string(1, entered[size_t(i)]) : std::string());
}

void ParentalGate::showLock() {
  const bool locked = isLocked();
  if (wasLocked_ && !locked) newQuestion();  // the minute is over: a fresh question
  wasLocked_ = locked;
  setShown(asking, !locked);
  setShown(lockedNote, locked);
  if (locked) {
    // Rounded up, so the display reaches 0:00 only when the lock is over: 59.2 seconds left show
    // as 1:00, 8.3 as 0:09.
    const int left = int(std::ceil(lockedUntil - engine()->clock().time()));
    setText(countdown, std::to_string(left / 60) + ":" + (left % 60 < 10 ? "0" : "") + std::to_string(left % 60));
  }
}

void ParentalGate::GateDigit(int digit) {
  if (isLocked() || digit < 0 || digit > 9 || int(entered.size()) >= kAnswerDigits) return;
  if (auto* s = SoundManager::instance.get()) s->PlayBtnSound();
  entered += char('0' + digit);
  showEntered();
  if (int(entered.size()) < kAnswerDigits) return;
  if (std::stoi(entered) == answer()) {
    engine()->log().line("parental gate: passed");
    wrongInARow = 0;
    // Moved out first because shut() clears passed_. It runs last, when the gate is already marked
    // for destruction, so it may raise another gate or load a screen.
    auto passed = std::move(passed_);
    shut();
    if (passed) passed();
    return;
  }
  // Quietly: no sound and no message a child could learn from.
  engine()->log().line("parental gate: wrong answer");
  // The count restarts with the lock, so after the minute it again takes three wrong answers to
  // lock.
  if (++wrongInARow >= kWrongBeforeLock) {
    wrongInARow = 0;
    lockedUntil = engine()->clock().time() + kLockSeconds;
    engine()->log().line("parental gate: locked for a minute");
  }
  shut();
}

void ParentalGate::GateErase() {
  if (entered.empty() || isLocked()) return;
  entered.pop_back();
  showEntered();
}

void ParentalGate::GateClose() {
  engine()->log().line("parental gate: closed");
  shut();
}

void ParentalGate::shut() {
  passed_ = nullptr;
  node()->destroy();
}

void ParentalGate::start() { showLock(); }

void ParentalGate::update() {
  // A digit or the close key may already have shut this gate; without the check the back key would
  // close it a second time.
  if (node()->destroyPending()) return;
  if (auto* input = engine()->service<engine::Input>(); input && input->backWentDown()) {
    GateClose();
    return;
  }
  showLock();
}

void ParentalGate::fields(engine::Fields& f) {
  Controller::fields(f);
  f("questionCh", questionCh)("questionEn", questionEn)("slots", slots)("asking", asking)("lockedNote", lockedNote)
   ("countdown", countdown)("first", first)("second", second)("entered", entered);
  f.show("wrongInARow", wrongInARow).show("locked", isLocked());
}

}  // namespace Pelanor

// Tutorial: the hand pointer that shows a child what to do. A hint slides the hand from a phase's
// start point to its end point (a drag), slides it there and back twice (back and forth), or taps
// the start point; once it has run it comes back after a pause, until another hint starts or the
// hints are stopped. Start and end points come in numbered pairs, the phases of a screen's tutorial.
//
// The screen starts and stops the hints from its own events. A touch of the child hides a hint at
// once; the same hint comes back after the pause unless the screen stops it first (a finger that
// stays down holds the pause).
#pragma once

#include <string>
#include <vector>

#include "platform/core/controller.h"
#include "platform/core/math.h"
#include "platform/core/node.h"

namespace engine {
class Animator;
}

namespace Tessaro {

class Tutorial : public engine::ComponentOf<Tutorial, engine::Controller> {
 public:
  const char* typeName() const override { return "Tutorial"; }
  static inline engine::Ref<Tutorial> Instance;

  static constexpr const char* kMove = "MoveToPosition";
  static constexpr const char* kTap = "TapOnPosition";
  static constexpr const char* kRepeating = "MoveRepeating";

  // --- Designer data
  engine::Ref<engine::Animator> animTutorial;        // the hand: "default", "pointerDown", "pointerTap"
  engine::Ref<engine::Animator> animTutorialHolder;  // "ShowTutorial", "HideTutorial"; an opacity group
  std::vector<engine::Ref<engine::Node>> tutStartPos, tutEndPos;  // a start's scale is the hand's scale
  bool hideOnTouch = true;

  // --- State
  int phase = -1;
  bool bActive = false;
  float repeatTime = 3;
  float lefttTimeToRepeat = 0;
  std::string lastTutorial;
  engine::Vector3 RepStartPosition;

  void ShowPointerAndMoveToPosition(int tutorialPhase, float delay = 0);
  void ShowPointerAndTapOnPosition(int tutorialPhase, float delay = 0);
  void ShowPointerAndMoveRepeating(int tutorialPhase, float dly);
  void ShowPointerAndMoveRepeating(int tutorialPhase, engine::Vector3 StartPosition, float dly);
  void ShowTutorial(int _phase);
  void SwitchState();
  void StopTutorial();
  void PauseTutorial(const std::string& state);
  void ShowPointer();
  void HidePointer();
  void RepeatTutorial();

  // Places phase `tutorialPhase`'s start and end points (world), where the screen has them.
  void setPhase(int tutorialPhase, engine::Vector3 start, engine::Vector3 end);

  // The child touched: a hint under way hides now and comes back after the pause; between hints
  // the pause starts again.
  void Touched();
  // The kind of the hint that is running (shown or still waiting to show), empty when none.
  const std::string& runningHint() const { return running_; }
  // Seconds the hand takes to slide from a start point to an end point.
  static double slideSeconds();

  void awake() override;
  void update() override;
  void fields(engine::Fields& f) override;

 private:
  void startHint(int tutorialPhase, const char* kind, engine::Routine hint);
  void startRepeatTimer();
  void cancelRepeatTimer();
  engine::Node* pointerNode() const;
  engine::Node* phaseNode(const std::vector<engine::Ref<engine::Node>>& list) const;
  void crossFade(engine::Animator* a, const char* state);
  engine::Routine opening(float delay);
  // The end of every hint: `pause`, hide, 0.2 s, then the repeat timer counts.
  engine::Routine closing(const char* kind, double pause);
  // The phase's world points; false (logged, the hint given up) when the screen has none.
  bool phasePoints(engine::Vector3& start, engine::Vector3& end, bool needEnd);
  // Hand at `at`, shown; `before` seconds; the press (or tap) plays; 1 s.
  engine::Routine showAndPress(engine::Vector3 at, double before, const char* press);
  engine::Routine MoveToPosition(float delay);
  engine::Routine TapOnPosition(float delay);
  engine::Routine MoveRepeating(bool fromStart, engine::Vector3 start, float delay);
  // The hand along from → to, a fixed step a move: forward t from 0 up to 1, or back from where t is
  // down to 0.
  engine::Routine slide(engine::Vector3 from, engine::Vector3 to, double& t, bool back);

  std::string running_;
  engine::Vector3 runningFrom_;  // the start point of a back-and-forth hint under way
};

}  // namespace Tessaro

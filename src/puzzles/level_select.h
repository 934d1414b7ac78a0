// LevelSelect: the level chooser ("LevelSelect"). Builds the classic and the colour-block grid of
// level buttons, shows the grid of the current mode, counts entries ("adCount") and asks the host
// for an interstitial on every third one. Its arrow chooser steps through the levels of an album
// counted from 1.
#pragma once

#include "platform/core/controller.h"
#include "platform/core/node.h"

namespace engine {
class Image;
class Toggle;
}  // namespace engine

namespace Tessaro {

class LevelSelect : public engine::ComponentOf<LevelSelect, engine::Controller> {
 public:
  const char* typeName() const override { return "LevelSelect"; }

  engine::Ref<engine::Image> image;
  engine::Ref<engine::Node> content1;  // classic level buttons
  engine::Ref<engine::Node> content2;  // colour-block level buttons
  engine::Ref<engine::Node> PuzzleScroll, DrawScroll;
  engine::Ref<engine::Toggle> PuzzleToggle, DrawToggle;

  void GoGamePage();
  // The cake puzzle, from its first cake.
  void GoCake();
  void GoNext();
  void GoLast();
  void UpdateLevelText();
  void GoBack();

  void start() override;
  void fields(engine::Fields& f) override;

  static constexpr const char* kEntryCounterKey = "adCount";

 private:
  engine::Routine InitImage();
  engine::Routine goback();
  void countEntry();
};

}  // namespace Tessaro

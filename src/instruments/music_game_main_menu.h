// MusicGameMainMenu: the instrument menu ("Menu"). Its buttons open the three instruments; the back
// key asks for a second press within one second before it quits the app, showing exitTip meanwhile.
#pragma once

#include "platform/core/controller.h"

namespace engine {
class Node;
}

namespace instruments {

class MusicGameMainMenu : public engine::ComponentOf<MusicGameMainMenu, engine::Controller> {
 public:
  const char* typeName() const override { return "MusicGameMainMenu"; }

  // --- Designer data
  engine::Ref<engine::Node> exitTip;  // shown only while a first back press waits for a second

  // --- State, afresh with each opening of the screen
  double timer = 0;  // seconds since the last reset
  int downExitCount = 0;

  // --- Operations bound to the instrument buttons
  void GoPiano();
  void GoXylophone();
  void GoDrum();

  void start() override;
  void update() override;
  void fields(engine::Fields& f) override;

 private:
  void showTip(bool on);
};

}  // namespace instruments

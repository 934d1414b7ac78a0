// EscapeEvent: the back key of a screen. On the frame the key goes down it runs OnEscapeClick,
// which quits the app when leaveTheApplication is set, else loads sceneName in the background
// (nothing when it is empty).
#pragma once

#include <string>

#include "platform/core/controller.h"

namespace Pelanor {

class EscapeEvent : public engine::ComponentOf<EscapeEvent, engine::Controller> {
 public:
  const char* typeName() const override { return "EscapeEvent"; }
  std::string sceneName;
  bool leaveTheApplication = false;

  void OnEscapeClick();
  void update() override;

 private:
  engine::Routine goBack(std::string screen);
};

}  // namespace Pelanor

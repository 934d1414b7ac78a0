// Privacy: the privacy notice. The policy itself and the store's page of more games are shown by
// the native host; dismissing the notice records "showPrivacy" = 1, and the home screen's design
// shows the notice only until then.
#pragma once

#include <string>

#include "platform/core/controller.h"

namespace Pelanor {

class Privacy : public engine::ComponentOf<Privacy, engine::Controller> {
 public:
  const char* typeName() const override { return "Privacy"; }

  // The policy's address, for whoever reads the design; the game never opens it (the host does).
  std::string privacyUrl;

  // "GoPrivacy" with 1, once a grown-up has passed the parental gate.
  void OnPrivacyBtnClick();
  // Stores 1 under "showPrivacy" and hides this notice's own node.
  void OnRivacyHide();
  // "GoMoreGame" with 1, behind the parental gate.
  void GoMoreGame();
};

}  // namespace Pelanor

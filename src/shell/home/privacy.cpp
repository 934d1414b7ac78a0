/*
 * Turns the notice's buttons into effects: two ask the parental gate first and reach the native
 * host only from the callback given to it, while dismissal touches just the preference store and
 * the node.
 */
#include "shell/home/privacy.h"

#include "platform/core/node.h"
#include "shell/gate/parental_gate.h"
#include "shell/host_calls/host_call.h"
#include "shell/host_calls/host_methods.h"
#include "shell/pelanor_config.h"

namespace Pelanor {

void Privacy::OnPrivacyBtnClick() {
  ParentalGate::ask(*engine(), [&e = *engine()] { HostCall::call(e, hostMethods::GoPrivacy, 1); });
}

void Privacy::OnRivacyHide() {
  // Without a store the notice still hides, but nothing is recorded.
  if (PrefStore* store = Config::sharedConfig().store()) store->setInt("showPrivacy", 1);
  node()->setActive(false);
}

void Privacy::GoMoreGame() {
  ParentalGate::ask(*engine(), [&e = *engine()] { HostCall::call(e, hostMethods::GoMoreGame, 1); });
}

}  // namespace Pelanor

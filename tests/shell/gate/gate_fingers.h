// A grown-up's (or a child's) fingers on a raised parental gate: keys tapped where they are drawn,
// through hit testing, as a finger would.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "platform/core/engine.h"
#include "platform/ui/control_lookup.h"
#include "shell/gate/parental_gate.h"
#include "test_game.h"

namespace gatetest {

inline Pelanor::ParentalGate* raised(enginetest::TestGame& g) { return Pelanor::ParentalGate::raised(g.engine()); }

// Taps the node at a path under the gate's card ("Asking/Pad/Key7", "Close").
inline void tapGate(enginetest::TestGame& g, const std::string& path) {
  engine::Node* n = g.engine().find("ParentalGate/Card/" + path);
  ASSERT_NE(n, nullptr) << path;
  g.tap(engine::screenPointOfNode(g.engine(), *n));
}

inline void type(enginetest::TestGame& g, const std::string& digits) {
  for (char d : digits) tapGate(g, std::string("Asking/Pad/Key") + d);
}

// Types the raised gate's answer.
inline void pass(enginetest::TestGame& g) {
  auto* gate = raised(g);
  ASSERT_NE(gate, nullptr);
  type(g, std::to_string(gate->answer()));
}

// Types an answer that is wrong whatever the question (every answer has three digits above 99).
inline void answerWrong(enginetest::TestGame& g) {
  ASSERT_NE(raised(g), nullptr);
  type(g, "000");
}

}  // namespace gatetest

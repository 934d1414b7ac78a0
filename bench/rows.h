// The table's sections; each registers its rows (in the order the table shows them).
#pragma once

#include <string>

namespace bench {

void addFillRows();
void addOpenRows();
void addSaveRows(bool withSweep);
void addFrameRows();
void addPickRows();
void addGlowRows();
void addHeavyRows();
void addMemoryRows(const char* self);

// Child mode of the memory rows: runs the named long session ("page", "freedraw", "glow") and
// prints "fresh peak" in kB.
int sessionMemory(const std::string& name);

}  // namespace bench

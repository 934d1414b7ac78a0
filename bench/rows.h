// The table's sections; each registers its rows (in the order the table shows them).
#pragma once

namespace bench {

void addFillRows();
void addOpenRows();
void addSaveRows(bool withSweep);
void addFrameRows();
void addGlowRows();
void addHeavyRows();
void addMemoryRows(const char* self);

// Child mode of the memory row: paints a long session and prints "fresh peak" in kB.
int longSessionMemory();

}  // namespace bench

// bench: every benchmark of the game in one table of ratios against peers measured in the same
// run (see table.h). Options besides Google Benchmark's own:
//   --table=FILE    also write the table as Markdown (the README shows it)
//   --only=LIST     sections, comma-separated: fill, open, save, frames, pick, heavy, glow, memory (default: all)
//   --sweep         print the PNG settings sweep behind the save settings
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "rows.h"
#include "table.h"

int main(int argc, char** argv) {
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  std::string table, only;
  bool sweep = false;
  std::vector<char*> rest;
  for (int i = 0; i < argc; ++i) {
    const std::string a = argv[i];
    if (a.rfind("--session-memory=", 0) == 0) return bench::sessionMemory(a.substr(17));
    if (a.rfind("--table=", 0) == 0) table = a.substr(8);
    else if (a.rfind("--only=", 0) == 0) only = a.substr(7);
    else if (a == "--sweep") sweep = true;
    else rest.push_back(argv[i]);
  }
  auto wanted = [&](const std::string& s) { return only.empty() || ("," + only + ",").find("," + s + ",") != std::string::npos; };
  if (wanted("memory")) bench::addMemoryRows("/proc/self/exe");
  if (wanted("fill")) bench::addFillRows();
  if (wanted("open")) bench::addOpenRows();
  if (wanted("save")) bench::addSaveRows(sweep);
  if (wanted("frames")) bench::addFrameRows();
  if (wanted("pick")) bench::addPickRows();
  if (wanted("heavy")) bench::addHeavyRows();
  if (wanted("glow")) bench::addGlowRows();
  int n = int(rest.size());
  return bench::runAndPrint(n, rest.data(), table);
}

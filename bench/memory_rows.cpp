// Peak memory of a long session against a freshly opened page, each measured in a process of its
// own (this program run again with --long-session-memory), so the other rows' buffers do not count.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "page.h"
#include "rows.h"
#include "table.h"

namespace bench {
namespace {

long statusKb(const char* field) {
  std::ifstream in("/proc/self/status");
  std::string line;
  while (std::getline(in, line))
    if (line.rfind(field, 0) == 0) return std::stol(line.substr(std::string(field).size()));
  return -1;
}

}  // namespace

int longSessionMemory() {
  Page page("sea", "whale");
  if (!page.ok()) return 1;
  page.frame();
  const long fresh = statusKb("VmRSS:");
  std::ofstream("/proc/self/clear_refs") << "5";  // the peak starts again from here
  // A child's long session: fills and strokes in turns, zoom in and out, a hundred undos.
  // (Only a few frames: each costs seconds on today's page with a thousand strokes.)
  page.paint(1000, 1000, 20, 10);
  for (int z = 0; z < 3; ++z) page.pc().Zoom(true);
  page.frame();  // at 8x
  for (int z = 0; z < 3; ++z) page.pc().Zoom(false);
  page.frame();
  for (int u = 0; u < 100; ++u) page.pc().ClearLastOne();
  page.frame();
  const long peak = statusKb("VmHWM:");
  std::printf("%ld %ld\n", fresh, peak);
  return 0;
}

void addMemoryRows(const char* self) {
  const RowSpec spec{"peak memory: 1,000 fills and 1,000 strokes, zoom, 100 undos", "MB", Goal::RatioAtMost, 1.3,
                     "a freshly opened page"};
  std::error_code error;
  const std::string program = std::filesystem::read_symlink(self, error).string();  // not the shell's
  FILE* child = error ? nullptr : popen(("'" + program + "' --long-session-memory").c_str(), "r");
  long fresh = -1, peak = -1;
  if (child) {
    if (std::fscanf(child, "%ld %ld", &fresh, &peak) != 2) fresh = peak = -1;
    pclose(child);
  }
  if (fresh <= 0 || peak <= 0) return skippedRow(spec, "the session did not run");
  valueRow(spec, double(peak) / 1024, double(fresh) / 1024);
}

}  // namespace bench

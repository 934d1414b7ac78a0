// Peak memory of long sessions, each against its screen freshly opened, each measured in a process
// of its own (this program run again with --session-memory=NAME), so the other rows' buffers do
// not count.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "drawing/glow_session.h"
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

// The screen is open and has drawn: what it holds now is the peer; the peak starts again here.
long freshKb() {
  const long fresh = statusKb("VmRSS:");
  std::ofstream("/proc/self/clear_refs") << "5";
  return fresh;
}

int report(long fresh) {
  std::printf("%ld %ld\n", fresh, statusKb("VmHWM:"));
  return 0;
}

int pageSession() {
  Page page("sea", "whale");
  if (!page.ok()) return 1;
  page.frame();
  const long fresh = freshKb();
  // A child's long session: fills and strokes in turns, zoom in and out, a hundred undos.
  // (Only a few frames: each costs seconds on today's page with a thousand strokes.)
  page.paint(1000, 1000, 20, 10);
  for (int z = 0; z < 3; ++z) page.pc().Zoom(true);
  page.frame();  // at 8x
  for (int z = 0; z < 3; ++z) page.pc().Zoom(false);
  page.frame();
  for (int u = 0; u < 100; ++u) page.pc().ClearLastOne();
  page.frame();
  return report(fresh);
}

int freeDrawSession() {
  benchdrawing::Screen screen(Pelanor::kFreeDrawScreen);
  const long fresh = freshKb();
  if (!benchdrawing::freeDrawSession(screen, [](int, Pelanor::FreeDrawController&) {})) return 1;
  return report(fresh);
}

int glowSession() {
  benchdrawing::Glow glow(false);
  if (!glow.glow) return 1;
  const long fresh = freshKb();
  glow.drawTouches();
  glow.drawSpirals(3);
  if (!glow.ready()) return 1;
  return report(fresh);
}

struct Session {
  const char* name;
  int (*run)();
  RowSpec spec;
};

const Session kSessions[] = {
    {"page", pageSession,
     {"peak memory: 1,000 fills and 1,000 strokes, zoom, 100 undos", "MB", Goal::RatioAtMost, 1.3,
      "a freshly opened page"}},
    {"freedraw", freeDrawSession,
     {"peak memory: free drawing, 1,000 strokes with 4 pens, 1,000 undos", "MB", Goal::RatioAtMost, 1.3,
      "free drawing freshly opened"}},
    {"glow", glowSession,
     {"peak memory: glow, 200 touches x 16 copies, 3 strokes of 300 points grown x 16", "MB", Goal::RatioAtMost,
      1.3, "the glow screen freshly opened"}},
};

}  // namespace

int sessionMemory(const std::string& name) {
  for (const Session& s : kSessions)
    if (name == s.name) return s.run();
  std::fprintf(stderr, "no session named %s\n", name.c_str());
  return 2;
}

void addMemoryRows(const char* self) {
  std::error_code error;
  const std::string program = std::filesystem::read_symlink(self, error).string();  // not the shell's
  for (const Session& s : kSessions) {
    FILE* child = error ? nullptr : popen(("'" + program + "' --session-memory=" + s.name).c_str(), "r");
    long fresh = -1, peak = -1;
    if (child) {
      if (std::fscanf(child, "%ld %ld", &fresh, &peak) != 2) fresh = peak = -1;
      pclose(child);
    }
    if (fresh <= 0 || peak <= 0) skippedRow(s.spec, "the session did not run");
    else valueRow(s.spec, double(peak) / 1024, double(fresh) / 1024);
  }
}

}  // namespace bench

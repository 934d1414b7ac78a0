// `glimmerby-catalogue check DIR`.
#include <unistd.h>

#include <cstdio>
#include <filesystem>

#include "catalogue_check.h"
#include "picture_rules.h"
#include "verbs.h"

namespace catalogue_tool {

namespace {

constexpr const char* kUsageText =
    "Usage: glimmerby-catalogue check DIR\n"
    "Checks a catalogue folder: the game's assets folder, or a folder laid out for a content server.\n"
    "DIR holds Album.json (or assets/Album.json). Checked: every album and picture listed exists; names\n"
    "are safe (1 to 64 letters, digits, \"-\" or \".\"); the JSON parses; each picture's colour map and\n"
    "SVG have the same size and the same outlines; every region is one flat colour, closed off by\n"
    "black outline, and big enough for a child's finger; line images are dark lines on transparency.\n"
    "\n"
    "Prints one line per fault, naming the file. Exit status: 0 no faults, 1 faults found, 2 usage.\n";

}  // namespace

int runCheck(const Args& args) {
  std::string dir;
  for (const std::string& a : args) {
    if (a == "-h" || a == "--help") return std::printf("%s", kUsageText), kOk;
    if (!a.empty() && a[0] == '-') return usageError("check", "unknown option " + a, kUsageText);
    if (!dir.empty()) return usageError("check", "one folder at a time", kUsageText);
    dir = a;
  }
  if (dir.empty()) return usageError("check", "no folder given", kUsageText);
  std::error_code ec;
  if (!std::filesystem::is_directory(dir, ec)) {
    std::fprintf(stderr, "glimmerby-catalogue check: %s is not a folder\n", dir.c_str());
    return kUsage;
  }

  const bool terminal = isatty(STDERR_FILENO) != 0;
  CheckProgress progress;
  if (terminal)
    progress.picture = [](const std::string& album, const std::string& picture, size_t index, size_t total) {
      std::fprintf(stderr, "\r\033[Kchecking %s/%s (%zu of %zu)", album.c_str(), picture.c_str(), index + 1, total);
      std::fflush(stderr);
    };
  FaultList faults;
  const CheckSummary summary = checkCatalogue(dir, faults, progress);
  if (terminal) std::fprintf(stderr, "\r\033[K");
  for (const std::string& line : faults.lines()) std::printf("%s\n", line.c_str());
  const std::string what = std::to_string(summary.albums) + " albums, " + std::to_string(summary.pictures) +
                           " pictures, " + std::to_string(summary.regions) + " regions";
  if (!faults.empty()) {
    std::printf("%s: %zu faults (%s checked)\n", dir.c_str(), faults.lines().size(), what.c_str());
    return kFaults;
  }
  std::printf("%s: all good (%s)\n", dir.c_str(), what.c_str());
  return kOk;
}

}  // namespace catalogue_tool

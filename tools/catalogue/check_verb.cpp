// `glimmerby-catalogue check DIR`.
#include <unistd.h>

#include <filesystem>
#include <iostream>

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

// Arguments are taken in order and the first -h, --help or bad one decides: "--help a b" prints
// the help, while "a b --help" is a usage error. Faults go to out, usage errors and progress to
// err.
int runCheck(const Args& args, std::ostream& out, std::ostream& err) {
  std::string dir;
  for (const std::string& a : args) {
    // The comma operator prints first and then yields kOk as the return value.
    if (a == "-h" || a == "--help") return out << kUsageText, kOk;
    if (!a.empty() && a[0] == '-') return usageError(err, "check", "unknown option " + a, kUsageText);
    if (!dir.empty()) return usageError(err, "check", "one folder at a time", kUsageText);
    dir = a;
  }
  if (dir.empty()) return usageError(err, "check", "no folder given", kUsageText);
  std::error_code ec;
  if (!std::filesystem::is_directory(dir, ec)) {
    err << "glimmerby-catalogue check: " << dir << " is not a folder\n";
    return kUsage;
  }

  // The progress line is for a person watching, never for a log or a pipe.
  const bool terminal = &err == &std::cerr && isatty(STDERR_FILENO) != 0;
  CheckProgress progress;
  // Without a terminal the callback stays empty, and checkCatalogue tests for that before calling
  // it.
  if (terminal)
    progress.picture = [&err](const std::string& album, const std::string& picture, size_t index, size_t total) {
      // "\r" goes back to the line's start and "\033[K" erases the rest, so a shorter name leaves
      // nothing of a longer one. The index counts from 0, hence the + 1. No newline is written, so
      // the flush makes the text appear.
      err << "\r\033[Kchecking " << album << "/" << picture << " (" << index + 1 << " of " << total << ")" << std::flush;
    };
  FaultList faults;
  const CheckSummary summary = checkCatalogue(dir, faults, progress);
  // Wipes the last progress line before the faults are printed, or the first of them would be
  // written onto it when both streams share a terminal.
  if (terminal) err << "\r\033[K" << std::flush;
  for (const std::string& line : faults.lines()) out << line << "\n";
  const std::string what = std::to_string(summary.albums) + " albums, " + std::to_string(summary.pictures) +
                           " pictures, " + std::to_string(summary.regions) + " regions";
  if (!faults.empty()) {
    out << dir << ": " << faults.lines().size() << " faults (" << what << " checked)\n";
    return kFaults;
  }
  out << dir << ": all good (" << what << ")\n";
  return kOk;
}

}  // namespace catalogue_tool

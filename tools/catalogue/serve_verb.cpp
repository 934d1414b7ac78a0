// `glimmerby-catalogue serve DIR [--port N]`.
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <thread>

#include "catalogue_check.h"
#include "folder_server.h"
#include "verbs.h"

namespace catalogue_tool {

namespace {

// The usage text below spells this number out too, so the two change together.
constexpr int kDefaultPort = 8765;

constexpr const char* kUsageText =
    "Usage: glimmerby-catalogue serve DIR [--port N]\n"
    "Serves a catalogue folder on this machine (127.0.0.1 only) the way the game asks for it, so you\n"
    "can try your pictures before they go to the real content server. DIR holds Album.json (or\n"
    "assets/Album.json). Start the game with the address it prints:\n"
    "  glimmerby --server http://127.0.0.1:8765/\n"
    "or put content_server = \"http://127.0.0.1:8765/\" in the settings file.\n"
    "\n"
    "  --port N   the port to listen on (default 8765; 0 picks a free one)\n"
    "\n"
    "Every request is printed with what was answered. Ctrl-C stops it.\n";

// The signal handlers only set this flag, as a handler may do little else portably; the wait loop
// at the end of runServe polls it.
volatile std::sig_atomic_t stopRequested = 0;

}  // namespace

// Takes the arguments in order, so the first bad one, or a help flag before it, decides the
// result. The server lives in this function's scope and goes away once the wait loop ends.
int runServe(const Args& args, std::ostream& out, std::ostream& err) {
  std::string dir;
  int port = kDefaultPort;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a == "-h" || a == "--help") return out << kUsageText, kOk;
    if (a == "--port") {
      if (i + 1 >= args.size()) return usageError(err, "serve", "--port needs a number", kUsageText);
      const std::string& n = args[++i];
      char* end = nullptr;
      const long v = std::strtol(n.c_str(), &end, 10);
      // Empty needs its own test, since strtol then stops at the terminator as it does after a
      // good number. "80x" stops at the x, and a value too large for long comes back clamped and
      // fails the range.
      if (n.empty() || *end != '\0' || v < 0 || v > 65535)
        return usageError(err, "serve", "--port wants a number from 0 to 65535, not \"" + n + "\"", kUsageText);
      port = int(v);
    } else if (!a.empty() && a[0] == '-') {
      return usageError(err, "serve", "unknown option " + a, kUsageText);
    } else if (!dir.empty()) {
      return usageError(err, "serve", "one folder at a time", kUsageText);
    } else {
      dir = a;
    }
  }
  if (dir.empty()) return usageError(err, "serve", "no folder given", kUsageText);
  std::error_code ec;
  if (!std::filesystem::is_directory(dir, ec)) {
    err << "glimmerby-catalogue serve: " << dir << " is not a folder\n";
    return kUsage;
  }
  const std::string folder = catalogueFolder(dir);
  // Only a note: the folder is served all the same.
  if (!std::filesystem::exists(std::filesystem::path(folder) / "Album.json", ec))
    err << "glimmerby-catalogue serve: note: " << folder << " has no Album.json; the game will list nothing\n";

  // Declared before the server, so it outlives the callback that locks it; the lock keeps request
  // lines and the greeting from mixing.
  std::mutex printing;
  FolderServer server({folder}, [&](const std::string& path, bool served) {
    std::lock_guard lock(printing);
    out << (served ? "200 " : "404 ") << path << std::endl;
  }, port);
  if (!server.ok()) {
    err << "glimmerby-catalogue serve: cannot listen on 127.0.0.1:" << port << " (taken? try --port 0)\n";
    return kFaults;
  }
  {
    std::lock_guard lock(printing);
    // root() is printed rather than port, which is still 0 when a free one was asked for.
    out << "Serving " << folder << " at " << server.root() << "\nTry it: glimmerby --server " << server.root()
        << std::endl;
  }
  std::signal(SIGINT, [](int) { stopRequested = 1; });
  std::signal(SIGTERM, [](int) { stopRequested = 1; });
  while (!stopRequested) std::this_thread::sleep_for(std::chrono::milliseconds(100));
  return kOk;
}

}  // namespace catalogue_tool

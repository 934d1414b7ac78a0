// serve_and_run: runs the game against a content server on loopback for end-to-end replays. Serves
// the files of one or more folders, starts the game with --server pointing at it, says on stderr
// which paths were asked for, and answers the game's exit code.
//
//   serve_and_run --root assets --root docs/content-server -- glimmerby --headless --replay road.replay
#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstdio>
#include <mutex>
#include <string>
#include <vector>

#include "folder_server.h"

extern char** environ;

namespace {

int usage() {
  std::fprintf(stderr, "usage: serve_and_run --root DIR... -- GAME ARGS...\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::filesystem::path> roots;
  int i = 1;
  for (; i < argc && std::string(argv[i]) != "--"; ++i) {
    if (std::string(argv[i]) != "--root" || i + 1 >= argc) return usage();
    roots.emplace_back(argv[++i]);
  }
  if (roots.empty() || i + 1 >= argc) return usage();

  std::mutex printing;
  catalogue_tool::FolderServer server(roots, [&](const std::string& path, bool served) {
    std::lock_guard lock(printing);
    std::fprintf(stderr, "serve_and_run: %s %s\n", served ? "served" : "not found", path.c_str());
  });
  if (!server.ok()) return std::fprintf(stderr, "serve_and_run: cannot listen on loopback\n"), 1;

  std::vector<std::string> args(argv + i + 1, argv + argc);
  args.push_back("--server");
  args.push_back(server.root());
  std::vector<char*> childArgv;
  for (auto& a : args) childArgv.push_back(a.data());
  childArgv.push_back(nullptr);
  pid_t child = 0;
  if (posix_spawn(&child, childArgv[0], nullptr, nullptr, childArgv.data(), environ) != 0) {
    std::fprintf(stderr, "serve_and_run: cannot start %s\n", childArgv[0]);
    return 1;
  }
  int status = 0;
  while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
}

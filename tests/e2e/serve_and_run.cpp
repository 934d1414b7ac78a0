// serve_and_run: a content server on loopback for end-to-end replays. Serves the files of one or
// more folders (the first that has a path wins; repeated "/" count as one, as static servers
// treat them), runs the game with --server pointing at it, and answers the game's exit code.
//
//   serve_and_run --root assets --root docs/content-server -- glimmerby --headless --replay road.replay
#include <httplib.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;

std::mutex printing;

void note(const std::string& line) {
  std::lock_guard lock(printing);
  std::fprintf(stderr, "serve_and_run: %s\n", line.c_str());
}

// The file a request names under a root, or empty when it climbs out or is not there.
std::string fileFor(const fs::path& root, const std::string& path) {
  fs::path relative;
  std::stringstream parts(path);
  std::string part;
  while (std::getline(parts, part, '/')) {
    if (part.empty() || part == ".") continue;
    if (part == "..") return {};
    relative /= part;
  }
  const fs::path file = root / relative;
  return fs::is_regular_file(file) ? file.string() : std::string();
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<fs::path> roots;
  int i = 1;
  for (; i < argc && std::string(argv[i]) != "--"; ++i) {
    if (std::string(argv[i]) == "--root" && i + 1 < argc) roots.emplace_back(argv[++i]);
    else return std::fprintf(stderr, "usage: serve_and_run --root DIR... -- GAME ARGS...\n"), 2;
  }
  if (roots.empty() || i + 1 >= argc) return std::fprintf(stderr, "usage: serve_and_run --root DIR... -- GAME ARGS...\n"), 2;

  httplib::Server server;
  server.Get(".*", [&](const httplib::Request& req, httplib::Response& res) {
    for (const fs::path& root : roots) {
      const std::string file = fileFor(root, req.path);
      if (file.empty()) continue;
      std::ifstream in(file, std::ios::binary);
      std::stringstream body;
      body << in.rdbuf();
      res.set_content(body.str(), "application/octet-stream");
      note("served " + req.path);
      return;
    }
    res.status = 404;
    note("not found " + req.path);
  });
  const int port = server.bind_to_any_port("127.0.0.1");
  if (port <= 0) return std::fprintf(stderr, "serve_and_run: cannot listen on loopback\n"), 1;
  std::thread serving([&] { server.listen_after_bind(); });
  while (!server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));

  std::vector<std::string> args(argv + i + 1, argv + argc);
  args.push_back("--server");
  args.push_back("http://127.0.0.1:" + std::to_string(port) + "/");
  std::vector<char*> childArgv;
  for (auto& a : args) childArgv.push_back(a.data());
  childArgv.push_back(nullptr);
  pid_t child = 0;
  int code = 1;
  if (posix_spawn(&child, childArgv[0], nullptr, nullptr, childArgv.data(), environ) != 0) {
    std::fprintf(stderr, "serve_and_run: cannot start %s\n", childArgv[0]);
  } else {
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
  }
  server.stop();
  serving.join();
  return code;
}

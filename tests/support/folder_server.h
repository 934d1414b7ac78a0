// FolderServer: a static content server on loopback over one or more folders, as the README's
// `python3 -m http.server` serves the catalogue: the first folder that has a path answers, repeated
// "/" count as one, and ".." is refused. For end-to-end runs and benchmarks (header only: httplib).
#pragma once

#include <httplib.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace enginetest {

class FolderServer {
 public:
  // `onRequest(path, served)` is told of every request, on the server's threads.
  explicit FolderServer(std::vector<std::filesystem::path> roots,
                        std::function<void(const std::string&, bool)> onRequest = {})
      : roots_(std::move(roots)), onRequest_(std::move(onRequest)) {
    server_.Get(".*", [this](const httplib::Request& req, httplib::Response& res) {
      for (const auto& root : roots_) {
        const std::string file = fileFor(root, req.path);
        if (file.empty()) continue;
        std::ifstream in(file, std::ios::binary);
        std::stringstream body;
        body << in.rdbuf();
        res.set_content(body.str(), "application/octet-stream");
        if (onRequest_) onRequest_(req.path, true);
        return;
      }
      res.status = 404;
      if (onRequest_) onRequest_(req.path, false);
    });
    port_ = server_.bind_to_any_port("127.0.0.1");
    if (port_ <= 0) return;
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ~FolderServer() {
    server_.stop();
    if (thread_.joinable()) thread_.join();
  }
  FolderServer(const FolderServer&) = delete;
  FolderServer& operator=(const FolderServer&) = delete;

  bool ok() const { return port_ > 0; }
  // The root address, ending in "/".
  std::string root() const { return "http://127.0.0.1:" + std::to_string(port_) + "/"; }

 private:
  // The file a request names under a root, or empty when it climbs out or is not there.
  static std::string fileFor(const std::filesystem::path& root, const std::string& path) {
    std::filesystem::path relative;
    std::stringstream parts(path);
    std::string part;
    while (std::getline(parts, part, '/')) {
      if (part.empty() || part == ".") continue;
      if (part == "..") return {};
      relative /= part;
    }
    const auto file = root / relative;
    return std::filesystem::is_regular_file(file) ? file.string() : std::string();
  }

  std::vector<std::filesystem::path> roots_;
  std::function<void(const std::string&, bool)> onRequest_;
  httplib::Server server_;
  std::thread thread_;
  int port_ = 0;
};

}  // namespace enginetest

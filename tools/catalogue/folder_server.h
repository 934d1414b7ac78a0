// FolderServer: a static content server on loopback over one or more folders, answering the paths
// the game forms: the first folder that has a path answers, repeated "/" count as one (the game's
// addresses carry "//" after the root), and nothing outside the folders is ever served: "..",
// backslashes, NUL and links that lead out are refused. Header only (httplib).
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

namespace catalogue_tool {

class FolderServer {
 public:
  // `onRequest(path, served)` is told of every request, on the server's threads. Port 0: any free one.
  explicit FolderServer(std::vector<std::filesystem::path> roots,
                        std::function<void(const std::string&, bool)> onRequest = {}, int port = 0)
      : onRequest_(std::move(onRequest)) {
    for (const auto& root : roots) {
      std::error_code ec;
      const auto real = std::filesystem::canonical(root, ec);
      if (!ec) roots_.push_back(real);
    }
    server_.Get(".*", [this](const httplib::Request& req, httplib::Response& res) {
      for (const auto& root : roots_) {
        const std::string file = fileFor(root, req.path);
        if (file.empty()) continue;
        std::ifstream in(file, std::ios::binary);
        std::stringstream body;
        body << in.rdbuf();
        res.set_content(body.str(), contentType(file));
        if (onRequest_) onRequest_(req.path, true);
        return;
      }
      res.status = 404;
      if (onRequest_) onRequest_(req.path, false);
    });
    if (port == 0) port_ = server_.bind_to_any_port("127.0.0.1");
    else port_ = server_.bind_to_port("127.0.0.1", port) ? port : -1;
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
  int port() const { return port_; }
  // The root address, ending in "/".
  std::string root() const { return "http://127.0.0.1:" + std::to_string(port_) + "/"; }

  // The file a request's (decoded) path names under a root, or empty when it climbs out or is not there.
  static std::string fileFor(const std::filesystem::path& root, const std::string& path) {
    if (path.find('\\') != std::string::npos || path.find('\0') != std::string::npos) return {};
    std::filesystem::path relative;
    std::stringstream parts(path);
    std::string part;
    while (std::getline(parts, part, '/')) {
      if (part.empty() || part == ".") continue;
      if (part == "..") return {};
      relative /= part;
    }
    std::error_code ec;
    const auto file = std::filesystem::canonical(root / relative, ec);
    if (ec || !std::filesystem::is_regular_file(file, ec)) return {};
    // A link inside the folder may point anywhere: serve only what really lies within it.
    const auto inside = file.lexically_relative(root);
    if (inside.empty() || *inside.begin() == "..") return {};
    return file.string();
  }

 private:
  static const char* contentType(const std::string& file) {
    const auto ext = std::filesystem::path(file).extension();
    if (ext == ".json") return "application/json";
    if (ext == ".png") return "image/png";
    if (ext == ".svg") return "image/svg+xml";
    return "application/octet-stream";
  }

  std::vector<std::filesystem::path> roots_;
  std::function<void(const std::string&, bool)> onRequest_;
  httplib::Server server_;
  std::thread thread_;
  int port_ = 0;
};

}  // namespace catalogue_tool

/*
 * Serves files from memory over HTTP on a thread of its own, while the test changes the tables and
 * reads the request list from another. One mutex guards those tables; the handler copies what it
 * needs under it, then waits and answers unlocked, so a held answer does not block the test. The
 * constructor returns once the server runs, so root() is usable at once. The functions at the end
 * build flat PNGs and publish a whole catalogue through put().
 */
#include "catalogue_server.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "platform/io/image_codec.h"

namespace cattest {

CatalogueServer::CatalogueServer() {
  server_.Get(".*", [this](const httplib::Request& req, httplib::Response& res) {
    std::string body;
    bool found = false;
    std::chrono::milliseconds wait{0};
    std::function<bool()> ready;
    {
      std::lock_guard lock(mutex_);
      // Recorded before the waits, so count() already sees a request whose answer is still held
      // back.
      requests_.push_back(req.path);
      if (auto it = files_.find(req.path); it != files_.end()) {
        body = it->second;
        found = true;
      }
      if (auto it = delays_.find(req.path); it != delays_.end()) wait = it->second;
      if (auto it = holds_.find(req.path); it != holds_.end()) ready = it->second;
    }
    if (wait.count() > 0) std::this_thread::sleep_for(wait);
    // ready() is called without the mutex and may therefore call count() itself. After 20000 steps
    // of 1 ms the answer goes out anyway, so a condition that stays false cannot hang the server.
    for (int i = 0; ready && i < 20000 && !ready(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    if (!found) {
      // A path without a file gets its 404 only after the same waits.
      res.status = 404;
      return;
    }
    res.set_content(body, "application/octet-stream");
  });
  port_ = server_.bind_to_any_port("127.0.0.1");
  thread_ = std::thread([this] { server_.listen_after_bind(); });
  while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

CatalogueServer::~CatalogueServer() {
  // stop() makes the listening call return, so it has to come before join(), which would otherwise
  // wait forever.
  server_.stop();
  thread_.join();
}

void CatalogueServer::put(const std::string& path, std::string body) {
  std::lock_guard lock(mutex_);
  files_[path] = std::move(body);
}

void CatalogueServer::remove(const std::string& path) {
  std::lock_guard lock(mutex_);
  files_.erase(path);
}

void CatalogueServer::delay(const std::string& path, std::chrono::milliseconds wait) {
  std::lock_guard lock(mutex_);
  delays_[path] = wait;
}

void CatalogueServer::holdUntil(const std::string& path, std::function<bool()> ready) {
  std::lock_guard lock(mutex_);
  holds_[path] = std::move(ready);
}

std::vector<std::string> CatalogueServer::requests() const {
  std::lock_guard lock(mutex_);
  return requests_;
}

int CatalogueServer::count(const std::string& path) const {
  std::lock_guard lock(mutex_);
  return static_cast<int>(std::count(requests_.begin(), requests_.end(), path));
}

void CatalogueServer::clearRequests() {
  std::lock_guard lock(mutex_);
  requests_.clear();
}

std::string flatPng(engine::Color32 colour, int width, int height) {
  const std::vector<engine::Color32> pixels(static_cast<size_t>(width) * static_cast<size_t>(height), colour);
  const auto png = engine::encodePngRgba(pixels, width, height);
  return std::string(png.bytes.begin(), png.bytes.end());
}

engine::Color32 colourOf(size_t album, size_t picture) {
  // Picture 3 of album 1 is {50, 46, 200, 255}. Red fits a byte up to album 6 and green up to
  // picture 20; beyond that they wrap.
  return {static_cast<uint8_t>(10 + album * 40), static_cast<uint8_t>(10 + picture * 12), 200, 255};
}

void serveCatalogue(CatalogueServer& server, const std::vector<ServedAlbum>& albums) {
  auto list = nlohmann::json::array();
  for (size_t a = 0; a < albums.size(); ++a) {
    const ServedAlbum& album = albums[a];
    list.push_back({{"name", album.name}, {"folder", album.folder}});
    auto names = nlohmann::json::array();
    for (size_t i = 0; i < album.pictures.size(); ++i) {
      names.push_back({{"name", album.pictures[i]}});
      server.put("//" + album.folder + "/" + album.pictures[i] + "_line.png", flatPng(colourOf(a, i)));
    }
    server.put("//" + album.folder + "/images.json", nlohmann::json{{"TextureName", names}}.dump());
  }
  server.put("/Album.json", list.dump());
  server.put("//Album.json", list.dump());
}

}  // namespace cattest

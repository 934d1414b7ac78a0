// A content server on loopback for catalogue tests: files by path exactly as requested ("//Album.json"
// included), every requested path recorded, optional delays, and a port that can go down.
#pragma once

#include <httplib.h>

#include <chrono>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/math.h"

namespace cattest {

class CatalogueServer {
 public:
  CatalogueServer();
  ~CatalogueServer();
  CatalogueServer(const CatalogueServer&) = delete;
  CatalogueServer& operator=(const CatalogueServer&) = delete;

  // The root address, ending in "/".
  std::string root() const { return "http://127.0.0.1:" + std::to_string(port_) + "/"; }

  void put(const std::string& path, std::string body);
  void remove(const std::string& path);
  // Answers for this path wait this long first.
  void delay(const std::string& path, std::chrono::milliseconds wait);
  // Answers for this path wait until `ready` says so (asked from the server's threads; at most 20 s).
  void holdUntil(const std::string& path, std::function<bool()> ready);

  std::vector<std::string> requests() const;
  int count(const std::string& path) const;
  void clearRequests();

 private:
  httplib::Server server_;
  std::thread thread_;
  int port_ = 0;
  mutable std::mutex mutex_;
  std::map<std::string, std::string> files_;
  std::map<std::string, std::chrono::milliseconds> delays_;
  std::map<std::string, std::function<bool()>> holds_;
  std::vector<std::string> requests_;
};

// A small PNG of one flat colour, so a test can tell which picture a cell shows.
std::string flatPng(engine::Color32 colour, int width = 4, int height = 4);

// An album on the server as the game forms its addresses: root + "/" + folder + "/…".
struct ServedAlbum {
  std::string name, folder;
  std::vector<std::string> pictures;
};
// "Album.json" (at "/Album.json" and "//Album.json"), each album's "images.json" and line images;
// picture i of album a has the colour colourOf(a, i).
void serveCatalogue(CatalogueServer& server, const std::vector<ServedAlbum>& albums);
engine::Color32 colourOf(size_t album, size_t picture);

}  // namespace cattest

// `glimmerby-catalogue serve`'s server, fetched by the game's own fetcher on loopback.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include <unistd.h>

#include "folder_server.h"
#include "platform/core/settings.h"
#include "platform/io/fetcher.h"

namespace {

namespace fs = std::filesystem;

TEST(FolderServer, AnswersTheGamesAddressesAndNothingOutsideTheFolder) {
  // The process id keeps test runs going on at the same time out of each other's folder; the
  // remove_all below clears what an earlier run with the same id left.
  const fs::path top = fs::temp_directory_path() / ("folder-server-" + std::to_string(::getpid()));
  fs::remove_all(top);
  fs::create_directories(top / "cat/zw");
  std::ofstream(top / "cat/Album.json") << R"([{"name": "zw", "folder": "zw"}])";
  std::ofstream(top / "cat/zw/images.json") << R"({"TextureName": []})";
  // The secret lies beside the served folder, and link.json leads to it from inside, so a climbing
  // path and a link that points out both have something to leak.
  std::ofstream(top / "secret.txt") << "not for the game";
  fs::create_symlink(top / "secret.txt", top / "cat/zw/link.json");

  catalogue_tool::FolderServer server({top / "cat"});
  ASSERT_TRUE(server.ok());
  engine::Settings settings;
  engine::Fetcher fetcher(settings);
  auto fetch = [&](const std::string& path) {
    engine::FetchedText out;
    bool done = false;
    fetcher.fetchText(server.root() + path, [&](engine::FetchedText t) {
      out = std::move(t);
      done = true;
    });
    // Waits at least 2000 × 2 ms = 4 seconds for the answer, so a request that never ends fails
    // the test instead of hanging it.
    for (int i = 0; i < 2000 && !done; ++i) {
      fetcher.poll();
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    EXPECT_TRUE(done) << path;
    return out;
  };

  // The probe asks for root + "Album.json", the listing for root + "/Album.json".
  EXPECT_EQ(fetch("Album.json").text, R"([{"name": "zw", "folder": "zw"}])");
  EXPECT_EQ(fetch("/Album.json").text, R"([{"name": "zw", "folder": "zw"}])");
  EXPECT_EQ(fetch("/zw/images.json").text, R"({"TextureName": []})");
  // "%2e%2e" becomes ".." once the server has decoded it; "zw" is a folder, which the server
  // answers with 404 just like a path that does not exist.
  for (const char* escape : {"../secret.txt", "/../secret.txt", "/zw/../../secret.txt", "%2e%2e/secret.txt",
                             "/zw/link.json", "/zw/missing.png", "zw"}) {
    const engine::FetchedText t = fetch(escape);
    EXPECT_FALSE(t.ok && t.error.empty()) << escape << " was served: " << t.text;
    EXPECT_EQ(t.text.find("not for the game"), std::string::npos) << escape;
  }
  fs::remove_all(top);
}

}  // namespace

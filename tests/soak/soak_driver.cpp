// The save path of the game, driven hard for the crash-safety soak (tests/soak/soak.sh).
//
//   soak_driver save DIR RUN   saves works as the colouring page does (new works and continued
//                              ones, through the real store, file writes and bookkeeping) until
//                              it is killed; each finished save is appended to DIR/journal.txt
//   soak_driver check DIR      starts as the game does (leftover cleanup, store check, works found
//                              again) and checks every work against the journal: exit 0 when
//                              nothing is lost, corrupted or out of step
//
// Each work image carries its picture and a serial in its first pixels, and the journal says which
// saves were new works: a new work landing on a number used before is a work overwritten.
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <random>
#include <set>
#include <sstream>
#include <string>

#include "platform/core/log.h"
#include "platform/core/paths.h"
#include "platform/io/data_files.h"
#include "platform/io/image_codec.h"
#include "platform/io/preference_store.h"
#include "shell/keys.h"
#include "shell/pelanor_config.h"
#include "shell/pref_store.h"
#include "shell/saved_works.h"

namespace {

constexpr const char* kAlbum = "soak";
constexpr int kPictures = 4;
constexpr int kSide = 24;

std::string pictureName(int p) { return "p" + std::to_string(p); }

// Pixel 0: the picture; pixels 1 and 2: the serial (48 bits).
std::vector<uint8_t> workPng(int picture, uint64_t serial) {
  std::vector<engine::Color32> px(size_t(kSide) * kSide, engine::Color32{uint8_t(40 * picture), 180, 90, 255});
  px[0] = {uint8_t(picture), 0, 0, 255};
  px[1] = {uint8_t(serial >> 40), uint8_t(serial >> 32), uint8_t(serial >> 24), 255};
  px[2] = {uint8_t(serial >> 16), uint8_t(serial >> 8), uint8_t(serial), 255};
  return engine::encodePngRgba(px, kSide, kSide).bytes;
}

struct Stamp {
  int picture = -1;
  uint64_t serial = 0;
};

Stamp stampOf(const engine::DecodedImage& image) {
  Stamp s;
  if (image.pixels.size() < 3) return s;
  const auto& p = image.pixels;
  s.picture = p[0].r;
  s.serial = uint64_t(p[1].r) << 40 | uint64_t(p[1].g) << 32 | uint64_t(p[1].b) << 24 | uint64_t(p[2].r) << 16 |
             uint64_t(p[2].g) << 8 | uint64_t(p[2].b);
  return s;
}

void appendJournal(const std::string& dir, const std::string& line) {
  const int fd = ::open((dir + "/journal.txt").c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
  if (fd < 0) return;
  const std::string text = line + "\n";
  if (::write(fd, text.data(), text.size()) == ssize_t(text.size())) ::fsync(fd);
  ::close(fd);
}

struct Game {
  engine::Log log;
  engine::Paths paths;
  std::unique_ptr<engine::PreferenceStore> store;
  std::unique_ptr<Pelanor::PrefStoreAdapter<engine::PreferenceStore>> prefs;
  std::unique_ptr<Pelanor::Config> config;
  int staleTemps = 0;

  explicit Game(const std::string& dir) {
    log.setEchoToStderr(false);
    paths.data = dir;
    staleTemps = engine::removeStaleTempFiles(dir);  // as the game starts
    store = std::make_unique<engine::PreferenceStore>(dir + "/preferences.sqlite", log);
    prefs = std::make_unique<Pelanor::PrefStoreAdapter<engine::PreferenceStore>>(*store);
    config = std::make_unique<Pelanor::Config>("", prefs.get());
  }
};

int save(const std::string& dir, uint64_t run) {
  Game g(dir);
  Pelanor::Config& config = *g.config;
  Pelanor::relistWorksOnDisk(g.paths, config, g.log);  // as the browser opens
  std::mt19937 random(uint32_t(run * 7919 + 13));
  for (uint64_t i = 0;; ++i) {
    const uint64_t serial = run * 1'000'000 + i;
    const int picture = int(random() % kPictures) + 1;
    const std::string name = pictureName(picture);
    // A continued work (as from the works pop-up) a third of the time, when the picture has one.
    std::vector<int> existing;
    for (const auto& key : config.HistoryImages())
      if (auto p = Pelanor::splitWorkKey(key); p && p->pictureName == name) existing.push_back(p->workIndex);
    const bool isNew = existing.empty() || random() % 3 != 0;
    int asked = isNew ? Pelanor::nextWorkIndex(g.paths, config, kAlbum, name) : existing[random() % existing.size()];
    // Sometimes the browser's number is stale, as after a lost counter.
    if (isNew && random() % 4 == 0) asked = std::max(1, asked - 1 - int(random() % 3));
    std::string error;
    const int number = Pelanor::writeWorkImage(g.paths, config, kAlbum, name, asked, isNew, workPng(picture, serial), &error);
    if (number == 0) {
      std::fprintf(stderr, "save failed: %s\n", error.c_str());
      return 2;
    }
    if (!Pelanor::recordWork(config, kAlbum, name, number)) return 2;
    appendJournal(dir, Pelanor::workKey(kAlbum, name, number) + " " + std::to_string(serial) + (isNew ? " new" : " continued"));
  }
}

int check(const std::string& dir) {
  Game g(dir);
  int failures = 0;
  const auto fail = [&](const std::string& what) {
    ++failures;
    std::printf("FAIL %s\n", what.c_str());
  };
  // A store killed before its first page is an empty file: moved aside, but nothing was in it.
  if (const std::string& aside = g.store->movedAsidePath(); !aside.empty()) {
    const auto bytes = engine::readFile(aside);
    if (!bytes || !bytes->empty()) fail("the store was damaged and moved aside to " + aside);
    else std::printf("note: an empty store (killed before its first write) was moved aside\n");
  }
  if (!g.store->checkIntegrity()) fail("the store fails its integrity check");
  const auto works = Pelanor::relistWorksOnDisk(g.paths, *g.config, g.log);
  const std::set<std::string> listed(works.begin(), works.end());

  std::map<std::string, Stamp> files;  // by work key
  std::map<std::string, int> highest;  // by picture name
  int leftovers = 0;
  for (const std::string& file : engine::listFiles(dir)) {
    if (file.starts_with(engine::kTempFilePrefix)) ++leftovers;
    const auto parts = Pelanor::parseWorkFileName(file);
    if (!parts) continue;
    const std::string key = Pelanor::workKey(parts->albumFolder, parts->pictureName, parts->workIndex);
    const auto bytes = engine::readFile(g.paths.dataFile(file));
    const auto decoded = bytes ? engine::decodePng(*bytes) : engine::PngDecoded{};
    if (!decoded.ok) {
      fail("work " + file + " does not decode");
      continue;
    }
    const Stamp stamp = stampOf(decoded.image);
    if (pictureName(stamp.picture) != parts->pictureName) fail("work " + file + " holds another picture's work");
    files[key] = stamp;
    highest[parts->pictureName] = std::max(highest[parts->pictureName], parts->workIndex);
    if (!listed.count(key)) fail("work " + file + " is not listed");
  }
  if (leftovers) fail(std::to_string(leftovers) + " temporary files left after start-up");
  for (const std::string& key : works)
    if (!files.count(key)) fail("listed work " + key + " has no file");
  for (const auto& [name, top] : highest)
    if (Pelanor::nextWorkIndex(g.paths, *g.config, kAlbum, name) <= top) fail("the next number of " + name + " is taken");

  // Every finished save is still there, as saved or replaced by a later save of the same work,
  // and no new work ever took a number that an earlier save had used.
  std::map<std::string, uint64_t> journal;
  std::ifstream in(dir + "/journal.txt");
  std::string key, kind;
  uint64_t serial = 0;
  size_t saves = 0;
  while (in >> key >> serial >> kind) {
    if (kind == "new" && journal.count(key)) fail("new work " + key + " (serial " + std::to_string(serial) + ") overwrote an earlier save");
    journal[key] = serial;
    ++saves;
  }
  for (const auto& [k, s] : journal) {
    const auto it = files.find(k);
    if (it == files.end()) fail("saved work " + k + " is lost");
    else if (it->second.serial < s) fail("saved work " + k + " went back to an older image");
  }
  std::printf("check: %zu saves journaled, %zu works on disk, %d stale temporaries removed at start, %d failures\n",
              saves, files.size(), g.staleTemps, failures);
  return failures == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string mode = argc > 1 ? argv[1] : "";
  if (mode == "save" && argc == 4) return save(argv[2], std::strtoull(argv[3], nullptr, 10));
  if (mode == "check" && argc == 3) return check(argv[2]);
  std::fprintf(stderr, "usage: soak_driver save DIR RUN | soak_driver check DIR\n");
  return 2;
}

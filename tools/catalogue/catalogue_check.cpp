/*
 * Walks a catalogue from its album list through the picture list of each album folder, then hands
 * the pictures to checkPicture. The lists go through the game's own parsers, whose log lines
 * become faults, so the check refuses what the game would refuse. One FaultList is passed down the
 * whole walk and keeps faults in the order found. A list that cannot be used ends only its own
 * branch: without Album.json the check stops, without an images.json just that album is left out.
 */
#include "catalogue_check.h"

#include <filesystem>
#include <optional>
#include <set>

#include <nlohmann/json.hpp>

#include "catalogue/catalogue_json.h"
#include "picture_check.h"
#include "platform/core/log.h"
#include "platform/io/data_files.h"
#include "platform/io/date_parse.h"
#include "shell/keys.h"

namespace catalogue_tool {

namespace {

namespace fs = std::filesystem;

std::string join(const std::string& dir, const std::string& name) {
  return dir.empty() || dir.back() == '/' ? dir + name : dir + "/" + name;
}

// A folder of that name counts as missing too. The read limit is 16 << 20 = 16,777,216 bytes. Each
// failure adds its fault here, so callers simply return on an empty result.
std::optional<std::string> readText(const std::string& file, FaultList& faults) {
  std::error_code ec;
  if (!fs::is_regular_file(file, ec)) {
    faults.add(file, "missing");
    return std::nullopt;
  }
  std::string error;
  auto bytes = engine::readFile(file, size_t(16) << 20, &error);
  if (!bytes) {
    faults.add(file, "cannot be read: " + error);
    return std::nullopt;
  }
  return std::string(bytes->begin(), bytes->end());
}

// Where the JSON itself is broken, the library's message names the place.
void namePlaceOfError(const std::string& file, const std::string& text, FaultList& faults) {
  // The callers' parse does not throw and tells only that the text is broken; parsing again with
  // exceptions on yields the message with the place.
  try {
    (void)nlohmann::json::parse(text);
  } catch (const nlohmann::json::exception& e) {
    faults.add(file, std::string("not JSON: ") + e.what());
  }
}

// The game's reader, with what it would log turned into faults of this file.
class ReaderLog {
 public:
  explicit ReaderLog(std::string file) : file_(std::move(file)) { log.setEchoToStderr(false); }
  void report(const std::string& listName, FaultList& faults) const {
    for (const std::string& line : log.lines()) {
      const std::string prefix = listName + ": ";
      // Faults already begin with the file's path, so a leading "Album.json: " or "images.json: "
      // is cut off; lines without that prefix pass unchanged.
      faults.add(file_, line.rfind(prefix, 0) == 0 ? line.substr(prefix.size()) : line);
    }
  }
  engine::Log log;

 private:
  std::string file_;
};

void checkDayAction(const std::string& root, FaultList& faults) {
  const std::string file = join(root, "CheckUpdateLocalData.json");
  std::error_code ec;
  if (!fs::exists(file, ec)) return;  // only a content server has it
  const auto text = readText(file, faults);
  if (!text) return;
  const auto json = nlohmann::json::parse(*text, nullptr, false);
  if (json.is_discarded()) return namePlaceOfError(file, *text, faults);
  // The order matters: get<std::string>() throws on any other type, so the key and its type are
  // tested before the date is parsed.
  if (!json.is_object() || !json.contains("DayAction") || !json["DayAction"].is_string() ||
      !engine::parseContentDate(json["DayAction"].get<std::string>()))
    faults.add(file, "no \"DayAction\" date the game can read (for example \"2026-12-25\"): caches are never renewed");
}

struct AlbumToCheck {
  std::string folder;
  std::vector<std::string> pictures;
};

std::optional<AlbumToCheck> readAlbum(const std::string& root, const Album& album, FaultList& faults) {
  const std::string file = join(join(root, album.folder()), "images.json");
  const auto text = readText(file, faults);
  if (!text) return std::nullopt;
  ReaderLog reader(file);
  auto names = Pelanor::parsePictureList(*text, reader.log);
  // The parser gives nothing both for broken JSON and for JSON of the wrong shape. Broken text
  // gets the library's message alone; otherwise the parser's own lines are reported, even when it
  // did return names.
  if (!names && nlohmann::json::parse(*text, nullptr, false).is_discarded()) namePlaceOfError(file, *text, faults);
  else reader.report("images.json", faults);
  if (!names) return std::nullopt;
  if (names->empty()) faults.add(file, "an album without pictures");
  AlbumToCheck out{album.folder(), {}};
  // For the names a, b, a the album keeps a, b and gets one fault, so no picture is checked twice.
  std::set<std::string> seen;
  for (const std::string& name : *names)
    if (seen.insert(name).second) out.pictures.push_back(name);
    else faults.add(file, "the picture \"" + name + "\" is listed twice");
  return out;
}

}  // namespace

std::string catalogueFolder(const std::string& dir) {
  std::error_code ec;
  // An Album.json directly in dir wins over one in assets. With neither, dir itself comes back,
  // and the later "missing" fault names the path the user gave.
  if (!fs::exists(join(dir, "Album.json"), ec) && fs::exists(join(join(dir, "assets"), "Album.json"), ec))
    return join(dir, "assets");
  return dir;
}

CheckSummary checkCatalogue(const std::string& dir, FaultList& faults, const CheckProgress& progress) {
  CheckSummary summary;
  const std::string root = catalogueFolder(dir);
  checkDayAction(root, faults);
  const std::string listFile = join(root, "Album.json");
  const auto text = readText(listFile, faults);
  if (!text) return summary;
  ReaderLog reader(listFile);
  const auto albums = Pelanor::parseAlbumList(*text, reader.log);
  if (!albums && nlohmann::json::parse(*text, nullptr, false).is_discarded()) namePlaceOfError(listFile, *text, faults);
  else reader.report("Album.json", faults);
  if (!albums) return summary;
  if (albums->empty()) faults.add(listFile, "no albums listed");

  std::vector<AlbumToCheck> toCheck;
  std::set<std::string> folders;
  for (const Album& album : *albums) {
    if (!Pelanor::isSafeKeyName(album.name()))
      faults.add(listFile, "the album name \"" + engine::quoted(album.name()) +
                               "\" may not hold \"_\", \"/\", \"\\\", \"..\" or control characters");
    // The second album with the same folder is skipped, since its pictures would only repeat the
    // same faults. An unsafe name, by contrast, is reported and the album still checked.
    if (!folders.insert(album.folder()).second) {
      faults.add(listFile, "the folder \"" + album.folder() + "\" is listed for two albums");
      continue;
    }
    if (auto a = readAlbum(root, album, faults)) toCheck.push_back(std::move(*a));
  }
  size_t total = 0, index = 0;
  // All the picture lists are read before the first picture is checked, because the progress
  // callback needs the full count from its first call.
  for (const AlbumToCheck& a : toCheck) total += a.pictures.size();
  for (const AlbumToCheck& a : toCheck) {
    ++summary.albums;
    for (const std::string& picture : a.pictures) {
      if (progress.picture) progress.picture(a.folder, picture, index++, total);
      summary.regions += checkPicture(join(join(root, a.folder), picture), faults);
      ++summary.pictures;
    }
  }
  return summary;
}

}  // namespace catalogue_tool

#include "catalogue/catalogue_json.h"

#include <set>

#include "platform/io/data_files.h"
#include "platform/io/json_fields.h"

namespace Pelanor {

namespace {

// Short enough to quote in a log line whatever the catalogue put there.
std::string shown(const nlohmann::json& value) {
  std::string text = value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  if (text.size() > 80) text = text.substr(0, 80) + "…";
  return text;
}

// A "name" value is its text; an integer stands for its decimal text. Anything else is no name.
std::optional<std::string> nameField(const nlohmann::json& entry) {
  if (auto s = engine::stringField(entry, "name")) return s;
  if (!entry.is_object()) return std::nullopt;
  auto it = entry.find("name");
  if (it != entry.end() && it->is_number_integer()) return it->dump();
  return std::nullopt;
}

}  // namespace

std::optional<std::vector<Album>> parseAlbumList(std::string_view text, engine::Log& log) {
  const auto json = engine::parseJson(text);
  if (!json || !json->is_array()) {
    log.line("Album.json is not a JSON array; no albums are listed");
    return std::nullopt;
  }
  std::vector<Album> albums;
  std::set<std::string> seen;
  for (const auto& entry : *json) {
    const auto name = nameField(entry);
    const auto folder = engine::stringField(entry, "folder");
    if (!name || !folder) {
      log.line("Album.json: skipped an entry without a text \"name\" and \"folder\": " + shown(entry));
      continue;
    }
    // Only the folder becomes part of addresses and file names; the album key is a lookup key.
    if (name->empty() || !engine::isSafeName(*folder)) {
      log.line("Album.json: skipped album " + shown(*name) + " in folder " + shown(*folder) +
               ": a folder name must be 1 to 64 letters, digits, \"-\" or \".\"");
      continue;
    }
    if (!seen.insert(*name).second) {
      log.line("Album.json: skipped a second album named " + shown(*name));
      continue;
    }
    albums.emplace_back(*name, *folder);
  }
  return albums;
}

std::optional<std::vector<std::string>> parsePictureList(std::string_view text, engine::Log& log) {
  const auto json = engine::parseJson(text);
  const nlohmann::json* list = json ? engine::arrayField(*json, "TextureName") : nullptr;
  if (!list) {
    log.line("images.json has no \"TextureName\" array; the album is not listed");
    return std::nullopt;
  }
  std::vector<std::string> names;
  for (const auto& entry : *list) {
    const auto name = nameField(entry);
    if (!name) {
      log.line("images.json: skipped an entry without a text \"name\": " + shown(entry));
      continue;
    }
    if (!engine::isSafeName(*name)) {
      log.line("images.json: skipped picture " + shown(*name) +
               ": names must be 1 to 64 letters, digits, \"-\" or \".\"");
      continue;
    }
    names.push_back(*name);
  }
  return names;
}

}  // namespace Pelanor

/*
 * Works on the lists as text and leaves reading and writing the files to the caller. addAlbum
 * comes first and settles albumFolder, which addPicture names in its messages; both report failure
 * through error and then set no new list text. Ordered JSON keeps the keys of existing entries in
 * their order.
 */
#include "catalogue_lists.h"

#include <nlohmann/json.hpp>

#include "platform/io/data_files.h"

namespace picture_import {

namespace {

using nlohmann::ordered_json;

std::string textOf(const ordered_json& value) { return value.dump(2) + "\n"; }

bool parse(const std::string& text, ordered_json& out, std::string& error, const char* file) {
  try {
    out = ordered_json::parse(text);
    return true;
  } catch (const ordered_json::exception& e) {
    error = std::string(file) + " is not JSON: " + e.what();
    return false;
  }
}

}  // namespace

ListUpdate addAlbum(const std::string& albumListText, const std::string& album) {
  ListUpdate u;
  ordered_json list = ordered_json::array();
  // No text yet means a new list: the empty array stands.
  if (!albumListText.empty() && !parse(albumListText, list, u.error, "Album.json")) return u;
  if (!list.is_array()) {
    u.error = "Album.json is not a list of albums";
    return u;
  }
  for (const auto& entry : list)
    if (entry.is_object() && entry.value("name", ordered_json()) == album) {
      const ordered_json folder = entry.value("folder", ordered_json());
      // The folder becomes part of a path, so a listed one must pass too.
      if (!folder.is_string() || !engine::isSafeName(folder.get<std::string>())) {
        u.error = "Album.json lists album \"" + album + "\" without a folder the game can use";
        return u;
      }
      u.albumFolder = folder.get<std::string>();
      return u;
    }
  u.albumIsNew = true;
  u.albumFolder = album;
  list.push_back({{"name", album}, {"folder", album}, {"imported", true}});
  u.albumList = textOf(list);
  return u;
}

void addPicture(ListUpdate& u, const std::string& pictureListText, const std::string& picture) {
  ordered_json doc = {{"TextureName", ordered_json::array()}};
  const std::string file = u.albumFolder + "/images.json";
  if (!pictureListText.empty() && !parse(pictureListText, doc, u.error, file.c_str())) return;
  if (!doc.is_object() || (doc.contains("TextureName") && !doc["TextureName"].is_array())) {
    u.error = file + " has no \"TextureName\" list";
    return;
  }
  // A missing list is made here as null, which loops as empty and turns into an array on the first
  // push_back.
  ordered_json& names = doc["TextureName"];
  for (const auto& entry : names)
    if (entry.is_object() && entry.value("name", ordered_json()) == picture) u.pictureListed = true;
  if (!u.pictureListed) names.push_back({{"name", picture}, {"imported", true}});
  // Set even when the picture was listed, so the caller can write it either way.
  u.pictureList = textOf(doc);
}

}  // namespace picture_import

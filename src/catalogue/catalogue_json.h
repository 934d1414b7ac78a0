// Reading the catalogue's JSON files. Every entry whose names could not safely become keys and file
// names is logged and skipped; a file that cannot be read at all gives nothing.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/log.h"
#include "shell/album.h"

namespace Pelanor {

// "Album.json": the albums in button order. Nothing (logged) unless the text is a JSON array.
std::optional<std::vector<Album>> parseAlbumList(std::string_view text, engine::Log& log);

// An album's "images.json": its picture names in grid order. Nothing (logged) unless the text is a
// JSON object with a "TextureName" array.
std::optional<std::vector<std::string>> parsePictureList(std::string_view text, engine::Log& log);

}  // namespace Pelanor

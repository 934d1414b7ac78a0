// Picture, work and cache keys. Album folders and picture names hold no "_": keys are split at it.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace Pelanor {

// The three picture files copied into the data folder.
enum class CacheKind { Line, Color, Svg };

// album folder + "_" + picture name; also the preference key of the picture's work counter.
std::string pictureKey(std::string_view albumFolder, std::string_view pictureName);
// picture key + "_" + work index in decimal: "zwfolder_zw01_3".
std::string workKey(std::string_view albumFolder, std::string_view pictureName, int workIndex);
// picture key + "_line", "_color" or "_svg".
std::string cacheKey(std::string_view albumFolder, std::string_view pictureName, CacheKind kind);
// The copy's file name in the data folder: cache key + ".png" ("_svg" copies end in ".text").
std::string cacheFileName(std::string_view albumFolder, std::string_view pictureName, CacheKind kind);

struct WorkKeyParts {
  std::string albumFolder;
  std::string pictureName;
  int workIndex = 0;
};
// Splits a work key at "_"; none unless it has exactly three parts, two names and a decimal index.
std::optional<WorkKeyParts> splitWorkKey(std::string_view key);

// The saved work's file in the data folder: picture key + "_history_" + index + ".png".
std::string workFileName(std::string_view albumFolder, std::string_view pictureName, int workIndex);
// A small copy of the work for the works grid: picture key + "_thumb_" + index + ".png".
std::string workThumbnailFileName(std::string_view albumFolder, std::string_view pictureName, int workIndex);
// The parts of a work file's name; none unless the name has exactly that form.
std::optional<WorkKeyParts> parseWorkFileName(std::string_view fileName);

// True when a catalogue name may become part of a key and a file name: not empty, and no "_",
// "/", "\\", "..", NUL or other control characters.
bool isSafeKeyName(std::string_view name);

}  // namespace Pelanor

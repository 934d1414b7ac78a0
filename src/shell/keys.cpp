/*
 * Builds the underscore-joined keys and file names for pictures, cached copies and saved works,
 * and takes work keys and work file names apart again. Everything starts from pictureKey, so a
 * change to its format reaches all of them. Splitting relies on names free of "_", which
 * isSafeKeyName checks; the builders themselves do not check.
 */
#include "shell/keys.h"

#include <charconv>

namespace Pelanor {

namespace {

std::string_view suffix(CacheKind kind) {
  switch (kind) {
    case CacheKind::Line: return "_line";
    case CacheKind::Color: return "_color";
    case CacheKind::Svg: return "_svg";
  }
  return "";
}

}  // namespace

std::string pictureKey(std::string_view albumFolder, std::string_view pictureName) {
  std::string key(albumFolder);
  key += '_';
  key += pictureName;
  return key;
}

std::string workKey(std::string_view albumFolder, std::string_view pictureName, int workIndex) {
  return pictureKey(albumFolder, pictureName) + "_" + std::to_string(workIndex);
}

std::string cacheKey(std::string_view albumFolder, std::string_view pictureName, CacheKind kind) {
  return pictureKey(albumFolder, pictureName) + std::string(suffix(kind));
}

std::string cacheFileName(std::string_view albumFolder, std::string_view pictureName, CacheKind kind) {
  return cacheKey(albumFolder, pictureName, kind) + (kind == CacheKind::Svg ? ".text" : ".png");
}

// For "zwfolder_zw01_3" the separators sit at 8 and 13, giving the album from 0, the name as 4
// characters from 9, and the index "3".
std::optional<WorkKeyParts> splitWorkKey(std::string_view key) {
  size_t first = key.find('_');
  if (first == std::string_view::npos) return std::nullopt;
  size_t second = key.find('_', first + 1);
  if (second == std::string_view::npos || key.find('_', second + 1) != std::string_view::npos) {
    return std::nullopt;
  }
  std::string_view album = key.substr(0, first);
  std::string_view name = key.substr(first + 1, second - first - 1);
  std::string_view index = key.substr(second + 1);
  // from_chars would accept a minus sign, so the first character must be a digit: "-3" is refused
  // here.
  if (album.empty() || name.empty() || index.empty() || index.front() < '0' || index.front() > '9') {
    return std::nullopt;
  }
  WorkKeyParts parts{std::string(album), std::string(name), 0};
  auto [end, error] = std::from_chars(index.data(), index.data() + index.size(), parts.workIndex);
  // from_chars stops at the first non-digit, so "3x" is caught by the end check; a number too big
  // for int is caught by the error check.
  if (error != std::errc() || end != index.data() + index.size()) return std::nullopt;
  return parts;
}

std::string workFileName(std::string_view albumFolder, std::string_view pictureName, int workIndex) {
  return pictureKey(albumFolder, pictureName) + "_history_" + std::to_string(workIndex) + ".png";
}

std::string workThumbnailFileName(std::string_view albumFolder, std::string_view pictureName, int workIndex) {
  return pictureKey(albumFolder, pictureName) + "_thumb_" + std::to_string(workIndex) + ".png";
}

std::optional<WorkKeyParts> parseWorkFileName(std::string_view fileName) {
  constexpr std::string_view kMarker = "_history_", kEnd = ".png";
  if (!fileName.ends_with(kEnd)) return std::nullopt;
  fileName.remove_suffix(kEnd.size());
  const size_t marker = fileName.find(kMarker);
  if (marker == std::string_view::npos) return std::nullopt;
  // Folds the marker back to a single "_" so that splitWorkKey can do the checking:
  // "zwfolder_zw01_history_3" becomes "zwfolder_zw01_3". Thumbnail names lack the marker and are
  // refused above.
  const std::string key = std::string(fileName.substr(0, marker)) + "_" + std::string(fileName.substr(marker + kMarker.size()));
  auto parts = splitWorkKey(key);
  // Only the canonical spelling: "007" is not work 7's file.
  if (!parts || workFileName(parts->albumFolder, parts->pictureName, parts->workIndex) != std::string(fileName) + ".png")
    return std::nullopt;
  return parts;
}

bool isSafeKeyName(std::string_view name) {
  if (name.empty() || name.find("..") != std::string_view::npos) return false;
  for (char c : name) {
    // Plain char may be signed; without the cast, UTF-8 bytes from 0x80 up could compare below
    // 0x20 and be refused.
    auto u = static_cast<unsigned char>(c);
    if (u < 0x20 || u == 0x7f || c == '_' || c == '/' || c == '\\') return false;
  }
  return true;
}

}  // namespace Pelanor

/*
 * Finds every colour map one folder below the assets folder, decodes it and pairs it with the SVG
 * of the same stem. The first call to pictures() does all the disk and decoding work; later calls
 * return the same list, held for the life of the process.
 */
#include "pictures.h"

#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/io/image_codec.h"
#include "test_game.h"

namespace bench {

std::string assetsFolder() { return enginetest::sourceRoot() + "/assets"; }

namespace {
// A file that cannot be opened gives an empty vector, not an error.
std::vector<uint8_t> bytesOf(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}
}  // namespace

const std::vector<Picture>& pictures() {
  static const std::vector<Picture> all = [] {
    std::vector<Picture> out;
    std::vector<std::filesystem::path> maps;
    for (const auto& album : std::filesystem::directory_iterator(assetsFolder()))
      if (album.is_directory())
        for (const auto& f : std::filesystem::directory_iterator(album.path()))
          if (f.path().filename().string().ends_with("_color.png")) maps.push_back(f.path());
    // Directory iteration has no fixed order, so sorting keeps runs comparable.
    std::sort(maps.begin(), maps.end());
    for (const auto& path : maps) {
      Picture p;
      p.album = path.parent_path().filename().string();
      const std::string file = path.filename().string();
      // "whale_color.png" gives "whale", whose line art is then "whale_svg.svg".
      p.name = file.substr(0, file.size() - std::string("_color.png").size());
      p.colourPng = bytesOf(path);
      auto decoded = engine::decodePng(p.colourPng);
      if (!decoded.ok) continue;
      p.width = decoded.image.width;
      p.height = decoded.image.height;
      p.map = std::move(decoded.image.pixels);
      const auto svg = bytesOf(path.parent_path() / (p.name + "_svg.svg"));
      p.svg.assign(svg.begin(), svg.end());
      out.push_back(std::move(p));
    }
    return out;
  }();
  return all;
}

}  // namespace bench

/*
 * Checks the three files of one picture: the line image alone, the SVG for size and stroke widths,
 * and the colour map for its colours and regions. The map is decoded into a grid of colour keys,
 * top row first, which the region scan and the outline comparison share. That comparison comes
 * last, since it needs a readable SVG and a map of the same size. Faults are collected rather than
 * stopping the check, so one run can report on all three files.
 */
#include "picture_check.h"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <optional>

#include "line_art.h"
#include "picture_rules.h"
#include "platform/io/data_files.h"
#include "platform/io/image_codec.h"
#include "platform/svg/svg_limits.h"
#include "region_scan.h"

namespace catalogue_tool {

namespace {

namespace fs = std::filesystem;

// Eight characters hold "#", six hex digits and the closing NUL; the key 0x00ff7f gives "#00ff7f".
std::string colourName(uint32_t key) {
  char text[8];
  std::snprintf(text, sizeof text, "#%06x", unsigned(key));
  return text;
}

std::string at(int x, int y) { return "(" + std::to_string(x) + ", " + std::to_string(y) + ")"; }

std::string pixels(double n) {
  char text[32];
  std::snprintf(text, sizeof text, n == std::floor(n) ? "%.0f" : "%.1f", n);
  return text;
}

std::optional<std::vector<uint8_t>> readCapped(const std::string& file, size_t cap, FaultList& faults) {
  std::error_code ec;
  if (!fs::is_regular_file(file, ec)) {
    faults.add(file, "missing");
    return std::nullopt;
  }
  const auto size = fs::file_size(file, ec);
  // A file over the cap gets a fault but is still read and examined; the limit passed to readFile
  // below is a separate one.
  if (!ec && size > cap)
    faults.add(file, std::to_string(size) + " bytes, more than the " + std::to_string(cap) +
                         " a picture file may be (a child waits for every download)");
  std::string error;
  auto bytes = engine::readFile(file, engine::SvgLimits::kMaxTextBytes, &error);
  if (!bytes) faults.add(file, "cannot be read: " + error);
  return bytes;
}

std::optional<engine::DecodedImage> readPng(const std::string& file, size_t cap, FaultList& faults) {
  auto bytes = readCapped(file, cap, faults);
  if (!bytes) return std::nullopt;
  engine::PngDecoded png = engine::decodePng(*bytes);
  if (!png.ok) {
    faults.add(file, "not a PNG the game can read: " + png.error);
    return std::nullopt;
  }
  return std::move(png.image);
}

// The pixel at (x, y) counting rows from the top; decoded images hold the bottom row first.
engine::Color32 pixelAt(const engine::DecodedImage& image, int x, int y) {
  // In an image 10 rows high, y = 0 reads stored row 9 and y = 9 reads stored row 0.
  return image.pixels[size_t(image.height - 1 - y) * size_t(image.width) + size_t(x)];
}

// The colour map as the game reads it: an alpha of 99 or less counts as opaque.
KeyGrid keysOf(const engine::DecodedImage& image, size_t& notOpaque, size_t& nearBlack) {
  KeyGrid grid{image.width, image.height, std::vector<uint32_t>(image.pixels.size())};
  notOpaque = nearBlack = 0;
  for (int y = 0; y < image.height; ++y)
    for (int x = 0; x < image.width; ++x) {
      const engine::Color32 p = pixelAt(image, x, y);
      // Alpha is left out of the key, so transparent black gets key 0 just as opaque black does;
      // notOpaque counts such pixels for a fault of their own.
      const uint32_t key = uint32_t(p.r) << 16 | uint32_t(p.g) << 8 | p.b;
      notOpaque += p.a != 255;
      // Exact black has key 0 and is not counted. (10, 10, 10) is near-black, while (40, 0, 0) is
      // not, as its largest channel reaches 40.
      nearBlack += key != 0 && std::max({p.r, p.g, p.b}) < 40;
      grid.keys[size_t(y) * size_t(image.width) + size_t(x)] = key;
    }
  return grid;
}

void checkRegions(const std::string& file, const KeyGrid& grid, FaultList& faults, size_t& regionCount) {
  // The finger limits depend on the map's width, so the same drawing exported larger is held to
  // limits for that size.
  const auto [minAcross, minArea] = picture_import::fingerLimitsAt(grid.width);
  const size_t colours = countColours(grid);
  if (colours > rules::kMaxColours) {
    faults.add(file, std::to_string(colours) + " colours, more than " + std::to_string(rules::kMaxColours) +
                         ": an antialiased export, not flat regions (each region needs one flat colour)");
    // Leaves before the scan, so the caller's region count stays at 0 and the one fault is not
    // followed by one for every blended shade.
    return;
  }
  const RegionScan scan = scanRegions(grid, rules::kMaxColours);
  regionCount = scan.regions.size();
  if (scan.regions.empty()) faults.add(file, "no region to colour: every pixel is outline");
  size_t quoted = 0, unquoted = 0;
  // The first kQuoted faults are written out and later ones only counted, for one closing line.
  // Small regions, split regions and open outlines share this allowance, with the regions coming
  // first.
  auto say = [&](const std::string& what) {
    if (quoted < rules::kQuoted) faults.add(file, what), ++quoted;
    else ++unquoted;
  };
  const std::string finger = " (a child's finger needs a spot at least " + pixels(minAcross) + " px across and " +
                             pixels(minArea) + " px in all, at " + std::to_string(grid.width) + " px wide)";
  for (const Region& r : scan.regions) {
    const std::string name = "the region of colour " + colourName(r.colour) + " at " + at(r.x, r.y);
    // Both limits must hold: a long thin strip may have pixels enough and still offer no spot wide
    // enough for a finger.
    if (r.across < minAcross || double(r.pixels) < minArea)
      say(name + " is too small to tap: " + std::to_string(r.pixels) + " px, nowhere more than " +
          pixels(std::floor(r.across)) + " px across" + finger);
    if (r.parts > 1)
      say(name + " lies in " + std::to_string(r.parts) + " separate parts (the smallest " +
          std::to_string(r.smallestPart) + " px); a tap fills them all: give each its own colour");
  }
  for (const Contact& c : scan.contacts)
    say("an outline is open at " + at(c.x, c.y) + ": the regions " + colourName(c.a) + " and " + colourName(c.b) +
        " touch along " + std::to_string(c.pixels) + " px with no black (0, 0, 0) line between them");
  if (unquoted) faults.add(file, std::to_string(unquoted) + " more faults of its regions");
}

// The outline pixels of the colour map must lie under the SVG's lines, and the lines over outline:
// otherwise a fill shows beside a line or leaves a gap before it. One pixel of slack either way.
void checkOutlinesAgree(const std::string& file, const KeyGrid& grid, const LineArt& art, FaultList& faults) {
  const int w = grid.width, h = grid.height;
  const std::vector<uint8_t> drawn = rasterise(art.drawn, w, h);
  // Looks at the pixel and its eight neighbours, cut off at the picture's border. This is the one
  // pixel of slack: a line one column away from its outline passes, one two columns away does not.
  auto near = [&](int x, int y, auto&& has) {
    for (int dy = -1; dy <= 1; ++dy)
      for (int dx = -1; dx <= 1; ++dx) {
        const int xx = x + dx, yy = y + dy;
        if (xx >= 0 && yy >= 0 && xx < w && yy < h && has(xx, yy)) return true;
      }
    return false;
  };
  auto isDrawn = [&](int x, int y) { return drawn[size_t(y) * size_t(w) + size_t(x)] != 0; };
  auto isOutline = [&](int x, int y) { return grid.outline(x, y); };
  size_t bare = 0, covered = 0, outline = 0;
  std::optional<std::pair<int, int>> firstBare, firstCovered;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      if (isOutline(x, y)) {
        ++outline;
        // bare++ runs only when the tests before it hold, and its old value is 0 only once, so
        // firstBare keeps the first such pixel from the top. The covered branch works the same
        // way.
        if (!isDrawn(x, y) && !near(x, y, isDrawn) && !bare++) firstBare = {x, y};
      } else if (isDrawn(x, y) && !near(x, y, isOutline) && !covered++) {
        firstCovered = {x, y};
      }
    }
  // At least 4 stray pixels are let through, and more where the outline is long. A count above the
  // slack is therefore above 0, which is why firstBare and firstCovered can be read below without
  // a test.
  const double slack = std::max(4.0, rules::kOutlineTolerance * double(outline));
  if (double(bare) > slack)
    faults.add(file, std::to_string(bare) + " outline pixels where the SVG draws no line, the first at " +
                         at(firstBare->first, firstBare->second) + ": the two files do not show the same picture");
  if (double(covered) > slack)
    faults.add(file, std::to_string(covered) + " pixels under the SVG's lines that are not outline, the first at " +
                         at(firstCovered->first, firstCovered->second) +
                         ": the colour map's regions do not follow the SVG");
}

void checkLineImage(const std::string& file, FaultList& faults) {
  const auto image = readPng(file, rules::kMaxLineImageBytes, faults);
  if (!image) return;
  if (image->width < 128 || image->width != image->height) {
    faults.add(file, std::to_string(image->width) + "×" + std::to_string(image->height) +
                         ": the picture grid wants a square of at least 128 px");
    return;
  }
  const int last = image->width - 1;
  // Two opposite corners stand for the background: the top left and the bottom right must be fully
  // transparent.
  bool transparentCorners = pixelAt(*image, 0, 0).a == 0 && pixelAt(*image, last, last).a == 0;
  size_t light = 0;
  // Counts pixels with alpha over 128 and a channel over 90. Faint edge pixels of a smoothed line
  // fall under the alpha limit and do not count, but a single light pixel above it is enough for
  // the fault.
  for (const engine::Color32 p : image->pixels) light += p.a > 128 && std::max({p.r, p.g, p.b}) > 90;
  if (!transparentCorners || light > 0)
    faults.add(file, "not dark lines on a transparent background (the grid shows it over white, a saved work "
                     "over the child's colours)");
}

}  // namespace

// Returns the number of regions found, which is 0 when the colour map cannot be read or has too
// many colours. A bad SVG leaves art empty: the map is still checked by itself, and only the
// comparison of the two is dropped.
size_t checkPicture(const std::string& base, FaultList& faults) {
  const std::string svgFile = base + "_svg.svg", mapFile = base + "_color.png", lineFile = base + "_line.png";
  checkLineImage(lineFile, faults);

  std::optional<LineArt> art;
  if (auto text = readCapped(svgFile, rules::kMaxSvgBytes, faults)) {
    art = importLineArt(std::string(text->begin(), text->end()));
    if (!art->error.empty()) {
      faults.add(svgFile, "the game cannot import it: " + art->error);
      art.reset();
    } else if (art->width <= 0 || art->height <= 0) {
      faults.add(svgFile, "no width and height (nor a viewBox): the drawing must be the colour map's size");
      art.reset();
    }
  }
  if (art) {
    // The minimum grows with the drawing: at twice the reference width a stroke must be twice as
    // thick, since it will be shrunk more for the same display size.
    const double minStroke = rules::kMinStroke * art->width / rules::kReferenceWidth;
    size_t thin = 0, thinnest = 0;
    for (size_t i = 0; i < art->strokeWidths.size(); ++i) {
      if (art->strokeWidths[i] >= minStroke) continue;
      // With a minimum of 3 and widths 5, 2, 1, thin ends at 2 and thinnest at index 2. That index
      // also finds the stroke's element name for the message.
      if (++thin == 1 || art->strokeWidths[i] < art->strokeWidths[thinnest]) thinnest = i;
    }
    // Rounding to a tenth first lets pixels() drop a needless decimal: 2.04 becomes 2 and prints
    // as "2", not "2.0".
    if (thin)
      faults.add(svgFile, std::to_string(thin) + " lines thinner than " + pixels(std::round(minStroke * 10) / 10) +
                              " px (the thinnest a <" + art->strokeElements[thinnest] + "> of " +
                              pixels(std::round(art->strokeWidths[thinnest] * 10) / 10) +
                              " px): thin lines break up when the picture is shown small");
  }

  const auto map = readPng(mapFile, rules::kMaxColourMapBytes, faults);
  if (!map) return 0;
  size_t notOpaque = 0, nearBlack = 0;
  const KeyGrid grid = keysOf(*map, notOpaque, nearBlack);
  if (notOpaque)
    faults.add(mapFile, std::to_string(notOpaque) + " pixels that are not opaque (a colour map must be: the game "
                                                    "reads transparent black as outline)");
  if (nearBlack)
    faults.add(mapFile, std::to_string(nearBlack) + " near-black pixels: outlines must be exactly (0, 0, 0)");
  size_t regions = 0;
  checkRegions(mapFile, grid, faults, regions);
  if (!art) return regions;
  // SVG sizes may be fractions, so they are rounded before the comparison: a drawing 1023.6 wide
  // matches a map of 1024.
  const int svgW = int(std::lround(art->width)), svgH = int(std::lround(art->height));
  if (svgW != map->width || svgH != map->height) {
    faults.add(mapFile, std::to_string(map->width) + "×" + std::to_string(map->height) + ", but " + svgFile +
                            " is " + std::to_string(svgW) + "×" + std::to_string(svgH) + ": they must be the same size");
    // Stops here because the outline comparison rasterises the SVG at the map's size; with
    // different sizes one coordinate would mean two different places, and nearly every line would
    // be reported.
    return regions;
  }
  checkOutlinesAgree(mapFile, grid, *art, faults);
  return regions;
}

}  // namespace catalogue_tool

/*
 * Holds the built-in colour table and the palette operations that need more than a line.
 * standard() converts the table to entries and passes them through the constructor, which drops
 * repeated names and keeps the rest in order. Lookup by name is a linear scan over the same vector
 * that index access uses.
 */
#include "shell/palette.h"

#include <cstdint>

namespace Pelanor {

namespace {

// Row order is the palette's index order, so inserting, removing or moving a row changes which
// colour an index gives: the black row is index 9, the last row index 54.
struct ByteEntry {
  const char* name;
  uint8_t r, g, b;
};

// Names exactly as shown to designers; colours as bytes, turned into Colour with alpha 1.
constexpr ByteEntry kStandard[] = {
    {"Scarlet", 253, 14, 50},
    {"Sunset Orange", 254, 76, 64},
    {"Vivid Tangerine", 255, 153, 128},
    {"Macaroni and Cheese", 255, 185, 123},
    {"Mango Tango", 231, 114, 0},
    {"Banana Mania", 251, 123, 178},
    {"Dandelion", 254, 216, 93},
    {"Canary", 255, 255, 153},
    {"Inchworm", 175, 227, 19},
    {"Asparagus", 0, 0, 0},
    {"Granny Smith Apple", 0, 224, 147},
    {"Fern", 99, 183, 108},
    {"Shamrock", 51, 204, 153},
    {"Mountain Meadow", 26, 179, 133},
    {"Jungle Green", 41, 171, 135},
    {"Caribbean Green", 0, 204, 153},
    {"Tropical Rain Forest", 0, 117, 94},
    {"Robin's Egg Blue", 0, 204, 204},
    {"Teal Blue", 0, 128, 128},
    {"Outer Space", 45, 56, 58},
    {"Pacific Blue", 0, 157, 196},
    {"Cerulean", 2, 164, 211},
    {"Denim", 21, 96, 189},
    {"Bluetiful", 60, 105, 231},
    {"Wild Blue Yonder", 122, 137, 184},
    {"Indigo", 79, 105, 198},
    {"Manatee", 141, 144, 161},
    {"Blue Bell", 153, 153, 204},
    {"Purple Heart", 101, 45, 193},
    {"Royal Purple", 107, 63, 160},
    {"Wisteria", 201, 160, 220},
    {"Vivid Violet", 128, 55, 144},
    {"Purple Mountains Majesty", 214, 174, 221},
    {"Fuchsia", 193, 84, 193},
    {"Pink Flamingo", 252, 116, 253},
    {"Jazzberry Jam", 165, 11, 94},
    {"Eggplant", 97, 64, 81},
    {"Cerise", 218, 50, 135},
    {"Wild Strawberry", 255, 51, 153},
    {"Cotton Candy", 255, 183, 213},
    {"Razzmatazz", 227, 11, 92},
    {"Pig Pink", 253, 215, 228},
    {"Blush", 219, 80, 121},
    {"Tickle Me Pink", 252, 128, 165},
    {"Mauvelous", 240, 145, 169},
    {"Pink Sherbert", 247, 163, 142},
    {"Fuzzy Wuzzy", 135, 66, 31},
    {"Beaver", 146, 111, 91},
    {"Tumbleweed", 222, 166, 129},
    {"Desert Sand", 237, 201, 175},
    {"Almond", 238, 217, 196},
    {"Shadow", 131, 112, 80},
    {"Timberwolf", 217, 214, 207},
    {"Antique Brass", 200, 138, 101},
    {"White", 255, 255, 255},
};

}  // namespace

Palette::Palette(const std::vector<Entry>& entries) {
  entries_.reserve(entries.size());
  for (const auto& entry : entries) {
    // Checks against the entries kept so far, which is how repeats within the input itself are
    // caught. A dropped entry leaves no gap, so later ones move up one index. The cost is
    // quadratic but small: 55 distinct names take 1485 comparisons.
    if (!contains(entry.name)) entries_.push_back(entry);
  }
}

Palette Palette::standard() {
  std::vector<Entry> entries;
  entries.reserve(std::size(kStandard));
  for (const auto& e : kStandard) entries.push_back({e.name, engine::Color32{e.r, e.g, e.b, 255}.toColor()});
  return Palette(entries);
}

// Matches the exact spelling, case included. The pointer leads into this palette's own storage, so
// it must not outlive the palette; calling find on a temporary such as standard() leaves it
// dangling.
const engine::Color* Palette::find(std::string_view name) const {
  for (const auto& entry : entries_) {
    if (entry.name == name) return &entry.color;
  }
  return nullptr;
}

}  // namespace Pelanor

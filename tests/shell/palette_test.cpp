#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>

#include "shell/palette.h"

namespace {

// What the palette must satisfy: 55 opaque entries with distinct names, each channel a byte / 255
// (so it converts back to that byte), the entries the colouring page and its tests lean on at their
// places, and lookups by exact name.
TEST(Palette, FiftyFiveOpaqueDistinctColoursOfWholeBytes) {
  const auto palette = Pelanor::Palette::standard();
  ASSERT_EQ(palette.size(), 55u);
  std::set<std::string> names;
  for (const auto& entry : palette) {
    EXPECT_TRUE(names.insert(entry.name).second) << "twice: " << entry.name;
    const engine::Color32 bytes = entry.color.to32();
    EXPECT_EQ(bytes.a, 255) << entry.name;
    EXPECT_EQ(entry.color, (engine::Color{bytes.r / 255.0f, bytes.g / 255.0f, bytes.b / 255.0f, 1.0f})) << entry.name;
  }
}

TEST(Palette, NamedPlacesKeepTheirColours) {
  struct Place {
    size_t index;
    const char* name;
    uint8_t r, g, b;
  } const places[] = {
      {0, "Scarlet", 253, 14, 50},          // pre-selected on the wheel
      {2, "Vivid Tangerine", 255, 153, 128},
      {7, "Canary", 255, 255, 153},
      {9, "Asparagus", 0, 0, 0},            // black, as the outlines are
      {54, "White", 255, 255, 255},
  };
  const auto palette = Pelanor::Palette::standard();
  for (const Place& p : places) {
    EXPECT_EQ(palette[p.index].name, p.name) << "entry " << p.index + 1;
    EXPECT_EQ(palette[p.index].color.to32(), (engine::Color32{p.r, p.g, p.b, 255})) << p.name;
  }
}

TEST(Palette, FindByExactNameAndDuplicatesKeepTheFirst) {
  const auto palette = Pelanor::Palette::standard();
  ASSERT_NE(palette.find("Robin's Egg Blue"), nullptr);
  EXPECT_EQ(palette.find("Robin's Egg Blue")->to32(), (engine::Color32{0, 204, 204, 255}));
  EXPECT_EQ(palette.find("robin's egg blue"), nullptr);
  EXPECT_EQ(palette.find(""), nullptr);

  Pelanor::Palette dup({{"A", engine::Color::black()}, {"B", engine::Color::white()}, {"A", engine::Color::white()}});
  EXPECT_EQ(dup.size(), 2u);
  EXPECT_EQ(*dup.find("A"), engine::Color::black());
}

}  // namespace

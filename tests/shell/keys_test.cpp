/*
 * Pins down the text keys that name pictures, saved works and cached files, and checks that a work
 * key can be taken apart again. The parts are joined with underscores, so splitting works only
 * while no part contains one. That is why the rules for names are tested together with the keys.
 */
#include <gtest/gtest.h>

#include "shell/keys.h"

using namespace Pelanor;

// The file name is the cache key plus an extension that depends on the kind: ".png" for the line
// and colour pictures, ".text" for the SVG.
TEST(Keys, FormedFromAlbumFolderAndPictureName) {
  EXPECT_EQ(pictureKey("zwfolder", "zw01"), "zwfolder_zw01");
  EXPECT_EQ(workKey("zwfolder", "zw01", 3), "zwfolder_zw01_3");
  EXPECT_EQ(workKey("zwfolder", "zw01", 12), "zwfolder_zw01_12");
  EXPECT_EQ(cacheKey("zwfolder", "zw01", CacheKind::Line), "zwfolder_zw01_line");
  EXPECT_EQ(cacheKey("zwfolder", "zw01", CacheKind::Color), "zwfolder_zw01_color");
  EXPECT_EQ(cacheKey("zwfolder", "zw01", CacheKind::Svg), "zwfolder_zw01_svg");
  EXPECT_EQ(cacheFileName("zwfolder", "zw01", CacheKind::Line), "zwfolder_zw01_line.png");
  EXPECT_EQ(cacheFileName("zwfolder", "zw01", CacheKind::Color), "zwfolder_zw01_color.png");
  EXPECT_EQ(cacheFileName("zwfolder", "zw01", CacheKind::Svg), "zwfolder_zw01_svg.text");
}

TEST(Keys, SplitWorkKey) {
  auto parts = splitWorkKey(workKey("zwfolder", "zw01", 3));
  ASSERT_TRUE(parts);
  EXPECT_EQ(parts->albumFolder, "zwfolder");
  EXPECT_EQ(parts->pictureName, "zw01");
  EXPECT_EQ(parts->workIndex, 3);

  // Whatever the stored list holds, a bad key is refused, never half-read.
  for (const char* bad : {"", "zwfolder", "zwfolder_zw01", "zwfolder_zw01_", "_zw01_3", "zwfolder__3",
                          "zwfolder_zw01_3_4", "zwfolder_zw01_x", "zwfolder_zw01_3x", "zwfolder_zw01_-3",
                          "zwfolder_zw01_+3", "zwfolder_zw01_99999999999999999999"}) {
    // The list covers too few and too many parts, empty parts, signs, trailing letters and a
    // number too large for an int.
    EXPECT_FALSE(splitWorkKey(bad)) << bad;
  }
}

TEST(Keys, SafeNames) {
  for (const char* good : {"zwfolder", "zw01", "Cat 2", "猫"}) EXPECT_TRUE(isSafeKeyName(good)) << good;
  for (std::string bad : {"", "zw_01", "a/b", "a\\b", "..", "a..b", "a\nb", "a\tb", "a\x7f"}) {
    EXPECT_FALSE(isSafeKeyName(bad)) << bad;
  }
  // The length is given explicitly because a plain literal would end at the zero byte and test
  // just "a", which is a good name.
  EXPECT_FALSE(isSafeKeyName(std::string("a\0b", 3)));
}

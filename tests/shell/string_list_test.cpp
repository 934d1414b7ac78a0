/*
 * Pins down the text form of a string list: encoding puts a separator after each entry, decoding
 * splits on it and drops empty pieces, so a list survives the round trip only if no entry is empty
 * or contains the separator.
 */
#include <gtest/gtest.h>

#include "shell/string_list.h"

using Pelanor::decodeStringList;
using Pelanor::encodeStringList;
using List = std::vector<std::string>;

TEST(StringList, EncodesEachEntryFollowedBySeparator) {
  EXPECT_EQ(encodeStringList({}), "");
  EXPECT_EQ(encodeStringList({"a"}), "a\n");
  EXPECT_EQ(encodeStringList({"zwfolder_zw01_1", "zwfolder_zw02_3"}), "zwfolder_zw01_1\nzwfolder_zw02_3\n");
}

TEST(StringList, DecodesDroppingEmptyPieces) {
  struct Case {
    const char* text;
    List expected;
  } cases[] = {
      {"", {}},
      {"\n", {}},
      {"\n\n\n", {}},
      {"a", {"a"}},              // no trailing separator
      {"a\n", {"a"}},
      {"a\n\nb\n", {"a", "b"}},  // two separators in a row
      {"\na\nb", {"a", "b"}},    // leading separator
      {"a\r\nb\n", {"a\r", "b"}},  // only "\n" separates
      {" \n", {" "}},            // blank but not empty: kept
  };
  for (const auto& c : cases) EXPECT_EQ(decodeStringList(c.text), c.expected) << "text: " << c.text;
}

TEST(StringList, RoundTripLosesOnlyEmptyEntriesAndSplitsEmbeddedSeparators) {
  // The encoded text is "a\n\nb\n", and the empty piece between the two separators is dropped.
  EXPECT_EQ(decodeStringList(encodeStringList({"a", "", "b"})), (List{"a", "b"}));
  EXPECT_EQ(decodeStringList(encodeStringList({"a\nb", "c"})), (List{"a", "b", "c"}));
  List keys{"x_y_1", "x_y_2", "x_z_10"};
  EXPECT_EQ(decodeStringList(encodeStringList(keys)), keys);
}

TEST(StringList, OtherSeparators) {
  EXPECT_EQ(decodeStringList("a||b||||c", "||"), (List{"a", "b", "c"}));
  // An empty separator splits nothing: the whole text becomes one entry, or none if the text is
  // empty.
  EXPECT_EQ(decodeStringList("a|b", ""), (List{"a|b"}));
  EXPECT_EQ(decodeStringList("", ""), List{});
}

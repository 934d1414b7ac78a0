/*
 * Checks that the JSON helpers report a missing field, a wrong type or unparsable text as an empty
 * result that tests false, so callers need no exception handling.
 */
#include <gtest/gtest.h>

#include "platform/io/json_fields.h"

using namespace engine;
using nlohmann::json;

namespace {

TEST(JsonFields, WrongShapesAreAbsentNeverThrown) {
  const json obj = {{"name", "zw01"}, {"count", 3}, {"list", {1, 2}}, {"inner", {{"a", "b"}}}, {"nil", nullptr}};
  EXPECT_EQ(stringField(obj, "name"), "zw01");
  for (const char* key : {"count", "list", "inner", "nil", "missing"}) EXPECT_FALSE(stringField(obj, key)) << key;
  // The array holds the text "name" as an element, which must not be mistaken for a field of that
  // name.
  for (const json& notObject : {json(nullptr), json("name"), json::array({"name"}), json(3)})
    EXPECT_FALSE(stringField(notObject, "name")) << notObject.dump();

  ASSERT_TRUE(arrayField(obj, "list"));
  EXPECT_EQ(arrayField(obj, "list")->size(), 2u);
  EXPECT_FALSE(arrayField(obj, "name"));
  EXPECT_FALSE(arrayField(json::array(), "list"));
  ASSERT_TRUE(objectField(obj, "inner"));
  EXPECT_FALSE(objectField(obj, "list"));
}

TEST(JsonFields, ParseAnswersNothingForBadText) {
  EXPECT_TRUE(parseJson(R"({"a": [1, 2]})"));
  // The last input is a lone 0xFF byte, which is never valid UTF-8.
  for (const char* bad : {"", "{", "{\"a\":}", "[1,]", "\xff"}) EXPECT_FALSE(parseJson(bad)) << bad;
}

}  // namespace

/*
 * Checks the JSON text that JsonString and the chained calls of JsonWriter produce, character by
 * character.
 */
#include "common/json_text.h"

#include <gtest/gtest.h>

namespace cdmenu {
namespace {

// The explicit lengths keep control bytes and the NUL inside the test strings; without the 7,
// "nul\0end" would end at the NUL.
TEST(JsonStringTest, EscapesQuotesBackslashesAndControls) {
  struct Case {
    std::string text, json;
  } cases[] = {
      {"", "\"\""},
      {"D:\\lan\\setup.exe", "\"D:\\\\lan\\\\setup.exe\""},
      {"say \"yes\"", "\"say \\\"yes\\\"\""},
      {"a\r\nb\tc", "\"a\\r\\nb\\tc\""},
      {std::string("\x01\x1f\b\f", 4), "\"\\u0001\\u001f\\b\\f\""},
      {std::string("nul\0end", 7), "\"nul\\u0000end\""},
      {"caf\xc3\xa9 /", "\"caf\xc3\xa9 /\""},  // UTF-8 and "/" stay
  };
  for (const Case& c : cases) EXPECT_EQ(JsonString(c.text), c.json) << c.json;
}

TEST(JsonWriterTest, CommasBetweenMembersAndElementsOnly) {
  JsonWriter json;
  json.BeginObject().Key("os").String("WIN10").Key("items").BeginArray();
  // The second object starts without a comma asked for: the writer must add it from the nesting it
  // remembers.
  json.BeginObject().Key("id").String("Button_1").Key("quiet").Bool(true).EndObject();
  json.BeginObject().Key("code").Number(-3010).EndObject();
  json.EndArray().Key("empty").BeginArray().EndArray().Key("none").BeginObject().EndObject();
  json.EndObject();
  EXPECT_EQ(json.text(),
            "{\"os\": \"WIN10\", \"items\": [{\"id\": \"Button_1\", \"quiet\": true}, "
            "{\"code\": -3010}], \"empty\": [], \"none\": {}}");
}

}  // namespace
}  // namespace cdmenu

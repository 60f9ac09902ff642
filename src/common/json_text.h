// JSON text for the program's machine-readable output: one writer that puts
// the commas and quotes where they belong and escapes strings.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace cdmenu {

// `text` as a JSON string with its quotes: the quote, the backslash and every
// control character escaped (\n, \r, \t, \b, \f, else \u00XX). Other bytes
// are kept as they are: `text` is to be UTF-8 already.
std::string JsonString(std::string_view text);

// Builds one JSON value. Calls follow the value's shape: Key() before each
// member of an object, then its value. Writes no line breaks.
class JsonWriter {
 public:
  JsonWriter& BeginObject();
  JsonWriter& EndObject();
  JsonWriter& BeginArray();
  JsonWriter& EndArray();
  JsonWriter& Key(std::string_view name);
  JsonWriter& String(std::string_view text);
  JsonWriter& Bool(bool value);
  JsonWriter& Number(long long value);
  JsonWriter& Null();

  // The text written so far.
  const std::string& text() const { return text_; }

 private:
  void BeforeValue();

  std::string text_;
  // Per open object or array: whether it holds a member yet.
  std::vector<bool> filled_;
  bool after_key_ = false;
};

}  // namespace cdmenu

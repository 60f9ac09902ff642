#include "app/windowless_run.h"

#include "common/json_text.h"

namespace cdmenu {

std::string EndingText(StartupEnding ending, const std::vector<std::string>& messages, bool json,
                       const ToUtf8& to_utf8) {
  if (json) {
    JsonWriter writer;
    writer.BeginObject().Key("ending").String(StartupEndingName(ending));
    writer.Key("messages").BeginArray();
    for (const std::string& text : messages) writer.String(to_utf8(text));
    writer.EndArray().EndObject();
    return writer.text() + "\r\n";
  }
  std::string text = std::string("ending: ") + StartupEndingName(ending) + "\r\n";
  for (const std::string& message : messages) text += message + "\r\n";
  return text;
}

}  // namespace cdmenu

/*
 * Supplies what a run without a window needs around the start-up: inputs made from the switches, a
 * platform with other message boxes, the item listing and the text for an ending.
 */
#include "app/windowless_run.h"

#include "common/json_text.h"

namespace cdmenu {

StartupInputs SwitchInputs(const CommandSwitches& switches) {
  StartupInputs inputs;
  // Keeps the start-up from taking the line of switches for a board model.
  inputs.switches = true;
  inputs.model = switches.model;
  inputs.log_file = switches.log_file;
  return inputs;
}

forms::Platform WithBoxes(const forms::Platform& platform, platform::MessageBoxes& boxes) {
  // Filled by position, so the order must match the members of forms::Platform.
  return forms::Platform{
      platform.registry,        platform.files, platform.system,  boxes,
      platform.version_library, platform.shell, platform.windows, platform.pictures};
}

ListingStates::ListingStates(MenuServices& services) : services_(services) {
  if (services.installed) {
    detector_.emplace(services.platform.files, *services.installed,
                      RunningArch(*services.installed));
  }
}

MenuListing ListingStates::List(const Menu& menu, const forms::Form& form) {
  // Without a detector the listing gets a null pointer.
  return ListMenu(menu, form, services_.registry, detector_ ? &*detector_ : nullptr,
                  &services_.log);
}

std::string EndingText(StartupEnding ending, const std::vector<std::string>& messages, bool json,
                       const ToUtf8& to_utf8) {
  if (json) {
    JsonWriter writer;
    writer.BeginObject().Key("ending").String(StartupEndingName(ending));
    writer.Key("messages").BeginArray();
    // Only JSON converts the messages to UTF-8; the plain text passes their bytes on unchanged.
    for (const std::string& text : messages) writer.String(to_utf8(text));
    writer.EndArray().EndObject();
    return writer.text() + "\r\n";
  }
  std::string text = std::string("ending: ") + StartupEndingName(ending) + "\r\n";
  for (const std::string& message : messages) text += message + "\r\n";
  return text;
}

}  // namespace cdmenu

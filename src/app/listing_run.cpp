#include "app/listing_run.h"

#include <vector>

#include "app/exit_codes.h"
#include "app/main_form.h"
#include "app/single_instance.h"
#include "app/startup.h"
#include "common/json_text.h"

namespace cdmenu {
namespace {

// The boxes of a run without a screen: kept for the output, answered OK.
class KeptMessages : public platform::MessageBoxes {
 public:
  int Show(const std::string& text, uint32_t, const std::string&) override {
    texts.push_back(text);
    return platform::kAnswerOk;
  }
  std::vector<std::string> texts;
};

// The menu's window model with no window: nothing owns the start-up's
// documents, and the agreement counts as accepted.
class ListingForm : public MainForm {
 public:
  using MainForm::MainForm;
  platform::WindowHandle Owner() override { return 0; }
  bool AskAgreement(const std::string&) override { return true; }
};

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

}  // namespace

int RunListing(const CommandSwitches& switches, forms::Platform& platform, const ToUtf8& to_utf8,
               std::string* out) {
  KeptMessages messages;
  forms::Platform quiet_boxes{platform.registry, platform.files,           platform.system,
                              messages,          platform.version_library, platform.shell,
                              platform.windows,  platform.pictures};
  Menu menu;
  MenuServices services(quiet_boxes);
  services.quiet = switches.quiet;
  ListingForm form(menu, services, platform.windows.TwipsPerPixel());
  StartupInputs inputs;
  inputs.switches = true;
  inputs.model = switches.model;
  inputs.log_file = switches.log_file;
  const StartupEnding ending = FormLoad(menu, services, form, inputs);
  if (ending != StartupEnding::kMenu) {
    EndAfterStartup(ending, services);
    *out = EndingText(ending, messages.texts, switches.json, to_utf8);
    return ExitCodeOf(ending);
  }
  const MenuListing listing = ListMenu(menu, form.form, services.registry);
  *out = switches.json ? ListingJson(listing, to_utf8) : ListingText(listing);
  return kExitSuccess;
}

}  // namespace cdmenu

// The parts the command line's runs without the menu window (/list,
// /install) share: boxes kept for the output, the menu's window model that
// is never shown, and the text of a start-up that ended without a menu.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/command_switches.h"
#include "app/detection.h"
#include "app/main_form.h"
#include "app/menu_listing.h"
#include "app/startup.h"
#include "app/startup_ending.h"
#include "platform/message_box.h"

namespace cdmenu {

// Message boxes that show nothing: each text is kept, and each box is
// answered OK.
class KeptMessages : public platform::MessageBoxes {
 public:
  int Show(const std::string& text, uint32_t, const std::string&) override {
    texts.push_back(text);
    return platform::kAnswerOk;
  }
  std::vector<std::string> texts;
};

// The menu's window model with no window: nothing owns the start-up's
// documents, and `agreement` answers the end-user agreement (given the
// licence's path; unset, it counts as accepted).
class WindowlessForm : public MainForm {
 public:
  using MainForm::MainForm;
  platform::WindowHandle Owner() override { return 0; }
  bool AskAgreement(const std::string& path) override { return agreement ? agreement(path) : true; }
  std::function<bool(const std::string&)> agreement;
};

// The start-up's inputs from a line of switches: its model and log.
StartupInputs SwitchInputs(const CommandSwitches& switches);

// `platform` with its message boxes replaced by `boxes`.
forms::Platform WithBoxes(const forms::Platform& platform, platform::MessageBoxes& boxes);

// The items' states as a command line run lists them: from what Windows
// says where `services` has that view (an empty optional without), each
// detection logged.
struct ListingStates {
  explicit ListingStates(MenuServices& services);
  MenuListing List(const Menu& menu, const forms::Form& form);

 private:
  MenuServices& services_;
  std::optional<Detector> detector_;
};

// A start-up that ended without a menu: "ending: NAME" and each message on a
// line of its own, or {"ending": NAME, "messages": [...]} with `json`.
std::string EndingText(StartupEnding ending, const std::vector<std::string>& messages, bool json,
                       const ToUtf8& to_utf8);

}  // namespace cdmenu

// The services of button actions for native tests: the headless ones, and a
// system menu whose calls can fail.
#pragma once

#include <string>

#include "fakes/fake_files.h"
#include "headless/machine.h"

namespace cdmenu::testing {

using headless::Answer;
using headless::ServedFile;
using FakeUrlDownloader = headless::UrlDownloader;
using FakeFolderTree = headless::FolderTree;
using FakeProgressWindows = headless::ProgressWindows;
using FakeActionPlatform = headless::Actions;

// `fail` makes the named call fail ("id", "state").
class FakeSystemMenu : public headless::SystemMenu {
 public:
  std::string fail;
  bool SetItemId(platform::MenuHandle menu, uint32_t id, uint32_t new_id) override {
    return fail != "id" && headless::SystemMenu::SetItemId(menu, id, new_id);
  }
  bool SetItemState(platform::MenuHandle menu, uint32_t id, uint32_t state) override {
    return fail != "state" && headless::SystemMenu::SetItemState(menu, id, state);
  }
};

}  // namespace cdmenu::testing

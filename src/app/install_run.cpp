/*
 * Carries a command-line install from start-up to its exit code without a menu window. FormLoad
 * fills the menu, the listing is made from it, ChooseItems picks from the listing, and the picked
 * items run one after another through the click actions of buttons and pictures. A start-up that
 * does not reach the menu, a refused choice and a finished run each write their own output, do
 * their own closing call and return their own code.
 */
#include "app/install_run.h"

#include <vector>

#include "app/button_click.h"
#include "app/element_clicks.h"
#include "app/exit_codes.h"
#include "app/install_choice.h"
#include "app/install_results.h"
#include "app/owner_window.h"
#include "app/single_instance.h"
#include "app/startup.h"
#include "app/windowless_run.h"
#include "common/json_text.h"
#include "common/run_error.h"

namespace cdmenu {
namespace {

// Runs one chosen item's click steps unattended.
ItemResult RunItem(const ListedItem& item, Menu& menu, MenuServices& services,
                   const UnattendedRun& how) {
  NoOwnerWindow owner;
  const int16_t index = static_cast<int16_t>(item.index);
  // An error raised by one item becomes that item's failed result, so the items after it still get
  // their turn.
  try {
    if (item.picture) {
      return RanResult(item, RunPictureAction(menu.g_PictureRecords[static_cast<size_t>(index)],
                                              index, services, owner, &how));
    }
    return RanResult(item, RunButtonAction(&menu.g_ButtonRecords[static_cast<size_t>(index)], index,
                                           menu.facts(), services, owner, &how));
  } catch (const RunError& error) {
    // The failure is put in the form of an ended click, so it is logged and turned into a result
    // like other clicks.
    ClickResult failed(item.picture ? "picLogo_Click" : "cmdButton_Click", index);
    failed.End(ClickEnding::kFailed, error.description());
    services.WriteLog(failed.Record());
    return RanResult(item, failed);
  }
}

std::string RefusedText(const std::string& error, bool json, const ToUtf8& to_utf8) {
  if (!json) return "autorun.exe: " + error + " (autorun.exe /list shows the items)\r\n";
  JsonWriter writer;
  writer.BeginObject().Key("error").String(to_utf8(error)).EndObject();
  return writer.text() + "\r\n";
}

}  // namespace

int RunInstall(const CommandSwitches& switches, forms::Platform& platform,
               platform::ActionPlatform& actions, const ToUtf8& to_utf8,
               const std::function<void(const std::string&)>& write,
               platform::InstalledSoftware* installed) {
  KeptMessages kept;
  forms::Platform kept_boxes = WithBoxes(platform, kept);
  Menu menu;
  // Only a quiet run has its boxes kept; otherwise they go to the given platform and no texts are
  // collected.
  MenuServices services(switches.quiet ? kept_boxes : platform, &actions);
  services.quiet = switches.quiet;
  services.installed = installed;
  WindowlessForm form(menu, services, platform.windows.TwipsPerPixel());
  bool agreement_missing = false;
  // The switch that accepts is tested first, so it settles the question in quiet and ordinary runs
  // alike. A quiet run without it cannot ask and declines.
  form.agreement = [&](const std::string& path) {
    if (switches.accept_eula) {
      services.WriteLog("The end-user agreement " + path + " is accepted by /accepteula.");
      return true;
    }
    // The qualified name calls MainForm's own version even if WindowlessForm overrides it.
    if (!switches.quiet) return form.MainForm::AskAgreement(path);
    agreement_missing = true;
    services.WriteLog(kAddAcceptEula);
    return false;
  };
  const StartupEnding ending = FormLoad(menu, services, form, SwitchInputs(switches));
  if (ending != StartupEnding::kMenu) {
    EndAfterStartup(ending, services);
    std::vector<std::string> messages = kept.texts;
    // The flag tells a missing switch from an agreement the user turned down, so only the former
    // adds this hint.
    if (agreement_missing) messages.push_back(kAddAcceptEula);
    write(EndingText(ending, messages, switches.json, to_utf8));
    return ExitCodeOf(ending);
  }

  // Made once, before anything runs: the choice points into it, and the JSON output at the end
  // shows the states found here, not those after the install.
  const MenuListing listing = ListingStates(services).List(menu, form.form);
  const InstallChoice choice = ChooseItems(listing, switches.items, switches.quiet);
  if (!choice.error.empty()) {
    services.WriteLog("Install refused: " + choice.error);
    EndProgram(services);
    write(RefusedText(choice.error, switches.json, to_utf8));
    return kExitBadSwitches;
  }

  UnattendedRun how;
  how.quiet = switches.quiet;
  how.simulate = switches.simulate;
  std::vector<ItemResult> results;
  for (const ChosenItem& chosen : choice.items) {
    // Each item starts with no texts, so boxes from start-up or an earlier item are not reported
    // as its own.
    kept.texts.clear();
    ItemResult result = chosen.how == ChosenHow::kRun ? RunItem(*chosen.item, menu, services, how)
                                                      : SkippedResult(*chosen.item, chosen.how);
    result.messages = kept.texts;
    services.WriteLog(ResultRecord(result));
    for (const std::string& message : result.messages) services.WriteLog("  " + message);
    // Text output appears as each item ends; JSON waits for the end because all results belong in
    // one object.
    if (!switches.json) write(ResultsText({result}));
    results.push_back(std::move(result));
  }
  const int code = CombinedExitCode(results);
  services.WriteLog("Install ended: exit code " + std::to_string(code));
  EndProgram(services);
  if (switches.json) {
    JsonWriter json;
    json.BeginObject();
    WriteListingMembers(listing, to_utf8, json);
    WriteResults(results, to_utf8, json);
    json.EndObject();
    write(json.text() + "\r\n");
  }
  return code;
}

}  // namespace cdmenu

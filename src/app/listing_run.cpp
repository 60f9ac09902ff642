/*
 * Runs the start-up on a window model and turns the menu, or the ending that came instead, into
 * text. Boxes are gathered in `messages` meanwhile, and an ending's text is made from them.
 */
#include "app/listing_run.h"

#include "app/exit_codes.h"
#include "app/single_instance.h"
#include "app/startup.h"
#include "app/windowless_run.h"

namespace cdmenu {

int RunListing(const CommandSwitches& switches, forms::Platform& platform, const ToUtf8& to_utf8,
               std::string* out, platform::InstalledSoftware* installed) {
  // Declared first so that it outlives `quiet_boxes`, `services` and `form`, which build on it in
  // turn.
  KeptMessages messages;
  forms::Platform quiet_boxes = WithBoxes(platform, messages);
  Menu menu;
  MenuServices services(quiet_boxes);
  services.quiet = switches.quiet;
  services.installed = installed;
  WindowlessForm form(menu, services, platform.windows.TwipsPerPixel());
  const StartupEnding ending = FormLoad(menu, services, form, SwitchInputs(switches));
  if (ending != StartupEnding::kMenu) {
    EndAfterStartup(ending, services);
    *out = EndingText(ending, messages.texts, switches.json, to_utf8);
    return ExitCodeOf(ending);
  }
  // Taken before EndProgram, since the states are worked out through the same services.
  const MenuListing listing = ListingStates(services).List(menu, form.form);
  EndProgram(services);  // the event and the log, as an install's end releases them
  *out = switches.json ? ListingJson(listing, to_utf8) : ListingText(listing);
  return kExitSuccess;
}

}  // namespace cdmenu

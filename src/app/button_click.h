// A click on a picture button of the menu (cmdButton): blocks the button for
// its time, then runs its action (a program, an installer package, a
// document or web page, or an archive from the CD or the download server
// unpacked into the temporary folder) and writes its installed mark.
#pragma once

#include <cstdint>

#include "app/click_result.h"
#include "app/main_form.h"
#include "app/menu_services.h"
#include "app/owner_window.h"
#include "app/unattended_run.h"
#include "config/button_record.h"
#include "config/menu_target.h"

namespace cdmenu {

inline constexpr char kConfirmInternetTitle[] = "Confirm Internet Connection";
inline constexpr char kConfirmInternetText[] =
    "Internet Connection is required for connecting to the remote FTP server.\r"
    "Click Yes to proceed if the Internet connection is on.\r"
    "Click No to abort otherwise.";
inline constexpr char kConfirmAsmTitle[] = "Confirm ASM Installation";
inline constexpr char kConfirmAsmText[] =
    "Please note that the ASM included in the CD (Adaptec Storage Manger)\r"
    "IS NOT compatible with the previous release of Adaptec SCSI/SATA drivers.\r"
    "Click YES to proceed the installation.\r"
    "Click NO to read the Readme.txt for detail.";

// The action of button `index` with `record`, for the run `facts`: every
// step of the click but the button's block, and what it did. A program,
// archive or document that does not exist shows "Can not find:" with the
// ActionFile value and ends the click; other failing steps are skipped. An
// archive that cannot be copied from the CD (a read error, a full disk) or
// unpacked ends the click with a message and leaves neither its copy nor
// part of its package in the temporary folder. While a file is fetched or
// an archive unpacked `window` takes no input and the download window shows
// the progress. A program that started gets the installed mark
// (record->State1.RegValue "1" and the registry value). With the log on,
// the click's record is written last. An error of the run time other than a
// missing file passes through, and then no record is written.
// With `unattended` the steps run as an install from the command line does
// (see UnattendedRun): the item's quiet form (QuietArgs, or msiexec /qn)
// where it has one, the program waited for, the mark written only for a
// success exit code.
ClickResult RunButtonAction(ButtonRecord* record, int16_t index, const MenuRunContext& facts,
                            MenuServices& services, OwnerWindow& window,
                            const UnattendedRun* unattended = nullptr);

// Button `index` was clicked: blocks it for its time and runs its action;
// returns what the action did (nothing for an index without a record).
ClickResult cmdButton_Click(MainForm& main, int16_t index);

}  // namespace cdmenu

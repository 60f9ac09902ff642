// Reading the CD's configuration files during the start-up, and the ending
// each way a reading ends leads to.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "app/menu_services.h"
#include "app/startup_ending.h"
#include "app/startup_view.h"
#include "config/chipset_record.h"
#include "config/menu_records.h"
#include "config/menu_target.h"

namespace cdmenu {

// Reads the master file at `path` into `records` and sets the window's
// caption from its header. Returns nullopt when it was read; otherwise the
// ending: kCannotRead (after "Can not read PATH from the CD." and a log
// record), kSyntaxError (after the syntax error box), kNotOurCd.
std::optional<StartupEnding> Autorun_ini_Read(const std::string& path, const MenuRunContext& facts,
                                              ChipsetRecords& records, MenuServices& services,
                                              StartupView& view);

// Reads the menu file at `path` (the board models whose file depends on a
// registry value get theirs: facts->menu_file names it then) into `records`
// and the view's elements, after making facts->model upper case. Returns
// nullopt with *dialog set to the chosen dialog when one fits; otherwise the
// ending, after what it shows: kCannotRead, kSyntaxError, kNonsupportOSMsg,
// kNoDialog (Explorer opened on the program's drive).
std::optional<StartupEnding> Ini_Read(const std::string& path, MenuRunContext* facts,
                                      MenuRecords& records, MenuServices& services,
                                      StartupView& view, int16_t* dialog);

}  // namespace cdmenu

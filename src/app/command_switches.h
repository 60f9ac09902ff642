// The program's command line. A line whose first word begins with "/" or
// "-" is a line of switches; any other line is what it always was: the
// board model of a CD without a master file.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace cdmenu {

// What the program does with a line of switches.
enum class SwitchMode {
  kMenu,     // the menu window, with the switches' model and log
  kUsage,    // /? or /help: the usage
  kList,     // /list: the items the menu would offer
  kInstall,  // /install ITEMS: their actions without the menu window
};

struct CommandSwitches {
  bool switches = false;  // false: the line is not switches (the plain command line)
  SwitchMode mode = SwitchMode::kMenu;
  bool json = false;                 // /json
  bool quiet = false;                // /quiet
  bool accept_eula = false;          // /accepteula
  bool simulate = false;             // /simulate
  bool no_restart = false;           // /norestart
  std::optional<std::string> model;  // /model NAME
  std::string log_file;              // /log FILE; empty without
  // /install: the ids as written ("Button_3"), or the one word "all" or
  // "recommended" (lower case).
  std::vector<std::string> items;
  // Why the switches are refused; empty when they are not. A refused line
  // leaves the other fields as far as they were read.
  std::string error;
};

// Whether `command_line` is a line of switches: its first word begins with
// "/" or "-".
bool IsSwitchLine(const std::string& command_line);

// The words of a command line: split at blanks and tabs; a double quote
// starts or ends a stretch in which blanks belong to the word, and is not
// part of it ("/log "C:\my logs\a.log"" gives /log and C:\my logs\a.log).
std::vector<std::string> CommandWords(const std::string& command_line);

// Reads a command line. A line that is not switches gives switches = false
// and nothing else. Switches are taken without letter case, "-x" as "/x".
// A line refused (an unknown switch, a missing argument, /json without
// /list or /install, ...) gives its reason in `error`.
CommandSwitches ReadCommandSwitches(const std::string& command_line);

}  // namespace cdmenu

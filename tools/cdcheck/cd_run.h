// One run of autorun.exe's start-up on a CD, without a screen: for an OS
// code, a board model and a registry image it makes the program's own
// decisions (FormLoad and everything it calls) and returns what they gave,
// as plain data. Nothing is started, opened or written on the host.
#pragma once

#include <string>
#include <vector>

#include "cd_platform.h"
#include "click_run.h"

namespace cdcheck {

struct RunOptions {
  std::string os_code = "WIN7";  // one of KnownOsCodes()
  // The board model the probe left in the registry ("MBModel"); when empty
  // the image's own value counts, and without one the probe runs and
  // finds nothing.
  std::string model;
  std::string command_line;  // the program's arguments
};

// How the start-up ended.
enum class Ending {
  kMenu,               // the menu window is shown
  kExplorer,           // no dialog fits (or not the maker's CD): Explorer opens on the drive
  kNonsupportOSMsg,    // the board's dialog is for another system
  kSyntaxError,        // a section head of no known kind
  kNotSupportedBoard,  // no chipset fits the system and board, or no board model at all
  kCannotRead,         // the master or menu file cannot be read
  kError,              // the start-up's "Error!!" box
};
// "menu", "Explorer", "NonsupportOSMsg", "syntax error", "not a supported
// board", "cannot read", "error".
const char* EndingName(Ending ending);

struct ElementFont {
  std::string name;
  double size = 0;  // points
  bool bold = false, italic = false, underline = false;
};

// One element of the menu window: the arrays' elements from 1 (one per
// section of the menu file) and the window's own controls (background
// image, checkbox label, company line, "INI Checking" button).
struct Element {
  std::string kind;      // "button", "label", "picture", "checkbox", "background", "fixed label",
                         // "fixed button"
  std::string control;   // "cmdButton", "lblText", "picLogo", "chkLabel", "imgBK", "lblCheckbox",
                         // "lblCopy", "cmdINICheck"
  int index = -1;        // the array index; -1 for a single control
  std::string section;   // the section head that made it ("Button_3"), empty for fixed controls
  int section_line = 0;  // its line in the menu file (1-based), 0 when none
  bool shown = false;    // visible on the window
  bool enabled = false;
  std::string caption;
  int left = 0, top = 0, width = 0, height = 0;  // pixels at 96 DPI in the client area
  long z_order = 0;                              // higher lies in front
  std::string tool_tip;
  ElementFont font;
  bool transparent = false;  // labels: no background of their own
  bool word_wrap = false;
  bool auto_size = false;
  bool border = false;   // fixed single border
  bool flat = false;     // flat appearance: the border is a line, not a sunken edge
  bool stretch = false;  // background image stretched
  int value = 0;         // checkbox: 0 unticked, 1 ticked
  std::string picture;   // the picture it shows now (as the configuration names it)
  int picture_width = 0, picture_height = 0;  // its size in pixels
  std::string picture_hover;                  // buttons: shown while the pointer is over it
  std::string picture_disabled;               // buttons: the Pic_Disabled value
  std::vector<std::string> pictures_named;    // every picture the section names
  ClickTarget click;                          // buttons and pictures
  // An item with a Detect key: its state on the run's machine ("older") and
  // the tooltip line that tells it; empty without.
  std::string state;
  std::string state_tip;
  // Checkboxes: the registry values a tick writes ("HKEY_...\key\name =
  // "1""), and what starts at logon after it (see TickOutcome).
  std::vector<std::string> tick_writes;
  std::string tick_logon;
  // Pictures the section names that the window drops or that only GDI+
  // loads: "D:\res\x.png: missing" (see FateText).
  std::vector<std::string> picture_notes;
};

struct DialogInfo {
  int index = 0;
  std::string section;
  int section_line = 0;
  std::string caption, support_os, support_models, nonsupport_message;
  int width = 0, height = 0;  // outer size in pixels
};

struct CdRun {
  std::string os_code;
  std::string model;  // as the program holds it at the end (upper case after the menu read)
  std::vector<std::string> log;  // SETUP.LOG records, without their quotes
  bool master_file = false;      // autorun_64.ini is there
  int chipset = 0;               // the chosen chipset's number, 0 when none
  std::string chipset_name;
  std::string chipset_section;  // its head in the master file
  std::string readme;           // the chipset's readme, as opened
  std::string menu_file;        // g_strFinalINI
  std::string menu_path;        // the file read, as the program names it
  std::string menu_host_path;   // the same on the host; empty when it was not read
  Ending ending = Ending::kMenu;
  std::string ending_detail;  // the message or log record that tells why
  int dialog = 0;             // the chosen dialog (kMenu), or the board's dialog (kNonsupportOSMsg)
  std::vector<DialogInfo> dialogs;          // every dialog of the menu file, in file order
  std::string caption;                      // the window's caption
  int window_width = 0, window_height = 0;  // outer size in pixels
  int client_width = 0, client_height = 0;  // inner size in pixels
  std::string icon;
  std::vector<Element> elements;  // creation order: arrays' elements, then the fixed controls
  std::vector<ShownMessage> messages;
  std::vector<StartedProgram> started;
  std::vector<ShellStart> opened;
  std::vector<std::string> modal_forms;
  // Every picture the start-up asked for that is dropped or needs GDI+, in
  // the order asked: "D:\res\x.png: needs GDI+ (interlacing)".
  std::vector<std::string> picture_notes;

  // The elements the window shows, in creation order.
  std::vector<const Element*> Shown() const;
};

// Runs the start-up of the program at the root of `cd_folder` (a host
// folder, seen as drive D:) for `options` over a copy of `registry`. The debug log
// is switched on (a fresh log), the agreement is accepted; the board model
// of the options goes into "MBModel".
CdRun RunCd(const std::string& cd_folder, const RunOptions& options, const Registry& registry);

// The CD folder as an absolute host path without a trailing separator; the
// program sees it as the root of drive D: (kProgramFolder).
std::string ProgramFolderOf(const std::string& cd_folder);

}  // namespace cdcheck

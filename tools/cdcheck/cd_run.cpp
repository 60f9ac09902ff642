/*
 * Runs the menu program's start-up against a CD folder and turns what it leaves behind into one
 * CdRun. RunCd prepares a registry copy, builds the recording machine, calls FormLoad, then reads
 * back the log in the temporary folder, the recorded boxes and programs, and the form's controls.
 * Section names and line numbers come from a second reading of the configuration files, matched to
 * records and controls by number. Classify needs the log and messages in place, and the choice of
 * dialog needs its ending. Describe examines a control through Clicks, which borrows RunCd's
 * locals and shares one cache of picture notes.
 */
#include "cd_run.h"

#include <cmath>
#include <filesystem>
#include <map>
#include <optional>
#include <set>

#include "app/board_model.h"
#include "app/detection.h"
#include "app/main_form.h"
#include "app/registry_installed_software.h"
#include "app/single_instance.h"
#include "app/startup.h"
#include "common/maker.h"
#include "common/text.h"
#include "common/text_lines.h"
#include "config/config_line.h"
#include "config/menu_sections.h"
#include "config/model_match.h"
#include "msi_package.h"
#include "picture_notes.h"
#include "tick_run.h"

namespace cdcheck {

using cdmenu::MainForm;
namespace forms = cdmenu::forms;

// The switch has no default, so a compiler that warns about unhandled enumerators can point out a
// new Ending; the empty string at the end covers a value outside the enumeration.
const char* EndingName(Ending ending) {
  switch (ending) {
    case Ending::kMenu:
      return "menu";
    case Ending::kExplorer:
      return "Explorer";
    case Ending::kNonsupportOSMsg:
      return "NonsupportOSMsg";
    case Ending::kSyntaxError:
      return "syntax error";
    case Ending::kNotSupportedBoard:
      return "not a supported board";
    case Ending::kCannotRead:
      return "cannot read";
    case Ending::kError:
      return "error";
  }
  return "";
}

// The pointers lead into this run's own elements, so they hold only while the run lives and its
// elements are not added to or moved. For a run that ended without a menu the list is empty,
// because RunCd clears the shown flags.
std::vector<const Element*> CdRun::Shown() const {
  std::vector<const Element*> shown;
  for (const Element& element : elements) {
    if (element.shown) shown.push_back(&element);
  }
  return shown;
}

// Makes the folder absolute and drops "." and ".." steps and trailing separators: "cd/./x/" seen
// from /home gives "/home/cd/x". When the system cannot make it absolute, the folder is normalized
// as given. The size test keeps a lone "/".
std::string ProgramFolderOf(const std::string& cd_folder) {
  std::error_code error;
  std::filesystem::path path = std::filesystem::absolute(cd_folder, error);
  std::string text = (error ? std::filesystem::path(cd_folder) : path).lexically_normal().string();
  while (text.size() > 1 && (text.back() == '/' || text.back() == '\\')) {
    // "D:\" has three characters with the colon second; cut to "D:" it would mean the current
    // folder of that drive instead of its root.
    if (text.size() == 3 && text[1] == ':') break;  // a drive root keeps its backslash
    text.pop_back();
  }
  return text;
}

namespace {

// At 96 DPI a pixel is 1440 / 96 = 15 twips. The result is rounded to the nearest pixel, so 1000
// twips (66.67) give 67.
int Pixels(double twips) { return static_cast<int>(std::lround(twips / 15.0)); }

// The records of the diagnostic log: each is a quote, the text, a quote, CR LF.
std::vector<std::string> LogRecords(const std::string& file) {
  std::vector<std::string> records;
  size_t pos = 0;
  while (pos < file.size()) {
    // Text that does not open with a quote ends the reading; the records found before it are kept.
    if (file[pos] != '"') break;
    // The end is sought as quote, CR and LF together, so a quote inside the text does not cut the
    // record short.
    size_t end = file.find("\"\r\n", pos + 1);
    if (end == std::string::npos) {
      // A last record without its ending is still kept, with all the text after its opening quote.
      records.push_back(file.substr(pos + 1));
      break;
    }
    // For "ab" in quotes at position 0, the closing quote is at 3: the text is 2 characters from
    // position 1, and the next record starts at 6.
    records.push_back(file.substr(pos + 1, end - pos - 1));
    pos = end + 3;
  }
  return records;
}

// The number in a record "...for N chipset..." after `head`; 0 when none.
int NumberAfter(const std::string& record, const std::string& head) {
  // The head may stand anywhere in the record, so "Readme file for " is also found inside "Show
  // Readme file for 3 chipset" and gives 3.
  size_t at = record.find(head);
  if (at == std::string::npos) return 0;
  return static_cast<int>(cdmenu::LeadingNumber(record.substr(at + head.size())));
}

// The section heads of a configuration file by kind: the n-th head of a
// kind (from 1) with its line number.
struct SectionHead {
  std::string name;
  int line = 0;
};
using HeadsByKind = std::map<cdmenu::MenuSection, std::vector<SectionHead>>;

// Reads with the same line helpers as MasterHead and keeps each kind's heads in file order, so
// section n of a kind is entry n - 1 of its list.
HeadsByKind MenuHeads(const std::string& bytes) {
  HeadsByKind heads;
  cdmenu::TextLines lines{std::string(bytes)};
  std::string raw, usable;
  int number = 0;
  while (cdmenu::ReadRawLine(lines, &raw)) {
    // Counted before unusable lines are skipped, so the number is that of the line in the file
    // itself.
    ++number;
    if (!cdmenu::UsableLine(raw, &usable) || !cdmenu::IsSectionHead(usable)) continue;
    cdmenu::MenuSection kind = cdmenu::MenuSectionOf(usable);
    std::string name = usable.substr(1);
    // The closing bracket is removed only if it is there; a head without one keeps its whole text
    // as the name.
    if (!name.empty() && name.back() == ']') name.pop_back();
    heads[kind].push_back({name, number});
    if (kind == cdmenu::MenuSection::kNone) break;  // the reading stops there
  }
  return heads;
}

// The n-th head of the master file's sections (chipsets are all its heads
// after the first, which is the file's own header).
SectionHead MasterHead(const std::string& bytes, int n) {
  cdmenu::TextLines lines{std::string(bytes)};
  std::string raw, usable;
  // Starting at -1 gives the file's own header number 0, so n = 1 names the second head, the first
  // chipset.
  int number = 0, seen = -1;
  while (cdmenu::ReadRawLine(lines, &raw)) {
    ++number;
    if (!cdmenu::UsableLine(raw, &usable) || !cdmenu::IsSectionHead(usable)) continue;
    if (++seen == n) {
      std::string name = usable.substr(1);
      if (!name.empty() && name.back() == ']') name.pop_back();
      return {name, number};
    }
  }
  return {};
}

std::string PicturePath(const forms::Control& control, int* width, int* height) {
  // A control without a picture, or with one that did not come from a file, gives null here; width
  // and height then keep the caller's values.
  auto* picture = dynamic_cast<const FilePicture*>(control.picture().get());
  if (!picture) return std::string();
  *width = picture->width_pixels();
  *height = picture->height_pixels();
  return picture->path();
}

// The control's name decides first; its kind matters only for names outside the list, where
// whatever is not a command button counts as a fixed label.
const char* KindOf(const forms::Control& control) {
  const std::string& name = control.name();
  if (name == "cmdButton") return "button";
  if (name == "lblText") return "label";
  if (name == "picLogo") return "picture";
  if (name == "chkLabel") return "checkbox";
  if (name == "imgBK") return "background";
  if (control.kind() == forms::ControlKind::kCommandButton) return "fixed button";
  return "fixed label";
}

// What the clicks of the run's elements run on.
struct Clicks {
  // Apart from the picture notes, which it owns, this struct holds references to RunCd's locals
  // and must not outlive them.
  const cdmenu::MenuRunContext& facts;
  forms::Platform& machine;
  CdFiles& files;
  cdmenu::Detector& detector;  // the states of items with a Detect key, on the run's machine
  const Registry& registry;    // the run's registry, as the menu left it
  std::map<std::string, std::string> picture_notes;  // by picture path (PictureNoteOf)
};

// The pictures the start-up asks for, in order, each once.
class AskedPictures : public CdPictures {
 public:
  explicit AskedPictures(CdFiles& files) : CdPictures(files) {}
  std::shared_ptr<platform::Picture> Load(const std::string& path) override {
    // insert reports whether the path is new. Paths are compared as spelled, so two spellings of
    // one file are listed twice; an empty path is not listed but still goes to the loader.
    if (!path.empty() && seen_.insert(path).second) asked.push_back(path);
    return CdPictures::Load(path);
  }
  std::vector<std::string> asked;

 private:
  std::set<std::string> seen_;
};

// "path: why" when the picture at `path` is dropped or needs GDI+; empty
// when it shows plainly. Each picture is judged once per run (`judged`):
// buttons of a large menu share a few pictures.
std::string PictureNoteOf(CdFiles& files, const std::string& path,
                          std::map<std::string, std::string>* judged) {
  // An empty note is stored as well, so finding the key, not a non-empty text, is what tells that
  // a picture was already judged.
  auto known = judged->find(path);
  if (known != judged->end()) return known->second;
  std::string bytes;
  std::optional<std::string> read;
  // A file that cannot be read leaves the optional empty, which keeps it apart from a file that
  // was read and has no bytes.
  if (ReadHostFile(files.Host(path), &bytes)) read = std::move(bytes);
  const std::string fate = FateText(NotePicture(read));
  return (*judged)[path] = fate.empty() ? fate : path + ": " + fate;
}

template <typename Record>
void DetectState(const Record& record, Clicks& clicks, Element* element) {
  // Without a Detect key the element's state and tip stay as they were. A template, because button
  // and picture records both carry the key.
  if (!record.Detect.Any()) return;
  const cdmenu::Detection detection = clicks.detector.Detect(record.Detect);
  element->state = cdmenu::InstallStateText(detection.state);
  element->state_tip = cdmenu::DetectionTip(detection);
}

// The machine of the run's registry, whose packages on the CD are read
// with libmsi (where cdcheck has it) for their ProductCode and version.
class CdInstalledSoftware : public cdmenu::RegistryInstalledSoftware {
 public:
  CdInstalledSoftware(platform::Registry& registry, bool windows_64_bit, CdFiles& files)
      : RegistryInstalledSoftware(registry, windows_64_bit), files_(files) {}
  std::optional<platform::MsiPackageFacts> PackageFacts(const std::string& package) override {
    // The package is named by the path the program sees, so it is turned into the host's file
    // before it is read.
    return ReadMsiPackage(files_.Host(package));
  }

 private:
  CdFiles& files_;
};

// Systems that exist only as 32-bit Windows; the others are taken as 64-bit.
bool Only32Bit(const std::string& os) {
  // The match is exact, so an unknown or empty code counts as 64-bit. RunCd uses the answer for
  // both the registry's view and the architecture of the INF files, which must agree.
  return os == "WIN98" || os == "WINME" || os == "WINNT" || os == "WIN2K";
}

// Copies the control's properties, with positions turned into pixels, then adds what its
// configuration record says about clicks, states and pictures. A property that belongs to other
// kinds of control is reported as false, whatever the control holds.
Element Describe(const cdmenu::Menu& menu, Clicks& clicks, const forms::Control& control) {
  Element element;
  element.kind = KindOf(control);
  element.control = control.name();
  element.index = control.index();
  element.shown = control.visible();
  element.enabled = control.enabled();
  element.caption = control.caption();
  const forms::Geometry& g = control.geometry_twips();
  element.left = Pixels(g.left);
  element.top = Pixels(g.top);
  element.width = Pixels(g.width);
  element.height = Pixels(g.height);
  element.z_order = control.z_order();
  element.tool_tip = control.tool_tip();
  const forms::Font& font = control.font();
  element.font = {font.name, font.size, font.bold, font.italic, font.underline};
  element.value = control.value();
  element.picture = PicturePath(control, &element.picture_width, &element.picture_height);
  bool label = control.kind() == forms::ControlKind::kLabel;
  element.transparent = label && control.back_style() == forms::kBackTransparent;
  element.word_wrap = label && control.word_wrap();
  element.auto_size =
      (label || control.kind() == forms::ControlKind::kPictureBox) && control.auto_size();
  bool bordered = label || control.kind() == forms::ControlKind::kPictureBox ||
                  control.kind() == forms::ControlKind::kImage;
  element.border = bordered && control.border_style() == forms::kBorderFixedSingle;
  element.flat = control.appearance() == forms::kAppearanceFlat;
  element.stretch = control.kind() == forms::ControlKind::kImage && control.stretch();
  // A negative index becomes 0, and 0 fails the tests below, so a control outside the numbered
  // arrays gets no record, click or state.
  size_t index = element.index > 0 ? static_cast<size_t>(element.index) : 0;
  if (element.control == "cmdButton" && index > 0 && index < menu.g_ButtonRecords.size()) {
    const cdmenu::ButtonRecord& record = menu.g_ButtonRecords[index];
    // The state 1 hover picture applies only when the button has a state 1 picture, its registry
    // value is exactly "1" and a hover picture for that state is named; otherwise the plain hover
    // picture is reported.
    bool state1 = !record.Pic_State1Enabled.empty() && record.State1.RegValue == "1" &&
                  !record.Pic_State1MouseOver.empty();
    element.picture_hover = state1 ? record.Pic_State1MouseOver : record.Pic_MouseOver;
    element.picture_disabled = record.Pic_Disabled;
    // The pictures of the button's other states are gathered too, so a bad one is noted even if it
    // does not show at start-up.
    for (const std::string* named :
         {&record.Pic_Enabled, &record.Pic_Disabled, &record.Pic_MouseOver,
          &record.Pic_State1Enabled, &record.Pic_State1MouseOver}) {
      if (!named->empty()) element.pictures_named.push_back(*named);
    }
    element.click =
        ButtonClickTarget(record, element.index, clicks.facts, clicks.machine, clicks.files);
    DetectState(record, clicks, &element);
  } else if (element.control == "picLogo" && index > 0 && index < menu.g_PictureRecords.size()) {
    element.click = PictureClickTarget(menu.g_PictureRecords[index], element.index, clicks.machine,
                                       clicks.files);
    DetectState(menu.g_PictureRecords[index], clicks, &element);
  }
  if (element.control == "chkLabel" && index > 0 && index < menu.g_CheckboxRecords.size()) {
    // Clicks hands out the registry as const, and the outcome comes back as text lists that are
    // moved into the element.
    TickOutcome tick =
        TickCheckbox(menu.g_CheckboxRecords[index], clicks.facts, clicks.registry, clicks.files);
    element.tick_writes = std::move(tick.writes);
    element.tick_logon = std::move(tick.logon);
  }
  // Elements with no list from a record, such as logos and the background, are judged by the
  // picture they hold.
  if (!element.picture.empty() && element.pictures_named.empty()) {
    element.pictures_named.push_back(element.picture);
  }
  for (const std::string& named : element.pictures_named) {
    std::string note = PictureNoteOf(clicks.files, named, &clicks.picture_notes);
    if (!note.empty()) element.picture_notes.push_back(std::move(note));
  }
  return element;
}

// Index 0 is left out because sections and records are numbered from 1. The background is not in
// an array; RunCd adds it by name.
bool IsMenuElement(const forms::Control& control) {
  const std::string& name = control.name();
  bool array = name == "cmdButton" || name == "lblText" || name == "picLogo" || name == "chkLabel";
  return array && control.index() >= 1;
}

// Together with the control's index this finds its section head: cmdButton with index 3 belongs to
// the third button section.
cdmenu::MenuSection SectionOfControl(const std::string& name) {
  if (name == "cmdButton") return cdmenu::MenuSection::kButton;
  if (name == "lblText") return cdmenu::MenuSection::kLabel;
  if (name == "picLogo") return cdmenu::MenuSection::kPicture;
  if (name == "chkLabel") return cdmenu::MenuSection::kCheckbox;
  if (name == "imgBK") return cdmenu::MenuSection::kBKImage;
  return cdmenu::MenuSection::kNone;
}

// The first record that starts with `head`; empty when none.
std::string RecordStarting(const std::vector<std::string>& log, const std::string& head) {
  for (const std::string& record : log) {
    if (StartsWith(record, head)) return record;
  }
  return std::string();
}

// Tells a match by its non-empty text, so the head must not be empty.
bool Has(const std::vector<std::string>& log, const std::string& head) {
  return !RecordStarting(log, head).empty();
}

// The program's ending as cdcheck tells it, and the message or record that
// says why.
void Classify(CdRun* run, cdmenu::StartupEnding ending) {
  using cdmenu::StartupEnding;
  // Gives the text of the first box that starts with the head, or an empty string, which the cases
  // below use to try the next source.
  auto message = [&](const std::string& head) {
    for (const ShownMessage& shown : run->messages) {
      if (StartsWith(shown.text, head)) return shown.text;
    }
    return std::string();
  };
  // The text passed in is used only when the log is empty; otherwise the last record wins.
  auto last_record = [&](const std::string& otherwise) {
    return run->log.empty() ? otherwise : run->log.back();
  };
  switch (ending) {
    case StartupEnding::kMenu:
      run->ending = Ending::kMenu;
      return;
    case StartupEnding::kSyntaxError:
      run->ending = Ending::kSyntaxError;
      run->ending_detail = message("Syntax error(s) in ");
      return;
    case StartupEnding::kCannotRead:
      run->ending = Ending::kCannotRead;
      run->ending_detail = message("Can not read Setup CD configuration file");
      // The sources go from the exact to the general. The short head "Can not read " comes last
      // because it would also match other boxes and hide the handler's record.
      if (run->ending_detail.empty()) {
        run->ending_detail = RecordStarting(run->log, "Autorun_ini_Read-Error_Handler:");
      }
      if (run->ending_detail.empty()) run->ending_detail = message("Can not read ");
      return;
    case StartupEnding::kNoChipset:
      run->ending = Ending::kNotSupportedBoard;
      run->ending_detail = RecordStarting(run->log, "Autorun_ini_Run:No chipset fits");
      return;
    case StartupEnding::kNoBoardModel:
      run->ending = Ending::kNotSupportedBoard;
      run->ending_detail = "no board model: the probe " + std::string(cdmenu::kProbeProgram) +
                           " could not be started";
      return;
    case StartupEnding::kNoDialog:
      run->ending = Ending::kExplorer;
      run->ending_detail = RecordStarting(run->log, "Ini_Read:No dialog fits");
      return;
    case StartupEnding::kNonsupportOSMsg:
      run->ending = Ending::kNonsupportOSMsg;
      run->ending_detail = "NonsupportOSMsg";
      // Each box replaces the one before, so the last text shown remains; with no box the key's
      // name stands in for it.
      for (const ShownMessage& shown : run->messages) run->ending_detail = shown.text;
      return;
    case StartupEnding::kError:
      run->ending = Ending::kError;
      run->ending_detail = RecordStarting(run->log, "Form_Load-Err_handler:");
      if (run->ending_detail.empty()) run->ending_detail = last_record(message("Error!!"));
      return;
    case StartupEnding::kDeclined:
      // This ending and the two after it share kError, so the fixed sentence is what tells them
      // apart.
      run->ending = Ending::kError;
      run->ending_detail = "the agreement was not accepted";
      return;
    case StartupEnding::kNotOurCd:
      run->ending = Ending::kError;
      run->ending_detail = "the master file does not start with the maker's header";
      return;
    case StartupEnding::kAlreadyRunning:
      run->ending = Ending::kError;
      run->ending_detail = "another copy of the program runs";
      return;
  }
}

}  // namespace

// Runs one start-up on its own machine and gathers the result in a fixed order: the log first,
// then what is derived from its records, then the ending, the dialog and last the controls.
CdRun RunCd(const std::string& cd_folder, const RunOptions& options, const Registry& registry) {
  CdRun run;
  run.os_code = options.os_code;
  const std::string program_folder = kProgramFolder;

  // The start-up works on a copy, so the caller's registry stays unchanged and can serve another
  // run.
  Registry image = registry;
  OsVersionLibrary library(options.os_code);
  library.WriteSystemValues(&image);
  image.SetString(platform::kHkeyLocalMachine, cdmenu::kMakerKey, "SETUP DEBUG LOG", "3");
  // With no model given, MBModel stays as the caller's registry has it.
  if (!options.model.empty()) {
    image.SetString(platform::kHkeyLocalMachine, cdmenu::kMakerKey, "MBModel", options.model);
  }

  // These objects refer to one another and the bundle refers to them all, so they are declared in
  // order of need and must stay alive until the elements are described.
  CdFiles files(ProgramFolderOf(cd_folder));
  CdSystem system(files, program_folder, options.command_line);
  Registry reg(std::move(image));
  RecordingMessageBoxes boxes;
  RecordingShell shell;
  RecordingWindows windows;
  AskedPictures pictures(files);
  forms::Platform bundle{reg, files, system, boxes, library, shell, windows, pictures};

  cdmenu::Menu menu;
  cdmenu::MenuServices services(bundle);
  MainForm main(menu, services, windows.TwipsPerPixel());
  windows.Attach(main.form, nullptr);
  const cdmenu::StartupEnding ending = cdmenu::FormLoad(menu, services, main);
  // This comes before the recorded lists are copied, so whatever the ending starts or shows is
  // part of the run.
  if (ending != cdmenu::StartupEnding::kMenu) cdmenu::EndAfterStartup(ending, services);
  const cdmenu::MenuRunContext& facts = menu.facts();

  run.log = LogRecords(files.Content(std::string(kTempFolder) + "SETUP.LOG"));
  run.messages = boxes.shown;
  run.started = system.started;
  run.opened = shell.started;
  run.modal_forms = windows.modal_forms;
  run.model = facts.model;
  run.master_file = Has(run.log, "Before Autorun_ini_Read...");
  run.menu_file = facts.menu_file;
  // A later record replaces what an earlier one gave, so the last chipset and readme named in the
  // log are kept.
  for (const std::string& record : run.log) {
    int n = NumberAfter(record, "Readme file for ");
    if (n > 0) run.chipset = n;
    // Cutting at the first colon keeps the drive's own: "Show Readme file for 3 chipset:D:\a.txt"
    // gives "D:\a.txt".
    if (StartsWith(record, "Show Readme file for "))
      run.readme = record.substr(record.find(':') + 1);
  }
  // The number comes from log text, so it is checked against the records before it is used as an
  // index.
  if (run.chipset > 0 && static_cast<size_t>(run.chipset) < menu.g_ChipsetRecords.size()) {
    run.chipset_name = menu.g_ChipsetRecords[run.chipset].Chipset;
    std::string master;
    if (ReadHostFile(files.Host(facts.app_root + "autorun_64.ini"), &master)) {
      run.chipset_section = MasterHead(master, run.chipset).name;
    }
  }

  // The menu file as Ini_Read named it.
  std::string menu_named = run.menu_file;
  // A name relative to the program's folder gets that folder in front, since the host lookup below
  // works from a full path.
  if (!menu_named.empty() && !StartsWith(menu_named, facts.app_root)) {
    menu_named = facts.app_root + menu_named;
  }
  for (const std::string& record : run.log) {
    if (StartsWith(record, "Before Ini_Read(")) {
      // The head has 16 characters and the closing bracket is one more: "Before
      // Ini_Read(D:\a.ini)" has 25, so 25 - 17 = 8 characters from position 16 give "D:\a.ini".
      std::string named = record.substr(16, record.size() - 17);
      // The log's name is taken only when the menu's facts give no full path; of several records
      // the last one counts.
      if (menu_named.empty() || !StartsWith(run.menu_file, facts.app_root)) menu_named = named;
    }
  }
  bool menu_read = Has(run.log, "Before Ini_Read(");
  run.menu_path = menu_read ? cdmenu::SingleBackslash(menu_named) : std::string();
  HeadsByKind heads;
  std::string menu_bytes;
  if (menu_read && ReadHostFile(files.Host(run.menu_path), &menu_bytes)) {
    run.menu_host_path = files.Host(run.menu_path);
    heads = MenuHeads(menu_bytes);
  }
  // Takes section numbers from 1; a number out of range or a kind the file lacks gives an empty
  // head.
  auto head = [&](cdmenu::MenuSection kind, int n) {
    auto it = heads.find(kind);
    if (it == heads.end() || n < 1 || static_cast<size_t>(n) > it->second.size()) {
      return SectionHead{};
    }
    return it->second[n - 1];
  };

  for (int n = 1; n <= menu.g_DialogIndex; ++n) {
    DialogInfo info;
    info.index = n;
    SectionHead h = head(cdmenu::MenuSection::kDialog, n);
    info.section = h.name;
    info.section_line = h.line;
    // A dialog without a record is still listed, with its number and section alone, so the list
    // keeps its numbering.
    if (static_cast<size_t>(n) < menu.g_DialogRecords.size()) {
      const cdmenu::DialogRecord& record = menu.g_DialogRecords[n];
      info.caption = record.Caption;
      info.support_os = record.SupportOS;
      info.support_models = record.SupportMBModel;
      info.nonsupport_message = record.NonsupportOSMsg;
      info.width = Pixels(record.Width);
      info.height = Pixels(record.Height);
    }
    run.dialogs.push_back(info);
  }
  // Must follow the copying of log and messages, which it searches, and precede the choice of
  // dialog, which depends on the ending.
  Classify(&run, ending);
  // The dialog: the last one the log says fits the system, or the board's
  // dialog for another system.
  for (const std::string& record : run.log) {
    // The size test keeps the start of the comparison from going below zero. The loop runs on, so
    // the last fitting record decides.
    if (record.size() > 7 && record.compare(record.size() - 7, 7, "dialog.") == 0 &&
        record.find(" is supported by ") != std::string::npos) {
      run.dialog = NumberAfter(record, " is supported by ");
    }
  }
  if (run.ending == Ending::kNonsupportOSMsg) {
    for (const DialogInfo& dialog : run.dialogs) {
      // InStrI gives 0 when the text is not found: the first dialog that lists the board's model
      // but not this system is taken. With no such dialog, the one from the log stays.
      if (cdmenu::InStrI(dialog.support_os, facts.os) == 0 && !dialog.support_models.empty() &&
          !facts.model.empty() &&
          cdmenu::CountModelMatches(dialog.support_models, facts.model, ",") > 0) {
        run.dialog = dialog.index;
        break;
      }
    }
  } else if (run.ending != Ending::kMenu) {
    // Without a menu on screen no dialog is in use, even if the log named a fitting one before the
    // start-up ended.
    run.dialog = 0;
  }

  const forms::Form& form = main.form;
  run.caption = form.caption();
  run.window_width = Pixels(form.width());
  run.window_height = Pixels(form.height());
  // The form's size includes the frame: a window of 640 by 480 pixels leaves 634 by 455 for the
  // controls.
  run.client_width = run.window_width - kFrameWidthPixels;
  run.client_height = run.window_height - kFrameHeightPixels;
  if (auto* icon = dynamic_cast<const FilePicture*>(form.icon().get())) run.icon = icon->path();

  // Built after the start-up, so detection sees the registry as the program left it.
  CdInstalledSoftware installed(bundle.registry, !Only32Bit(facts.os), files);
  cdmenu::Detector detector(files, installed,
                            Only32Bit(facts.os) ? cdmenu::InfArch::kX86 : cdmenu::InfArch::kAmd64);
  Clicks clicks{facts, bundle, files, detector, reg, {}};
  // Goes through the start-up's requests first; the notes land in the shared cache, and elements
  // with the same pictures reuse them.
  for (const std::string& path : pictures.asked) {
    std::string note = PictureNoteOf(files, path, &clicks.picture_notes);
    if (!note.empty()) run.picture_notes.push_back(std::move(note));
  }
  run.elements.reserve(form.controls().size());
  for (const auto& control : form.controls()) {
    // Skips the fixed controls here, so the menu's own elements come first in the list and the
    // fixed ones follow.
    if (!IsMenuElement(*control)) continue;
    Element element = Describe(menu, clicks, *control);
    SectionHead h = head(SectionOfControl(element.control), element.index);
    element.section = h.name;
    element.section_line = h.line;
    run.elements.push_back(std::move(element));
  }
  // A name the form does not have is skipped. Only the background has a section in the menu file,
  // and its first head is the one reported.
  for (const char* name : {"imgBK", "lblCheckbox", "lblCopy", "cmdINICheck"}) {
    if (const forms::Control* control = form.Find(name)) {
      Element element = Describe(menu, clicks, *control);
      if (element.control == "imgBK") {
        SectionHead h = head(cdmenu::MenuSection::kBKImage, 1);
        element.section = h.name;
        element.section_line = h.line;
      }
      run.elements.push_back(std::move(element));
    }
  }
  if (run.ending != Ending::kMenu) {
    // The elements stay in the list with their details, but none counts as visible when no menu
    // came up.
    for (Element& element : run.elements) element.shown = false;
  }
  return run;
}

}  // namespace cdcheck

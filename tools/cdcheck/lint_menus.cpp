/*
 * Works out which dialogs and elements of each menu can appear for the OS codes and boards, and
 * runs the caption and reach rules on the result. LintMenus runs the engine's matrix over two
 * registries and merges its rows through AddMatrixReach, then adds PossibleReach, which reads the
 * menus with the program's own readers and walks their records. Both fill MenuReach entries keyed
 * by the CD's name of the file, with places in twips. The matrix goes first because its places
 * take precedence.
 */
#include "lint_menus.h"

#include <cctype>
#include <filesystem>
#include <memory>
#include <set>

#include "app/form_menu_window.h"
#include "app/main_form.h"
#include "app/window_construction.h"
#include "cd_platform.h"
#include "common/picture_check.h"
#include "common/run_error.h"
#include "common/text.h"
#include "config/menu_sections.h"
#include "config/model_match.h"
#include "lint_text_width.h"

namespace cdcheck {
namespace {

using cdmenu::CountModelMatches;
using cdmenu::InStrI;

// Where the readers think the CD lies; only its length matters.
constexpr char kRoot[] = "C:\\CD\\";

// Carries a size and no pixels, which is enough to work out where a picture lies.
class CdPicture : public cdmenu::platform::Picture {
 public:
  CdPicture(int width, int height) : width_(width), height_(height) {}
  int width_pixels() const override { return width_; }
  int height_pixels() const override { return height_; }

 private:
  int width_, height_;
};

// Pictures of the CD with the sizes their headers give.
class CdPictures : public cdmenu::platform::PictureLoader {
 public:
  explicit CdPictures(const CdFolder& cd) : cd_(cd) {}
  std::shared_ptr<cdmenu::platform::Picture> Load(const std::string& path) override {
    // sizeof counts the closing NUL, hence the - 1: the root is 6 characters, so
    // "C:\CD\pics\a.bmp" becomes "pics\a.bmp". A path that does not start with the root is looked
    // up as it stands.
    std::string relative =
        path.compare(0, sizeof kRoot - 1, kRoot) == 0 ? path.substr(sizeof kRoot - 1) : path;
    std::optional<std::string> bytes = cd_.ReadFile(relative);
    if (!bytes) return nullptr;
    cdmenu::PictureCheck image = cdmenu::CheckPictureAsShown(*bytes);
    // A picture that would not load gives null, just as a missing one does, so the readers see the
    // same result for both.
    if (!image.ok) return nullptr;
    return std::make_shared<CdPicture>(image.width, image.height);
  }

 private:
  // Held by reference, so the CD folder must outlive the loader.
  const CdFolder& cd_;
};

// A menu file as the readers leave it on one OS code: the records and the
// window's elements.
struct ReadMenu {
  cdmenu::MenuRecords records;
  std::unique_ptr<cdmenu::forms::Form> form;
  std::set<int> out_of_range;  // key lines whose number the readers refused
};

// Replays the file through the program's readers on a form that is never shown. The result depends
// on the OS code but not on the board, so one reading serves all boards of that OS code.
std::unique_ptr<ReadMenu> ReadForOs(const CdFolder& cd, const ConfigFile& file,
                                    const std::string& os) {
  auto menu = std::make_unique<ReadMenu>();
  menu->form = std::make_unique<cdmenu::forms::Form>("fomMain");
  cdmenu::CreateMainFormDesign(*menu->form);
  for (const char* name : {"cmdButton", "lblText", "picLogo", "chkLabel"}) {
    // The result of Find is used without a null test, so CreateMainFormDesign must have made these
    // index 0 controls first.
    cdmenu::forms::Control* control = menu->form->Find(name, 0);
    control->SetEnabled(false);
    control->SetVisible(false);
  }
  cdmenu::FormMenuWindow window(*menu->form);
  CdPictures pictures(cd);
  cdmenu::MenuReaderState state(cdmenu::MenuTarget{
      cdmenu::ReadingContext(os, kRoot, "QUENTARBIX", ""), menu->records, window, pictures});
  for (const Section& section : file.sections) {
    // The program stops at a head of no known kind; the sections after it
    // are read as they will be once it is fixed (their findings say so).
    if (section.kind.empty()) continue;
    cdmenu::MenuSection kind = cdmenu::MenuSectionOf(section.kind);
    try {
      cdmenu::StartMenuSection(state, kind);
    } catch (const cdmenu::RunError& error) {
      // An overflow here ends the reading, and the records made so far are kept. After other run
      // errors the section's keys are still read.
      if (error.number() == cdmenu::kErrOverflow) break;  // the program ends there
    }
    for (const KeyLine& key : section.keys) {
      try {
        cdmenu::ReadMenuKeyLine(state, kind, key.text);
      } catch (const cdmenu::RunError& error) {
        // Reading goes on with the next line after any run error; an overflow is also noted by its
        // line number, from which NumbersOutOfRange makes its findings.
        if (error.number() == cdmenu::kErrOverflow) menu->out_of_range.insert(key.line);
      }
    }
  }
  return menu;
}

// kMaybe means that registry conditions decide, so both outcomes have to be followed.
enum class Fit { kNo, kMaybe, kYes };

// Null when the index is past the end. A negative index turns into a huge size_t and gives null
// too. Index 0 is not refused; the callers count from 1.
template <typename Record>
const Record* RecordAt(const std::vector<Record>& records, int index) {
  return static_cast<size_t>(index) < records.size() ? &records[index] : nullptr;
}

// A section's decision by model list or registry conditions (chipsets and
// dialogs): the list decides when it and the model are given.
Fit BoardFit(const std::string& list, const std::string& model,
             const std::vector<cdmenu::RegCondition>& reg) {
  if (!list.empty() && !model.empty()) {
    return CountModelMatches(list, model, ",") > 0 ? Fit::kYes : Fit::kNo;
  }
  // The list holds one entry more than there are conditions, so size 1 means none. A section with
  // neither a usable list nor conditions never fits, unlike an element in ElementFit, which then
  // shows.
  return reg.size() > 1 ? Fit::kMaybe : Fit::kNo;
}

// Element support (labels, pictures, checkboxes) once the OS test holds.
Fit ElementFit(const std::string& list, const std::string& model,
               const std::vector<cdmenu::RegCondition>& reg) {
  // A list decides here even when the model is unknown, whereas BoardFit then turns to the
  // registry conditions.
  if (!list.empty()) return CountModelMatches(list, model, ",") > 0 ? Fit::kYes : Fit::kNo;
  return reg.size() > 1 ? Fit::kMaybe : Fit::kYes;
}

// The client size in twips of a dialog of the given outer size.
std::pair<double, double> ClientOf(const cdmenu::DialogRecord& dialog) {
  // A dialog without a usable size gives 0 x 0, which ElementsOutsideClientArea takes as unknown
  // and skips.
  if (dialog.Width <= 0 || dialog.Height <= 0) return {0, 0};
  // Records hold twips and the frame is given in pixels; at 15 twips to the pixel, a frame part of
  // 10 pixels takes off 150 twips.
  return {dialog.Width - kFrameWidthPixels * 15.0, dialog.Height - kFrameHeightPixels * 15.0};
}

void AddPlaced(MenuReach& reach, const ElementId& id, int dialog,
               const cdmenu::forms::Control& control, std::pair<double, double> client) {
  const cdmenu::forms::Geometry& g = control.geometry_twips();
  reach.placed.push_back(
      {id, dialog, g.left, g.top, g.width, g.height, client.first, client.second});
}

// The elements a row on `os` with `model` may show on `dialog`.
void ShowElements(const ReadMenu& menu, const std::string& os, const std::string& model, int dialog,
                  MenuReach& reach) {
  // Indexed without a check: ReachRow has already found this dialog's record through RecordAt.
  std::pair<double, double> client = ClientOf(menu.records.g_DialogRecords[dialog]);
  const cdmenu::MenuRecords& r = menu.records;
  const cdmenu::forms::Form& form = *menu.form;
  for (int n = 1; n <= r.g_ButtonIndex; ++n) {
    const cdmenu::ButtonRecord* record = RecordAt(r.g_ButtonRecords, n);
    const cdmenu::forms::Control* control = form.Find("cmdButton", n);
    if (!record || !control || !control->visible()) continue;
    // A visible button stays on the window (enabled or greyed) unless its
    // model list names other boards.
    if (!record->SupportMBModel.empty() &&
        CountModelMatches(record->SupportMBModel, model, ",") < 1) {
      continue;
    }
    reach.shown.insert({"Button", n});
    AddPlaced(reach, {"Button", n}, dialog, *control, client);
  }
  // One body for three record types, hence the generic lambda. `kind` is the section's name used
  // in ElementId, `name` the control array on the form.
  auto simple = [&](const char* kind, const char* name, int count, auto& records,
                    bool needs_visible, bool model_list) {
    for (int n = 1; n <= count; ++n) {
      const auto* record = RecordAt(records, n);
      const cdmenu::forms::Control* control = form.Find(name, n);
      if (!record || !control || (needs_visible && !control->visible())) continue;
      // InStrI gives a position, with 0 for not found, so this is a search within the SupportOS
      // text.
      if (InStrI(record->SupportOS, os) == 0) continue;
      std::string list;
      // CheckboxRecord is kept away from the SupportMBModel access at compile time; a plain if
      // would still compile that line for it. The decay strips the const reference that *record
      // yields.
      if constexpr (!std::is_same_v<std::decay_t<decltype(*record)>, cdmenu::CheckboxRecord>) {
        if (model_list) list = record->SupportMBModel;
      }
      // kMaybe counts as shown, because some registry may let the element appear.
      if (ElementFit(list, model, record->Reg) == Fit::kNo) continue;
      reach.shown.insert({kind, n});
      AddPlaced(reach, {kind, n}, dialog, *control, client);
    }
  };
  simple("Label", "lblText", r.g_TextIndex, r.g_LabelRecords, true, true);
  simple("Picture", "picLogo", r.g_PictureIndex, r.g_PictureRecords, true, true);
  // Checkboxes are taken without regard to the control's visible state and have no model list, so
  // the OS test and the registry conditions alone decide.
  simple("Checkbox", "chkLabel", r.g_CheckboxIndex, r.g_CheckboxRecords, false, false);
}

// The dialogs a row may choose, and the elements it may then show.
void ReachRow(const ReadMenu& menu, const std::string& os, const std::string& model,
              MenuReach& reach) {
  // Set before any dialog is tried, so a menu in which no dialog fits still counts as read and its
  // dialogs are reported as unreached.
  reach.read = true;
  const cdmenu::MenuRecords& r = menu.records;
  // Dialogs are tried in number order. A sure fit ends the search, a possible one does not: if
  // dialog 1 may fit and dialog 2 surely fits, both are reached and dialog 3 is not.
  for (int n = 1; n <= r.g_DialogIndex; ++n) {
    const cdmenu::DialogRecord* dialog = RecordAt(r.g_DialogRecords, n);
    if (!dialog) continue;
    if (InStrI(dialog->SupportOS, os) == 0) {
      bool board = !dialog->SupportMBModel.empty() && !model.empty() &&
                   CountModelMatches(dialog->SupportMBModel, model, ",") > 0;
      if (board) return;  // the program ends with the dialog's NonsupportOSMsg
      continue;
    }
    Fit fit = BoardFit(dialog->SupportMBModel, model, dialog->Reg);
    if (fit == Fit::kNo) continue;
    reach.dialogs.insert(n);
    ShowElements(menu, os, model, n, reach);
    if (fit == Fit::kYes) return;
  }
}

// Menu names are compared in upper case, so a RUN value finds its file whatever the case of
// either.
std::string Key(const std::string& name) { return cdmenu::ToUpper(name); }

// The menu files a row on `os` with `model` may read.
std::vector<std::string> MenuFilesOfRow(const ConfigFile* master, const std::string& os,
                                        const std::string& model,
                                        const std::vector<std::string>& menu_names) {
  std::vector<std::string> names;
  // Without a master file nothing chooses between the menus, so all of them are candidates for
  // each row.
  if (!master) return menu_names;
  for (const Section& section : master->sections) {
    if (section.kind != "Chipset") continue;
    std::string support_os, list, run;
    size_t conditions = 0;
    for (const KeyLine& key : section.keys) {
      if (key.key == "SupportOS") support_os = key.value;
      if (key.key == "SupportMBModel") list = key.value;
      if (key.key == "RUN") run = key.value;
      if (key.key == "RegAndOr") ++conditions;
    }
    if (InStrI(support_os, os) == 0) continue;
    // BoardFit looks only at the size of this list, so blank conditions will do. Two RegAndOr
    // lines give size 3 and thus kMaybe when no list decides; none gives size 1 and kNo.
    std::vector<cdmenu::RegCondition> reg(conditions + 1);
    Fit fit = BoardFit(list, model, reg);
    if (fit == Fit::kNo) continue;
    names.push_back(run);
    // As with dialogs, a sure fit hides the chipsets after it, while possible fits add up.
    if (fit == Fit::kYes) break;
  }
  // The extra menus below come on top of a chipset's menu, so a row that no chipset fits gets none
  // of them.
  if (names.empty()) return names;
  if (model == "K4TR2") names.push_back("TR2_64.ini");
  if (model == "K4TM6" || model == "K4TMV") names.push_back("TM6P_64.ini");
  return names;
}

}  // namespace

std::vector<std::string> MatrixBoards(const std::vector<NamedModel>& models) {
  std::vector<std::string> boards;
  std::set<std::string> seen;
  for (const NamedModel& model : models) {
    // insert reports true for a new model only, which drops duplicates and keeps the order of
    // first appearance.
    if (seen.insert(model.model).second) boards.push_back(model.model);
  }
  boards.push_back("");
  return boards;
}

std::map<std::string, MenuReach> PossibleReach(const CdFolder& cd,
                                               const std::vector<ConfigFile>& files,
                                               const std::vector<std::string>& boards) {
  const ConfigFile* master = nullptr;
  std::vector<std::string> menu_names;
  // Holds pointers into `files`, which must stay unchanged while the map is in use.
  std::map<std::string, const ConfigFile*> menus;
  for (const ConfigFile& file : files) {
    if (file.master) {
      master = &file;
    } else {
      menus[Key(file.name)] = &file;
      menu_names.push_back(file.name);
    }
  }
  std::map<std::string, MenuReach> reach;
  for (const std::string& os : KnownOsCodes()) {
    // Made anew for each OS code, because what the readers leave depends on it; within one OS code
    // a menu is read once and reused for the other boards.
    std::map<std::string, std::unique_ptr<ReadMenu>> read;
    for (const std::string& model : boards) {
      for (const std::string& name : MenuFilesOfRow(master, os, model, menu_names)) {
        auto menu = menus.find(Key(name));
        // A RUN value that names no menu of `files` is passed over here.
        if (menu == menus.end()) continue;
        std::unique_ptr<ReadMenu>& once = read[menu->first];
        MenuReach& menu_reach = reach[menu->second->name];
        if (!once) {
          once = ReadForOs(cd, *menu->second, os);
          // Done at the first reading only, since the refused lines do not depend on the board.
          menu_reach.out_of_range.insert(once->out_of_range.begin(), once->out_of_range.end());
        }
        ReachRow(*once, os, model, menu_reach);
      }
    }
  }
  return reach;
}

void AddMatrixReach(const CdFolder& cd, const std::vector<ConfigFile>& files, const Matrix& matrix,
                    std::map<std::string, MenuReach>* reach) {
  std::map<std::string, std::string> names;  // host path -> the CD's name of the file
  for (const ConfigFile& file : files) {
    std::optional<std::string> path = cd.FindFile(file.name);
    // Both sides are made canonical, so two spellings of one host path, such as one with "..",
    // still compare equal.
    if (!file.master && path) names[std::filesystem::weakly_canonical(*path).string()] = file.name;
  }
  for (const MatrixRow& row : matrix.rows) {
    const CdRun& run = row.run;
    if (run.menu_host_path.empty()) continue;
    auto name = names.find(std::filesystem::weakly_canonical(run.menu_host_path).string());
    if (name == names.end()) continue;
    MenuReach& menu = (*reach)[name->second];
    // Set before the ending is looked at: a run that stopped without a menu still proves that the
    // file was read, but adds no dialog or element.
    menu.read = true;
    if (run.ending != Ending::kMenu || run.dialog < 1) continue;
    menu.dialogs.insert(run.dialog);
    for (const Element* element : run.Shown()) {
      if (element->index < 1 || element->section.empty()) continue;
      std::string kind = element->kind;
      if (kind != "button" && kind != "label" && kind != "picture" && kind != "checkbox") continue;
      // The matrix writes kinds in lower case and sections start with a capital, so "button"
      // becomes "Button" to match. The cast is needed because toupper is undefined for negative
      // char values.
      kind[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(kind[0])));
      ElementId id{kind, element->index};
      menu.shown.insert(id);
      // The matrix measures in pixels and the rules in twips: a left of 40 pixels becomes 600.
      menu.placed.push_back({id, run.dialog, element->left * 15.0, element->top * 15.0,
                             element->width * 15.0, element->height * 15.0, run.client_width * 15.0,
                             run.client_height * 15.0});
    }
  }
}

Registry RegistryWithEveryCondition(const std::vector<ConfigFile>& files) {
  Registry image;
  for (const ConfigFile& file : files) {
    for (const Section& section : file.sections) {
      // These carry over from line to line within a section, so a RegSubkey is joined to the
      // RegHkey and RegKey that come before it.
      std::string hive, key;
      auto add = [&](const std::string& subkey) {
        // A condition without a hive is placed under HKEY_LOCAL_MACHINE; one whose hive text
        // cannot be read adds nothing.
        uint32_t number = cdmenu::platform::kHkeyLocalMachine;
        try {
          if (!hive.empty()) number = cdmenu::HiveFromText(hive);
        } catch (const cdmenu::RunError&) {
          return;
        }
        // Key SOFTWARE\A with subkey B adds SOFTWARE\A\B.
        if (!key.empty() && !subkey.empty()) image.AddKey(number, key + "\\" + subkey);
      };
      for (const KeyLine& line : section.keys) {
        std::string value;
        if (!ValueAfterTag(line, cdmenu::OsTagTest::kAnywhere, &value)) continue;
        // RegAndOr starts a new condition, so hive and key must not leak in from the one before.
        // The comma keeps both clears under the if.
        if (line.key == "RegAndOr") hive.clear(), key.clear();
        if (line.key == "RegHkey") hive = value;
        if (line.key == "RegKey") key = value;
        if (line.key == "RegSubkey") add(value);
      }
    }
  }
  return image;
}

void LintMenus(const CdFolder& cd, const std::vector<ConfigFile>& files, LintContext& context) {
  std::map<std::string, MenuReach> reach;
  std::vector<std::string> models = BoardModelsOf(cd.root());
  std::vector<Matrix> matrices;
  for (const Registry& registry : {Registry(), RegistryWithEveryCondition(files)}) {
    // All matrices are kept, because the caption widths are judged over both registries together.
    matrices.push_back(RunMatrix(cd.root(), models, registry));
    AddMatrixReach(cd, files, matrices.back(), &reach);
  }
  CaptionFonts fonts(DefaultFontFolders());
  LintCaptionWidths(ShownCaptions(cd, files, matrices), fonts, context);
  // The places the program itself gave win over those worked out here.
  std::map<std::string, MenuReach> possible =
      PossibleReach(cd, files, MatrixBoards(context.models));
  for (auto& [name, more] : possible) {
    MenuReach& menu = reach[name];
    // Taken before the merge and not updated in it: an element the matrix placed on a dialog keeps
    // just those places, while one it never placed there receives all the places worked out for
    // it.
    std::set<std::pair<ElementId, int>> placed;
    for (const PlacedElement& p : menu.placed) placed.insert({p.element, p.dialog});
    menu.read |= more.read;
    menu.dialogs.insert(more.dialogs.begin(), more.dialogs.end());
    menu.shown.insert(more.shown.begin(), more.shown.end());
    menu.out_of_range.insert(more.out_of_range.begin(), more.out_of_range.end());
    for (const PlacedElement& p : more.placed) {
      if (!placed.count({p.element, p.dialog})) menu.placed.push_back(p);
    }
  }
  for (const ConfigFile& file : files) {
    if (file.master || file.line_feeds_only || file.utf16) continue;  // the file is reported
    // A menu no row reads gets an empty entry here, whose unset `read` keeps UnreachedDialogs
    // silent.
    MenuReach& menu = reach[file.name];
    for (const auto& rule :
         {UnreachedDialogs(file, menu), NeverShownElements(file, menu),
          ElementsOutsideClientArea(file, menu), NumbersOutOfRange(file, menu)}) {
      context.out->insert(context.out->end(), rule.begin(), rule.end());
    }
  }
}

}  // namespace cdcheck

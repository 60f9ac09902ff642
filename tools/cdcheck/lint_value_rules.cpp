/*
 * Checks key values and whole sections against the CD's files and the program's own parsers, and
 * adds what it finds to the LintContext. LintValue looks the key up in ValueKinds, takes the value
 * left after the OS tag and passes it to the rule for its kind. LintSection compares the keys of
 * one section with each other, such as an action with its type, quiet arguments and pin. The rules
 * share the context's CD folder, model list and set of reported lists; the models must be
 * collected before LintValue runs, or the model rule has nothing to compare.
 */
#include "lint_value_rules.h"

#include <algorithm>
#include <cctype>
#include <set>

#include "actions/action_references.h"
#include "actions/download_server.h"
#include "actions/sha256_pin.h"
#include "actions/signer_pin.h"
#include "app/menu_decisions.h"
#include "cd_platform.h"
#include "common/run_error.h"
#include "common/sha256.h"
#include "common/text.h"
#include "config/inf_file.h"
#include "config/model_match.h"
#include "lint_logon_rules.h"
#include "lint_package_rules.h"
#include "lint_picture_rules.h"
#include "lint_text_files.h"

namespace cdcheck {
namespace {

using cdmenu::InStr;
using cdmenu::InStrI;
using cdmenu::ToUpper;
using cdmenu::Trim;

// Each character of `separators` splits on its own and empty words are dropped, so "A, B" split at
// ", " gives "A" and "B" with nothing between them.
std::vector<std::string> Words(const std::string& list, const char* separators) {
  std::vector<std::string> words;
  size_t start = 0;
  while (start < list.size()) {
    size_t end = list.find_first_of(separators, start);
    if (end == std::string::npos) end = list.size();
    if (end > start) words.push_back(list.substr(start, end - start));
    start = end + 1;
  }
  return words;
}

std::string Where(const Section& section, const KeyLine& key) {
  return key.key + " in " + SectionName(section);
}

// The file named by a command line: the whole text, or its part before a
// blank that follows the program's name. No part longer than a Windows path
// (MAX_PATH) can name a file, so a long line costs no more than a short one.
bool CommandFileExists(const CdFolder& cd, const std::string& command) {
  constexpr size_t kMaxPath = 260;
  if (command.size() < kMaxPath && cd.FindFile(command)) return true;
  // For "tools\my app.exe /s" this tries "tools\my" and then "tools\my app.exe", so a program path
  // may itself hold blanks. The first part that names a file settles it.
  for (size_t blank = command.find(' '); blank != std::string::npos && blank < kMaxPath;
       blank = command.find(' ', blank + 1)) {
    if (cd.FindFile(command.substr(0, blank))) return true;
  }
  return false;
}

// `command` tells whether the value may carry arguments after the file name. The message gives the
// whole value in either case.
void NeedFile(const ConfigFile& file, const Section& section, const KeyLine& key,
              const std::string& name, bool command, LintContext& c) {
  if (command ? CommandFileExists(c.cd, name) : c.cd.FindFile(name).has_value()) return;
  c.Add(file.name, key.line, Severity::kError,
        "missing file " + name + " (" + Where(section, key) + ")");
}

// A DetectInf file: on the CD, with a DriverVer that gives a version, and
// models for the 32-bit and the 64-bit drivers.
void LintDriverInf(const ConfigFile& file, const Section& section, const KeyLine& key,
                   const std::string& name, LintContext& c) {
  std::optional<std::string> bytes = c.cd.ReadFile(name);
  if (!bytes) {
    c.Add(file.name, key.line, Severity::kError,
          "missing file " + name + " (" + Where(section, key) + ")");
    return;
  }
  // The file is read once per architecture because the model lists may differ. DriverVer is taken
  // from the x86 reading alone, as [Version] is one section for the whole file.
  const cdmenu::InfDriver x86 = cdmenu::ReadInf(*bytes, cdmenu::InfArch::kX86);
  const cdmenu::InfDriver amd64 = cdmenu::ReadInf(*bytes, cdmenu::InfArch::kAmd64);
  const std::string where = " (" + Where(section, key) + ")";
  if (!x86.has_driver_ver) {
    c.Add(file.name, key.line, Severity::kError,
          name + " has no DriverVer in [Version]: the state would always be unknown" + where);
  } else if (x86.driver_version.empty()) {
    c.Add(file.name, key.line, Severity::kError,
          name + ": DriverVer gives a date but no version: installed drivers cannot be compared" +
              where);
  }
  // No model at all is an error, since the entry can match nothing. Models for one architecture
  // only still work there, so that is a warning naming the other one.
  if (x86.ids.empty() && amd64.ids.empty()) {
    c.Add(file.name, key.line, Severity::kError,
          name + " has no model with a hardware ID: no device can match it" + where);
  } else if (x86.ids.empty() || amd64.ids.empty()) {
    c.Add(file.name, key.line, Severity::kWarning,
          name + " has no model for " +
              (x86.ids.empty() ? "32-bit Windows (NTx86 or undecorated)"
                               : "64-bit Windows (NTamd64)") +
              ": the state there is always \"no device\"" + where);
  }
}

// A section may have several ActionType lines, for instance one per OS tag, so callers get the set
// of all values that some system can see. The values keep their letter case: "exe" does not count
// as "EXE".
std::set<std::string> ActionTypesOf(const Section& section) {
  std::set<std::string> types;
  for (const KeyLine& key : section.keys) {
    std::string used;
    if (key.key == "ActionType" && ValueAfterTag(key, cdmenu::OsTagTest::kAnywhere, &used)) {
      types.insert(used);
    }
  }
  return types;
}

// A host name at the start of a reference: "host.example.com/..." or after
// "://". Empty when the value names no host.
std::string HostOf(const std::string& value) {
  // "a.b.c/x.zip" gives "a.b.c", having two dots before the slash. "drivers/lan.zip" gives
  // nothing, and neither does a first part with a backslash or a brace, as in "lan\{ZIP}/lan.zip".
  std::string rest = value;
  size_t scheme = rest.find("://");
  if (scheme != std::string::npos) {
    rest = rest.substr(scheme + 3);
  } else {
    size_t slash = rest.find('/');
    if (slash == std::string::npos) return {};
    std::string first = rest.substr(0, slash);
    int dots = 0;
    for (char ch : first) {
      if (ch == '.')
        ++dots;
      else if (!std::isalnum(static_cast<unsigned char>(ch)) && ch != '-')
        return {};
    }
    std::string upper = ToUpper(first);
    if (dots < 2 && upper.rfind("WWW.", 0) != 0 && upper.rfind("FTP.", 0) != 0) return {};
  }
  // Stops at a colon too, so a port number is not taken as part of the host.
  size_t end = rest.find_first_of("/\\:");
  return rest.substr(0, end);
}

void LintActionFile(const ConfigFile& file, const Section& section, const KeyLine& key,
                    const std::string& value, bool tagged, LintContext& c) {
  // The cases below go from the special forms to the plain file, and each one returns. Their order
  // matters: a download or an archive reference that reached the last check would be reported as a
  // missing file.
  std::set<std::string> types = ActionTypesOf(section);
  bool button = section.kind == "Button";
  std::string where = Where(section, key);
  if (!tagged && value.compare(0, 8, "explorer") == 0) {
    // Nine characters or fewer hold no folder after "explorer" and its separator, so there is
    // nothing to look up.
    if (value.size() <= 9 || value == "explorer") return;
    if (!button) {
      c.Add(file.name, key.line, Severity::kError,
            where + ": pictures open Explorer only for the value \"explorer\" alone; \"" + value +
                "\" names a file under the root, which is missing");
      return;
    }
    // Skips the eight letters and one separator: "explorer drivers" looks for the folder
    // "drivers".
    std::string folder = value.substr(9);
    if (!c.cd.FindFolder(folder)) {
      c.Add(file.name, key.line, Severity::kError,
            "missing folder " + folder + " for Explorer (" + where + ")");
    }
    return;
  }
  cdmenu::ActionReferences refs = cdmenu::ReferencesOf(value, cdmenu::kFtpHost);
  // A download is not on the CD, so only its form can be checked: that it names a file, and that a
  // program or package comes as a zip. "setup.exe" under the type EXE gets the warning,
  // "setup.zip" does not.
  if (refs.remote) {
    if (refs.remote_file_name.empty()) {
      c.Add(file.name, key.line, Severity::kError,
            where + ": the download reference " + refs.remote_reference + " names no file");
    } else if ((types.count("EXE") || types.count("MSI")) &&
               ToUpper(refs.remote_file_name).size() > 4 &&
               ToUpper(refs.remote_file_name).substr(refs.remote_file_name.size() - 4) != ".ZIP") {
      c.Add(file.name, key.line, Severity::kWarning,
            where + ": " + refs.remote_file_name +
                " is downloaded and then unpacked as a zip archive");
    }
    return;
  }
  // For a page, a reference to some other host is no mistake, so HTM sections get no error for it
  // below.
  bool fetches = !types.count("HTM");
  // ReferencesOf has found no download by now. If the host name still turns up when letter case is
  // ignored, the value was meant as one but is taken as a file name.
  if (InStrI(value, cdmenu::kFtpHost) > 0) {
    c.Add(file.name, key.line, Severity::kError,
          where + ": the download host is recognised only as written, \"" +
              std::string(cdmenu::kFtpHost) + "\"; this value names a file on the CD");
    return;
  }
  std::string host = HostOf(value);
  if (!host.empty()) {
    if (fetches) {
      c.Add(file.name, key.line, Severity::kError,
            where + ": remote reference to host " + host + ", not the download host " +
                cdmenu::kFtpHost + ": the value names a file on the CD");
    }
    return;
  }
  // The exact search fails and the one without letter case succeeds, as for "{zip}". Without this
  // test the value would only be called a missing file, which hides the cause.
  if (InStr(value, cdmenu::kZipMarker) == 0 && InStrI(value, cdmenu::kZipMarker) > 0) {
    c.Add(file.name, key.line, Severity::kError,
          where + ": the archive marker is \"{ZIP}\" in capitals; this value names a file");
    return;
  }
  if (refs.archive) {
    // Checked before the archive is looked up, because without the slash there is no usable
    // archive name to search for.
    if (refs.archive_reference.find('/') == std::string::npos) {
      c.Add(file.name, key.line, Severity::kError,
            where +
                ": {ZIP} without its \"/\": write the folder, {ZIP}, \"/\" and the archive, "
                "as drivers\\lan\\{ZIP}/lan.zip");
      return;
    }
    if (!button || !types.count("EXE")) {
      c.Add(file.name, key.line, Severity::kWarning,
            where + ": only EXE buttons unpack {ZIP} archives");
    }
    // Joins folder and relative name to the path on the CD, in the same way as LintPins does
    // before it computes the digest.
    std::string archive = refs.archive_folder + refs.archive_relative_name;
    if (!c.cd.FindFile(archive)) {
      c.Add(file.name, key.line, Severity::kError,
            "missing archive " + archive + " (" + where + ")");
    }
    return;
  }
  // HostOf finds no host when a third slash follows the scheme directly, so such a page address
  // gets this far. It is not a file under the root and must not be looked up as one.
  if (types.count("HTM") && value.find("://") != std::string::npos) return;
  // Only EXE values may carry arguments; for the other types the whole value has to be the file
  // name.
  NeedFile(file, section, key, value, types.count("EXE") > 0, c);
}

void LintOsList(const ConfigFile& file, const Section& section, const KeyLine& key,
                LintContext& c) {
  // Holds every word of the list in upper case, unknown ones too. Those do no harm in the
  // comparison below, because AdmittedOsCodes returns known codes only.
  std::set<std::string> written;
  const std::vector<std::string>& codes = KnownOsCodes();
  for (const std::string& word : Words(key.value, ", ")) {
    std::string upper = ToUpper(word);
    if (std::find(codes.begin(), codes.end(), upper) == codes.end()) {
      c.Add(file.name, key.line, Severity::kError,
            "SupportOS word \"" + word + "\" in " + SectionName(section) + " names no OS code");
    }
    written.insert(std::move(upper));
  }
  std::string more;
  // Codes are found inside longer words: a list that names only "AB1" would also admit a code
  // "AB", and that one is reported because it was not written.
  for (const std::string& os : AdmittedOsCodes(section.kind, key.value)) {
    if (!written.count(os)) more += (more.empty() ? "" : ", ") + os;
  }
  // One warning per list and file: the same list repeated in later sections
  // admits the same systems.
  std::string once =
      file.name + "|" + (section.kind == "Button" ? "button" : "other") + "|" + ToUpper(key.value);
  // Button lists have a key of their own, as they are tested by another function and may admit
  // other codes. The insert runs only when there is something to report.
  if (!more.empty() && c.reported_lists.insert(once).second) {
    c.Add(file.name, key.line, Severity::kWarning,
          "SupportOS of " + SectionName(section) + " also admits " + more +
              ", which it does not name (OS codes are found as substrings; later sections "
              "with the same list are not reported again)");
  }
}

void LintModelList(const ConfigFile& file, const Section& section, const KeyLine& key,
                   LintContext& c) {
  std::set<std::string> written;
  // Entries are trimmed and raised to upper case to compare equal with NamedModel::model, which is
  // stored in upper case.
  for (const std::string& entry : Words(key.value, ",")) written.insert(ToUpper(Trim(entry)));
  std::set<std::string> reported;
  std::string more;
  for (const NamedModel& model : c.models) {
    // Boards the list names itself are meant to be there, and a board that several lists name is
    // given once.
    if (written.count(model.model) || reported.count(model.model)) continue;
    // The program's own matcher decides. An entry "K8-P4M" also admits a board "P4M", because the
    // entry ends with it; the message tells where that board is named.
    if (cdmenu::CountModelMatches(key.value, model.model, ",") > 0) {
      reported.insert(model.model);
      more += (more.empty() ? "" : ", ") + model.model + " (" + model.file + ":" +
              std::to_string(model.line) + ")";
    }
  }
  if (!more.empty()) {
    c.Add(file.name, key.line, Severity::kWarning,
          "SupportMBModel of " + SectionName(section) + " also admits the board " + more +
              ": a model matches every entry that ends with it");
  }
}

void LintHive(const ConfigFile& file, const Section& section, const KeyLine& key,
              const std::string& value, LintContext& c) {
  // An empty value is accepted without a finding.
  if (value.empty()) return;
  try {
    uint32_t hive = cdmenu::HiveFromText(value);
    // The range holds the predefined registry handles, from HKEY_CLASSES_ROOT at 0x80000000 to
    // HKEY_DYN_DATA at 0x80000006. A number outside it gets the first message, and text that
    // HiveFromText rejects with a RunError gets the second.
    if (hive >= 0x80000000u && hive <= 0x80000006u) return;
    c.Add(file.name, key.line, Severity::kError,
          Where(section, key) + ": " + value +
              " names no registry hive (HKEY_LOCAL_MACHINE is "
              "&H80000002, HKEY_CURRENT_USER &H80000001)");
  } catch (const cdmenu::RunError&) {
    c.Add(file.name, key.line, Severity::kError,
          Where(section, key) + ": unknown RegHkey \"" + value +
              "\": hives are numbers, such as &H80000002 for HKEY_LOCAL_MACHINE");
  }
}

void LintActionType(const ConfigFile& file, const Section& section, const KeyLine& key,
                    const std::string& value, LintContext& c) {
  std::vector<std::string> kinds = {"EXE", "HTM", "DOC"};
  // MSI goes in at index 2, so the message lists EXE, HTM, MSI, DOC for buttons and EXE, HTM, DOC
  // for other sections. The comparison below is exact, so "msi" is reported on a button as well.
  if (section.kind == "Button") kinds.insert(kinds.begin() + 2, "MSI");
  for (const std::string& kind : kinds) {
    if (value == kind) return;
  }
  std::string list;
  for (const std::string& kind : kinds) list += (list.empty() ? "" : ", ") + kind;
  c.Add(file.name, key.line, Severity::kError,
        Where(section, key) + ": \"" + value + "\" runs nothing; " + section.kind +
            " actions are " + list + " (letter case counts)");
}

// An ActionFile line that opens an Explorer window instead of naming a
// program: untagged, "explorer..." on buttons, exactly "explorer" on pictures.
bool OpensExplorer(const Section& section, const KeyLine& key) {
  // Only the first eight characters count on a button, so "explorer drivers" is an Explorer line
  // there but a file name on a picture.
  if (key.value.find('[') != std::string::npos) return false;  // tagged: a file
  return section.kind == "Button" ? key.value.compare(0, 8, "explorer") == 0
                                  : key.value == "explorer";
}

// An EXE item installs unattended only with QuietArgs; MSI items have their
// own quiet form and pages and documents are never installed.
void LintQuietForm(const ConfigFile& file, const Section& section, LintContext& c) {
  // Points into section.keys; with several QuietArgs lines the last one is kept.
  const KeyLine* quiet = nullptr;
  bool program = false;
  for (const KeyLine& key : section.keys) {
    if (key.key == "QuietArgs") quiet = &key;
    if (key.key == "ActionFile" && !key.value.empty() && !OpensExplorer(section, key)) {
      program = true;
    }
  }
  std::set<std::string> types = ActionTypesOf(section);
  if (types.count("EXE")) {
    // The note needs an action that starts a program, because a button that only opens Explorer
    // has nothing to install. It stands at the section head, as there is no QuietArgs line to
    // point to.
    if (program && !quiet) {
      c.Add(file.name, section.line, Severity::kNote,
            SectionName(section) + " has no QuietArgs: it cannot be installed with /quiet");
    }
  } else if (quiet && !types.empty()) {
    // Reached only when the section has a type and none is EXE. A section without a type is left
    // alone here, since LintSection reports that.
    c.Add(file.name, quiet->line, Severity::kWarning,
          Where(section, *quiet) +
              " has no effect: only EXE items take it (an MSI item installs with /qn "
              "/norestart, pages and documents are not installed)");
  }
}

// A download runs unchecked without a pin (ActionSha256 or ActionSigner). A pin of an action whose
// file lies on the CD is held to that file: an archive ({ZIP}) or a package, program or document
// named alone (when the section has one of each line).
void LintPins(const ConfigFile& file, const Section& section, LintContext& c) {
  const KeyLine* action = nullptr;
  const KeyLine* pin = nullptr;
  const KeyLine* signer = nullptr;
  // The counts tell whether action and pin belong together: with two ActionFile lines, or two
  // pins, it is not clear which pin goes with which file.
  int actions = 0, pins = 0;
  for (const KeyLine& key : section.keys) {
    if (key.key == "ActionSigner") signer = &key;
    if (key.key == "ActionFile" && !key.value.empty() && !OpensExplorer(section, key)) {
      action = &key;
      ++actions;
    }
    if (key.key == "ActionSha256") {
      pin = &key;
      ++pins;
    }
  }
  std::set<std::string> types = ActionTypesOf(section);
  // Stands before the test for an action, so the signer line is reported even in a section without
  // an ActionFile that runs something.
  if (signer && (types.count("HTM") || types.count("DOC"))) {
    c.Add(file.name, signer->line, Severity::kError,
          Where(section, *signer) +
              " refuses every click of a page or document: only programs and packages carry "
              "signatures");
  }
  if (!action) return;
  std::string target;
  if (!ValueAfterTag(*action, cdmenu::OsTagTest::kAnywhere, &target)) return;
  cdmenu::ActionReferences refs = cdmenu::ReferencesOf(target, cdmenu::kFtpHost);
  // Either pin is enough here; whether its value is well formed is checked in LintValue.
  if (refs.remote && !pin && !signer) {
    c.Add(file.name, action->line, Severity::kWarning,
          SectionName(section) +
              " runs a downloaded program unchecked: give it ActionSha256 or ActionSigner "
              "(see Pinning what the menu runs)");
  }
  // From here on the digest is computed from the file on the CD, which needs exactly one action,
  // exactly one pin and a target that is not a download.
  if (!pin || actions != 1 || pins != 1 || refs.remote) return;
  std::string value;
  if (!ValueAfterTag(*pin, cdmenu::OsTagTest::kAnywhere, &value)) return;
  std::optional<std::string> expected = cdmenu::Sha256PinOf(value);
  if (!expected) return;  // reported with the value
  // A target that is no archive is looked up by its whole value, so a command line with arguments
  // finds no file and ends at the next check without a finding.
  const std::string name = refs.archive ? refs.archive_folder + refs.archive_relative_name : target;
  std::optional<std::string> bytes = c.cd.ReadFile(name);
  if (!bytes) return;  // a missing file is reported with ActionFile
  const std::string actual = cdmenu::Sha256Hex(*bytes);
  // The digest covers all bytes of the file, so replacing a file on the CD without renewing its
  // ActionSha256 line ends here.
  if (actual != *expected) {
    c.Add(file.name, pin->line, Severity::kError,
          Where(section, *pin) + " does not match " + name + " on the CD (its SHA-256 is " +
              actual + "): the click is refused");
  }
}

}  // namespace

// The result keeps the order of KnownOsCodes, so messages built from it are stable. The list is
// raised to upper case but the codes are not, which relies on KnownOsCodes giving them in
// capitals.
std::vector<std::string> AdmittedOsCodes(const std::string& kind, const std::string& list) {
  std::vector<std::string> codes;
  const std::string upper = ToUpper(list);  // once: the list may be long
  for (const std::string& os : KnownOsCodes()) {
    bool admitted = kind == "Button" ? cdmenu::ButtonListNamesOs(list, os)
                                     : upper.find(os) != std::string::npos;
    if (admitted) codes.push_back(os);
  }
  return codes;
}

// Built on the first call and kept until the program ends, so the reference may be held. Names are
// looked up with their letter case. A new kind also needs a case in LintValue, or its keys are
// accepted unchecked.
const std::map<std::string, ValueKind>& ValueKinds() {
  static const std::map<std::string, ValueKind> kinds = {
      {"Pic_Enabled", ValueKind::kPicture},
      {"Pic_Disabled", ValueKind::kPicture},
      {"Pic_MouseOver", ValueKind::kPicture},
      {"Pic_State1Enabled", ValueKind::kPicture},
      {"Pic_State1MouseOver", ValueKind::kPicture},
      {"PicFile", ValueKind::kPicture},
      {"ImageFile", ValueKind::kPicture},
      {"Icon", ValueKind::kPicture},
      {"Pic_Installed", ValueKind::kNoEffect},
      {"README", ValueKind::kDocument},
      {"RUN", ValueKind::kMenuFile},
      {"ActionFile", ValueKind::kAction},
      {"ActionInstall", ValueKind::kProgram},
      {"Run_RegValue", ValueKind::kProgram},
      {"SupportOS", ValueKind::kOsList},
      {"SupportMBModel", ValueKind::kModelList},
      {"RegHkey", ValueKind::kHive},
      {"State1_RegHkey", ValueKind::kHive},
      {"Run_RegHkey", ValueKind::kHive},
      {"ActionType", ValueKind::kActionType},
      {"RegAndOr", ValueKind::kAndOr},
      {"Enabled", ValueKind::kSwitch},
      {"Visible", ValueKind::kSwitch},
      {"FontBold", ValueKind::kSwitch},
      {"Stretch", ValueKind::kSwitch},
      {"Clipped", ValueKind::kSwitch},
      {"DetectInf", ValueKind::kDriverInf},
      {"DetectMsi", ValueKind::kPackage},
      {"AutoSize", ValueKind::kNumberSwitch},
      {"WordWrap", ValueKind::kNumberSwitch},
      {"ActionSha256", ValueKind::kSha256},
      {"ActionSigner", ValueKind::kThumbprint},
  };
  return kinds;
}

void LintValue(const ConfigFile& file, const Section& section, const KeyLine& key,
               cdmenu::OsTagTest tag, LintContext& c) {
  auto kind = ValueKinds().find(key.key);
  // Keys without an entry have no value rule; this is no statement on whether the key itself is
  // known.
  if (kind == ValueKinds().end()) return;
  std::string value;
  if (!ValueAfterTag(key, tag, &value)) return;  // reported with the tag
  // The value is shorter than the line's only when a tag was taken off. LintActionFile needs to
  // know, because "explorer" opens a window only when untagged.
  bool tagged = value.size() != key.value.size();
  switch (kind->second) {
    case ValueKind::kPicture:
      LintPictureFile(file, section, key, value, c);
      break;
    case ValueKind::kNoEffect:
      c.Add(file.name, key.line, Severity::kWarning, Where(section, key) + " has no effect");
      break;
    case ValueKind::kDocument:
      NeedFile(file, section, key, value, false, c);
      // Line ends matter for plain text only. The size test keeps substr in range and asks for a
      // name before the extension.
      if (value.size() > 4 && ToUpper(value.substr(value.size() - 4)) == ".TXT") {
        LintTextLineEnds(value, file.name, key.line, c);
      }
      break;
    case ValueKind::kMenuFile:
      NeedFile(file, section, key, value, false, c);
      break;
    case ValueKind::kAction:
      LintActionFile(file, section, key, value, tagged, c);
      break;
    case ValueKind::kProgram:
      NeedFile(file, section, key, value, true, c);
      break;
    case ValueKind::kOsList:
      // This rule and the model rule read key.value, the whole line, and not the part after a tag.
      LintOsList(file, section, key, c);
      break;
    case ValueKind::kModelList:
      LintModelList(file, section, key, c);
      break;
    case ValueKind::kHive:
      LintHive(file, section, key, value, c);
      break;
    case ValueKind::kActionType:
      LintActionType(file, section, key, value, c);
      break;
    case ValueKind::kAndOr: {
      std::string op = ToUpper(value);
      // Letter case is ignored here, unlike in ActionType, and an empty operator is accepted.
      if (op != "AND" && op != "ANDNOT" && op != "OR" && op != "ORNOT" && !op.empty()) {
        c.Add(file.name, key.line, Severity::kError,
              Where(section, key) + ": \"" + value +
                  "\" is none of AND, ANDNOT, OR, ORNOT: the condition list is rejected there");
      }
      break;
    }
    case ValueKind::kSwitch:
      // "1", "True" and "false" pass, while "true" and "yes" are reported: only the exact spelling
      // "True" switches on, and FALSE may be written in any case.
      if (!cdmenu::IsNumeric(value) && value != "True" && ToUpper(value) != "FALSE") {
        c.Add(file.name, key.line, Severity::kWarning,
              Where(section, key) + ": \"" + value +
                  "\" reads as false; switches take a number or the exact word True");
      }
      break;
    case ValueKind::kNumberSwitch:
      // Stricter than kSwitch: the word "True" is reported here, because these keys read it as 0.
      if (!cdmenu::IsNumeric(value)) {
        c.Add(file.name, key.line, Severity::kWarning,
              Where(section, key) + ": \"" + value + "\" reads as 0 (off); " + key.key +
                  " takes numbers only");
      }
      break;
    case ValueKind::kDriverInf:
      LintDriverInf(file, section, key, value, c);
      break;
    case ValueKind::kPackage:
      LintDetectPackage(file, section, key, value, c);
      break;
    case ValueKind::kSha256:
      if (!cdmenu::Sha256PinOf(value)) {
        c.Add(file.name, key.line, Severity::kError,
              Where(section, key) + ": \"" + value +
                  "\" is not a SHA-256 digest (64 hex digits): the action is refused");
      }
      break;
    case ValueKind::kThumbprint:
      if (!cdmenu::SignerPinOf(value)) {
        c.Add(file.name, key.line, Severity::kError,
              Where(section, key) + ": \"" + value +
                  "\" is not a certificate thumbprint (40 hex digits): the action is refused");
      }
      break;
    // No entry of ValueKinds has this kind; the case is there so that the switch names every
    // enumerator.
    case ValueKind::kOther:
      break;
  }
}

void LintSection(const ConfigFile& file, const Section& section, LintContext& c) {
  // Looks for the key name only, letter case included; a line with an empty value still counts as
  // present.
  auto has = [&](const char* name) {
    for (const KeyLine& key : section.keys) {
      if (key.key == name) return true;
    }
    return false;
  };
  if (section.kind == "Chipset" && !has("RUN")) {
    c.Add(file.name, section.line, Severity::kError,
          SectionName(section) + " names no menu file (RUN=)");
  }
  // Needed at section level, because LintValue sees one line at a time and cannot notice a missing
  // one.
  if ((section.kind == "Button" || section.kind == "Picture") && has("ActionFile") &&
      !has("ActionType")) {
    c.Add(file.name, section.line, Severity::kWarning,
          SectionName(section) + " has an ActionFile but no ActionType: a click runs nothing");
  }
  // Only these two kinds carry actions, so the rules on quiet arguments and pins are limited to
  // them. The logon rule below is called for every section.
  if (section.kind == "Button" || section.kind == "Picture") {
    LintQuietForm(file, section, c);
    LintPins(file, section, c);
  }
  LintLogonCheckbox(file, section, c);
}

}  // namespace cdcheck

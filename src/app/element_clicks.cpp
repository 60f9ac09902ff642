/*
 * Carries out clicks on the menu's checkboxes and pictures. A checkbox click first writes its
 * state to the registry, then sets up or removes the program's start at logon; if the state cannot
 * be written, the tick is put back, with g_taking_back keeping that from counting as a new click.
 * A picture click holds its file to the digest and signer of its record, then runs or opens it and
 * logs one record. Unattended runs share the picture path, but use a quiet command line where
 * there is one and wait for the program to end.
 */
#include "app/element_clicks.h"

#include "actions/browse_doc.h"
#include "actions/program_command.h"
#include "actions/quiet_command.h"
#include "app/digest_check.h"
#include "app/signer_check.h"
#include "common/run_step.h"
#include "common/text.h"

namespace cdmenu {
namespace {

constexpr const char* kTaskProgram = kLogonTaskProgram;

// True while a refused tick is being taken back, so that taking it back is
// not handled as a click of its own.
bool g_taking_back = false;

// Writes a checkbox's registry value. A refused write (an HKEY_LOCAL_MACHINE
// key without administrator rights, for one) is logged and reported false.
bool WriteOrLog(MenuServices& services, const std::string& key, const std::string& value,
                const std::string& data, const std::string& hive_text) {
  if (services.registry.SetRegString(key, value, data, HiveOrLocalMachine(hive_text))) return true;
  // An empty hive text stands for HKEY_LOCAL_MACHINE, so the record spells that name out.
  services.WriteLog("Registry write refused:" +
                    (hive_text.empty() ? std::string("HKEY_LOCAL_MACHINE") : hive_text) + "\\" +
                    key + "\\" + value + "=" + data);
  return false;
}

// After a refused write: the tick shows what the registry holds ("1" is
// ticked), not what the user asked for.
void TakeBack(RegistryAccess& registry, const CheckboxRecord& record, forms::Control& box) {
  const RegCondition& state = record.State1;
  // Any text other than "1" counts as unticked.
  int held = registry.GetRegString(state.RegKey, state.RegSubkey,
                                   HiveOrLocalMachine(state.RegHkey)) == "1";
  // The flag has to enclose SetValue and be lowered straight after: while it is up, chkLabel_Click
  // returns at once, so leaving it set would make every later tick do nothing.
  g_taking_back = true;
  box.SetValue(held);
  g_taking_back = false;
}

// On these systems a program without a named hive is started at logon by a scheduled task instead
// of a registry value.
bool OldTaskSystem(const std::string& os) { return os == "WIN7" || os == "WIN8"; }

void RunHidden(MenuServices& services, const std::string& command) {
  services.platform.system.StartProgram(command, platform::WindowMode::kHide);
}

void ShowCheckboxMessage(MainForm& main, const CheckboxRecord& record, const std::string& text) {
  // A checkbox switched while the window is not shown brings up no box.
  if (!main.shown || text.empty()) return;
  const std::string title =
      record.CheckedMsgCaption.empty() ? main.Caption() : record.CheckedMsgCaption;
  main.services.platform.message_boxes.Show(text, platform::kMbOkOnly, title);
}

void Checked(const CheckboxRecord& record, const MenuRunContext& facts, MenuServices& services) {
  const RegCondition& run = record.Run;
  if (run.RegValue.empty()) return;
  const std::string program = facts.app_root + run.RegValue;
  // A named hive leads to the registry on every system, and so does a system other than WIN7 and
  // WIN8. What remains is an old system without a hive, where only kTaskProgram gets a task and
  // any other program gets nothing.
  if (!run.RegHkey.empty() || !OldTaskSystem(facts.os)) {
    // The value is a command line run at every logon: a path with blanks
    // goes in quotes, or Windows would try "D:\my.exe" for "D:\my cd\...".
    WriteOrLog(services, run.RegKey, run.RegSubkey,
               ProgramCommandLine(program, services.platform.files), run.RegHkey);
  } else if (run.RegValue == kTaskProgram) {
    RunHidden(services, TaskCreateCommand(program));
  }
}

void Unchecked(const CheckboxRecord& record, const MenuRunContext& facts, MenuServices& services) {
  const RegCondition& run = record.Run;
  if (run.RegValue.empty()) return;
  // The same choice as in Checked, so that what is removed lies where the tick put it: a change to
  // the conditions in one must be made in the other.
  if (!run.RegHkey.empty()) {
    services.registry.DeleteRegValue(run.RegKey, run.RegSubkey, HiveFromText(run.RegHkey));
  } else if (!OldTaskSystem(facts.os)) {
    services.registry.DeleteRegValue(run.RegKey, run.RegSubkey);
  } else if (run.RegValue == kTaskProgram) {
    RunHidden(services, TaskDeleteCommand());
  }
}

ClickEnding OpenedHow(int16_t result) {
  // Any result other than the two named ones counts as a failure to open.
  return result == kBrowseDocStarted     ? ClickEnding::kStarted
         : result == kBrowseDocNoProgram ? ClickEnding::kNoProgram
                                         : ClickEnding::kFailedToOpen;
}

int16_t Browse(MenuServices& services, OwnerWindow& window, const std::string& extension,
               const std::string& document) {
  forms::Platform& platform = services.platform;
  return BrowseDoc(window.Owner(), extension, document, platform.shell, platform.files,
                   platform.system);
}

void OpenDocument(const PictureRecord& record, MenuServices& services, OwnerWindow& window,
                  ClickResult& trace) {
  // The last three characters are taken without looking for a dot: "D:\docs\a.pdf" gives "pdf".
  const std::string extension = Right(record.ActionFile, 3);
  int16_t result = Browse(services, window, extension, record.ActionFile);
  // The outcome is set before any box is shown. It stands as kNoProgram when the user declines the
  // install offered below.
  trace.End(OpenedHow(result));
  platform::MessageBoxes& boxes = services.platform.message_boxes;
  if (result == kBrowseDocNoProgram) {
    if (!record.ActionInstall.empty()) {
      if (boxes.Show(record.ActionInstallPrompt, platform::kMbYesNo, window.Caption()) ==
          platform::kAnswerYes) {
        trace.Step("run " + record.ActionInstall);
        // Set before the attempt, so that it stands unless StartProgram reports success.
        trace.End(ClickEnding::kNotStarted);
        if (services.platform.system.StartProgram(record.ActionInstall,
                                                  platform::WindowMode::kNormalFocus)) {
          trace.End(ClickEnding::kStarted);
        }
      }
    } else {
      boxes.Show("Can not find a program associated with the file extension: ." + extension + ".",
                 platform::kMbOkOnly | platform::kMbCritical, window.Caption());
    }
  } else if (result == kBrowseDocStartFailed) {
    boxes.Show("Document can not be Opened:" + record.ActionFile,
               platform::kMbOkOnly | platform::kMbExclamation, window.Caption());
  }
}

}  // namespace

std::string TaskCreateCommand(const std::string& program) {
  // For D:\my cd\a.exe the last part reads /TR "\"D:\my cd\a.exe\"": the outer quotes make it one
  // argument of schtasks, and the escaped inner ones keep the blank inside the program's path. The
  // task name must stay the one TaskDeleteCommand uses.
  return "schtasks /Create /SC ONLOGON /RL HIGHEST /TN Vantrel_64 /TR \"\\\"" + program + "\\\"\"";
}

// /F keeps schtasks from asking for confirmation, which nobody could answer in a hidden window.
std::string TaskDeleteCommand() { return "schtasks /Delete /TN Vantrel_64 /F"; }

bool SwitchCheckbox(const CheckboxRecord& record, bool ticked, const MenuRunContext& facts,
                    MenuServices& services) {
  // The state is written first, and a refusal stops here, so the logon start is not touched when
  // the tick cannot be kept. The "1" or "0" is what TakeBack reads back.
  if (!WriteOrLog(services, record.State1.RegKey, record.State1.RegSubkey, ticked ? "1" : "0",
                  record.State1.RegHkey)) {
    return false;
  }
  if (ticked) {
    Checked(record, facts, services);
  } else {
    Unchecked(record, facts, services);
  }
  return true;
}

void chkLabel_Click(MainForm& main, int16_t index) {
  // Index 0 is never served. The test for values below 1 must come before the cast, which would
  // turn a negative index into a huge one.
  if (index <= 0 || static_cast<size_t>(index) >= main.menu.g_CheckboxRecords.size()) return;
  const CheckboxRecord& record = main.menu.g_CheckboxRecords[index];
  forms::Control* box = main.form.Find("chkLabel", index);
  // A record that names no key or no value for its state has nothing to switch, so its click is
  // ignored.
  if (!box || g_taking_back || record.State1.RegKey.empty() || record.State1.RegSubkey.empty()) {
    return;
  }
  const bool ticked = box->value() == 1;
  if (!SwitchCheckbox(record, ticked, main.menu.facts(), main.services)) {
    TakeBack(main.services.registry, record, *box);
    // No message is shown after a refusal, since its text would announce a change that did not
    // happen.
    return;
  }
  ShowCheckboxMessage(main, record, ticked ? record.CheckedMsg : record.UncheckedMsg);
}

void lblCheckbox_Click(MainForm& main) {
  forms::Control* box = main.form.Find("chkLabel", main.menu.g_CheckboxIndex);
  // Only the box's value is turned over here; the registry work belongs to chkLabel_Click, which
  // handles the change as a click on the box.
  if (box) box->SetValue(box->value() == 1 ? 0 : 1);
}

namespace {

// Runs a picture's program; unattended, its quiet form where it has one,
// waited for.
void RunPictureProgram(const PictureRecord& record, MenuServices& services,
                       const UnattendedRun* unattended, ClickResult& trace) {
  platform::System& system = services.platform.system;
  std::string line;
  if (unattended) {
    // An empty answer means there is no quiet form, and the line falls back to ActionFile as it
    // stands.
    line = QuietCommandLine("EXE", record.ActionFile, record.QuietArgs, services.platform.files);
  }
  if (line.empty()) line = record.ActionFile;
  trace.Step("run " + line);
  trace.Ran(line);
  // A simulated run stops after the line is noted, so the result still tells what would have been
  // run.
  if (unattended && unattended->simulate) return trace.End(ClickEnding::kSimulated);
  // Holds for both ways of starting below, until one of them reports that the program runs.
  trace.End(ClickEnding::kNotStarted);
  if (!unattended) {
    if (system.StartProgram(line, platform::WindowMode::kNormalFocus)) {
      trace.End(ClickEnding::kStarted);
    }
    return;
  }
  const platform::ProgramEnd end = system.RunToEnd(line, platform::WindowMode::kNormalFocus);
  if (!end.started) return;
  // An exit code is recorded only for a program that started. It does not change the ending:
  // kStarted is set whatever the code is.
  trace.Exited(end.exit_code);
  trace.End(ClickEnding::kStarted);
}

}  // namespace

ClickResult RunPictureAction(const PictureRecord& record, int16_t index, MenuServices& services,
                             OwnerWindow& window, const UnattendedRun* unattended) {
  ClickResult trace("picLogo_Click", index);
  // A picture without an action returns its trace as created, and nothing is logged for it.
  if (record.ActionType.empty() || record.ActionFile.empty()) return trace;
  const bool ran = RunStep(
      [&] {
        // Set first, so that an error raised further down leaves kFailed unless a later step has
        // set another ending.
        trace.End(ClickEnding::kFailed);
        const bool known =
            record.ActionType == "EXE" || record.ActionType == "HTM" || record.ActionType == "DOC";
        platform::FileSystem& files = services.platform.files;
        // ActionFile of an EXE is run as a command line, so the checks get the path ProgramPath
        // finds in it; the other types name the file directly.
        const std::string used =
            record.ActionType == "EXE" ? ProgramPath(record.ActionFile, files) : record.ActionFile;
        platform::MessageBoxes& boxes = services.platform.message_boxes;
        // The digest is checked first and the signer only if that passes, so a file refused for
        // its digest is not judged twice. A type that is not known skips both, as its branch below
        // runs nothing.
        if (known && (!CdFileDigestAllows(record.ActionSha256, used, files, boxes, trace) ||
                      !SignerAllows(record.ActionSigner, used,
                                    services.actions ? services.actions->signatures : nullptr,
                                    files.FileExists(used), boxes, trace))) {
          // Leaves only the step, not RunPictureAction: the refusal is still logged after RunStep.
          return;
        }
        if (record.ActionType == "EXE") {
          RunPictureProgram(record, services, unattended, trace);
        } else if (record.ActionType == "HTM") {
          trace.Step("open " + record.ActionFile);
          trace.End(OpenedHow(Browse(services, window, "HTM", record.ActionFile)));
        } else if (record.ActionType == "DOC") {
          trace.Step("open " + record.ActionFile);
          OpenDocument(record, services, window, trace);
        } else {
          // An unknown type is no error; the record says that nothing was run.
          trace.End(ClickEnding::kNothingRun);
        }
      },
      [&](const RunError& error) {
        // The record goes to the log before the message box holds the click.
        if (error.number() == kErrFileNotFound) trace.End(ClickEnding::kNotFound);
        services.log.WriteLog(trace.Record());
        if (error.number() == kErrFileNotFound) {
          services.platform.message_boxes.Show("Can not find:" + record.ActionFile,
                                               platform::kMbOkOnly | platform::kMbCritical,
                                               error.description());
        }
      });
  // The error handler has already logged its own record, so this one is written only when the step
  // ran through, which keeps it to one record for a click.
  if (ran) services.log.WriteLog(trace.Record());
  return trace;
}

void picLogo_Click(const Menu& menu, MenuServices& services, OwnerWindow& window, int16_t index) {
  if (index <= 0 || static_cast<size_t>(index) >= menu.g_PictureRecords.size()) return;
  // The result can be dropped, because RunPictureAction has already logged it and shown its
  // messages.
  RunPictureAction(menu.g_PictureRecords[index], index, services, window);
}

}  // namespace cdmenu

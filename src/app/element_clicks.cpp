#include "app/element_clicks.h"

#include "actions/browse_doc.h"
#include "app/click_trace.h"
#include "common/run_step.h"
#include "common/text.h"

namespace cdmenu {
namespace {

constexpr char kTaskProgram[] = "Vantrel_64.exe";

// True while a refused tick is being taken back, so that taking it back is
// not handled as a click of its own.
bool g_taking_back = false;

// Writes a checkbox's registry value. A refused write (an HKEY_LOCAL_MACHINE
// key without administrator rights, for one) is logged and reported false.
bool WriteOrLog(MainForm& main, const std::string& key, const std::string& value,
                const std::string& data, const std::string& hive_text) {
  if (main.registry.SetRegString(key, value, data, HiveOrLocalMachine(hive_text))) return true;
  main.WriteLog("Registry write refused:" +
                (hive_text.empty() ? std::string("HKEY_LOCAL_MACHINE") : hive_text) + "\\" + key +
                "\\" + value + "=" + data);
  return false;
}

// After a refused write: the tick shows what the registry holds ("1" is
// ticked), not what the user asked for.
void TakeBack(MainForm& main, const CheckboxRecord& record, forms::Control& box) {
  const RegCondition& state = record.State1;
  int held = main.registry.GetRegString(state.RegKey, state.RegSubkey,
                                        HiveOrLocalMachine(state.RegHkey)) == "1";
  g_taking_back = true;
  box.SetValue(held);
  g_taking_back = false;
}

bool OldTaskSystem(const std::string& os) { return os == "WIN7" || os == "WIN8"; }

void RunHidden(MainForm& main, const std::string& command) {
  main.platform.system.StartProgram(command, platform::WindowMode::kHide);
}

void ShowCheckboxMessage(MainForm& main, const CheckboxRecord& record, const std::string& text) {
  if (!main.shown || text.empty()) return;
  const std::string title =
      record.CheckedMsgCaption.empty() ? main.form.caption() : record.CheckedMsgCaption;
  main.platform.message_boxes.Show(text, platform::kMbOkOnly, title);
}

void Checked(MainForm& main, const CheckboxRecord& record, forms::Control& box) {
  if (!WriteOrLog(main, record.State1.RegKey, record.State1.RegSubkey, "1",
                  record.State1.RegHkey)) {
    TakeBack(main, record, box);
    return;
  }
  const RegCondition& run = record.Run;
  if (!run.RegValue.empty()) {
    const std::string program = main.g_strAppRoot + run.RegValue;
    if (!run.RegHkey.empty() || !OldTaskSystem(main.g_strOS)) {
      WriteOrLog(main, run.RegKey, run.RegSubkey, program, run.RegHkey);
    } else if (run.RegValue == kTaskProgram) {
      RunHidden(main, TaskCreateCommand(program));
    }
  }
  ShowCheckboxMessage(main, record, record.CheckedMsg);
}

void Unchecked(MainForm& main, const CheckboxRecord& record, forms::Control& box) {
  if (!WriteOrLog(main, record.State1.RegKey, record.State1.RegSubkey, "0",
                  record.State1.RegHkey)) {
    TakeBack(main, record, box);
    return;
  }
  const RegCondition& run = record.Run;
  if (!run.RegValue.empty()) {
    if (!run.RegHkey.empty()) {
      main.registry.DeleteRegValue(run.RegKey, run.RegSubkey, HiveFromText(run.RegHkey));
    } else if (!OldTaskSystem(main.g_strOS)) {
      main.registry.DeleteRegValue(run.RegKey, run.RegSubkey);
    } else if (run.RegValue == kTaskProgram) {
      RunHidden(main, TaskDeleteCommand());
    }
  }
  ShowCheckboxMessage(main, record, record.UncheckedMsg);
}

const char* OpenedHow(int16_t result) {
  return result == kBrowseDocStarted     ? "started"
         : result == kBrowseDocNoProgram ? "no program associated"
                                         : "failed to open";
}

void OpenDocument(MainForm& main, const PictureRecord& record, ClickTrace& trace) {
  const std::string extension = Right(record.ActionFile, 3);
  int16_t result = BrowseDoc(main.platform.windows.Handle(main.form), extension, record.ActionFile,
                             main.platform.shell, main.platform.files, main.platform.system);
  trace.End(OpenedHow(result));
  platform::MessageBoxes& boxes = main.platform.message_boxes;
  if (result == kBrowseDocNoProgram) {
    if (!record.ActionInstall.empty()) {
      if (boxes.Show(record.ActionInstallPrompt, platform::kMbYesNo, main.form.caption()) ==
          platform::kAnswerYes) {
        trace.Step("run " + record.ActionInstall);
        trace.End("not started");
        if (main.platform.system.StartProgram(record.ActionInstall,
                                              platform::WindowMode::kNormalFocus)) {
          trace.End("started");
        }
      }
    } else {
      boxes.Show("Can not find a program associated with the file extension: ." + extension + ".",
                 platform::kMbOkOnly | platform::kMbCritical, main.form.caption());
    }
  } else if (result == kBrowseDocStartFailed) {
    boxes.Show("Document can not be Opened:" + record.ActionFile,
               platform::kMbOkOnly | platform::kMbExclamation, main.form.caption());
  }
}

}  // namespace

std::string TaskCreateCommand(const std::string& program) {
  return "schtasks /Create /SC ONLOGON /RL HIGHEST /TN Vantrel_64 /TR \"\\\"" + program + "\\\"\"";
}

std::string TaskDeleteCommand() { return "schtasks /Delete /TN Vantrel_64 /F"; }

void chkLabel_Click(MainForm& main, int16_t index) {
  if (index <= 0 || static_cast<size_t>(index) >= main.g_CheckboxRecords.size()) return;
  const CheckboxRecord& record = main.g_CheckboxRecords[index];
  forms::Control* box = main.form.Find("chkLabel", index);
  if (!box || g_taking_back || record.State1.RegKey.empty() || record.State1.RegSubkey.empty()) {
    return;
  }
  if (box->value() == 1) {
    Checked(main, record, *box);
  } else {
    Unchecked(main, record, *box);
  }
}

void lblCheckbox_Click(MainForm& main) {
  forms::Control* box = main.form.Find("chkLabel", main.g_CheckboxIndex);
  if (box) box->SetValue(box->value() == 1 ? 0 : 1);
}

void picLogo_Click(MainForm& main, int16_t index) {
  if (index <= 0 || static_cast<size_t>(index) >= main.g_PictureRecords.size()) return;
  const PictureRecord& record = main.g_PictureRecords[index];
  if (record.ActionType.empty() || record.ActionFile.empty()) return;
  ClickTrace trace("picLogo_Click", index);
  const bool ran = RunStep(
      [&] {
        trace.End("failed");
        if (record.ActionType == "EXE") {
          trace.Step("run " + record.ActionFile);
          trace.End("not started");
          if (main.platform.system.StartProgram(record.ActionFile,
                                                platform::WindowMode::kNormalFocus)) {
            trace.End("started");
          }
        } else if (record.ActionType == "HTM") {
          trace.Step("open " + record.ActionFile);
          trace.End(
              OpenedHow(BrowseDoc(main.platform.windows.Handle(main.form), "HTM", record.ActionFile,
                                  main.platform.shell, main.platform.files, main.platform.system)));
        } else if (record.ActionType == "DOC") {
          trace.Step("open " + record.ActionFile);
          OpenDocument(main, record, trace);
        } else {
          trace.End("nothing run");
        }
      },
      [&](const RunError& error) {
        // The record goes to the log before the message box holds the click.
        if (error.number() == kErrFileNotFound) trace.End("not found");
        trace.Write(main.log);
        if (error.number() == kErrFileNotFound) {
          main.platform.message_boxes.Show("Can not find:" + record.ActionFile,
                                           platform::kMbOkOnly | platform::kMbCritical,
                                           error.description());
        }
      });
  if (ran) trace.Write(main.log);
}

}  // namespace cdmenu

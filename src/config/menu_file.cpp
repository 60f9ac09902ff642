#include "config/menu_file.h"

#include "common/run_step.h"
#include "common/text.h"
#include "config/config_file_reader.h"
#include "config/config_line.h"
#include "config/menu_sections.h"
#include "config/model_match.h"

namespace cdmenu {
namespace {

bool ModelMatches(const std::string& model, const std::string& list) {
  return !list.empty() && !model.empty() && CountModelMatches(list, model, ",") > 0;
}

// The first dialog that fits (kRead), the board's dialog for another system
// (kOtherSystem), or none (kNoFittingDialog).
void ChooseDialog(MenuTarget& target, RegistryAccess& registry, DiagnosticLog& log,
                  MenuFileRead* result) {
  MenuRecords& records = target.records;
  const MenuRunContext& run = target.run;
  for (int n = 1; n <= records.g_DialogIndex; ++n) {  // int: a 16-bit n would wrap at 32,767
    if (static_cast<size_t>(n) >= records.g_DialogRecords.size()) break;  // no key line: no record
    DialogRecord& dialog = records.g_DialogRecords[n];
    if (InStrI(dialog.SupportOS, run.os) == 0) {
      if (ModelMatches(run.model, dialog.SupportMBModel)) {
        result->outcome = ReadOutcome::kOtherSystem;
        result->dialog = static_cast<int16_t>(n);
        return;
      }
      continue;
    }
    log.WriteLog("OS " + run.os + " is supported by " + NumStr(static_cast<long long>(n)) +
                 "dialog.");
    bool supported = false;
    RunStep([&] {
      supported = SectionFitsBoard(BoardSection::kDialog, n, dialog.SupportMBModel, run.model, true,
                                   &dialog.Reg, registry, log);
    });
    if (supported) {
      result->outcome = ReadOutcome::kRead;
      result->dialog = static_cast<int16_t>(n);
      return;
    }
  }
  result->outcome = ReadOutcome::kNoFittingDialog;
}

// The lines naming the program inside a button's archive are tested when
// the button's section is over: a program inside an archive on the download
// server is not on the CD, and is looked for after unpacking instead.
class ArchiveProgramLines : public ConfigFileReader::LineHook {
 public:
  ArchiveProgramLines(ConfigFileReader& file, const MenuSection* section, MenuRecords& records,
                      DiagnosticLog& log)
      : file_(file), section_(section), records_(records), log_(log) {}

  // Keeps the line to test when it names the program inside the archive of
  // a button; a section head first tells the lines of the section it ends.
  bool TestedLater(const std::string& line) override {
    if (IsSectionHead(line)) {
      SectionEnded();
      return false;
    }
    std::string key;
    std::string value;
    if (*section_ != MenuSection::kButton || !SplitKeyValue(line, &key, &value) ||
        key != "ActionZipExecuName") {
      return false;
    }
    lines_.push_back(line);
    return true;
  }

  // The section of the lines taken is over.
  void SectionEnded() {
    if (lines_.empty()) return;
    const int16_t index = records_.g_ButtonIndex;
    const bool remote =
        index > 0 && static_cast<size_t>(index) < records_.g_ButtonRecords.size() &&
        records_.g_ButtonRecords[index].ActionFile.find(CDMENU_FTP_HOST) != std::string::npos;
    for (const std::string& line : lines_) {
      if (remote) {
        log_.WriteLog(line + " is checked after unpacking: its archive is on the download server.");
      } else {
        file_.LogFileTest(line);
      }
    }
    lines_.clear();
  }

 private:
  ConfigFileReader& file_;
  const MenuSection* section_;  // the section being read
  MenuRecords& records_;
  DiagnosticLog& log_;
  std::vector<std::string> lines_;
};

}  // namespace

MenuFileRead ReadMenuFile(const std::string& path, MenuTarget target, platform::FileSystem& files,
                          RegistryAccess& registry, DiagnosticLog& log) {
  MenuFileRead result;
  ConfigFileReader file(files, log, target.run.app_root);
  file.set_log_lines(true);
  bool opened = file.Open(path);
  result.path = file.path();
  if (!opened) {
    result.outcome = ReadOutcome::kCannotOpen;
    return result;
  }
  MenuReaderState state(target);
  MenuSection section = MenuSection::kNone;
  ArchiveProgramLines archive_programs(file, &section, state.target.records, log);
  file.set_line_hook(&archive_programs);
  std::string line;
  while (file.Next(&line)) {
    if (IsSectionHead(line)) {
      section = MenuSectionOf(line);
      if (section == MenuSection::kNone) {
        file.Close();
        result.outcome = ReadOutcome::kSyntaxError;
        return result;
      }
      RunStep([&] { StartMenuSection(state, section, SectionHeadName(line)); },
              [&](const RunError& error) {
                // A count past what the records hold ends the reading.
                if (error.number() == kErrOverflow) {
                  throw RunError(error.number(), error.description() + " in " + file.path());
                }
              });
    } else {
      RunStep([&] { ReadMenuKeyLine(state, section, line); },
              [&](const RunError& error) {
                if (error.number() == kErrOverflow) {
                  log.WriteLog(line + " is out of range: the line is ignored.");
                }
              });
    }
  }
  archive_programs.SectionEnded();
  log.WriteLog("Total number of supported Dialogs:" +
               NumStr(static_cast<long long>(target.records.g_DialogIndex)));
  ChooseDialog(state.target, registry, log, &result);
  return result;
}

}  // namespace cdmenu

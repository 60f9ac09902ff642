#include "app/button_click.h"

#include <memory>
#include <optional>
#include <utility>

#include "actions/action_references.h"
#include "actions/archive_unpacker.h"
#include "actions/browse_doc.h"
#include "actions/download_server.h"
#include "actions/file_sha256.h"
#include "actions/frm_ftp.h"
#include "actions/program_command.h"
#include "actions/quiet_command.h"
#include "actions/transfer_text.h"
#include "app/digest_check.h"
#include "app/pointer_feedback.h"
#include "app/signer_check.h"
#include "common/maker.h"
#include "common/path_drive.h"
#include "common/run_step.h"
#include "common/text.h"
#include "config/model_match.h"

namespace cdmenu {
namespace {

constexpr char kFileNotFoundTitle[] = "File not found";

// Runs one step; a failure other than a missing file skips it, a missing
// file ends the click.
template <typename Step>
void Skipping(Step&& step) {
  RunStep(std::forward<Step>(step), [](const RunError& error) {
    if (error.number() == kErrFileNotFound) throw;
  });
}

// The download window's strip while an archive is unpacked.
class UnpackStrip : public UnpackProgress {
 public:
  UnpackStrip(platform::ProgressWindows& windows, platform::ProgressWindow* window)
      : windows_(windows), window_(window) {}
  void Unpacking(int permille, uint64_t written) override {
    if (window_) window_->SetProgress(permille, "Unpacking: " + TransferText(written, 0));
  }
  void DoEvents() override { windows_.DoEvents(); }

 private:
  platform::ProgressWindows& windows_;
  platform::ProgressWindow* window_;
};

class ButtonAction {
 public:
  ButtonAction(ButtonRecord& record, const MenuRunContext& facts, MenuServices& services,
               OwnerWindow& window, ClickResult& trace, const UnattendedRun* unattended)
      : record_(record),
        facts_(facts),
        services_(services),
        window_(window),
        trace_(trace),
        files_(services.platform.files),
        boxes_(services.platform.message_boxes),
        actions_(services.actions),
        unattended_(unattended) {
    std::string temp = services.platform.system.TempPath(260);
    if (!temp.empty() && temp.back() == '\\') temp.pop_back();
    temp_ = temp;
  }
  ~ButtonAction() { EndWork(); }

  // Steps 2 to 8; true when the installed mark is to be written.
  bool Run() {
    if (record_.ActionType.empty() || record_.ActionFile.empty()) return true;
    refs_ = ReferencesOf(record_.ActionFile, kFtpHost);
    const std::string& type = record_.ActionType;
    if (type == "EXE") return Exe();
    if (type == "HTM") return Htm();
    if (type == "MSI") return Msi();
    if (type == "DOC") return Doc();
    trace_.NoActionFor(type);
    trace_.End(ClickEnding::kNothingRun);
    return true;
  }

 private:
  bool Exe() {
    const std::string& file = record_.ActionFile;
    if (facts_.model == "J2RWN" && CountModelMatches(file, "infinst_autol.exe", ",") > 0) {
      return RunProgram(file + " -y -iqas 89ZQ", platform::WindowMode::kNormalFocus);
    }
    std::optional<std::string> chosen;
    if (refs_.remote) {
      ArchiveNames names = ArchiveNamesOf(refs_.remote_file_name);
      RemoveUnpackFolder(names.base);
      if (!Fetch()) return false;
      chosen = Unpack(refs_.remote_file_name, names);
      if (!chosen) return false;
    }
    if (refs_.archive) {
      ArchiveNames names = ArchiveNamesOf(refs_.archive_relative_name);
      RemoveUnpackFolder(names.base);
      const std::string copy = temp_ + "\\" + names.file;
      if (!CopyArchive(refs_.archive_folder + refs_.archive_relative_name, copy, names.file)) {
        return false;
      }
      chosen = Unpack(refs_.archive_relative_name, names);
      if (!chosen) {
        // The copy served only this unpacking; it is not left filling the disk.
        files_.RemoveFile(copy);
        return false;
      }
    }
    EndWork();
    const std::string model2 = facts_.model.substr(0, 2);
    if (Asks() && (model2 == "Z5" || model2 == "WG") &&
        record_.State1.RegSubkey == "Adaptec Storage Manager") {
      if (boxes_.Show(kConfirmAsmText, platform::kMbYesNo, kConfirmAsmTitle) ==
          platform::kAnswerNo) {
        Skipping([&] {
          services_.platform.system.StartProgram("notepad Adaptec\\ASM\\Readme.txt",
                                                 platform::WindowMode::kNormalFocus);
        });
        trace_.End(ClickEnding::kDeclined);
        return false;
      }
    }
    if (!chosen && !CdFileDigestAllows(record_.ActionSha256, ProgramPath(file, files_), files_,
                                       boxes_, trace_)) {
      return false;
    }
    if (!Signed(ProgramPath(chosen ? *chosen : file, files_))) return false;
    if (!chosen) return RunProgram(file, platform::WindowMode::kNormalFocus);
    bool started = false;
    RunStep([&] { started = RunProgram(*chosen, platform::WindowMode::kNormalFocus); },
            [&](const RunError& error) {
              // The message names the program looked for in the unpacked folder.
              if (error.number() == kErrFileNotFound) trace_.SetMissing(*chosen);
              throw;
            });
    return started;
  }

  // Holds the program or package about to run to ActionSigner (a simulated
  // run has nothing fetched or unpacked to hold).
  bool Signed(const std::string& path) {
    if (Simulated()) return true;
    return SignerAllows(record_.ActionSigner, path, actions_ ? actions_->signatures : nullptr,
                        files_.FileExists(path), boxes_, trace_);
  }

  // False only when the page was refused for its digest.
  bool Htm() {
    std::string document = record_.ActionFile;
    const std::string& root = facts_.app_root;
    if (!root.empty() && document.compare(0, root.size(), root) == 0) {
      document = document.substr(root.size());
    }
    if (!CdFileDigestAllows(record_.ActionSha256, record_.ActionFile, files_, boxes_, trace_) ||
        !Signed(record_.ActionFile)) {
      return false;
    }
    Open("HTM", document);
    return true;
  }

  bool Msi() {
    std::string package = record_.ActionFile;
    if (refs_.remote) {
      if (!Fetch()) return false;
      std::optional<std::string> chosen =
          Unpack(refs_.remote_file_name, ArchiveNamesOf(refs_.remote_file_name));
      if (!chosen) return false;
      package = *chosen;
    } else if (!CdFileDigestAllows(record_.ActionSha256, package, files_, boxes_, trace_)) {
      return false;
    }
    EndWork();
    if (!Signed(package)) return false;
    std::string line = "msiexec.exe /i  \"" + package + "\"";
    if (unattended_) line = QuietCommandLine("MSI", line, std::string(), files_);
    trace_.Step("run " + line);
    return Start(line, platform::WindowMode::kMinimizedFocus);
  }

  bool Doc() {
    std::string document = record_.ActionFile;
    if (refs_.remote) {
      if (!Fetch()) return false;
      document = temp_ + "\\" + refs_.remote_file_name;
    } else if (!CdFileDigestAllows(record_.ActionSha256, document, files_, boxes_, trace_)) {
      return false;
    }
    EndWork();
    if (!Signed(document)) return false;
    int16_t result = Open(Right(document, 3), document);
    const std::string caption = window_.Caption();
    if (result == kBrowseDocNoProgram) {
      if (!record_.ActionInstall.empty()) {
        if (boxes_.Show(record_.ActionInstallPrompt, platform::kMbYesNo, caption) ==
            platform::kAnswerYes) {
          RunProgram(record_.ActionInstall, platform::WindowMode::kNormalFocus);
        }
      } else {
        boxes_.Show("Can not find a program associated with the file extension: ." +
                        Right(record_.ActionFile, 3) + ".",
                    platform::kMbOkOnly | platform::kMbCritical, caption);
      }
    } else if (result == kBrowseDocStartFailed) {
      boxes_.Show("Document can not be Opened:" + record_.ActionFile,
                  platform::kMbOkOnly | platform::kMbExclamation, caption);
    }
    return true;
  }

  // Opens a document with its associated program; the result of BrowseDoc,
  // or 0 when a step failed (nothing was opened then, and nothing is said).
  int16_t Open(const std::string& extension, const std::string& document) {
    trace_.Step("open " + document);
    int16_t result = kBrowseDocStarted;
    trace_.End(ClickEnding::kFailedToOpen);
    Skipping([&] {
      result = BrowseDoc(window_.Owner(), extension, document, services_.platform.shell, files_,
                         services_.platform.system);
      trace_.End(result == kBrowseDocStarted     ? ClickEnding::kStarted
                 : result == kBrowseDocNoProgram ? ClickEnding::kNoProgram
                                                 : ClickEnding::kFailedToOpen);
    });
    return result;
  }

  // Starts the program named by `text` (arguments may follow), its path
  // quoted when it holds blanks; true when the system started it.
  bool RunProgram(const std::string& text, platform::WindowMode mode) {
    std::string line;
    if (unattended_) line = QuietCommandLine("EXE", text, record_.QuietArgs, files_);
    if (line.empty()) line = ProgramCommandLine(text, files_);
    trace_.Step("run " + line);
    return Start(line, mode);
  }

  // True when the system started the command line (and, unattended, the
  // program ended with a success code). A program that did not start gets
  // no installed mark: the click ends with "not started".
  bool Start(const std::string& line, platform::WindowMode mode) {
    trace_.Ran(line);
    if (Simulated()) {
      trace_.End(ClickEnding::kSimulated);
      return false;
    }
    bool started = false;
    bool succeeded = true;
    trace_.End(ClickEnding::kNotStarted);
    RunStep(
        [&] {
          platform::System& system = services_.platform.system;
          if (unattended_) {
            const platform::ProgramEnd end = system.RunToEnd(line, mode);
            started = end.started;
            if (started) {
              trace_.Exited(end.exit_code);
              succeeded = IsSuccessExitCode(end.exit_code);
            }
          } else {
            const uint32_t process = system.StartProgram(line, mode);
            started = process != 0;
            trace_.StartedProcess(process);
          }
          if (started) trace_.End(ClickEnding::kStarted);
        },
        [&](const RunError& error) {
          if (error.number() == kErrFileNotFound) {
            trace_.End(ClickEnding::kNotFound);
            throw;
          }
        });
    const bool marked = started && succeeded;
    if (!marked && !record_.State1.RegKey.empty() && !record_.State1.RegSubkey.empty()) {
      trace_.MarkWithheld();
    }
    return marked;
  }

  // A click asks its questions; an unattended run only without /quiet.
  bool Asks() const { return !unattended_ || (!unattended_->quiet && !unattended_->simulate); }
  bool Simulated() const { return unattended_ && unattended_->simulate; }

  void RemoveUnpackFolder(const std::string& base) {
    // Without a base name the folder would be the temporary folder itself.
    if (base.empty() || !actions_ || Simulated()) return;
    actions_->folders.RemoveTree(temp_ + "\\" + base);
  }

  // Copies the archive `from` on the CD to `to` in the temporary folder;
  // false (after a message) when the copy failed. A missing archive ends the
  // click through "Can not find:". Either way no copy is left at `to`, not
  // even one of an earlier click.
  bool CopyArchive(const std::string& from, const std::string& to, const std::string& name) {
    trace_.Step("copy " + from);
    if (Simulated()) return true;
    // A pinned archive's digest comes from the copy's own reading.
    std::string digest;
    const platform::CopyResult result = Trim(record_.ActionSha256).empty()
                                            ? files_.CopyFileTo(from, to)
                                            : CopyWithSha256(files_, from, to, &digest);
    if (result == platform::CopyResult::kOk) {
      if (DigestAllows(record_.ActionSha256, name, digest, boxes_, trace_)) return true;
      files_.RemoveFile(to);
      return false;
    }
    files_.RemoveFile(to);
    std::string message;
    switch (result) {
      case platform::CopyResult::kOk:
        return true;
      case platform::CopyResult::kNotFound:
        trace_.End(ClickEnding::kNotFound);
        throw RunError(kErrFileNotFound, kFileNotFoundTitle);
      case platform::CopyResult::kReadError:
        trace_.End(ClickEnding::kReadError);
        message = "Can not read " + from + " from the CD.";
        break;
      case platform::CopyResult::kDiskFull:
        trace_.End(ClickEnding::kDiskFull);
        message = "The disk is full: " + name + " could not be copied to " + temp_ + ".";
        break;
      case platform::CopyResult::kFailed:
        trace_.End(ClickEnding::kFailedToCopy);
        message = name + " could not be copied to " + temp_ + ".";
        break;
    }
    boxes_.Show(message, platform::kMbOkOnly | platform::kMbCritical, "ERROR");
    return false;
  }

  // The main window takes no input until EndWork.
  void BeginWork() {
    if (busy_ || !actions_) return;
    busy_ = window_.Owner();
    if (busy_) actions_->progress_windows.EnableInput(busy_, false);
  }

  void EndWork() {
    if (ftp_) ftp_->Unload();
    if (busy_ && actions_) actions_->progress_windows.EnableInput(busy_, true);
    busy_ = 0;
  }

  frmFTP& Ftp() {
    if (!ftp_) {
      FtpServices services{*actions_, services_.platform.registry, files_, boxes_};
      ftp_ = std::make_unique<frmFTP>(services, DownloadServer(services_.registry, kMakerKey),
                                      temp_, window_.Owner());
    }
    return *ftp_;
  }

  // Asks for the Internet connection and fetches the remote file into the
  // temporary folder; false when the click is to end.
  bool Fetch() {
    if (!actions_) {
      trace_.Step("fetch " + refs_.remote_reference);
      trace_.End(ClickEnding::kFailedToFetch);
      return false;
    }
    frmFTP& ftp = Ftp();
    ftp.sRemoteFile = refs_.remote_path;
    ftp.sFile = refs_.remote_file_name;
    trace_.Step("fetch " + ftp.SourceUrl());
    if (Simulated()) return true;
    if (Asks() && boxes_.Show(kConfirmInternetText, platform::kMbYesNo, kConfirmInternetTitle) !=
                      platform::kAnswerYes) {
      trace_.End(ClickEnding::kRefused);
      return false;
    }
    BeginWork();
    ftp.Load();
    if (!ftp.Command5_Click()) {
      if (ftp.cancelled()) {
        trace_.End(ClickEnding::kCancelled);
      } else {
        trace_.End(ClickEnding::kFailedToFetch, ftp.OutcomeText());
      }
      EndWork();
      return false;
    }
    if (!DigestAllows(record_.ActionSha256, refs_.remote_file_name, ftp.Sha256(), boxes_, trace_)) {
      EndWork();
      files_.RemoveFile(ftp.LocalFile());
      return false;
    }
    return true;
  }

  // Unpacks temp\A into temp\B; the program to run inside, or nullopt when
  // the archive could not be opened or unpacked (a message said so, and what
  // was unpacked of it is removed).
  std::optional<std::string> Unpack(const std::string& name, const ArchiveNames& names) {
    const std::string archive = temp_ + "\\" + names.file;
    const std::string folder = temp_ + "\\" + names.base;
    trace_.Step("unpack " + archive);
    const std::string& inside = record_.ActionZipExecuName;
    const std::string program = folder + "\\" + (inside.empty() ? "Setup.exe" : inside);
    if (Simulated()) return program;
    std::optional<UnpackStrip> strip;
    if (actions_) {
      BeginWork();
      frmFTP& ftp = Ftp();
      ftp.Load();
      platform::ProgressWindow* window = ftp.window();
      if (window) window->HideCancel();
      strip.emplace(actions_->progress_windows, window);
    }
    const UnpackOutcome outcome =
        services_.Unpacker().Unpack(archive, folder, strip ? &*strip : nullptr);
    if (outcome.result != UnpackOutcome::Result::kUnpacked) {
      FailedToUnpack(name, folder, outcome);
      // Nothing half unpacked stays behind, nor the archive it came from.
      RemoveUnpackFolder(names.base);
      files_.RemoveFile(archive);
      return std::nullopt;
    }
    if (outcome.written) CheckUnpackedProgram(program, names.file);
    return program;
  }

  // Looks for the program (or package) that ActionZipExecuName names in the
  // folder just unpacked, the first place where a download's program can be
  // looked for, and logs what it found. A missing one ends the click
  // through "Can not find:" with its path.
  void CheckUnpackedProgram(const std::string& program, const std::string& archive_file) {
    const std::string& inside = record_.ActionZipExecuName;
    const std::string path = ProgramPath(program, files_);
    const bool found = files_.FileExists(path);
    std::string text = found ? "ActionZipExecuName=" : "!!!WARNING!!!ActionZipExecuName=";
    text.append(inside.empty() ? "Setup.exe" : inside);
    text.append(found ? " file checking OK after unpacking: "
                      : " file checking ERROR after unpacking: ");
    text.append(path);
    if (!found) text.append(" is not in ").append(archive_file).append(1, '.');
    services_.WriteLog(text);
    if (found) return;
    EndWork();
    trace_.SetMissing(path);
    trace_.End(ClickEnding::kNotFound);
    throw RunError(kErrFileNotFound, kFileNotFoundTitle);
  }

  // Says why the archive `name` could not be unpacked into `folder`: it is
  // no archive, the whole of it was refused for its overlapping entries or
  // for the free space of the drive, the drive filled while writing, or any
  // other failure (the extractor's reason goes into the click's record, and
  // a damaged archive is named as such in the message).
  void FailedToUnpack(const std::string& name, const std::string& folder,
                      const UnpackOutcome& outcome) {
    switch (outcome.result) {
      case UnpackOutcome::Result::kUnpacked:
        return;
      case UnpackOutcome::Result::kCannotOpen:
        return Failed("Failed to open file: " + name, "");
      case UnpackOutcome::Result::kDiskFull:
        return Failed("The disk is full: " + name + " could not be unpacked to " + folder + ".",
                      "disk full");
      case UnpackOutcome::Result::kNoSpace:
        return Failed("Not enough free disk space to unpack " + name + ": it needs " +
                          TransferText(outcome.needed, 0) + " on " + DriveOf(folder) + ", " +
                          TransferText(outcome.free, 0) + " is free.",
                      "not enough disk space");
      case UnpackOutcome::Result::kOverlapped:
        return Failed("Failed to unzip file: " + name, "overlapped components, possible zip bomb");
      case UnpackOutcome::Result::kFailed:
        return Failed("Failed to unzip file: " + name +
                          (outcome.damaged ? "\r\nThe archive is damaged." : ""),
                      outcome.reason);
    }
  }

  // `why`, when given, follows the click's ending in brackets.
  void Failed(const std::string& message, const std::string& why) {
    EndWork();
    trace_.End(ClickEnding::kFailedToUnpack, why);
    boxes_.Show(message, platform::kMbOkOnly | platform::kMbCritical, "ERROR");
  }

  ButtonRecord& record_;
  const MenuRunContext& facts_;
  MenuServices& services_;
  OwnerWindow& window_;
  ClickResult& trace_;
  platform::FileSystem& files_;
  platform::MessageBoxes& boxes_;
  platform::ActionPlatform* actions_;
  std::string temp_;
  ActionReferences refs_;
  std::unique_ptr<frmFTP> ftp_;
  const UnattendedRun* unattended_;
  platform::WindowHandle busy_ = 0;
};

void WriteInstalledMark(RegistryAccess& registry, ButtonRecord& record, ClickResult& trace) {
  const RegCondition& state = record.State1;
  if (state.RegKey.empty() || state.RegSubkey.empty()) return;
  Skipping([&] {
    if (registry.SetRegString(state.RegKey, state.RegSubkey, "1",
                              HiveOrLocalMachine(state.RegHkey))) {
      trace.MarkWritten();
    }
  });
  record.State1.RegValue = "1";
}

}  // namespace

ClickResult RunButtonAction(ButtonRecord* record, int16_t index, const MenuRunContext& facts,
                            MenuServices& services, OwnerWindow& window,
                            const UnattendedRun* unattended) {
  ClickResult trace("cmdButton_Click", index);
  RunStep(
      [&] {
        if (ButtonAction(*record, facts, services, window, trace, unattended).Run()) {
          WriteInstalledMark(services.registry, *record, trace);
        }
      },
      [&](const RunError& error) {
        if (error.number() != kErrFileNotFound) throw;
        if (trace.ending() == ClickEnding::kNone) trace.End(ClickEnding::kNotFound);
        const std::string& missing = trace.missing().empty() ? record->ActionFile : trace.missing();
        services.platform.message_boxes.Show("Can not find:" + missing,
                                             platform::kMbOkOnly | platform::kMbCritical,
                                             kFileNotFoundTitle);
      });
  services.log.WriteLog(trace.Record());
  return trace;
}

ClickResult cmdButton_Click(MainForm& main, int16_t index) {
  BlockButtonForClick(main, index);
  if (index <= 0 || static_cast<size_t>(index) >= main.menu.g_ButtonRecords.size()) {
    return ClickResult("cmdButton_Click", index);
  }
  return RunButtonAction(&main.menu.g_ButtonRecords[index], index, main.menu.facts(), main.services,
                         main);
}

}  // namespace cdmenu

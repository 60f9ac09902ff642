#include "app/button_click.h"

#include <memory>
#include <optional>
#include <utility>

#include "actions/action_references.h"
#include "actions/archive_extractor.h"
#include "actions/browse_doc.h"
#include "actions/download_server.h"
#include "actions/frm_ftp.h"
#include "actions/program_command.h"
#include "actions/transfer_text.h"
#include "app/click_trace.h"
#include "app/pointer_feedback.h"
#include "common/path_drive.h"
#include "common/run_step.h"
#include "common/text.h"
#include "config/model_match.h"

namespace cdmenu {
namespace {

constexpr char kFileNotFoundTitle[] = "File not found";
constexpr uint64_t kProgressStep = 1024 * 1024;  // bytes between updates while unpacking

// Runs one step; a failure other than a missing file skips it, a missing
// file ends the click.
template <typename Step>
void Skipping(Step&& step) {
  RunStep(std::forward<Step>(step), [](const RunError& error) {
    if (error.number() == kErrFileNotFound) throw;
  });
}

class ButtonAction {
 public:
  ButtonAction(MainForm& main, ButtonRecord& record, ClickTrace& trace)
      : main_(main),
        record_(record),
        trace_(trace),
        files_(main.platform.files),
        boxes_(main.platform.message_boxes) {
    std::string temp = main.platform.system.TempPath(260);
    if (!temp.empty() && temp.back() == '\\') temp.pop_back();
    temp_ = temp;
  }
  ~ButtonAction() { EndWork(); }

  // Steps 2 to 8; true when the installed mark is to be written.
  bool Run() {
    if (record_.ActionType.empty() || record_.ActionFile.empty()) return true;
    main_.ftpStatus = true;
    refs_ = ReferencesOf(record_.ActionFile, kFtpHost);
    const std::string& type = record_.ActionType;
    if (type == "EXE") return Exe();
    if (type == "HTM") {
      Htm();
      return true;
    }
    if (type == "MSI") return Msi();
    if (type == "DOC") return Doc();
    trace_.End("nothing run");
    return true;
  }

 private:
  bool Exe() {
    const std::string& file = record_.ActionFile;
    if (main_.g_strModel == "J2RWN" && CountModelMatches(file, "infinst_autol.exe", ",") > 0) {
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
    const std::string model2 = main_.g_strModel.substr(0, 2);
    if ((model2 == "Z5" || model2 == "WG") &&
        record_.State1.RegSubkey == "Adaptec Storage Manager") {
      if (boxes_.Show(kConfirmAsmText, platform::kMbYesNo, kConfirmAsmTitle) ==
          platform::kAnswerNo) {
        Skipping([&] {
          main_.platform.system.StartProgram("notepad Adaptec\\ASM\\Readme.txt",
                                             platform::WindowMode::kNormalFocus);
        });
        trace_.End("declined");
        return false;
      }
    }
    return RunProgram(chosen ? *chosen : file, platform::WindowMode::kNormalFocus);
  }

  void Htm() {
    std::string document = record_.ActionFile;
    const std::string& root = main_.g_strAppRoot;
    if (!root.empty() && document.compare(0, root.size(), root) == 0) {
      document = document.substr(root.size());
    }
    Open("HTM", document);
  }

  bool Msi() {
    std::string package = record_.ActionFile;
    if (refs_.remote) {
      if (!Fetch()) return false;
      std::optional<std::string> chosen =
          Unpack(refs_.remote_file_name, ArchiveNamesOf(refs_.remote_file_name));
      if (!chosen) return false;
      package = *chosen;
    }
    EndWork();
    const std::string line = "msiexec.exe /i  \"" + package + "\"";
    trace_.Step("run " + line);
    return Start(line, platform::WindowMode::kMinimizedFocus);
  }

  bool Doc() {
    std::string document = record_.ActionFile;
    if (refs_.remote) {
      if (!Fetch()) return false;
      document = temp_ + "\\" + refs_.remote_file_name;
    }
    EndWork();
    int16_t result = Open(Right(document, 3), document);
    const std::string& caption = main_.form.caption();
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
    trace_.End("failed to open");
    Skipping([&] {
      result = BrowseDoc(main_.platform.windows.Handle(main_.form), extension, document,
                         main_.platform.shell, files_, main_.platform.system);
      trace_.End(result == kBrowseDocStarted     ? "started"
                 : result == kBrowseDocNoProgram ? "no program associated"
                                                 : "failed to open");
    });
    return result;
  }

  // Starts the program named by `text` (arguments may follow), its path
  // quoted when it holds blanks; true when the system started it.
  bool RunProgram(const std::string& text, platform::WindowMode mode) {
    const std::string line = ProgramCommandLine(text, files_);
    trace_.Step("run " + line);
    return Start(line, mode);
  }

  // True when the system started the command line. A program that did not
  // start gets no installed mark: the click ends with "not started".
  bool Start(const std::string& line, platform::WindowMode mode) {
    bool started = false;
    trace_.End("not started");
    RunStep(
        [&] {
          started = main_.platform.system.StartProgram(line, mode) != 0;
          if (started) trace_.End("started");
        },
        [&](const RunError& error) {
          if (error.number() == kErrFileNotFound) {
            trace_.End("not found");
            throw;
          }
        });
    if (!started && !record_.State1.RegKey.empty() && !record_.State1.RegSubkey.empty()) {
      trace_.MarkWithheld();
    }
    return started;
  }

  void RemoveUnpackFolder(const std::string& base) {
    // Without a base name the folder would be the temporary folder itself.
    if (base.empty() || !main_.action_platform) return;
    main_.action_platform->folders.RemoveTree(temp_ + "\\" + base);
  }

  // Copies the archive `from` on the CD to `to` in the temporary folder;
  // false (after a message) when the copy failed. A missing archive ends the
  // click through "Can not find:". Either way no copy is left at `to`, not
  // even one of an earlier click.
  bool CopyArchive(const std::string& from, const std::string& to, const std::string& name) {
    trace_.Step("copy " + from);
    const platform::CopyResult result = files_.CopyFileTo(from, to);
    if (result == platform::CopyResult::kOk) return true;
    files_.RemoveFile(to);
    std::string message;
    switch (result) {
      case platform::CopyResult::kOk:
        return true;
      case platform::CopyResult::kNotFound:
        trace_.End("not found");
        throw RunError(kErrFileNotFound, kFileNotFoundTitle);
      case platform::CopyResult::kReadError:
        trace_.End("read error");
        message = "Can not read " + from + " from the CD.";
        break;
      case platform::CopyResult::kDiskFull:
        trace_.End("disk full");
        message = "The disk is full: " + name + " could not be copied to " + temp_ + ".";
        break;
      case platform::CopyResult::kFailed:
        trace_.End("failed to copy");
        message = name + " could not be copied to " + temp_ + ".";
        break;
    }
    boxes_.Show(message, platform::kMbOkOnly | platform::kMbCritical, "ERROR");
    return false;
  }

  // The main window takes no input until EndWork.
  void BeginWork() {
    if (busy_ || !main_.action_platform) return;
    busy_ = main_.platform.windows.Handle(main_.form);
    if (busy_) main_.action_platform->progress_windows.EnableInput(busy_, false);
  }

  void EndWork() {
    if (ftp_) ftp_->Unload();
    if (busy_ && main_.action_platform) {
      main_.action_platform->progress_windows.EnableInput(busy_, true);
    }
    busy_ = 0;
  }

  frmFTP& Ftp() {
    if (!ftp_) {
      RegistryAccess registry(main_.platform.registry);
      FtpServices services{*main_.action_platform, main_.platform.registry, files_, boxes_};
      ftp_ = std::make_unique<frmFTP>(services, DownloadServer(registry, kMakerKey), temp_,
                                      main_.ftpStatus, main_.platform.windows.Handle(main_.form));
    }
    return *ftp_;
  }

  // Asks for the Internet connection and fetches the remote file into the
  // temporary folder; false when the click is to end.
  bool Fetch() {
    if (!main_.action_platform) {
      trace_.Step("fetch " + refs_.remote_reference);
      trace_.End("failed to fetch");
      return false;
    }
    frmFTP& ftp = Ftp();
    ftp.sRemoteFile = refs_.remote_path;
    ftp.sFile = refs_.remote_file_name;
    trace_.Step("fetch " + ftp.SourceUrl());
    if (boxes_.Show(kConfirmInternetText, platform::kMbYesNo, kConfirmInternetTitle) !=
        platform::kAnswerYes) {
      trace_.End("refused");
      return false;
    }
    BeginWork();
    ftp.Load();
    ftp.Command5_Click();
    if (!main_.ftpStatus) {
      trace_.End(ftp.cancelled() ? "cancelled" : "failed to fetch (" + ftp.OutcomeText() + ")");
      EndWork();
      return false;
    }
    return true;
  }

  // Unpacks temp\A into temp\B with a new archive extractor; the program to
  // run inside, or nullopt when the archive could not be opened or unpacked
  // (a message said so, and what was unpacked of it is removed).
  std::optional<std::string> Unpack(const std::string& name, const ArchiveNames& names) {
    const std::string archive = temp_ + "\\" + names.file;
    const std::string folder = temp_ + "\\" + names.base;
    trace_.Step("unpack " + archive);
    auto extractor = std::make_shared<ArchiveExtractor>(
        files_, main_.action_platform ? main_.action_platform->unicode_files : nullptr);
    main_.archive_extractor = extractor;
    ZipExtractionClass& zip = extractor->zip;
    platform::ProgressWindow* window = nullptr;
    if (main_.action_platform) {
      BeginWork();
      frmFTP& ftp = Ftp();
      ftp.Load();
      window = ftp.window();
      platform::ProgressWindows& windows = main_.action_platform->progress_windows;
      zip.events.DoEvents = [&windows] { windows.DoEvents(); };
    }
    int permille = 0;
    uint64_t shown = 0;
    if (window) {
      window->HideCancel();
      CountingFileSystem& counting = extractor->counting;
      auto update = [window, &permille, &counting] {
        window->SetProgress(permille, "Unpacking: " + TransferText(counting.written(), 0));
      };
      update();
      zip.events.Progress = [&permille, update](int32_t percent, bool&) {
        permille = percent * 10;
        update();
      };
      counting.on_write = [&shown, update](uint64_t written) {
        if (written - shown < kProgressStep) return;
        shown = written;
        update();
      };
    }

    bool ok = false;
    bool disk_full = false;
    Skipping([&] { ok = zip.OpenZip(archive); });
    if (ok) {
      ok = false;
      RunStep([&] { ok = zip.Extract(folder, true, true); },
              [&](const RunError& error) {
                if (error.number() == kErrFileNotFound) throw;
                disk_full = error.number() == kErrDiskFull;
              });
      if (!ok) FailedToUnpack(name, folder, zip, disk_full);
    } else {
      Failed("Failed to open file: " + name, zip, "");
    }
    zip.events = ZipExtractionEvents{};
    extractor->counting.on_write = nullptr;
    if (!ok) {
      // Nothing half unpacked stays behind, nor the archive it came from.
      RemoveUnpackFolder(names.base);
      files_.RemoveFile(archive);
      return std::nullopt;
    }
    zip.CloseZip();
    const std::string& inside = record_.ActionZipExecuName;
    return folder + "\\" + (inside.empty() ? "Setup.exe" : inside);
  }

  // Says why the archive `name` could not be unpacked into `folder`: the
  // whole of it refused for its overlapping entries or for the free space
  // of the drive, the drive full while writing, or any other failure.
  void FailedToUnpack(const std::string& name, const std::string& folder, ZipExtractionClass& zip,
                      bool disk_full) {
    const ExtractRefusal& refusal = zip.refusal();
    if (disk_full) {
      Failed("The disk is full: " + name + " could not be unpacked to " + folder + ".", zip,
             "disk full");
    } else if (refusal.reason == ExtractRefusal::Reason::kNoSpace) {
      Failed("Not enough free disk space to unpack " + name + ": it needs " +
                 TransferText(refusal.needed, 0) + " on " + DriveOf(folder) + ", " +
                 TransferText(refusal.free, 0) + " is free.",
             zip, "not enough disk space");
    } else if (refusal.reason == ExtractRefusal::Reason::kOverlapped) {
      Failed("Failed to unzip file: " + name, zip, "overlapped components, possible zip bomb");
    } else {
      Failed("Failed to unzip file: " + name, zip, "");
    }
  }

  // `why`, when given, follows the click's ending in brackets.
  void Failed(const std::string& message, ZipExtractionClass& zip, const std::string& why) {
    EndWork();
    trace_.End(why.empty() ? "failed to unpack" : "failed to unpack (" + why + ")");
    boxes_.Show(message, platform::kMbOkOnly | platform::kMbCritical, "ERROR");
    zip.CloseZip();
  }

  MainForm& main_;
  ButtonRecord& record_;
  ClickTrace& trace_;
  platform::FileSystem& files_;
  platform::MessageBoxes& boxes_;
  std::string temp_;
  ActionReferences refs_;
  std::unique_ptr<frmFTP> ftp_;
  platform::WindowHandle busy_ = 0;
};

void WriteInstalledMark(MainForm& main, ButtonRecord& record, ClickTrace& trace) {
  const RegCondition& state = record.State1;
  if (state.RegKey.empty() || state.RegSubkey.empty()) return;
  Skipping([&] {
    if (main.registry.SetRegString(state.RegKey, state.RegSubkey, "1",
                                   HiveOrLocalMachine(state.RegHkey))) {
      trace.MarkWritten();
    }
  });
  record.State1.RegValue = "1";
}

}  // namespace

void cmdButton_Click(MainForm& main, int16_t index) {
  BlockButtonForClick(main, index);
  if (index <= 0 || static_cast<size_t>(index) >= main.g_ButtonRecords.size()) return;
  ButtonRecord& record = main.g_ButtonRecords[index];
  ClickTrace trace("cmdButton_Click", index);
  RunStep(
      [&] {
        if (ButtonAction(main, record, trace).Run()) WriteInstalledMark(main, record, trace);
      },
      [&](const RunError& error) {
        if (error.number() != kErrFileNotFound) throw;
        if (trace.ending().empty()) trace.End("not found");
        main.platform.message_boxes.Show("Can not find:" + record.ActionFile,
                                         platform::kMbOkOnly | platform::kMbCritical,
                                         kFileNotFoundTitle);
      });
  trace.Write(main.log);
}

}  // namespace cdmenu

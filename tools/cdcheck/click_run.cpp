/*
 * Finds out what a click on a button or picture would start by running the program's own click
 * code against replacements that record or pretend. Each call that has an action to run builds its
 * own ClickMachine, which wires the recording files, downloads, shell, boxes and unpacker into the
 * bundle the click code expects, and clicks on a copy of the record. The click reports its steps
 * as lines of text, and FromSteps sorts these into a ClickTarget. The pins and the quiet command
 * line are then added from the untouched record, and Describe and DescribeQuiet put the result
 * into words.
 */
#include "click_run.h"

#include <memory>

#include "actions/archive_unpacker.h"
#include "actions/quiet_command.h"
#include "app/button_click.h"
#include "app/element_clicks.h"
#include "app/menu_services.h"
#include "app/owner_window.h"
#include "headless/folder_tree.h"
#include "headless/progress_windows.h"
#include "headless/system_menu.h"
#include "platform/action_platform.h"

namespace cdcheck {
namespace {

// The CD's files, but a copy only checks that its source is there and
// leaves an empty file: the click goes on as after a real copy.
class CopyRecordingFiles : public platform::FileSystem {
 public:
  explicit CopyRecordingFiles(CdFiles& files) : files_(files) {}
  platform::OpenResult TestOpenForRead(const std::string& path) override {
    return files_.TestOpenForRead(path);
  }
  std::unique_ptr<platform::InputFile> OpenRead(const std::string& path,
                                                platform::OpenResult* result) override {
    return files_.OpenRead(path, result);
  }
  std::unique_ptr<platform::OutputFile> OpenWrite(const std::string& path,
                                                  platform::WriteMode mode) override {
    return files_.OpenWrite(path, mode);
  }
  bool FileExists(const std::string& path) override { return files_.FileExists(path); }
  bool FolderExists(const std::string& path) override { return files_.FolderExists(path); }
  bool CreateFolder(const std::string& path) override { return files_.CreateFolder(path); }
  platform::CopyResult CopyFileTo(const std::string& from, const std::string& to) override {
    // Checked first so that a source that is not there gives kNotFound, while a target that cannot
    // be opened gives kFailed. The writer OpenWrite returns is dropped at once with nothing
    // written, which is what leaves the target empty.
    if (!files_.FileExists(from)) return platform::CopyResult::kNotFound;
    return files_.OpenWrite(to, platform::WriteMode::kReplace) ? platform::CopyResult::kOk
                                                               : platform::CopyResult::kFailed;
  }
  bool MoveFileTo(const std::string& from, const std::string& to, bool replace) override {
    return files_.MoveFileTo(from, to, replace);
  }
  bool RemoveFile(const std::string& path) override { return files_.RemoveFile(path); }

 private:
  CdFiles& files_;
};

// Every fetch succeeds at once with an empty file.
class RecordingDownloads : public platform::UrlDownloader {
 public:
  explicit RecordingDownloads(platform::FileSystem& files) : files_(files) {}
  platform::FetchOutcome Download(const std::string& url, const std::string& path, uint32_t,
                                  const Progress&) override {
    platform::FetchOutcome outcome;
    // When the target cannot be opened the outcome goes back with its defaults, without kFetchOk
    // or the 200 status. On success the requested URL also stands as the final one, since no
    // redirect is followed.
    if (!files_.OpenWrite(path, platform::WriteMode::kReplace)) return outcome;
    outcome.result = platform::kFetchOk;
    outcome.http_status = 200;
    outcome.final_url = url;
    outcome.addresses.push_back(url);
    return outcome;
  }
  bool DeleteCacheEntry(const std::string&) override { return false; }

 private:
  platform::FileSystem& files_;
};

// Unpacks nothing and says it did; remembers where.
class RecordingUnpacker : public cdmenu::ArchiveUnpacker {
 public:
  // The string must outlive the unpacker's use. It stays empty when nothing is unpacked, and a
  // second unpack replaces the folder of the first.
  explicit RecordingUnpacker(std::string* folder) : folder_(folder) {}
  cdmenu::UnpackOutcome Unpack(const std::string&, const std::string& folder,
                               cdmenu::UnpackProgress*) override {
    *folder_ = folder;
    return cdmenu::UnpackOutcome{};
  }

 private:
  std::string* folder_;
};

// The stand-ins of one click.
struct ClickMachine {
  // Members are initialised in the order they are declared, not in the order of this list, so
  // whatever actions, bundle and services are built from has to stay declared above them. The
  // registry, version library, windows and pictures are taken from the run's machine; the files,
  // system, boxes and shell belong to this click.
  ClickMachine(cdmenu::forms::Platform& machine, CdFiles& cd)
      : files(cd),
        system(cd, machine.system.ProgramFolder(), machine.system.CommandLine()),
        downloads(files),
        actions{downloads, folders, progress, menu, nullptr},
        bundle{machine.registry,        files, system,          boxes,
               machine.version_library, shell, machine.windows, machine.pictures},
        services(bundle, &actions) {
    // Done in the body, when unpack_folder, the last member declared, has been constructed.
    services.SetUnpacker(std::make_unique<RecordingUnpacker>(&unpack_folder));
  }
  CopyRecordingFiles files;
  CdSystem system;
  RecordingMessageBoxes boxes;
  RecordingShell shell;
  RecordingDownloads downloads;
  headless::FolderTree folders;
  headless::ProgressWindows progress;
  headless::SystemMenu menu;
  platform::ActionPlatform actions;
  cdmenu::forms::Platform bundle;
  cdmenu::MenuServices services;
  cdmenu::NoOwnerWindow window;
  std::string unpack_folder;
};

// The program a command line starts: the quoted part, or up to the first blank.
std::string ProgramOf(const std::string& command_line) {
  // For "D:\x.exe" /s with its quotes, the closing quote is at 9, so 8 characters from position 1
  // give D:\x.exe. Without a closing quote the whole rest counts as the program.
  if (!command_line.empty() && command_line[0] == '"') {
    size_t close = command_line.find('"', 1);
    return command_line.substr(1, close == std::string::npos ? std::string::npos : close - 1);
  }
  return command_line.substr(0, command_line.find(' '));
}

// The target from the click's steps: "fetch URL", "copy FROM", "unpack
// ARCHIVE", "run LINE", "open DOCUMENT".
ClickTarget FromSteps(const std::string& kind, const std::vector<std::string>& steps,
                      const std::string& unpack_folder) {
  ClickTarget target;
  target.kind = kind;
  for (const std::string& step : steps) {
    if (StartsWith(step, "fetch ")) {
      target.download_url = step.substr(6);
    } else if (StartsWith(step, "copy ")) {
      target.archive = step.substr(5);
      target.cd_files.push_back(target.archive);
    } else if (StartsWith(step, "unpack ")) {
      // After a copy step the archive keeps the CD path it was copied from, because that is the
      // file the CD must hold. Only a click without a copy, such as one that fetches, takes the
      // name from the unpack step.
      if (target.archive.empty()) target.archive = step.substr(7);
      target.unpack_folder = unpack_folder;
    } else if (StartsWith(step, "run ")) {
      // A later run step replaces an earlier one, so the last program started is the one kept.
      target.command_line = step.substr(4);
    } else if (StartsWith(step, "open ")) {
      target.document = step.substr(5);
    }
  }
  // A program or document of the CD itself (not one fetched or unpacked).
  if (target.download_url.empty() && target.archive.empty()) {
    if (!target.command_line.empty() && kind == "EXE") {
      std::string program = ProgramOf(target.command_line);
      // A bare program name without a backslash is not a path on the CD, so it is not listed as a
      // needed file.
      if (program.find('\\') != std::string::npos) target.cd_files.push_back(program);
    } else if (!target.document.empty() && kind == "DOC") {
      target.cd_files.push_back(target.document);
    }
  }
  return target;
}

}  // namespace

std::string ClickTarget::Describe() const {
  std::string text;
  // Joins the parts with commas in the order the click does them, for example "fetch U, unpack A
  // into F, run L".
  auto add = [&](const std::string& part) { text += (text.empty() ? "" : ", ") + part; };
  if (!download_url.empty()) add("fetch " + download_url);
  if (!archive.empty())
    add((download_url.empty() ? "copy and unpack " : "unpack ") + archive + " into " +
        unpack_folder);
  if (!command_line.empty()) add("run " + command_line);
  if (!document.empty()) add("open " + document);
  if (text.empty()) text = kind.empty() ? "nothing" : "nothing (" + kind + ")";
  return text;
}

std::string ClickTarget::DescribeQuiet() const {
  return quiet_command_line.empty() ? "none" : quiet_command_line;
}

ClickTarget ButtonClickTarget(const cdmenu::ButtonRecord& record, int index,
                              const cdmenu::MenuRunContext& facts, cdmenu::forms::Platform& machine,
                              CdFiles& files) {
  // Without a type or a file the click has nothing to run. The empty target then reads "nothing"
  // from Describe and "none" from DescribeQuiet.
  if (record.ActionType.empty() || record.ActionFile.empty()) return ClickTarget{};
  ClickMachine click(machine, files);
  cdmenu::ButtonRecord copy = record;
  // The stand-ins copy and fetch no bytes to hold to the pin: lint checks it.
  copy.ActionSha256.clear();
  copy.ActionSigner.clear();
  cdmenu::ClickResult result = cdmenu::RunButtonAction(&copy, static_cast<int16_t>(index), facts,
                                                       click.services, click.window);
  ClickTarget target = FromSteps(record.ActionType, result.steps(), click.unpack_folder);
  // FromSteps lists CD files only for EXE and DOC items and for copied archives, so an MSI package
  // that is not fetched is added here under the name the record gives it.
  if (record.ActionType == "MSI" && target.download_url.empty()) {
    target.cd_files.push_back(record.ActionFile);
  }
  target.quiet_command_line =
      cdmenu::QuietCommandLine(target.kind, target.command_line, record.QuietArgs, files);
  target.sha256 = record.ActionSha256;
  target.signer = record.ActionSigner;
  return target;
}

ClickTarget PictureClickTarget(const cdmenu::PictureRecord& record, int index,
                               cdmenu::forms::Platform& machine, CdFiles& files) {
  if (record.ActionType.empty() || record.ActionFile.empty()) return ClickTarget{};
  ClickMachine click(machine, files);
  // The pins are blanked in this copy only; the target gets them from the record after the click.
  cdmenu::PictureRecord copy = record;
  copy.ActionSha256.clear();
  copy.ActionSigner.clear();
  cdmenu::ClickResult result =
      cdmenu::RunPictureAction(copy, static_cast<int16_t>(index), click.services, click.window);
  ClickTarget target = FromSteps(record.ActionType, result.steps(), click.unpack_folder);
  target.quiet_command_line =
      cdmenu::QuietCommandLine(target.kind, target.command_line, record.QuietArgs, files);
  target.sha256 = record.ActionSha256;
  target.signer = record.ActionSigner;
  return target;
}

}  // namespace cdcheck

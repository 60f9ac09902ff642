// The machine a CD is checked on: the headless machine with the CD folder
// on the host as drive D: (names looked up without letter case, as Windows
// does), the program in its root, and everything the program writes in
// memory. Programs, documents and message boxes are only recorded; the
// answers are those of a user who agrees.
#pragma once

#include <string>

#include "headless/file_system.h"
#include "headless/host_folder.h"
#include "headless/message_boxes.h"
#include "headless/os_versions.h"
#include "headless/pictures.h"
#include "headless/registry.h"
#include "headless/shell.h"
#include "headless/system.h"
#include "headless/window_system.h"

namespace cdcheck {

namespace platform = cdmenu::platform;
namespace headless = cdmenu::headless;

using headless::FilePicture;
using headless::KnownOsCodes;
using headless::OsVersionLibrary;
using headless::ReadHostFile;
using headless::Registry;
using headless::RegistryValue;
using headless::ShellStart;
using headless::ShownMessage;
using headless::StartedProgram;

// The temporary folder the checked program sees; it exists in memory only.
inline constexpr char kTempFolder[] = "%TEMP%\\";
// The program runs from the root of the CD in drive D: ("D:\autorun.exe").
inline constexpr char kCdDrive[] = "D:";
inline constexpr char kProgramFolder[] = "D:\\";

// The host file of a path the program names, with `cd_folder` as the CD
// (see headless::HostPath).
inline std::string HostPath(const std::string& cd_folder, const std::string& path) {
  return headless::HostPath(cd_folder, kCdDrive, path);
}

class CdFiles : public headless::FileSystem {
 public:
  explicit CdFiles(std::string cd_folder);
  const std::string& cd_folder() const { return cd_folder_; }
  std::string Host(const std::string& path) const { return HostPath(cd_folder_, path); }

 private:
  std::string cd_folder_;
};

// Runs from `program_folder` with `command_line`; a program named by a path
// must exist on the CD to start.
class CdSystem : public headless::System {
 public:
  CdSystem(CdFiles& files, std::string program_folder, std::string command_line);
};

// Records each box and answers OK, or Yes where it asks.
class RecordingMessageBoxes : public headless::MessageBoxes {
 public:
  RecordingMessageBoxes() { unscripted = headless::AnswerAgreeing; }
};

// Every file has an associated program; opening one is recorded.
class RecordingShell : public headless::Shell {
 public:
  RecordingShell() { any_file_program = "(associated program)"; }
};

// Border and caption of the menu window at 96 DPI (AdjustWindowRectEx for a
// captioned window with a system menu and a fixed border).
inline constexpr int kFrameWidthPixels = 6;
inline constexpr int kFrameHeightPixels = 25;

// Forms get a view that holds no window: the menu keeps the frame above, and
// a modal form (the agreement) is answered by clicking its "Accept".
class RecordingWindows : public headless::WindowSystem {
 public:
  RecordingWindows();
};

// Loads pictures from the CD; a file that is missing or no image gives null.
using CdPictures = headless::PictureLoader;

}  // namespace cdcheck

// The machine a CD is checked on: in-memory stand-ins for every platform
// interface the start-up of autorun.exe uses. Files are read from the CD
// folder on the host (names looked up without letter case, as Windows
// does) and everything the program writes stays in memory; the registry is
// an image; programs, documents and message boxes are only recorded.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "forms/window_system.h"
#include "platform/files.h"
#include "platform/message_box.h"
#include "platform/pictures.h"
#include "platform/shell.h"
#include "platform/system.h"
#include "platform/version_library.h"
#include "registry_image.h"

namespace cdcheck {

namespace platform = cdmenu::platform;

// The temporary folder the checked program sees; it exists in memory only.
inline constexpr char kTempFolder[] = "%TEMP%\\";
// The program runs from the root of the CD in drive D: ("D:\autorun.exe").
inline constexpr char kCdDrive[] = "D:";
inline constexpr char kProgramFolder[] = "D:\\";

// The host file of a path the program names: the CD drive (kCdDrive), a
// path from the root ("\\x") and a relative path (the current folder is the
// CD's root) lie in `cd_folder`, a host folder; backslashes become the host's
// separators and, on hosts whose names count letter case, each part is
// looked up without it. A path that names a missing file comes back in the
// same form; a place off the CD (another drive, a network path, the
// temporary folder) gives an empty text: nothing of the host is read there.
std::string HostPath(const std::string& cd_folder, const std::string& path);

// The CD's files are taken not to change while cdcheck runs: what a host
// path names, the small files' contents and the pictures' sizes are read
// once and kept. A program that changes the CD's files between runs (a
// test) calls this first.
void ForgetCdFiles();

// Reads a host file, or its first `limit` bytes; false when it cannot be read.
bool ReadHostFile(const std::string& host_path, std::string* bytes,
                  size_t limit = static_cast<size_t>(-1));

class CdFiles : public platform::FileSystem {
 public:
  explicit CdFiles(std::string cd_folder) : cd_folder_(std::move(cd_folder)) {}
  const std::string& cd_folder() const { return cd_folder_; }
  std::string Host(const std::string& path) const { return HostPath(cd_folder_, path); }

  // A file written during the run; empty when none.
  std::string Written(const std::string& path) const;

  platform::OpenResult TestOpenForRead(const std::string& path) override;
  std::unique_ptr<platform::InputFile> OpenRead(const std::string& path,
                                                platform::OpenResult* result) override;
  std::unique_ptr<platform::OutputFile> OpenWrite(const std::string& path,
                                                  platform::WriteMode mode) override;
  bool FileExists(const std::string& path) override;
  bool FolderExists(const std::string& path) override;
  bool CreateFolder(const std::string& path) override;
  platform::CopyResult CopyFileTo(const std::string& from, const std::string& to) override;
  bool MoveFileTo(const std::string& from, const std::string& to, bool replace) override;
  bool RemoveFile(const std::string& path) override;

 private:
  static std::string MemoryKey(const std::string& path);
  bool InMemoryFolder(const std::string& path) const;

  std::string cd_folder_;
  std::map<std::string, std::shared_ptr<std::string>> memory_;  // by MemoryKey
  std::set<std::string> memory_folders_;
};

// A program the run would have started.
struct StartedProgram {
  std::string command_line;
  int window_mode = 0;
};

class CdSystem : public platform::System {
 public:
  CdSystem(CdFiles& files, std::string program_folder, std::string command_line)
      : files_(files),
        program_folder_(std::move(program_folder)),
        command_line_(std::move(command_line)) {}
  std::vector<StartedProgram> started;

  std::string TempPath(size_t buffer_chars) override;
  std::string ProgramFolder() override { return program_folder_; }
  std::string ProgramBaseName() override { return "autorun"; }
  std::string CommandLine() override { return command_line_; }
  // Records the command line. A program named by a path (it holds a
  // backslash) must exist on the CD, else file-not-found (53) as the system
  // would say; a bare name ("explorer.exe", "notepad") counts as present.
  uint32_t StartProgram(const std::string& command_line, platform::WindowMode mode) override;
  platform::KernelHandle OpenNamedEvent(const std::string&) override { return 0; }
  platform::KernelHandle CreateNamedEvent(const std::string&) override { return 1; }
  bool CloseHandle(platform::KernelHandle handle) override { return handle != 0; }
  void Sleep(uint32_t) override {}

 private:
  CdFiles& files_;
  std::string program_folder_;
  std::string command_line_;
  uint32_t next_process_ = 1000;
};

// The version library's answers for an OS code, and the registry values the
// identification reads beside them.
class OsVersionLibrary : public platform::VersionLibrary {
 public:
  // False for a code the program does not know (nothing is changed then).
  static bool Knows(const std::string& os_code);
  explicit OsVersionLibrary(const std::string& os_code);
  // Writes the system's values (product type, version, product name, build)
  // that make the identification give the code.
  void WriteSystemValues(RegistryImage* image) const;

  int32_t GetPlatformId() override { return platform_id_; }
  int32_t GetMajorVersion() override { return major_; }
  int32_t GetMinorVersion() override { return minor_; }
  int32_t GetBuildNumber() override { return build_; }

 private:
  std::string code_;
  int32_t platform_id_ = 0, major_ = 0, minor_ = 0, build_ = 0;
};

// Every OS code the program knows, in the order Windows came out (desktop,
// then server), UNKNOWN last.
const std::vector<std::string>& KnownOsCodes();

struct ShownMessage {
  std::string text;
  uint32_t style = 0;
  std::string title;
};

// Records each box and answers OK, or Yes where it asks.
class RecordingMessageBoxes : public platform::MessageBoxes {
 public:
  std::vector<ShownMessage> shown;
  int Show(const std::string& text, uint32_t style, const std::string& title) override;
};

struct OpenedDocument {
  std::string program;
  std::string document;
};

// Every file has an associated program; opening one is recorded.
class RecordingShell : public platform::Shell {
 public:
  std::vector<OpenedDocument> opened;
  std::intptr_t FindProgramFor(const std::string& file, std::string* program) override;
  std::intptr_t Execute(platform::WindowHandle owner, const std::string& verb,
                        const std::string& file, const std::string& parameters, int show) override;
};

// Border and caption of the menu window at 96 DPI (AdjustWindowRectEx for a
// captioned window with a system menu and a fixed border).
inline constexpr int kFrameWidthPixels = 6;
inline constexpr int kFrameHeightPixels = 25;

// Forms get a view that holds no window: the menu keeps the frame above, and
// a modal form (the agreement) is answered by clicking its "Accept".
class RecordingWindows : public cdmenu::forms::WindowSystem {
 public:
  std::vector<std::string> modal_forms;
  double TwipsPerPixel() override { return 15.0; }
  void Attach(cdmenu::forms::Form& form, cdmenu::forms::Form* owner) override;
  platform::WindowHandle Handle(const cdmenu::forms::Form& form) override {
    return form.view() ? 0x1000 : 0;
  }
};

// A picture as loaded: its file and its size.
class FilePicture : public platform::Picture {
 public:
  FilePicture(std::string path, int width, int height)
      : path_(std::move(path)), width_(width), height_(height) {}
  const std::string& path() const { return path_; }
  int width_pixels() const override { return width_; }
  int height_pixels() const override { return height_; }

 private:
  std::string path_;
  int width_, height_;
};

// The size of an image in `bytes` (BMP, GIF, PNG, JPEG or ICO, by content);
// false when it does not load (CheckPicture of common/picture_check.h, which the program and lint
// use too).
bool ImageSize(const std::string& bytes, int* width, int* height);

// Loads pictures from the CD; a file that is missing or no image gives null.
class CdPictures : public platform::PictureLoader {
 public:
  explicit CdPictures(CdFiles& files) : files_(files) {}
  std::shared_ptr<platform::Picture> Load(const std::string& path) override;

 private:
  CdFiles& files_;
};

}  // namespace cdcheck

#include "cd_platform.h"

#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

#include "common/picture_check.h"
#include "common/run_error.h"
#include "common/text.h"

namespace cdcheck {

namespace fs = std::filesystem;
using cdmenu::ToLower;

namespace {

enum class HostKind { kNone, kFile, kFolder };

// What a host path names. The CD does not change while cdcheck runs, so
// each path is asked once.
std::map<std::string, HostKind>& Kinds() {
  static std::map<std::string, HostKind> kinds;
  return kinds;
}

HostKind HostKindOf(const std::string& host_path) {
  std::map<std::string, HostKind>& kinds = Kinds();
  auto it = kinds.find(host_path);
  if (it != kinds.end()) return it->second;
  std::error_code error;
  fs::file_status status = fs::status(host_path, error);
  HostKind kind = error                         ? HostKind::kNone
                  : fs::is_regular_file(status) ? HostKind::kFile
                  : fs::is_directory(status)    ? HostKind::kFolder
                                                : HostKind::kNone;
  return kinds.emplace(host_path, kind).first->second;
}

#ifndef _WIN32
// The entry of `folder` whose name equals `name` without letter case; the
// exact name first. Empty when there is none.
std::string FindEntry(const std::string& folder, const std::string& name) {
  std::error_code error;
  if (HostKindOf(folder + "/" + name) != HostKind::kNone) return name;
  const std::string wanted = ToLower(name);
  for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
    std::string entry = it->path().filename().string();
    if (ToLower(entry) == wanted) return entry;
  }
  return std::string();
}
#endif

}  // namespace

std::string HostPath(const std::string& cd_folder, const std::string& path) {
  std::string windows = path;
  for (char& c : windows) {
    if (c == '/') c = '\\';
  }
  // The part below the CD's root, or nothing for a place off the CD.
  std::string relative;
  if (windows.size() >= 2 && windows[1] == ':') {
    if (std::toupper(static_cast<unsigned char>(windows[0])) != kCdDrive[0]) return std::string();
    relative = windows.substr(2);
  } else if (windows.compare(0, 2, "\\\\") == 0 || (!windows.empty() && windows[0] == '%')) {
    return std::string();
  } else {
    relative = windows;
  }
  while (!relative.empty() && relative[0] == '\\') relative.erase(0, 1);
#ifdef _WIN32
  return relative.empty() ? cd_folder : cd_folder + "\\" + relative;
#else
  for (char& c : relative) {
    if (c == '\\') c = '/';
  }
  std::string unix_path = relative.empty() ? cd_folder : cd_folder + "/" + relative;
  if (HostKindOf(unix_path) != HostKind::kNone) return unix_path;
  // Part by part below the CD folder, each looked up without letter case.
  std::string resolved = cd_folder;
  size_t start = 0;
  while (start <= relative.size()) {
    size_t end = relative.find('/', start);
    if (end == std::string::npos) end = relative.size();
    std::string part = relative.substr(start, end - start);
    start = end + 1;
    if (part.empty() || part == ".") continue;
    std::string found = part == ".." ? part : FindEntry(resolved, part);
    if (found.empty()) return unix_path;
    resolved += "/" + found;
  }
  return resolved;
#endif
}

bool ReadHostFile(const std::string& host_path, std::string* bytes, size_t limit) {
  if (host_path.empty() || HostKindOf(host_path) != HostKind::kFile) return false;
  std::ifstream in(host_path, std::ios::binary | std::ios::ate);
  if (!in) return false;
  std::streamoff size = in.tellg();
  if (size < 0) return false;  // a folder, or no file to read
  size_t count = std::min(static_cast<size_t>(size), limit);
  bytes->resize(count);
  in.seekg(0);
  in.read(bytes->data(), static_cast<std::streamsize>(count));
  return static_cast<size_t>(in.gcount()) == count;
}

namespace {

// The CD's files do not change while cdcheck runs: small ones are read once.
constexpr size_t kCachedFileBytes = 1 << 20;

std::map<std::string, std::shared_ptr<const std::string>>& FileCache() {
  static std::map<std::string, std::shared_ptr<const std::string>> cache;
  return cache;
}

std::shared_ptr<const std::string> CachedHostFile(const std::string& host_path) {
  std::map<std::string, std::shared_ptr<const std::string>>& cache = FileCache();
  auto it = cache.find(host_path);
  if (it != cache.end()) return it->second;
  auto bytes = std::make_shared<std::string>();
  if (!ReadHostFile(host_path, bytes.get())) return nullptr;
  if (bytes->size() <= kCachedFileBytes) cache[host_path] = bytes;
  return bytes;
}

}  // namespace

// ---------------------------------------------------------------- files

namespace {

class MemoryInput : public platform::InputFile {
 public:
  explicit MemoryInput(std::string bytes) : bytes_(std::move(bytes)) {}
  uint64_t Size() const override { return bytes_.size(); }
  bool Seek(uint64_t offset) override {
    if (offset > bytes_.size()) return false;
    position_ = static_cast<size_t>(offset);
    return true;
  }
  long long Read(void* buffer, size_t size) override {
    size_t count = std::min(size, bytes_.size() - position_);
    bytes_.copy(static_cast<char*>(buffer), count, position_);
    position_ += count;
    return static_cast<long long>(count);
  }

 private:
  std::string bytes_;
  size_t position_ = 0;
};

class MemoryOutput : public platform::OutputFile {
 public:
  explicit MemoryOutput(std::shared_ptr<std::string> bytes) : bytes_(std::move(bytes)) {}
  bool Write(const void* data, size_t size) override {
    bytes_->append(static_cast<const char*>(data), size);
    return true;
  }

 private:
  std::shared_ptr<std::string> bytes_;
};

std::string ParentOf(const std::string& key) {
  size_t slash = key.rfind('\\');
  return slash == std::string::npos ? std::string() : key.substr(0, slash);
}

}  // namespace

std::string CdFiles::MemoryKey(const std::string& path) {
  std::string key = ToLower(path);
  for (char& c : key) {
    if (c == '/') c = '\\';
  }
  while (!key.empty() && key.back() == '\\') key.pop_back();
  return key;
}

bool CdFiles::InMemoryFolder(const std::string& path) const {
  std::string key = MemoryKey(path);
  return memory_folders_.count(key) > 0 || key == MemoryKey(kTempFolder);
}

std::string CdFiles::Written(const std::string& path) const {
  auto it = memory_.find(MemoryKey(path));
  return it == memory_.end() ? std::string() : *it->second;
}

platform::OpenResult CdFiles::TestOpenForRead(const std::string& path) {
  if (memory_.count(MemoryKey(path))) return platform::OpenResult::kOk;
  std::string host = Host(path);
  if (!host.empty() && HostKindOf(host) == HostKind::kFile) return platform::OpenResult::kOk;
  platform::OpenResult result;
  OpenRead(path, &result);  // tells a missing file from a failing place
  return result;
}

std::unique_ptr<platform::InputFile> CdFiles::OpenRead(const std::string& path,
                                                       platform::OpenResult* result) {
  platform::OpenResult ignored;
  if (!result) result = &ignored;
  auto it = memory_.find(MemoryKey(path));
  if (it != memory_.end()) {
    *result = platform::OpenResult::kOk;
    return std::make_unique<MemoryInput>(*it->second);
  }
  std::string host = Host(path);
  if (auto bytes = CachedHostFile(host)) {
    *result = platform::OpenResult::kOk;
    return std::make_unique<MemoryInput>(*bytes);
  }
  bool folder_there =
      InMemoryFolder(ParentOf(MemoryKey(path))) ||
      (!host.empty() && HostKindOf(fs::path(host).parent_path().string()) == HostKind::kFolder);
  *result = folder_there && HostKindOf(host) != HostKind::kFolder ? platform::OpenResult::kNotFound
                                                                  : platform::OpenResult::kFailed;
  return nullptr;
}

std::unique_ptr<platform::OutputFile> CdFiles::OpenWrite(const std::string& path,
                                                         platform::WriteMode mode) {
  auto& slot = memory_[MemoryKey(path)];
  if (!slot || mode == platform::WriteMode::kReplace) {
    std::string before;
    if (!slot && mode == platform::WriteMode::kAppend) ReadHostFile(Host(path), &before);
    slot = std::make_shared<std::string>(before);
  }
  return std::make_unique<MemoryOutput>(slot);
}

bool CdFiles::FileExists(const std::string& path) {
  if (memory_.count(MemoryKey(path))) return true;
  return HostKindOf(Host(path)) == HostKind::kFile;
}

bool CdFiles::FolderExists(const std::string& path) {
  if (InMemoryFolder(path)) return true;
  return HostKindOf(Host(path)) == HostKind::kFolder;
}

bool CdFiles::CreateFolder(const std::string& path) {
  memory_folders_.insert(MemoryKey(path));
  return true;
}

platform::CopyResult CdFiles::CopyFileTo(const std::string& from, const std::string& to) {
  platform::OpenResult result;
  auto in = OpenRead(from, &result);
  if (!in) {
    return result == platform::OpenResult::kNotFound ? platform::CopyResult::kNotFound
                                                     : platform::CopyResult::kReadError;
  }
  std::string bytes(static_cast<size_t>(in->Size()), '\0');
  if (in->Read(bytes.data(), bytes.size()) != static_cast<long long>(bytes.size())) {
    return platform::CopyResult::kReadError;
  }
  memory_[MemoryKey(to)] = std::make_shared<std::string>(std::move(bytes));
  return platform::CopyResult::kOk;
}

bool CdFiles::MoveFileTo(const std::string& from, const std::string& to, bool replace) {
  auto it = memory_.find(MemoryKey(from));
  if (it == memory_.end()) return false;
  if (!replace && memory_.count(MemoryKey(to))) return false;
  auto bytes = it->second;
  memory_.erase(it);
  memory_[MemoryKey(to)] = bytes;
  return true;
}

bool CdFiles::RemoveFile(const std::string& path) { return memory_.erase(MemoryKey(path)) > 0; }

// ---------------------------------------------------------------- system

std::string CdSystem::TempPath(size_t buffer_chars) {
  const std::string temp = kTempFolder;
  return temp.size() < buffer_chars ? temp : std::string();
}

uint32_t CdSystem::StartProgram(const std::string& command_line, platform::WindowMode mode) {
  std::string program;
  if (!command_line.empty() && command_line[0] == '"') {
    size_t close = command_line.find('"', 1);
    program = command_line.substr(1, close == std::string::npos ? std::string::npos : close - 1);
  } else {
    program = command_line.substr(0, command_line.find(' '));
  }
  if (program.find('\\') != std::string::npos && !files_.FileExists(program)) {
    throw cdmenu::RunError(cdmenu::kErrFileNotFound, "File not found");
  }
  started.push_back({command_line, static_cast<int>(mode)});
  return next_process_++;
}

// ---------------------------------------------------------------- OS codes

namespace {

struct OsIdentity {
  const char* code;
  int32_t platform_id, major, minor, build;
  const char* product_type;  // "" when the value is not there
  const char* version;       // CurrentVersion
  const char* product_name;  // ProductName
  const char* build_number;  // CurrentBuildNumber
};

// Windows 8.1 and 2012 R2 tell a program without a manifest naming them
// that they are 6.2, with the true version in the registry.
constexpr OsIdentity kIdentities[] = {
    {"WIN98", 1, 4, 10, 0x040A08AE, "", "", "", ""},
    {"WINME", 1, 4, 90, 0x045A0BB8, "", "", "", ""},
    {"WINNT", 2, 4, 0, 1381, "WinNT", "4.0", "", "1381"},
    {"WIN2K", 2, 5, 0, 2195, "WinNT", "5.0", "", "2195"},
    {"WINXP", 2, 5, 1, 2600, "WinNT", "5.1", "Microsoft Windows XP", "2600"},
    {"WINNET", 2, 5, 2, 3790, "ServerNT", "5.2", "Microsoft Windows Server 2003", "3790"},
    {"VISTA", 2, 6, 0, 6002, "WinNT", "6.0", "Windows Vista Business", "6002"},
    {"WIN7", 2, 6, 1, 7601, "WinNT", "6.1", "Windows 7 Professional", "7601"},
    {"WIN8", 2, 6, 2, 9200, "WinNT", "6.2", "Windows 8 Pro", "9200"},
    {"WIN8.1", 2, 6, 2, 9200, "WinNT", "6.3", "Windows 8.1 Pro", "9600"},
    {"WIN10", 2, 10, 0, 19045, "WinNT", "6.3", "Windows 10 Pro", "19045"},
    {"WIN11", 2, 10, 0, 22631, "WinNT", "6.3", "Windows 10 Pro", "22631"},
    {"WIN2K8", 2, 6, 0, 6002, "ServerNT", "6.0", "Windows Server 2008 Standard", "6002"},
    {"WIN2K8R2", 2, 6, 1, 7601, "ServerNT", "6.1", "Windows Server 2008 R2 Standard", "7601"},
    {"WIN2K12", 2, 6, 2, 9200, "ServerNT", "6.2", "Windows Server 2012 Standard", "9200"},
    {"WIN2K12R2", 2, 6, 2, 9200, "ServerNT", "6.3", "Windows Server 2012 R2 Standard", "9600"},
    {"WIN2K16", 2, 10, 0, 14393, "ServerNT", "6.3", "Windows Server 2016 Standard", "14393"},
    {"WIN2K19", 2, 10, 0, 17763, "ServerNT", "6.3", "Windows Server 2019 Standard", "17763"},
    {"WIN2K22", 2, 10, 0, 20348, "ServerNT", "6.3", "Windows Server 2022 Standard", "20348"},
    {"UNKNOWN", 0, 0, 0, 0, "", "", "", ""},
};

const OsIdentity* IdentityOf(const std::string& code) {
  for (const OsIdentity& identity : kIdentities) {
    if (code == identity.code) return &identity;
  }
  return nullptr;
}

}  // namespace

const std::vector<std::string>& KnownOsCodes() {
  static const std::vector<std::string> codes = {
      "WIN98",   "WINME",     "WINXP",   "VISTA",   "WIN7",    "WIN8",   "WIN8.1",
      "WIN10",   "WIN11",     "WINNT",   "WIN2K",   "WINNET",  "WIN2K8", "WIN2K8R2",
      "WIN2K12", "WIN2K12R2", "WIN2K16", "WIN2K19", "WIN2K22", "UNKNOWN"};
  return codes;
}

bool OsVersionLibrary::Knows(const std::string& os_code) { return IdentityOf(os_code) != nullptr; }

OsVersionLibrary::OsVersionLibrary(const std::string& os_code) : code_(os_code) {
  if (const OsIdentity* identity = IdentityOf(os_code)) {
    platform_id_ = identity->platform_id;
    major_ = identity->major;
    minor_ = identity->minor;
    build_ = identity->build;
  }
}

void OsVersionLibrary::WriteSystemValues(RegistryImage* image) const {
  const OsIdentity* identity = IdentityOf(code_);
  if (!identity) return;
  const uint32_t hklm = platform::kHkeyLocalMachine;
  const char kOptions[] = "SYSTEM\\CurrentControlSet\\Control\\ProductOptions";
  const char kVersion[] = "SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion";
  image->DeleteValue(hklm, kVersion, "CurrentMajorVersionNumber");
  auto set = [&](const char* key, const char* name, const char* value) {
    if (*value) {
      image->SetString(hklm, key, name, value);
    } else {
      image->DeleteValue(hklm, key, name);
    }
  };
  set(kOptions, "ProductType", identity->product_type);
  set(kVersion, "CurrentVersion", identity->version);
  set(kVersion, "ProductName", identity->product_name);
  set(kVersion, "CurrentBuildNumber", identity->build_number);
}

// ---------------------------------------------------------------- boxes, shell

int RecordingMessageBoxes::Show(const std::string& text, uint32_t style, const std::string& title) {
  shown.push_back({text, style, title});
  switch (style & 0x0F) {
    case platform::kMbYesNo:
    case platform::kMbYesNoCancel:
      return platform::kAnswerYes;
    case platform::kMbOkCancel:
      return platform::kAnswerOk;
    case platform::kMbAbortRetryIgnore:
      return platform::kAnswerIgnore;
    case platform::kMbRetryCancel:
      return platform::kAnswerCancel;
    default:
      return platform::kAnswerOk;
  }
}

std::intptr_t RecordingShell::FindProgramFor(const std::string&, std::string* program) {
  *program = "(associated program)";
  return 42;
}

std::intptr_t RecordingShell::Execute(platform::WindowHandle, const std::string&,
                                      const std::string& file, const std::string& parameters, int) {
  opened.push_back({file, parameters});
  return 42;
}

// ---------------------------------------------------------------- windows

namespace {

class RecordingFormView : public cdmenu::forms::FormView {
 public:
  RecordingFormView(RecordingWindows& windows, cdmenu::forms::Form& form)
      : windows_(windows), form_(form) {}
  void Update(cdmenu::forms::Property) override {}
  std::unique_ptr<cdmenu::forms::ControlView> CreateControlView(cdmenu::forms::Control&) override {
    return nullptr;
  }
  // The agreement is accepted: its "Accept" button is clicked.
  void ShowModal() override {
    windows_.modal_forms.push_back(form_.name());
    for (const auto& control : form_.controls()) {
      if (control->caption() == "Accept" && form_.on_click) {
        form_.on_click(*control);
        return;
      }
    }
  }
  void Close() override {}

 private:
  RecordingWindows& windows_;
  cdmenu::forms::Form& form_;
};

}  // namespace

void RecordingWindows::Attach(cdmenu::forms::Form& form, cdmenu::forms::Form*) {
  form.SetFrameTwips(kFrameWidthPixels * 15.0, kFrameHeightPixels * 15.0);
  form.AttachView(std::make_unique<RecordingFormView>(*this, form));
}

// ---------------------------------------------------------------- pictures

bool ImageSize(const std::string& bytes, int* width, int* height) {
  cdmenu::PictureCheck image = cdmenu::CheckPictureAsShown(bytes);
  if (!image.ok) return false;
  *width = image.width;
  *height = image.height;
  return true;
}

namespace {

struct PictureSize {
  bool image;
  int width, height;
};

// The sizes of the CD's pictures, once read.
std::map<std::string, PictureSize>& PictureSizes() {
  static std::map<std::string, PictureSize> sizes;
  return sizes;
}

}  // namespace

void ForgetCdFiles() {
  Kinds().clear();
  FileCache().clear();
  PictureSizes().clear();
}

std::shared_ptr<platform::Picture> CdPictures::Load(const std::string& path) {
  if (path.empty()) return nullptr;
  std::map<std::string, PictureSize>& sizes = PictureSizes();
  const std::string host = files_.Host(path);
  auto it = sizes.find(host);
  if (it == sizes.end()) {
    PictureSize size{false, 0, 0};
    std::string bytes;
    constexpr size_t kHeadBytes = 64 * 1024;  // JPEG frames may follow long metadata
    if (ReadHostFile(host, &bytes, kHeadBytes)) {
      size.image = ImageSize(bytes, &size.width, &size.height);
      if (!size.image && bytes.size() == kHeadBytes && ReadHostFile(host, &bytes)) {
        size.image = ImageSize(bytes, &size.width, &size.height);
      }
    }
    it = sizes.emplace(host, size).first;
  }
  if (!it->second.image) return nullptr;
  return std::make_shared<FilePicture>(path, it->second.width, it->second.height);
}

}  // namespace cdcheck

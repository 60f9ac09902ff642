/*
 * Turns Windows paths into paths below a host folder and reads what lies there. HostPath resolves
 * the name, HostKindOf tells file from folder, and the reading functions build on that kind.
 * Kinds, resolved paths, small files and picture sizes stay in static maps, so a change on the
 * host can go unnoticed until ForgetHostFiles. The maps have no lock, so calls must not overlap
 * between threads.
 */
#include "headless/host_folder.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <system_error>

#include "common/text.h"

namespace cdmenu::headless {
namespace {

namespace fs = std::filesystem;

// Small files are read once.
constexpr size_t kCachedFileBytes = 1 << 20;
// JPEG frames may follow long metadata: the head read for a picture's size.
constexpr size_t kPictureHeadBytes = 64 * 1024;

std::map<std::string, HostKind>& Kinds() {
  static std::map<std::string, HostKind> kinds;
  return kinds;
}

std::map<std::string, std::shared_ptr<const std::string>>& FileCache() {
  static std::map<std::string, std::shared_ptr<const std::string>> cache;
  return cache;
}

// The host path of each path a program named, by folder, drive and path.
std::map<std::string, std::string>& Resolved() {
  static std::map<std::string, std::string> resolved;
  return resolved;
}

std::map<std::string, HostPicture>& Pictures() {
  static std::map<std::string, HostPicture> pictures;
  return pictures;
}

#ifndef _WIN32
// The entry of `folder` whose name equals `name` without letter case; the
// exact name first. Empty when there is none.
std::string FindEntry(const std::string& folder, const std::string& name) {
  std::error_code error;
  // An exact match costs one status check and no listing of the folder.
  if (HostKindOf(folder + "/" + name) != HostKind::kNone) return name;
  const std::string wanted = ToLower(name);
  // A folder that cannot be listed sets `error`, which ends the loop as if nothing matched. Among
  // entries differing only in case, the first one listed wins.
  for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
    std::string entry = it->path().filename().string();
    if (ToLower(entry) == wanted) return entry;
  }
  return std::string();
}
#endif

}  // namespace

HostKind HostKindOf(const std::string& host_path) {
  std::map<std::string, HostKind>& kinds = Kinds();
  auto it = kinds.find(host_path);
  if (it != kinds.end()) return it->second;
  std::error_code error;
  fs::file_status status = fs::status(host_path, error);
  // A missing path, a status error and anything that is neither regular file nor folder all become
  // kNone. That answer is remembered too, so a file created later stays unseen until
  // ForgetHostFiles.
  HostKind kind = error                         ? HostKind::kNone
                  : fs::is_regular_file(status) ? HostKind::kFile
                  : fs::is_directory(status)    ? HostKind::kFolder
                                                : HostKind::kNone;
  return kinds.emplace(host_path, kind).first->second;
}

namespace {

// With "D:" mounted, "d:/Art/Logo.bmp" is looked up as "Art/Logo.bmp" below the host folder. A
// path without a drive letter counts from the drive's root, and an empty result means the path is
// off the drive.
std::string Resolve(const std::string& host_folder, const std::string& drive,
                    const std::string& path) {
  std::string windows = path;
  for (char& c : windows) {
    if (c == '/') c = '\\';
  }
  // The part below the drive's root, or nothing for a place off the drive.
  std::string relative;
  if (windows.size() >= 2 && windows[1] == ':') {
    // The casts matter because toupper is undefined for negative char values.
    if (drive.empty() || std::toupper(static_cast<unsigned char>(windows[0])) !=
                             std::toupper(static_cast<unsigned char>(drive[0]))) {
      return std::string();
    }
    relative = windows.substr(2);
  } else if (windows.compare(0, 2, "\\\\") == 0 || (!windows.empty() && windows[0] == '%')) {
    // Network shares and names starting with a percent sign are never on the mounted drive.
    return std::string();
  } else {
    relative = windows;
  }
  while (!relative.empty() && relative[0] == '\\') relative.erase(0, 1);
#ifdef _WIN32
  return relative.empty() ? host_folder : host_folder + "\\" + relative;
#else
  for (char& c : relative) {
    if (c == '\\') c = '/';
  }
  std::string unix_path = relative.empty() ? host_folder : host_folder + "/" + relative;
  // The spelling as given is tried first, which spares listing folders when the case already
  // matches.
  if (HostKindOf(unix_path) != HostKind::kNone) return unix_path;
  // Part by part below the folder, each looked up without letter case.
  std::string resolved = host_folder;
  size_t start = 0;
  // For "art/logo.bmp", 12 characters long, `start` goes 0, 4, 13 and the loop ends. Doubled or
  // trailing slashes give empty parts, which are skipped.
  while (start <= relative.size()) {
    size_t end = relative.find('/', start);
    if (end == std::string::npos) end = relative.size();
    std::string part = relative.substr(start, end - start);
    start = end + 1;
    if (part.empty() || part == ".") continue;
    std::string found = part == ".." ? part : FindEntry(resolved, part);
    // One part without a match settles it: the path goes back as spelled, and its kind is already
    // known to be kNone.
    if (found.empty()) return unix_path;
    resolved += "/" + found;
  }
  return resolved;
#endif
}

}  // namespace

std::string HostPath(const std::string& host_folder, const std::string& drive,
                     const std::string& path) {
  // The line breaks keep the three parts apart, so different splits of the same text cannot share
  // a key.
  std::string key = host_folder + '\n' + drive + '\n' + path;
  std::map<std::string, std::string>& resolved = Resolved();
  auto it = resolved.find(key);
  if (it == resolved.end()) {
    it = resolved.emplace(std::move(key), Resolve(host_folder, drive, path)).first;
  }
  return it->second;
}

bool ReadHostFile(const std::string& host_path, std::string* bytes, size_t limit) {
  // The kind is checked first because opening a folder as a stream can succeed on some hosts.
  if (host_path.empty() || HostKindOf(host_path) != HostKind::kFile) return false;
  // Opening at the end lets tellg give the size.
  std::ifstream in(host_path, std::ios::binary | std::ios::ate);
  if (!in) return false;
  std::streamoff size = in.tellg();
  if (size < 0) return false;  // a folder, or no file to read
  size_t count = std::min(static_cast<size_t>(size), limit);
  bytes->resize(count);
  in.seekg(0);
  in.read(bytes->data(), static_cast<std::streamsize>(count));
  // `bytes` has been resized even when the read falls short, so its content counts only when this
  // returns true.
  return static_cast<size_t>(in.gcount()) == count;
}

std::shared_ptr<const std::string> CachedHostFile(const std::string& host_path) {
  std::map<std::string, std::shared_ptr<const std::string>>& cache = FileCache();
  auto it = cache.find(host_path);
  if (it != cache.end()) return it->second;
  auto bytes = std::make_shared<std::string>();
  // A failed read is not stored, so the next call tries again.
  if (!ReadHostFile(host_path, bytes.get())) return nullptr;
  // Larger files are handed out but not kept, and each call reads them anew. Shared ownership
  // keeps the bytes alive for callers after the cache is cleared.
  if (bytes->size() <= kCachedFileBytes) cache[host_path] = bytes;
  return bytes;
}

HostPicture HostPictureOf(const std::string& host_path, MeasurePicture measure) {
  std::map<std::string, HostPicture>& pictures = Pictures();
  auto it = pictures.find(host_path);
  if (it != pictures.end()) return it->second;
  HostPicture picture;
  std::string bytes;
  if (ReadHostFile(host_path, &bytes, kPictureHeadBytes)) {
    picture.image = measure(bytes, &picture.width, &picture.height);
    // A full head means the file may go on, so it is measured again whole. A shorter one was
    // already the entire file, and reading it again would change nothing. A failed measurement is
    // stored as well.
    if (!picture.image && bytes.size() == kPictureHeadBytes && ReadHostFile(host_path, &bytes)) {
      picture.image = measure(bytes, &picture.width, &picture.height);
    }
  }
  return pictures.emplace(host_path, picture).first->second;
}

// Resolved paths rest on the kinds seen at the time, so both maps must be cleared together.
void ForgetHostFiles() {
  Kinds().clear();
  Resolved().clear();
  FileCache().clear();
  Pictures().clear();
}

}  // namespace cdmenu::headless

// A folder of the host seen as a Windows drive: how a path the program names
// maps to a host file, and what lies there. The folder is taken not to
// change while the machine runs: what a host path names, the small files'
// contents and the pictures' sizes are read once and kept. A program that
// changes the folder between runs (a test) calls ForgetHostFiles first.
#pragma once

#include <cstddef>
#include <memory>
#include <string>

namespace cdmenu::headless {

// The host file of a path the program names when `host_folder` is the
// drive `drive` ("D:"): a path on that drive, a path from the root ("\x")
// and a relative path (the current folder is the drive's root) lie in the
// folder; backslashes become the host's separators and, on hosts whose names
// count letter case, each part is looked up without it. A path that names a
// missing file comes back in the same form; a place off the drive (another
// drive, a network path, a "%NAME%" folder) gives an empty text: nothing of
// the host is read there.
std::string HostPath(const std::string& host_folder, const std::string& drive,
                     const std::string& path);

enum class HostKind { kNone, kFile, kFolder };
// What a host path names (asked once per path).
HostKind HostKindOf(const std::string& host_path);

// Reads a host file, or its first `limit` bytes; false when it cannot be read.
bool ReadHostFile(const std::string& host_path, std::string* bytes,
                  size_t limit = static_cast<size_t>(-1));
// A host file's bytes, kept when small; nullptr when it cannot be read.
std::shared_ptr<const std::string> CachedHostFile(const std::string& host_path);

// The size of the picture in a host file, measured once with `measure`
// (which gives false for bytes that are no image).
struct HostPicture {
  bool image = false;
  int width = 0, height = 0;
};
using MeasurePicture = bool (*)(const std::string& bytes, int* width, int* height);
HostPicture HostPictureOf(const std::string& host_path, MeasurePicture measure);

// Drops everything kept of the host's files.
void ForgetHostFiles();

}  // namespace cdmenu::headless

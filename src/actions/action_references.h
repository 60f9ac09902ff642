// What an ActionFile value names beside a plain program: a file on the
// download server behind the FTP host name, or a zip archive on the CD
// behind the marker "{ZIP}"; and the names an archive gets in the
// temporary folder.
#pragma once

#include <string>

namespace cdmenu {

inline constexpr char kZipMarker[] = "{ZIP}";

struct ActionReferences {
  // From the last occurrence of the host name (letter case counts) on.
  bool remote = false;
  std::string remote_reference;  // host + path
  std::string remote_path;       // the path without the host, "/" in front
  std::string remote_file_name;  // after the last "/"
  // From the last "{ZIP}" on.
  bool archive = false;
  std::string archive_reference;      // "{ZIP}/lan.zip"
  std::string archive_folder;         // the text before the marker
  std::string archive_relative_name;  // after the reference's last "/" (all of it without one)
};

ActionReferences ReferencesOf(const std::string& action_file, const std::string& ftp_host);

// The names of archive N in the temporary folder: A is N after its last "\"
// (all of N without one); B is A without its last four characters (the
// extension with its dot), empty when A is shorter.
struct ArchiveNames {
  std::string file;  // A
  std::string base;  // B
};
ArchiveNames ArchiveNamesOf(const std::string& name);

}  // namespace cdmenu

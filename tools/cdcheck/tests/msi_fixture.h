// A small Windows Installer package built with wixl (msitools) at test time.
#pragma once

#include <libmsi.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace cdcheck::fixture {

inline constexpr char kAgentProductCode[] = "{6F2E2B4A-3C1D-4E5F-8A9B-0C1D2E3F4A5B}";

// Builds the package of product kAgentProductCode, version `version`, into
// folder/name. False when wixl is missing or fails.
inline bool BuildAgentMsi(const std::string& folder, const std::string& name,
                          const std::string& version) {
  namespace fs = std::filesystem;
  const fs::path work = fs::path(folder) / ".wixl";
  fs::create_directories(work);
  std::ofstream(work / "readme.txt") << "Agent\n";
  std::ofstream(work / "agent.wxs")
      << "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
         "<Wix xmlns=\"http://schemas.microsoft.com/wix/2006/wi\">\n"
         "<Product Id=\""
      << kAgentProductCode << "\" Name=\"Quentarbix Agent\" Language=\"1033\" Version=\"" << version
      << "\" Manufacturer=\"QUENTARBIX\" UpgradeCode=\"{1A2B3C4D-5E6F-4A1B-8C2D-3E4F5A6B7C8D}\">\n"
         "<Package InstallerVersion=\"200\" Compressed=\"yes\"/>\n"
         "<Media Id=\"1\" Cabinet=\"a.cab\" EmbedCab=\"yes\"/>\n"
         "<Directory Id=\"TARGETDIR\" Name=\"SourceDir\"><Directory Id=\"ProgramFilesFolder\">\n"
         "<Directory Id=\"INSTALLDIR\" Name=\"Agent\">\n"
         "<Component Id=\"Main\" Guid=\"{9A8B7C6D-5E4F-4A3B-8C1D-0E9F8A7B6C5D}\">\n"
         "<File Id=\"ReadMe\" Source=\"readme.txt\"/></Component>\n"
         "</Directory></Directory></Directory>\n"
         "<Feature Id=\"All\" Level=\"1\"><ComponentRef Id=\"Main\"/></Feature>\n"
         "</Product></Wix>\n";
  const fs::path out = fs::path(folder) / name;
  fs::create_directories(out.parent_path());
  const std::string command =
      "cd '" + work.string() + "' && wixl -o '" + out.string() + "' agent.wxs >/dev/null 2>&1";
  const bool built = std::system(command.c_str()) == 0 && fs::exists(out);
  std::error_code error;
  fs::remove_all(work, error);
  return built;
}

// Deletes the row of `property` from the Property table of the package
// `path` (with libmsi, as the package is read). False when that fails.
inline bool RemoveProperty(const std::string& path, const std::string& property) {
  LibmsiDatabase* database =
      libmsi_database_new(path.c_str(), LIBMSI_DB_FLAGS_TRANSACT, nullptr, nullptr);
  if (!database) return false;
  const std::string sql = "DELETE FROM `Property` WHERE `Property` = '" + property + "'";
  LibmsiQuery* query = libmsi_query_new(database, sql.c_str(), nullptr);
  bool done = query && libmsi_query_execute(query, nullptr, nullptr);
  if (query) {
    libmsi_query_close(query, nullptr);
    g_object_unref(query);
  }
  done = done && libmsi_database_commit(database, nullptr);
  g_object_unref(database);
  return done;
}

}  // namespace cdcheck::fixture

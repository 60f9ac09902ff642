// The maker's download server: the host name that marks a remote file in the
// menu file, and the web server the files are fetched from.
#pragma once

#include <string>

#include "common/registry_access.h"

namespace cdmenu {

// The FTP server's host name: an ActionFile value holding it names a file on
// the download server (searched with letter case).
inline constexpr char kFtpHost[] = CDMENU_FTP_HOST;
// The web server's host name that downloads use unless the machine names
// another one.
inline constexpr char kWebHost[] = CDMENU_WEB_HOST;
// A machine's own download server (a mirror, a test server): "host" or
// "host:port", as value "DownloadServer" under the maker's key in
// HKEY_LOCAL_MACHINE.
inline constexpr char kDownloadServerValue[] = "DownloadServer";

// The web server to fetch from: the machine's value when it is a plain host
// name with an optional port (letters, digits, ".", "-", "[", "]" and ":"
// only, blanks around it dropped), else kWebHost. Reads the registry only.
std::string DownloadServer(RegistryAccess& registry, const std::string& maker_key);

// "https://" + server + "/wftp/" + remote path as it is (a path beginning
// with "/" gives two slashes after wftp).
std::string DownloadUrl(const std::string& server, const std::string& remote_path);

}  // namespace cdmenu

/*
 * Takes the download host from a registry value that is trimmed and then checked, and joins host
 * and remote path into an https address.
 */
#include "actions/download_server.h"

#include "common/text.h"

namespace cdmenu {
namespace {

// "/", "@" and "?" fail here, so a value like "host/x" falls back to kWebHost.
bool PlainHost(const std::string& text) {
  if (text.empty()) return false;
  for (char c : text) {
    bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
              c == '.' || c == '-' || c == ':' || c == '[' || c == ']';
    if (!ok) return false;
  }
  return true;
}

}  // namespace

std::string DownloadServer(RegistryAccess& registry, const std::string& maker_key) {
  std::string value = Trim(registry.GetRegString(maker_key, kDownloadServerValue));
  return PlainHost(value) ? value : std::string(kWebHost);
}

std::string DownloadUrl(const std::string& server, const std::string& remote_path) {
  return "https://" + server + "/wftp/" + remote_path;
}

}  // namespace cdmenu

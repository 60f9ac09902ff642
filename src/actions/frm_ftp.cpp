#include "actions/frm_ftp.h"

#include <cstdio>
#include <optional>
#include <utility>

#include "actions/close_command.h"
#include "actions/download_server.h"
#include "actions/transfer_text.h"
#include "common/text.h"

namespace cdmenu {
namespace {

struct RawValue {
  uint32_t type = 0;
  std::string data;
};

// The value as it stands; nullopt when it (or its key) is missing.
std::optional<RawValue> ReadValue(platform::Registry& registry, uint32_t hive,
                                  const std::string& key, const std::string& name) {
  platform::RegKeyHandle handle = 0;
  if (registry.OpenKey(hive, key, platform::kKeyRead, &handle) != platform::kErrorSuccess) {
    return std::nullopt;
  }
  RawValue value;
  long result = registry.QueryValue(handle, name, 4096, &value.type, &value.data);
  registry.CloseKey(handle);
  if (result != platform::kErrorSuccess) return std::nullopt;
  return value;
}

void RestoreValue(platform::Registry& registry, uint32_t hive, const std::string& key,
                  const std::string& name, const std::optional<RawValue>& value) {
  platform::RegKeyHandle handle = 0;
  if (registry.OpenKey(hive, key, platform::kKeySetValue, &handle) != platform::kErrorSuccess) {
    return;
  }
  if (value) {
    registry.SetValue(handle, name, value->type, value->data);
  } else {
    registry.DeleteValue(handle, name);
  }
  registry.CloseKey(handle);
}

bool StartsWithHttps(const std::string& url) { return ToLower(url.substr(0, 8)) == "https://"; }

}  // namespace

frmFTP::frmFTP(FtpServices services, std::string server, std::string temp_folder, bool& ftp_status,
               platform::WindowHandle owner)
    : services_(services),
      server_(std::move(server)),
      temp_folder_(std::move(temp_folder)),
      ftp_status_(ftp_status),
      owner_(owner) {}

void frmFTP::Load() {
  if (window_) return;
  window_ = services_.actions.progress_windows.Create(owner_, kDownloadCaption, kDownloadWidthTwips,
                                                      kDownloadHeightTwips);
  if (window_) SetCloseCommandState(services_.actions.system_menu, window_->Handle(), false);
}

void frmFTP::Unload() { window_.reset(); }

std::string frmFTP::SourceUrl() const { return DownloadUrl(server_, sRemoteFile); }

std::string frmFTP::LocalFile() const { return temp_folder_ + "\\" + sFile; }

bool frmFTP::DownloadFile(const std::string& url, const std::string& local_file) {
  cancelled_ = false;
  platform::Registry& registry = services_.registry;
  platform::UrlDownloader& downloads = services_.actions.downloads;
  platform::FileSystem& files = services_.files;
  const uint32_t hive = platform::kHkeyCurrentUser;

  std::optional<RawValue> saved = ReadValue(registry, hive, kInternetSettingsKey, kSslCachingValue);
  RegistryAccess(registry).SetRegDword(platform::kRegDword, kInternetSettingsKey, kSslCachingValue,
                                       0, hive);
  downloads.DeleteCacheEntry(url);

  const std::string part = local_file + ".part";
  files.RemoveFile(local_file);
  files.RemoveFile(part);
  platform::ProgressWindow* window = window_.get();
  if (window) window->SetProgress(0, "Connecting...");
  platform::FetchOutcome outcome = downloads.Download(
      url, part, platform::kBindGetNewestVersion, [&](uint64_t received, uint64_t total) {
        if (!window) return true;
        window->SetProgress(Permille(received, total), TransferText(received, total));
        if (window->CancelRequested()) cancelled_ = true;
        return !cancelled_;
      });

  outcome_ = outcome;
  downloads.DeleteCacheEntry(url);
  RestoreValue(registry, hive, kInternetSettingsKey, kSslCachingValue, saved);

  bool ok = outcome.result == platform::kFetchOk && outcome.http_status == 200 &&
            StartsWithHttps(outcome.final_url) && !cancelled_;
  if (ok) ok = files.MoveFileTo(part, local_file, true);
  if (!ok) files.RemoveFile(part);
  return ok;
}

std::string frmFTP::OutcomeText() const {
  char result[16];
  std::snprintf(result, sizeof result, "0x%08lX", static_cast<unsigned long>(outcome_.result));
  return std::string("result ") + result + ", HTTP " + std::to_string(outcome_.http_status) +
         ", from " + outcome_.final_url;
}

void frmFTP::Command5_Click() {
  if (DownloadFile(SourceUrl(), LocalFile())) return;
  ftp_status_ = false;
  if (!cancelled_) {
    services_.message_boxes.Show(kFetchFailedMessage, platform::kMbOkOnly | platform::kMbCritical,
                                 "ERROR");
  }
  Unload();
}

}  // namespace cdmenu

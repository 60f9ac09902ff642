/*
 * Fetches one remote file over https, with a progress window when there is one. Command5_Click
 * builds the address and the local path from sRemoteFile and sFile, which must be set first, and
 * hands them to DownloadFile. DownloadFile leaves its result in outcome_ and cancelled_; CutOff,
 * FailureMessage and OutcomeText read these afterwards, so they describe the latest transfer.
 */
#include "actions/frm_ftp.h"

#include <algorithm>
#include <utility>

#include "actions/close_command.h"
#include "actions/download_server.h"
#include "actions/ssl_caching_setting.h"
#include "actions/transfer_text.h"
#include "common/number_text.h"
#include "common/text.h"

namespace cdmenu {
namespace {

bool StartsWithHttps(const std::string& url) { return ToLower(url.substr(0, 8)) == "https://"; }

}  // namespace

frmFTP::frmFTP(FtpServices services, std::string server, std::string temp_folder,
               platform::WindowHandle owner)
    : services_(services),
      server_(std::move(server)),
      temp_folder_(std::move(temp_folder)),
      owner_(owner) {}

void frmFTP::Load() {
  if (window_) return;
  window_ = services_.actions.progress_windows.Create(owner_, kDownloadCaption, kDownloadWidthTwips,
                                                      kDownloadHeightTwips);
  // Create may give no window, as in a quiet run; the transfer then goes on without progress or
  // Cancel.
  if (window_) SetCloseCommandState(services_.actions.system_menu, window_->Handle(), false);
}

void frmFTP::Unload() { window_.reset(); }

std::string frmFTP::SourceUrl() const { return DownloadUrl(server_, sRemoteFile); }

std::string frmFTP::LocalFile() const { return temp_folder_ + "\\" + sFile; }

bool frmFTP::DownloadFile(const std::string& url, const std::string& local_file) {
  cancelled_ = false;
  platform::UrlDownloader& downloads = services_.actions.downloads;
  platform::FileSystem& files = services_.files;
  // Lives until the function returns, so its destructor restores the setting on every way out.
  SslCachingSwitch ssl_caching(services_.registry);
  // An entry left from an earlier fetch goes first, so that it cannot stand in for the server's
  // present file.
  downloads.DeleteCacheEntry(url);

  const std::string part = local_file + ".part";
  // Older files go before the transfer, so that after a failure none is mistaken for the new one.
  files.RemoveFile(local_file);
  files.RemoveFile(part);
  platform::ProgressWindow* window = window_.get();
  if (window) window->SetProgress(0, "Connecting...");
  // The callback returns false to stop the transfer. Once cancelled_ is set it stays set, so every
  // later call returns false too.
  outcome_ = downloads.Download(
      url, part, platform::kBindGetNewestVersion, [&](uint64_t received, uint64_t total) {
        if (!window) return true;
        window->SetProgress(Permille(received, total), TransferText(received, total));
        if (window->CancelRequested()) cancelled_ = true;
        return !cancelled_;
      });

  // The cache keeps nothing of any address the fetch went through.
  std::vector<std::string> removed;
  // An address may occur more than once. For url, A, B, A the loop deletes A and B once each, and
  // the call after it deletes url.
  for (const std::string& address : outcome_.addresses) {
    if (address == url || std::find(removed.begin(), removed.end(), address) != removed.end()) {
      continue;
    }
    downloads.DeleteCacheEntry(address);
    removed.push_back(address);
  }
  downloads.DeleteCacheEntry(url);

  // cancelled_ is tested besides the result, as a Cancel may come with the last piece of a fetch
  // that still ends well. The https test looks at the address where redirects ended, not at `url`.
  bool ok = outcome_.result == platform::kFetchOk && outcome_.http_status == 200 &&
            StartsWithHttps(outcome_.final_url) && !cancelled_ && !CutOff();
  // A failed move makes the whole download fail, and the part file is then removed.
  if (ok) ok = files.MoveFileTo(part, local_file, true);
  if (!ok) files.RemoveFile(part);
  return ok;
}

bool frmFTP::CutOff() const {
  // Without an announced length a short body cannot be told from a whole one. With 1000 bytes
  // announced, both 900 and 1100 received count as cut off.
  return outcome_.result == platform::kFetchOk && outcome_.length_known &&
         outcome_.received != outcome_.announced;
}

std::string frmFTP::FailureMessage() const {
  if (outcome_.result == platform::kFetchStalled) {
    return "The download stopped: the server sent nothing for " +
           std::to_string(platform::kFetchStallSeconds) + " seconds.";
  }
  // The longer case comes first because CutOff is also true for it. A stalled fetch never gets
  // here, and CutOff needs kFetchOk anyway.
  if (CutOff() && outcome_.received > outcome_.announced) {
    return "The download was longer than announced: " + std::to_string(outcome_.received) +
           " bytes arrived for " + std::to_string(outcome_.announced) + ".";
  }
  if (CutOff()) {
    return "The download was cut off: " + std::to_string(outcome_.received) + " of " +
           std::to_string(outcome_.announced) + " bytes arrived.";
  }
  return kFetchFailedMessage;
}

std::string frmFTP::OutcomeText() const {
  // The cast shows a negative result as its 32-bit pattern: -2146697191 becomes 0x800C0019.
  const std::string result = "0x" + HexText(static_cast<uint32_t>(outcome_.result), 8);
  std::string reason;
  if (outcome_.result == platform::kFetchStalled) {
    reason = "no data for " + std::to_string(platform::kFetchStallSeconds) + " s, ";
  } else if (outcome_.result == platform::kFetchTooManyRedirects) {
    reason = "more than " + std::to_string(platform::kFetchMaxRedirects) + " redirects, ";
  } else if (outcome_.result == platform::kFetchInsecureRedirect) {
    reason = "redirect away from https, ";
  } else if (CutOff() && outcome_.received > outcome_.announced) {
    reason = "longer than announced, " + std::to_string(outcome_.received) + " bytes for " +
             std::to_string(outcome_.announced) + ", ";
  } else if (CutOff()) {
    reason = "cut off at " + std::to_string(outcome_.received) + " of " +
             std::to_string(outcome_.announced) + " bytes, ";
  }
  return reason + "result " + result + ", HTTP " + std::to_string(outcome_.http_status) +
         ", from " + outcome_.final_url;
}

bool frmFTP::Command5_Click() {
  if (DownloadFile(SourceUrl(), LocalFile())) return true;
  // After a Cancel no message is shown, as the user already knows. On success the window stays
  // until Unload or the end of this object.
  if (!cancelled_) {
    services_.message_boxes.Show(FailureMessage(), platform::kMbOkOnly | platform::kMbCritical,
                                 "ERROR");
  }
  Unload();
  return false;
}

}  // namespace cdmenu

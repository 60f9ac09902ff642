// frmFTP: the download window and the fetch it carries. The window is a
// strip under its title "File Download Progress" with a progress bar, the
// bytes received and a Cancel button; its close command is off while it
// exists. The fetch is HTTPS only and leaves no file under the fetched name
// unless it succeeded.
#pragma once

#include <memory>
#include <string>

#include "platform/action_platform.h"
#include "platform/files.h"
#include "platform/message_box.h"
#include "platform/registry.h"

namespace cdmenu {

inline constexpr char kDownloadCaption[] = "File Download Progress";
inline constexpr int kDownloadWidthTwips = 7605;
inline constexpr int kDownloadHeightTwips = 405;
inline constexpr char kFetchFailedMessage[] = "Failed to connect to the remote FTP server!";

struct FtpServices {
  platform::ActionPlatform& actions;
  platform::Registry& registry;
  platform::FileSystem& files;
  platform::MessageBoxes& message_boxes;
};

class frmFTP {
 public:
  // `server` is the web server (host[:port]); `temp_folder` the temporary
  // folder without a trailing backslash; `owner` the window the download
  // window belongs to.
  frmFTP(FtpServices services, std::string server, std::string temp_folder,
         platform::WindowHandle owner);

  std::string sRemoteFile;  // the remote path ("/driver/lan.zip")
  std::string sFile;        // the local file name ("lan.zip")

  // Shows the window (centred, close command off). Nothing when it is shown.
  void Load();
  // Destroys the window; nothing when it is not shown.
  void Unload();
  bool loaded() const { return window_ != nullptr; }
  platform::ProgressWindow* window() const { return window_.get(); }

  // Fetches sRemoteFile into the temporary folder as sFile; true when it
  // arrived. On failure shows FailureMessage (not after a Cancel), unloads
  // the window and returns false.
  bool Command5_Click();

  // Downloads `url` to `local_file`: through a temporary name beside it,
  // moved into place only when the server answered 200, the data came over
  // https and as many bytes arrived as the server announced. Any older
  // `local_file` is removed first. The Internet cache keeps no entry for the
  // URL nor for any address it was redirected to, and
  // "DisableCachingOfSSLPages" of the current user is 0 during the transfer
  // and as it was before afterwards (SslCachingSwitch).
  bool DownloadFile(const std::string& url, const std::string& local_file);

  std::string SourceUrl() const;
  std::string LocalFile() const;
  // The last DownloadFile ended by the user's Cancel.
  bool cancelled() const { return cancelled_; }
  // The SHA-256 of the file the last DownloadFile brought (64 lowercase hex
  // digits), computed while it arrived; empty when none arrived whole.
  const std::string& Sha256() const { return outcome_.sha256; }
  // What the server answered to the last DownloadFile, for the log:
  // "result 0x800C0019, HTTP 0, from https://...", after the reason where
  // the fetch was stopped ("no data for 60 s, ...").
  std::string OutcomeText() const;
  // What the user is told of the last failed DownloadFile: that the server
  // stopped sending, that the body was cut off or longer than announced, or
  // kFetchFailedMessage. (The system's Internet library hands over no byte
  // past the announced length: a longer body arrives cut to it, which only
  // an ActionSha256 pin tells from the real file.)
  std::string FailureMessage() const;

 private:
  FtpServices services_;
  std::string server_;
  std::string temp_folder_;
  platform::WindowHandle owner_;
  std::unique_ptr<platform::ProgressWindow> window_;
  // The last transfer ended well but brought fewer or more bytes than the
  // server announced.
  bool CutOff() const;

  bool cancelled_ = false;
  platform::FetchOutcome outcome_;
};

}  // namespace cdmenu

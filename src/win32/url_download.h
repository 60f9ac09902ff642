// URL downloads through the URL monikers of urlmon, and the Internet cache
// of wininet.
#pragma once

#include "platform/url_download.h"

namespace cdmenu::win32 {

class Win32UrlDownloader : public platform::UrlDownloader {
 public:
  // URLDownloadToFileA with a status callback that reports the progress,
  // takes the HTTP status from the response and the address the data came
  // from (after redirects) when the data begins.
  platform::FetchOutcome Download(const std::string& url, const std::string& path,
                                  uint32_t bind_flags, const Progress& progress) override;
  // DeleteUrlCacheEntryA.
  bool DeleteCacheEntry(const std::string& url) override;
};

}  // namespace cdmenu::win32

// URL downloads through wininet on a thread of their own, and the Internet
// cache of wininet.
#pragma once

#include "platform/url_download.h"

namespace cdmenu::win32 {

class Win32UrlDownloader : public platform::UrlDownloader {
 public:
  // Fetches on a thread of its own while the calling thread runs its
  // window messages and reports the progress: redirects are followed here,
  // one at a time (each must stay on https), nothing is written to the
  // Internet cache, and a transfer that is stopped (by the progress
  // callback, the program's end, or kFetchStallSeconds without a byte) loses
  // its file at once and is given two seconds to end; a transfer thread
  // that still waits for the server then ends by itself, writing nothing.
  platform::FetchOutcome Download(const std::string& url, const std::string& path,
                                  uint32_t bind_flags, const Progress& progress) override;
  // DeleteUrlCacheEntryA.
  bool DeleteCacheEntry(const std::string& url) override;
};

}  // namespace cdmenu::win32

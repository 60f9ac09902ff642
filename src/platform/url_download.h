// Fetching a URL into a file through the system's URL monikers, and the
// Internet cache that keeps copies of what was fetched.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace cdmenu::platform {

// The bind flag "get the newest version".
constexpr uint32_t kBindGetNewestVersion = 16;
// Results of a fetch, as the system numbers them.
constexpr long kFetchOk = 0;
constexpr long kFetchAborted = static_cast<long>(0x80004004u);  // the listener said stop

// What the server answered, as far as it got.
struct FetchOutcome {
  long result = -1;       // the system's result (kFetchOk on success)
  int http_status = 0;    // 0 when no answer came
  std::string final_url;  // the address the data came from, after redirects; empty when unknown
};

class UrlDownloader {
 public:
  virtual ~UrlDownloader() = default;
  // Called while data arrives with the bytes received so far and the total
  // announced by the server (0 when unknown); returning false stops the
  // transfer, which then ends with kFetchAborted.
  using Progress = std::function<bool(uint64_t received, uint64_t total)>;
  // Downloads `url` into the file `path` (replacing it) with the bind flags
  // and returns what happened. A stopped or failed transfer may leave a part
  // of the file behind.
  virtual FetchOutcome Download(const std::string& url, const std::string& path,
                                uint32_t bind_flags, const Progress& progress) = 0;
  // Removes the URL's entry and its file from the Internet cache; false when
  // there was none or it could not be removed.
  virtual bool DeleteCacheEntry(const std::string& url) = 0;
};

}  // namespace cdmenu::platform

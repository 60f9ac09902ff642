// Fetching a URL into a file through the system's URL monikers, and the
// Internet cache that keeps copies of what was fetched.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace cdmenu::platform {

// The bind flag "get the newest version".
constexpr uint32_t kBindGetNewestVersion = 16;
// Results of a fetch, as the system numbers them.
constexpr long kFetchOk = 0;
constexpr long kFetchAborted = static_cast<long>(0x80004004u);  // the listener said stop
// No byte arrived for kFetchStallSeconds (the system's "connection timeout").
constexpr long kFetchStalled = static_cast<long>(0x800C000Bu);
// More than kFetchMaxRedirects redirects (the system's "redirect failed").
constexpr long kFetchTooManyRedirects = static_cast<long>(0x800C0014u);
// A redirect to an address that is not https (the system's "invalid URL").
constexpr long kFetchInsecureRedirect = static_cast<long>(0x800C0002u);

constexpr int kFetchMaxRedirects = 10;
constexpr int kFetchStallSeconds = 60;

// What the server answered, as far as it got.
struct FetchOutcome {
  long result = -1;       // the system's result (kFetchOk on success)
  int http_status = 0;    // 0 when no answer came
  std::string final_url;  // the address the data came from, after redirects; empty when unknown
  // Every address the fetch asked for, the first one and each redirect's.
  std::vector<std::string> addresses;
  uint64_t received = 0;      // bytes of the body that arrived
  bool length_known = false;  // the server announced the body's length
  uint64_t announced = 0;     // that length
  // The SHA-256 of the body as it was written to the file (64 lowercase hex
  // digits), computed while it arrived; empty unless the body ended.
  std::string sha256;
};

class UrlDownloader {
 public:
  virtual ~UrlDownloader() = default;
  // Called on the calling thread with the bytes received so far and the
  // total announced by the server (0 when unknown), while data arrives and
  // also while none does (about ten times a second); returning false stops
  // the transfer, which then ends with kFetchAborted.
  using Progress = std::function<bool(uint64_t received, uint64_t total)>;
  // Downloads `url` into the file `path` (replacing it) with the bind flags
  // and returns what happened. The calling thread's windows keep answering
  // meanwhile, however the server behaves: the transfer ends by itself after
  // kFetchMaxRedirects redirects, at a redirect away from https, and when
  // no byte arrived for kFetchStallSeconds. Only a transfer that ended with
  // kFetchOk leaves the file; otherwise it is removed (at the latest when
  // the transfer's last handle closes).
  virtual FetchOutcome Download(const std::string& url, const std::string& path,
                                uint32_t bind_flags, const Progress& progress) = 0;
  // Removes the URL's entry and its file from the Internet cache; false when
  // there was none or it could not be removed.
  virtual bool DeleteCacheEntry(const std::string& url) = 0;
};

}  // namespace cdmenu::platform

// Downloads of a headless machine: a server held in a table, answering each
// URL with its file in pieces, and an Internet cache that records removals.
#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "headless/file_system.h"
#include "platform/url_download.h"

namespace cdmenu::headless {

// A file on the server: the answer for its URL.
struct ServedFile {
  std::string content;
  int status = 200;
  std::string final_url;  // empty: the URL itself
  long result = platform::kFetchOk;
  long long announced = -1;            // the length the server announces; -1: the content's
  std::vector<std::string> redirects;  // addresses it went through before final_url
};

ServedFile Answer(std::string content, int status = 200, std::string final_url = "",
                  long result = platform::kFetchOk);

class UrlDownloader : public platform::UrlDownloader {
 public:
  explicit UrlDownloader(FileSystem& files) : files_(files) {}

  std::map<std::string, ServedFile> served;  // URL -> answer; others fail
  size_t chunk = 4;                          // bytes per progress call
  std::vector<std::string> fetched;          // URLs asked for
  std::vector<std::string> cache_removals;   // URLs removed from the cache
  std::vector<std::string> order;            // "delete URL", "fetch URL" in turn
  std::function<void()> during;              // runs in the middle of each transfer

  platform::FetchOutcome Download(const std::string& url, const std::string& path,
                                  uint32_t bind_flags, const Progress& progress) override;
  bool DeleteCacheEntry(const std::string& url) override;

 private:
  FileSystem& files_;
};

}  // namespace cdmenu::headless

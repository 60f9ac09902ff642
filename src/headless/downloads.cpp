/*
 * Plays the server side of a download from the `served` table and writes the content into the
 * in-memory file system piece by piece. Download logs its URL before consulting the table, so URLs
 * without an answer are recorded too. DeleteCacheEntry logs into the same `order`, which shows
 * whether a removal came before its fetch.
 */
#include "headless/downloads.h"

#include <utility>

#include "common/sha256.h"

namespace cdmenu::headless {

ServedFile Answer(std::string content, int status, std::string final_url, long result) {
  ServedFile file;
  file.content = std::move(content);
  file.status = status;
  file.final_url = std::move(final_url);
  file.result = result;
  return file;
}

platform::FetchOutcome UrlDownloader::Download(const std::string& url, const std::string& path,
                                               uint32_t, const Progress& progress) {
  fetched.push_back(url);
  order.push_back("fetch " + url);
  // Runs before the lookup, so the callback can still add or change the answer for this very URL.
  if (during) during();
  auto it = served.find(url);
  platform::FetchOutcome outcome;
  outcome.result = static_cast<long>(0x800C0005u);  // the resource was not found
  outcome.addresses.push_back(url);
  if (it == served.end()) return outcome;
  const ServedFile& file = it->second;
  outcome.result = file.result;
  outcome.http_status = file.status;
  outcome.final_url = file.final_url.empty() ? url : file.final_url;
  for (const std::string& address : file.redirects) outcome.addresses.push_back(address);
  if (!file.final_url.empty()) outcome.addresses.push_back(file.final_url);
  outcome.length_known = true;
  outcome.announced =
      file.announced < 0 ? file.content.size() : static_cast<uint64_t>(file.announced);
  std::string written;
  // Ten bytes with a `chunk` of 4 report 4, 8 and 10; empty content makes no progress call.
  // `chunk` must be above zero, or `at` would never advance.
  for (size_t at = 0; at < file.content.size(); at += chunk) {
    written += file.content.substr(at, chunk);
    files_.AddFile(path, written);
    outcome.received = written.size();
    if (!progress(written.size(), outcome.announced)) {
      outcome.result = platform::kFetchAborted;
      files_.RemoveFile(path);
      return outcome;
    }
  }
  files_.AddFile(path, file.content);
  outcome.received = file.content.size();
  outcome.sha256 = Sha256Hex(file.content);
  // A served failure still goes through the whole transfer and gets its hash, but leaves no file.
  if (outcome.result != platform::kFetchOk) files_.RemoveFile(path);
  return outcome;
}

bool UrlDownloader::DeleteCacheEntry(const std::string& url) {
  cache_removals.push_back(url);
  order.push_back("delete " + url);
  return true;
}

}  // namespace cdmenu::headless

// click_parts fetch URL FILE [--window] | unzip ARCHIVE FOLDER [--window]:
// one part of a download click, timed inside the process and printed as
// "seconds S, updates N" on stdout. fetch runs URLDownloadToFileA through
// the menu's downloader; unzip runs the menu's zip reader. With --window
// the progress strip is fed as the click feeds it.
#include <windows.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "actions/counting_files.h"
#include "actions/transfer_text.h"
#include "actions/zip_extraction.h"
#include "win32/files.h"
#include "win32/progress_windows.h"
#include "win32/url_download.h"

namespace {

double Seconds() {
  LARGE_INTEGER now, frequency;
  QueryPerformanceCounter(&now);
  QueryPerformanceFrequency(&frequency);
  return static_cast<double>(now.QuadPart) / static_cast<double>(frequency.QuadPart);
}

int Usage() {
  std::fprintf(stderr,
               "usage: click_parts fetch URL FILE [--window] | unzip ARCHIVE FOLDER [--window]\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) return Usage();
  const std::string command = argv[1], from = argv[2], to = argv[3];
  const bool with_window = argc > 4 && std::strcmp(argv[4], "--window") == 0;
  cdmenu::win32::Win32ProgressWindows windows(GetModuleHandleA(nullptr));
  std::unique_ptr<cdmenu::platform::ProgressWindow> window;
  if (with_window) window = windows.Create(0, "File Download Progress", 7605, 405);
  long updates = 0;
  const double started = Seconds();
  bool ok = false;
  if (command == "fetch") {
    cdmenu::win32::Win32UrlDownloader downloads;
    auto outcome = downloads.Download(from, to, 16, [&](uint64_t received, uint64_t total) {
      ++updates;
      if (!window) return true;
      window->SetProgress(cdmenu::Permille(received, total), cdmenu::TransferText(received, total));
      return !window->CancelRequested();
    });
    ok = outcome.result == 0 && outcome.http_status == 200;
    downloads.DeleteCacheEntry(from);
  } else if (command == "unzip") {
    cdmenu::win32::Win32FileSystem files;
    cdmenu::CountingFileSystem counting(files);
    cdmenu::ZipExtractionClass zip(counting);
    int permille = 0;
    uint64_t shown = 0;
    if (window) {
      window->HideCancel();
      auto update = [&] {
        ++updates;
        window->SetProgress(permille, "Unpacking: " + cdmenu::TransferText(counting.written(), 0));
      };
      zip.events.DoEvents = [&windows] { windows.DoEvents(); };
      zip.events.Progress = [&](int32_t percent, bool&) {
        permille = percent * 10;
        update();
      };
      counting.on_write = [&](uint64_t written) {
        if (written - shown < 1024 * 1024) return;
        shown = written;
        update();
      };
    }
    ok = zip.OpenZip(from) && zip.Extract(to, true, true);
    zip.CloseZip();
  } else {
    return Usage();
  }
  std::printf("seconds %.3f, updates %ld, %s\n", Seconds() - started, updates,
              ok ? "ok" : "FAILED");
  return ok ? 0 : 1;
}

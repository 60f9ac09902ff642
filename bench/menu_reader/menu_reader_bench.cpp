// menu_reader_bench FILE [RUNS]: reads a menu file RUNS times (default 5)
// from memory and prints the median throughput of
//   lines   the configuration file reader alone (line rules, no sections),
//   menu    the whole menu file reader: records, window elements, dialog choice,
//   inih    inih's ini_parse_string on the same text, a handler counting pairs,
// and the ratio of each to inih. The log is off, as on a user's machine.
// Not a test: it prints figures (see bench/menu_reader/run.sh).
#include <ini.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <functional>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "app/form_menu_window.h"
#include "app/main_form.h"
#include "common/diagnostic_log.h"
#include "common/maker.h"
#include "common/registry_access.h"
#include "config/config_file_reader.h"
#include "config/menu_file.h"
#include "fakes/fake_files.h"
#include "fakes/fake_pictures.h"
#include "fakes/fake_registry.h"
#include "fakes/fake_system.h"

namespace {

using cdmenu::testing::FakeFileSystem;

constexpr char kPath[] = "D:\\bench.ini";

// Seconds of the median of `runs` calls of `read`; *count receives what the
// last call counted (so the reading cannot be left out).
double MedianSeconds(int runs, const std::function<long(void)>& read, long* count) {
  std::vector<double> seconds;
  for (int i = 0; i < runs; ++i) {
    auto start = std::chrono::steady_clock::now();
    *count = read();
    seconds.push_back(
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
  }
  std::sort(seconds.begin(), seconds.end());
  return seconds[seconds.size() / 2];
}

long ReadLines(FakeFileSystem& files, cdmenu::DiagnosticLog& log) {
  cdmenu::ConfigFileReader reader(files, log, "D:\\");
  reader.Open(kPath);
  std::string line;
  long lines = 0;
  while (reader.Next(&line)) ++lines;
  return lines;
}

// The whole reader into a fresh window and fresh records, as start-up
// calls it; returns the elements it created.
long ReadMenu(FakeFileSystem& files, cdmenu::DiagnosticLog& log, cdmenu::RegistryAccess& registry) {
  cdmenu::forms::Form form("fomMain", 15.0);
  cdmenu::CreateMainFormDesign(form);
  cdmenu::FormMenuWindow window(form);
  cdmenu::testing::FakePictureLoader pictures(files);
  cdmenu::MenuRecords records;
  cdmenu::MenuTarget target{cdmenu::ReadingContext("WIN10", "D:\\", cdmenu::kOem, "K4TM6"), records,
                            window, pictures};
  cdmenu::MenuFileRead read = cdmenu::ReadMenuFile(kPath, target, files, registry, log);
  if (read.outcome != cdmenu::ReadOutcome::kRead) std::cerr << "the menu file was not read\n";
  return static_cast<long>(form.controls().size());
}

int CountPair(void* user, const char*, const char*, const char*) {
  ++*static_cast<long*>(user);
  return 1;
}

long ReadInih(const std::string& text) {
  long pairs = 0;
  if (ini_parse_string(text.c_str(), CountPair, &pairs) != 0) std::cerr << "inih: parse error\n";
  return pairs;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2 || argc > 3) {
    std::cerr << "usage: menu_reader_bench FILE [RUNS]\n";
    return 2;
  }
  std::ifstream in(argv[1], std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  const std::string text = bytes.str();
  if (!in || text.empty()) {
    std::cerr << "cannot read " << argv[1] << "\n";
    return 1;
  }
  const int runs = argc == 3 ? std::max(1, std::atoi(argv[2])) : 5;

  FakeFileSystem files;
  files.AddFolder("D:\\");
  files.AddFile(kPath, text);
  cdmenu::testing::FakeSystem system;
  cdmenu::testing::FakeRegistry registry_store;
  cdmenu::RegistryAccess registry(registry_store);
  cdmenu::DiagnosticLog log(files, system);  // never opened: the log is off

  struct Row {
    const char* name;
    const char* counts;
    std::function<long()> read;
  };
  const Row rows[] = {
      {"lines", "lines", [&] { return ReadLines(files, log); }},
      {"menu", "elements", [&] { return ReadMenu(files, log, registry); }},
      {"inih", "pairs", [&] { return ReadInih(text); }},
  };
  const double megabytes = static_cast<double>(text.size()) / 1e6;
  std::printf("%s: %.1f MB, median of %d runs\n", argv[1], megabytes, runs);
  double inih_rate = 0;
  std::vector<std::pair<const Row*, double>> rates;
  for (const Row& row : rows) {
    long count = 0;
    double seconds = MedianSeconds(runs, row.read, &count);
    double rate = megabytes / seconds;
    if (std::string(row.name) == "inih") inih_rate = rate;
    rates.push_back({&row, rate});
    std::printf("  %-6s %8.3f s %9.1f MB/s  (%ld %s)\n", row.name, seconds, rate, count,
                row.counts);
  }
  for (const auto& [row, rate] : rates) {
    std::printf("  %-6s / inih: %.2f\n", row->name, rate / inih_rate);
  }
  return 0;
}

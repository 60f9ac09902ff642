/*
 * Reads the master file into the chipset records and reports how the reading ended. The first
 * usable line must be one of the two known headers; after it, section heads start new chipsets and
 * key lines fill the current one. Each line is handled in its own step, so a run error is logged
 * and reading goes on, while a wrong header or a foreign section stops it. The current chipset
 * index is kept in the caller's records, the condition position in the reader.
 */
#include "config/master_file.h"

#include "common/count_up.h"
#include "common/run_step.h"
#include "common/text.h"
#include "config/config_file_reader.h"
#include "config/config_line.h"
#include "config/reg_condition.h"

namespace cdmenu {
namespace {

constexpr const char* kHeader = kMasterFileHeader;
constexpr const char* kDebugHeader = kMasterFileDebugHeader;
constexpr char kErrorPrefix[] = "Autorun_ini_Read-Error_Handler:";

// The chipset keys other than the condition keys: each is logged and stored
// into its field, a path with the application root in front.
struct ChipsetKey {
  const char* key;
  OsTagTest tag;
  std::string ChipsetRecord::*field;
  bool path;
};
// Both the reader and ChipsetSectionKeys use this table, so a key added here is known to both.
// Keys must match in case.
const ChipsetKey kChipsetKeys[] = {
    {"Chipset", OsTagTest::kNone, &ChipsetRecord::Chipset, false},
    {"SupportOS", OsTagTest::kNone, &ChipsetRecord::SupportOS, false},
    {"SupportMBModel", OsTagTest::kNone, &ChipsetRecord::SupportMBModel, false},
    {"RUN", OsTagTest::kNone, &ChipsetRecord::RUN, false},
    {"README", OsTagTest::kFirstChar, &ChipsetRecord::README, true},
};

// The reader's state while it goes through the file.
struct MasterReader {
  const std::string& os;
  const std::string& app_root;
  ChipsetRecords& records;
  DiagnosticLog& log;
  int16_t g_ChipsetRegSeq = 0;  // the condition of the current chipset that condition keys fill

  // Grows the list up to the current index: with one record and index 3 it becomes four long. An
  // index below 1 gives element 0. The reference is good only until the list grows again.
  ChipsetRecord& CurrentRecord() {
    size_t index = records.g_ChipsetIndex > 0 ? static_cast<size_t>(records.g_ChipsetIndex) : 0;
    if (records.g_ChipsetRecords.size() <= index) records.g_ChipsetRecords.resize(index + 1);
    return records.g_ChipsetRecords[index];
  }

  // The header line: its caption, or empty when it is no header of ours.
  std::string ReadHeader(const std::string& line) {
    log.WriteLog("First line:" + line);
    if (line != kHeader && line != kDebugHeader) {
      log.WriteLog("This is not a Quentarbix MB.");
      return std::string();
    }
    // Drops the first and the last character, the brackets of a header such as "[ABC]".
    std::string caption = line.substr(1, line.size() - 2);
    if (line == kDebugHeader) log.WriteLog(caption);
    return caption;
  }

  void ChipsetKeyLine(const std::string& line) {
    std::string key, value;
    if (!SplitKeyValue(line, &key, &value)) return;
    ChipsetRecord& record = CurrentRecord();
    for (const ChipsetKey& known : kChipsetKeys) {
      if (key != known.key) continue;
      // Logged before the tag test, so a value dropped for another system still appears in the
      // log.
      log.WriteLog(key + "=" + value);
      std::string used;
      if (ApplyOsTag(value, os, known.tag, &used)) {
        record.*known.field = (known.path ? app_root : std::string()) + used;
      }
      // Leaves even when the value was dropped, so a key of the table is not tried as a condition
      // key.
      return;
    }
    if (IsConditionKey(key)) {
      log.WriteLog(key + "=" + value);
      StoreRegConditionKey(&record.Reg, &g_ChipsetRegSeq, key, value, os);
    }
  }
};

}  // namespace

MasterFileRead ReadMasterFile(const std::string& path, const std::string& os,
                              const std::string& app_root, ChipsetRecords& records,
                              platform::FileSystem& files, DiagnosticLog& log) {
  MasterFileRead result;
  ConfigFileReader file(files, log, app_root);
  bool opened = file.Open(path);
  // Taken before the test, so the caller gets the corrected path even when the file cannot be
  // opened.
  result.path = file.path();
  if (!opened) {
    result.outcome = ReadOutcome::kCannotOpen;
    return result;
  }
  MasterReader reader{os, app_root, records, log};
  bool header_read = false;
  bool in_chipset = false;
  std::string line;
  while (file.Next(&line)) {
    // A return inside the step leaves only the lambda; this flag carries the wish to end the loop
    // out of it.
    bool stop = false;
    RunStep(
        [&] {
          if (!header_read) {
            // Set before the header is examined, so if that step fails with an error the next line
            // is not taken for the header.
            header_read = true;
            result.caption = reader.ReadHeader(line);
            if (result.caption.empty()) {
              result.outcome = ReadOutcome::kNotOurCd;
              stop = true;
            }
          } else if (IsSectionHead(line)) {
            // InStrI gives 0 when the text is not found, so a head may hold "Chipset" at any
            // position and in any case.
            if (InStrI(line, "Chipset") == 0) {
              result.outcome = ReadOutcome::kSyntaxError;
              stop = true;
              return;
            }
            in_chipset = false;  // past the records' limit a section's lines go nowhere
            // An error raised here skips the rest of the step, so in_chipset stays false and the
            // key lines that follow are ignored.
            CountUp(&records.g_ChipsetIndex, "Chipset sections");
            // Each chipset has its own condition list, so the position starts again at 0.
            reader.g_ChipsetRegSeq = 0;
            log.WriteLog("New chipset:" + line);
            in_chipset = true;
          } else if (in_chipset) {
            reader.ChipsetKeyLine(line);
          }
        },
        [&](const RunError& error) {
          log.WriteLog(std::string(kErrorPrefix) + "(" + std::to_string(error.number()) + ") " +
                       error.description());
        });
    if (stop) {
      // Next closes the file only at its end, so an early stop has to do it here. Records filled
      // before the stop are kept.
      file.Close();
      break;
    }
  }
  return result;
}

SectionKeys ChipsetSectionKeys() {
  SectionKeys known;
  for (const ChipsetKey& key : kChipsetKeys) known.keys.push_back({key.key, key.tag});
  known.condition_list = true;
  return known;
}

}  // namespace cdmenu

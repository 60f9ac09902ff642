#include "config/master_file.h"

#include "app/single_instance.h"
#include "common/run_error.h"
#include "common/text.h"
#include "config/config_file_reader.h"
#include "config/config_line.h"
#include "config/section_reader.h"
#include "config/syntax_error.h"

namespace cdmenu {
namespace {

constexpr char kHeader[] = "[Quentarbix motherboards Setup CD autorun utility ini file]";
constexpr char kDebugHeader[] = "[Quentarbix motherboards Setup CD autorun utility ini file-DEBUG]";
constexpr char kErrorPrefix[] = "Autorun_ini_Read-Error_Handler:";

// The chipset keys other than the condition keys: each is logged and stored
// into its field, a path with the application root in front.
struct ChipsetKey {
  const char* key;
  OsTagTest tag;
  std::string ChipsetRecord::*field;
  bool path;
};
const ChipsetKey kChipsetKeys[] = {
    {"Chipset", OsTagTest::kNone, &ChipsetRecord::Chipset, false},
    {"SupportOS", OsTagTest::kNone, &ChipsetRecord::SupportOS, false},
    {"SupportMBModel", OsTagTest::kNone, &ChipsetRecord::SupportMBModel, false},
    {"RUN", OsTagTest::kNone, &ChipsetRecord::RUN, false},
    {"README", OsTagTest::kFirstChar, &ChipsetRecord::README, true},
};

ChipsetRecord& CurrentRecord(MainForm& main) {
  size_t index = main.g_ChipsetIndex > 0 ? static_cast<size_t>(main.g_ChipsetIndex) : 0;
  if (main.g_ChipsetRecords.size() <= index) main.g_ChipsetRecords.resize(index + 1);
  return main.g_ChipsetRecords[index];
}

// The header line: sets the caption, or ends the program.
void ReadHeader(MainForm& main, const std::string& line) {
  main.WriteLog("First line:" + line);
  if (line == kHeader || line == kDebugHeader) {
    std::string caption = line.substr(1, line.size() - 2);
    main.form.SetCaption(caption);
    if (line == kDebugHeader) main.WriteLog(caption);
    return;
  }
  main.WriteLog("This is not a Quentarbix MB.");
  EndProgram(main);
}

}  // namespace

void ChipsetSectionRead(MainForm& main, const std::string& line) {
  std::string key, value;
  if (!SplitKeyValue(line, &key, &value)) return;
  ChipsetRecord& record = CurrentRecord(main);
  for (const ChipsetKey& known : kChipsetKeys) {
    if (key != known.key) continue;
    main.WriteLog(key + "=" + value);
    std::string used;
    if (ApplyOsTag(value, main.g_strOS, known.tag, &used)) {
      record.*known.field = (known.path ? main.g_strAppRoot : std::string()) + used;
    }
    return;
  }
  if (IsConditionKey(key)) {
    main.WriteLog(key + "=" + value);
    StoreRegConditionKey(&record.Reg, &main.g_ChipsetRegSeq, key, value, main.g_strOS);
  }
}

void Autorun_ini_Read(MainForm& main, const std::string& path) {
  ConfigFileReader reader(main.platform.files, main.log, main.g_strAppRoot);
  if (!reader.Open(path)) {
    main.WriteLog(std::string(kErrorPrefix) + "Can not read Setup CD configuration file, " +
                  main.platform.system.ProgramBaseName() + ".ini" + ".");
    EndProgram(main);
  }
  bool header_read = false;
  bool in_chipset = false;
  std::string line;
  while (reader.Next(&line)) {
    try {
      if (!header_read) {
        header_read = true;
        ReadHeader(main, line);
      } else if (IsSectionHead(line)) {
        if (InStrI(line, "Chipset") == 0) EndOnSyntaxError(main, reader);
        ++main.g_ChipsetIndex;
        main.g_ChipsetRegSeq = 0;
        main.WriteLog("New chipset:" + line);
        in_chipset = true;
      } else if (in_chipset) {
        ChipsetSectionRead(main, line);
      }
    } catch (const RunError& error) {
      main.WriteLog(std::string(kErrorPrefix) + "(" + std::to_string(error.number()) + ") " +
                    error.description());
    }
  }
}

SectionKeys ChipsetSectionKeys() {
  SectionKeys known;
  for (const ChipsetKey& key : kChipsetKeys) known.keys.push_back({key.key, key.tag});
  known.condition_list = true;
  return known;
}

}  // namespace cdmenu

// What a driver package's INF file says for detection: its DriverVer and the
// hardware and compatible IDs its models sections install on, for one
// processor architecture. Reads the whole text once and keeps only the
// sections it needs; knows nothing of devices or of who asks.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace cdmenu {

enum class InfArch { kX86, kAmd64 };

struct InfDriver {
  bool has_driver_ver = false;  // [Version] has a DriverVer line
  std::string driver_date;      // as written: "06/21/2024"; empty without
  std::string driver_version;   // "12.19.1.37"; empty when DriverVer gives none
  // The IDs of the models sections that apply to the architecture, upper
  // case, each once, in the order of the file.
  std::vector<std::string> ids;
};

// Reads an INF file's bytes (ANSI, or UTF-16 little endian with its byte
// order mark; characters outside ASCII read as '?', which no ID, version
// or section name holds). Comments (";" outside double quotes) are dropped,
// a line ending in "\" goes on on the next, values lose their quotes and
// %key% takes its [Strings] value ("%%" is a percent sign).
// Models sections: each [Manufacturer] line names a section and, after
// commas, its decorations. For kAmd64 the sections decorated "NTamd64" (or
// "NTamd64.<version>") or "NT" apply; for kX86 those decorated "NTx86" or
// "NT", and the undecorated section when the line has no decoration for
// x86. Each model line "description = install-section, id[, id ...]"
// gives its IDs. Returns what was found; an empty file gives an empty
// InfDriver.
InfDriver ReadInf(std::string_view bytes, InfArch arch);

}  // namespace cdmenu

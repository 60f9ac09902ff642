// The rules cdcheck lint applies to the lines of one configuration file:
// section heads and keys the readers do not know, OS tags and lists, model
// lists, registry hives, files, pictures and action targets.
#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "lint_cd_folder.h"
#include "lint_config_file.h"
#include "lint_finding.h"

namespace cdcheck {

// What lint knows of a key's value beside the readers' key tables (which
// give the key names and their OS tag tests).
enum class ValueKind {
  kOther,
  kPicture,       // an image file under the root
  kNoEffect,      // accepted and ignored
  kDocument,      // a document under the root
  kMenuFile,      // a chipset's menu file
  kAction,        // ActionFile: program, document, archive, folder or download
  kProgram,       // a command line whose program lies under the root
  kOsList,        // SupportOS
  kModelList,     // SupportMBModel
  kHive,          // a registry hive number
  kActionType,    // EXE, HTM, MSI, DOC
  kAndOr,         // AND, ANDNOT, OR, ORNOT
  kSwitch,        // a number or the exact word True
  kNumberSwitch,  // a number only
  kDriverInf,     // DetectInf: a driver package's INF under the root
  kPackage,       // DetectMsi: a package under the root, or a product code {GUID}
  kSha256,        // ActionSha256: 64 hex digits
  kThumbprint,    // ActionSigner: 40 hex digits
};

// The value kinds lint checks, by key name (a key missing here is kOther).
const std::map<std::string, ValueKind>& ValueKinds();

// A board model one of the CD's model lists names, and where.
struct NamedModel {
  std::string model;  // upper case, as the program compares it
  std::string file;
  int line = 0;
};

struct LintContext {
  const CdFolder& cd;
  std::vector<NamedModel> models;  // every model the CD's model lists name, at its first mention
  std::vector<LintFinding>* out;
  std::set<std::string> reported_lists;  // lists already warned about, per file
  void Add(const std::string& file, int line, Severity severity, const std::string& message) {
    out->push_back({file, line, severity, message});
  }
};

// Every entry of the model lists of `file`.
void CollectModels(const ConfigFile& file, std::vector<NamedModel>* models);

// The rules that need one file only (and the CD's files and models).
void LintConfigFile(const ConfigFile& file, LintContext& context);

// The section reference of messages: the head as written, "[Button_3]".
std::string SectionName(const Section& section);

// The value a key line stores on some system after the OS tag rule of its
// key, or nothing (false) when no OS code's tag matches.
bool ValueAfterTag(const KeyLine& key, cdmenu::OsTagTest test, std::string* used);

// The known key of `kind` that `key` most likely means: the same ignoring
// letter case or surrounding blanks, or one letter added, dropped or
// changed. Empty when there is none.
std::string NearestKey(const std::string& kind, const std::string& key);

}  // namespace cdcheck

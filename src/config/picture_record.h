// One picture section of the menu file: whether the picture shows and what a
// click on it does. Its image, look and place live only on the picture box.
#pragma once

#include <string>
#include <vector>

#include "config/detect_keys.h"
#include "config/reg_condition.h"

namespace cdmenu {

struct PictureRecord {
  std::string SupportOS;            // OS codes, searched as substrings
  std::string SupportMBModel;       // comma-separated board models
  std::string ActionType;           // "EXE", "HTM" or "DOC"
  std::string ActionFile;           // full path or "explorer" command
  std::string ActionInstall;        // full path of a program offered for a document
  std::string ActionInstallPrompt;  // the question asked before running ActionInstall
  std::string QuietArgs;            // arguments that run the EXE program without questions
  std::string ActionSha256;         // the SHA-256 the action's file must have; empty: unchecked
  std::string ActionSigner;         // the thumbprint of the program's signer; empty: unchecked
  std::vector<RegCondition> Reg;    // used from element 1; empty until a condition key
  DetectKeys Detect;  // how Windows itself tells that the product is installed
};

}  // namespace cdmenu

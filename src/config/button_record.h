// One button section of the menu file: what the button does and shows. Its
// caption, state, tooltip and place live only on the button itself.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "config/detect_keys.h"
#include "config/reg_condition.h"

namespace cdmenu {

struct ButtonRecord {
  int16_t TimeBetweenClick = 0;     // milliseconds the button stays blocked after a click
  std::string SupportOS;            // OS codes, searched as substrings
  std::string SupportMBModel;       // comma-separated board models
  std::string ActionType;           // "EXE", "HTM", "MSI" or "DOC"
  std::string ActionFile;           // full path, "explorer" command or download reference
  std::string ActionInstall;        // full path of a program offered for a document
  std::string ActionInstallPrompt;  // the question asked before running ActionInstall
  std::string ActionZipExecuName;   // program to run inside an unpacked archive
  std::string QuietArgs;            // arguments that run the EXE program without questions
  std::string ActionSha256;         // the SHA-256 the action's file must have; empty: unchecked
  std::string ActionSigner;         // the thumbprint of the program's signer; empty: unchecked
  std::string Pic_Enabled;          // full paths of the button's pictures
  std::string Pic_Disabled;
  std::string Pic_MouseOver;
  std::string Pic_State1Enabled;
  std::string Pic_State1MouseOver;
  RegCondition State1;            // the registry value that marks the product installed
  std::vector<RegCondition> Reg;  // used from element 1; empty until a condition key
  DetectKeys Detect;  // how Windows itself tells that the product is installed
  // The window's latest detection (with a Detect key) found it installed.
  bool DetectedInstalled = false;
};

}  // namespace cdmenu

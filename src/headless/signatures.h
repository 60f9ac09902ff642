// Signatures of a headless machine: a table from path to what a check of
// the file finds; a file the table does not name carries no signature.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/signatures.h"

namespace cdmenu::headless {

class Signatures : public platform::Signatures {
 public:
  std::map<std::string, platform::SignatureCheck> files;  // by path as the program names it
  std::vector<std::string> checked;                       // paths asked about, in order

  platform::SignatureCheck Check(const std::string& path) override {
    checked.push_back(path);
    auto it = files.find(path);
    if (it != files.end()) return it->second;
    platform::SignatureCheck none;
    none.verdict = platform::SignatureVerdict::kInvalid;
    none.error = 0x800B0100u;  // no signature
    return none;
  }
};

}  // namespace cdmenu::headless

// Authenticode signatures through the system: WinVerifyTrust for the
// signature over the file, then the signer's own chain held to the
// Authenticode policy (WinVerifyTrust alone is not trusted to have checked
// it everywhere) and its thumbprint read. Every function is looked up when
// first needed; where one is missing the check says kUnavailable.
#pragma once

#include "platform/signatures.h"

namespace cdmenu::win32 {

class Win32Signatures : public platform::Signatures {
 public:
  platform::SignatureCheck Check(const std::string& path) override;
};

}  // namespace cdmenu::win32

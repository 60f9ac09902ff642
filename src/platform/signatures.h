// Authenticode signatures of programs and installer packages: whether a
// file carries a valid one whose chain this machine trusts, and its signer.
#pragma once

#include <cstdint>
#include <string>

namespace cdmenu::platform {

enum class SignatureVerdict {
  kTrusted,      // a valid signature, its signer's chain trusted for code signing
  kInvalid,      // no signature, or one that does not cover the file as it is
  kUntrusted,    // a valid signature whose chain this machine does not trust
  kUnavailable,  // the system lacks the functions that check signatures
};

struct SignatureCheck {
  SignatureVerdict verdict = SignatureVerdict::kUnavailable;
  uint32_t error = 0;      // the system's reason for kInvalid and kUntrusted
  std::string thumbprint;  // the signer certificate's SHA-1, 40 upper-case hex digits
};

class Signatures {
 public:
  virtual ~Signatures() = default;
  // Checks the signature of the file `path` (left unchanged); the
  // thumbprint is given whenever the signer certificate could be read.
  virtual SignatureCheck Check(const std::string& path) = 0;
};

}  // namespace cdmenu::platform

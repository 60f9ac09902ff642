/*
 * Compares the certificate that signed a file with the pinned one before the file is started. It
 * returns true early when there is no pin or no file, and later only for a trusted signature with
 * the pinned thumbprint. The other branches set a detail for the trace and, where needed, a
 * message of their own, then meet at the shared refusal at the end.
 */
#include "app/signer_check.h"

#include <optional>

#include "actions/signer_pin.h"
#include "common/number_text.h"
#include "common/text.h"

namespace cdmenu {
namespace {

std::string ErrorText(uint32_t error) { return "0x" + HexText(error, 8); }

}  // namespace

bool SignerAllows(const std::string& pin_value, const std::string& path,
                  platform::Signatures* signatures, bool exists, platform::MessageBoxes& boxes,
                  ClickResult& trace) {
  if (Trim(pin_value).empty() || !exists) return true;
  std::string detail;
  // This wording serves as the default; the branches for an unusable pin and for a system unable
  // to check replace it.
  std::string message = path + " does not carry the signature the CD expects: it is not run.";
  const std::optional<std::string> pin = SignerPinOf(pin_value);
  // The pin is tested before the file, so an unusable pin is reported as such whatever signature
  // the file carries.
  if (!pin) {
    message = "The signer the CD gives for " + path +
              " is not a certificate thumbprint (40 hex digits): it is not run.";
    detail = "ActionSigner \"" + Trim(pin_value) + "\" is no thumbprint";
  } else if (!signatures) {
    detail = "no signature check on this system";
  } else {
    const platform::SignatureCheck check = signatures->Check(path);
    switch (check.verdict) {
      case platform::SignatureVerdict::kTrusted:
        // A trusted signature alone is not enough: one from another certificate is refused too.
        // The texts are compared exactly, so SignerPinOf and the signature check must write
        // thumbprints in the same form.
        if (check.thumbprint == *pin) return true;
        detail = "signed by " + check.thumbprint + ", the CD expects " + *pin;
        break;
      case platform::SignatureVerdict::kInvalid:
        detail = "no valid signature, " + ErrorText(check.error);
        break;
      case platform::SignatureVerdict::kUntrusted:
        detail = "signer " +
                 (check.thumbprint.empty() ? std::string("unknown") : check.thumbprint) +
                 " not trusted here, " + ErrorText(check.error);
        break;
      case platform::SignatureVerdict::kUnavailable:
        message = path +
                  " cannot be checked for the signature the CD expects: this system lacks the "
                  "functions that check signatures. It is not run.";
        detail = "the system cannot check signatures";
        break;
    }
  }
  trace.End(ClickEnding::kRefusedSignature, detail);
  boxes.Show(message, platform::kMbOkOnly | platform::kMbCritical, "ERROR");
  return false;
}

}  // namespace cdmenu

// Holding the program a click runs to the ActionSigner pin of its button or
// picture, just before it is started.
#pragma once

#include <string>

#include "app/click_result.h"
#include "platform/message_box.h"
#include "platform/signatures.h"

namespace cdmenu {

// True when the click may run `path`: no pin, or a valid signature whose
// chain this machine trusts, made by the certificate with the pinned
// thumbprint. Otherwise (also for a pin that is no thumbprint, and where
// `signatures` is missing or the system cannot check) shows a message that
// names the file, ends `trace` with kRefusedSignature and why, and returns
// false. A file that does not exist is let through, for the step that runs
// it to report missing.
bool SignerAllows(const std::string& pin_value, const std::string& path,
                  platform::Signatures* signatures, bool exists, platform::MessageBoxes& boxes,
                  ClickResult& trace);

}  // namespace cdmenu

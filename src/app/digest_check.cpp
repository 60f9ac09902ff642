/*
 * Decides whether a click may use a file by holding the file's SHA-256 digest to the pin of its
 * button or picture. CdFileDigestAllows hashes a file on the CD and passes the result to
 * DigestAllows, which also serves callers that already have a digest. Each refusal ends the trace
 * and shows one box.
 */
#include "app/digest_check.h"

#include "actions/file_sha256.h"
#include "actions/sha256_pin.h"
#include "common/text.h"

namespace cdmenu {

bool DigestAllows(const std::string& pin_value, const std::string& name, const std::string& actual,
                  platform::MessageBoxes& boxes, ClickResult& trace) {
  std::string message;
  std::string detail;
  switch (CheckSha256Pin(pin_value, actual)) {
    case PinVerdict::kNoPin:
    case PinVerdict::kMatch:
      return true;
    case PinVerdict::kMismatch:
      message = name + " does not match what the CD expects: it is not used.";
      detail = name + ": SHA-256 " + actual + ", the CD expects " + ToLower(Trim(pin_value));
      break;
    case PinVerdict::kMalformed:
      message = "The digest the CD gives for " + name +
                " is not a SHA-256 digest (64 hex digits): it is not used.";
      detail = "ActionSha256 \"" + Trim(pin_value) + "\" is no SHA-256 digest";
      break;
    case PinVerdict::kUnreadable:
      message =
          name + " could not be read to check it against what the CD expects: it is not used.";
      detail = name + " could not be read";
      break;
  }
  // The trace is ended before the box, which holds the click until it is answered.
  trace.End(ClickEnding::kRefusedDigest, detail);
  boxes.Show(message, platform::kMbOkOnly | platform::kMbCritical, "ERROR");
  return false;
}

bool CdFileDigestAllows(const std::string& pin_value, const std::string& path,
                        platform::FileSystem& files, platform::MessageBoxes& boxes,
                        ClickResult& trace) {
  if (Trim(pin_value).empty()) return true;
  FileDigest digest;
  // The file is read only for a pin that Sha256PinOf accepts; otherwise DigestAllows gets an empty
  // digest.
  if (Sha256PinOf(pin_value)) {
    digest = FileSha256(files, path);
    if (digest.opened == platform::OpenResult::kNotFound) return true;
  }
  return DigestAllows(pin_value, path, digest.sha256, boxes, trace);
}

}  // namespace cdmenu

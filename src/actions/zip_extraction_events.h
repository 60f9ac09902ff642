// The events of zip extraction and the numbers of its errors.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace cdmenu {

// Numbers of the ZipError event.
enum ZipErrorNumber : int32_t {
  kZipErrNoZlib = 1,
  kZipErrNotZip = 2,
  kZipErrNoZipOpen = 3,
  kZipErrUnsupportedMethod = 4,
  kZipErrChecksum = 5,
  kZipErrNoFile = 10,
  kZipErrFileExists = 11,
  kZipErrCannotRemove = 12,
  kZipErrCannotCreateFolder = 13,
  kZipErrDamaged = 14,      // a record cannot be read as the archive says
  kZipErrEncrypted = 15,    // the entry needs a password
  kZipErrNameClash = 16,    // a file and a folder of the same name
  kZipErrOutsideName = 17,  // the name leads outside the target folder
  kZipErrNoSpace = 18,      // the entries need more than the drive has free
};

// Listeners of zip extraction; any of them may be left empty.
struct ZipExtractionEvents {
  // After each directory entry; setting `cancel` ends the extraction.
  std::function<void(int32_t percent, bool& cancel)> Progress;
  std::function<void(const std::string& text)> status;
  std::function<void(int32_t number, const std::string& description)> ZipError;
  // Lets pending window events run; called after every directory entry.
  std::function<void()> DoEvents;

  void RaiseStatus(const std::string& text) const {
    if (status) status(text);
  }
  void RaiseError(int32_t number, const std::string& description) const {
    if (ZipError) ZipError(number, description);
  }
};

}  // namespace cdmenu

// Errors of the run time, numbered as the people who author CDs know them
// from the log ("Form_Load-Err_handler: 53->...").
#pragma once

#include <stdexcept>
#include <string>

namespace cdmenu {

enum RunErrorNumber : int {
  kErrInvalidCall = 5,
  kErrOverflow = 6,
  kErrTypeMismatch = 13,
  kErrLoadingDll = 48,
  kErrBadFileNumber = 52,
  kErrFileNotFound = 53,
  kErrDeviceIo = 57,
  kErrDiskFull = 61,
  kErrPathFileAccess = 75,
  kErrPathNotFound = 76,
  kErrInvalidProperty = 380,
  kErrNotSupported = 438,  // the object has no such property or method
  kErrEntryPointMissing = 453,
};

class RunError : public std::runtime_error {
 public:
  RunError(int number, const std::string& description)
      : std::runtime_error(description), number_(number) {}
  int number() const { return number_; }
  std::string description() const { return what(); }

 private:
  int number_;
};

}  // namespace cdmenu

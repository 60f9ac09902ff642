// A new file for a target that takes the target's place only when it is
// complete. Until then it goes away with the object. A target that does not
// exist yet is written under its own name (nothing is replaced, and a rename
// per file is saved); an existing one through a temporary file beside it.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/files.h"

namespace cdmenu::zip {

class TempFile {
 public:
  // Creates the target when no file or folder has its name, else an empty
  // file named "~cdz" + number + ".tmp" in the target's folder, with the
  // first number that names no existing file and not the target itself.
  // Throws RunError when the file cannot be created.
  TempFile(platform::FileSystem& files, const std::string& target);
  // The same, told whether a file or folder has the target's name.
  TempFile(platform::FileSystem& files, const std::string& target, bool target_taken);
  // Closes the file and removes it unless Commit succeeded.
  ~TempFile();

  TempFile(const TempFile&) = delete;
  TempFile& operator=(const TempFile&) = delete;

  platform::OutputFile& output() { return *output_; }
  const std::string& path() const { return path_; }

  // Sets the modification time when given (a refusal is ignored), closes
  // the file and (for a temporary file) renames it to the target, replacing
  // an existing file only with `replace`. False when the rename failed; the
  // file is then removed with the object.
  bool Commit(bool replace, const std::optional<platform::FileTime>& time);

 private:
  platform::FileSystem& files_;
  std::string target_;
  std::string path_;
  std::unique_ptr<platform::OutputFile> output_;
  bool committed_ = false;
};

}  // namespace cdmenu::zip

/*
 * Writes to a path chosen in the constructor; Commit or the destructor then settles whether that
 * file stays.
 */
#include "actions/zip_temp_file.h"

#include "actions/zip_entry_names.h"
#include "actions/zip_failures.h"
#include "common/text.h"

namespace cdmenu::zip {

TempFile::TempFile(platform::FileSystem& files, const std::string& target)
    : TempFile(files, target, files.KindOf(target) != platform::PathKind::kNothing) {}

TempFile::TempFile(platform::FileSystem& files, const std::string& target, bool target_taken)
    : files_(files), target_(target) {
  if (!target_taken) {
    path_ = target;
  } else {
    std::string folder(FolderPart(target));
    std::string upper_target = ToUpper(target);
    for (unsigned number = 0;; ++number) {
      path_ = folder + "\\~cdz" + std::to_string(number) + ".tmp";
      // Compared in upper case because Windows file names ignore case: for the target "~CDZ0.TMP"
      // number 0 is skipped.
      if (ToUpper(path_) != upper_target && !files_.FileExists(path_)) break;
    }
  }
  output_ = files_.OpenWrite(path_, platform::WriteMode::kReplace);
  if (!output_) ThrowAccessFailure();
}

TempFile::~TempFile() {
  // Closed first, since Windows normally refuses to delete an open file.
  output_.reset();
  if (!committed_) files_.RemoveFile(path_);
}

bool TempFile::Commit(bool replace, const std::optional<platform::FileTime>& time) {
  // Setting the time needs the open file, so it comes before the close; output() must not be used
  // after that.
  if (time) output_->SetModifiedTime(*time);
  output_.reset();
  committed_ = path_ == target_ || files_.MoveFileTo(path_, target_, replace);
  return committed_;
}

}  // namespace cdmenu::zip

/*
 * Turns a path into a picture object by measuring the file's bytes, either through the kept
 * host-file sizes or by reading the file through files_.
 */
#include "headless/pictures.h"

#include "common/file_text.h"
#include "common/picture_check.h"

namespace cdmenu::headless {

bool ImageSize(const std::string& bytes, int* width, int* height) {
  PictureCheck image = CheckPictureAsShown(bytes);
  // The outputs are written only on success.
  if (!image.ok) return false;
  *width = image.width;
  *height = image.height;
  return true;
}

std::string PicturePath(const std::shared_ptr<platform::Picture>& picture) {
  // A null pointer and a picture of another class both fail the cast and give an empty path.
  auto* file = dynamic_cast<FilePicture*>(picture.get());
  return file ? file->path() : std::string();
}

std::shared_ptr<platform::Picture> PictureLoader::Load(const std::string& path) {
  if (path.empty()) return nullptr;
  int width = 0, height = 0;
  std::string host = files_.HostFileOf(path);
  if (!host.empty()) {
    // The size is kept per host path, so a later load does not measure again until
    // ForgetHostFiles.
    HostPicture picture = HostPictureOf(host, measure_);
    if (!picture.image) return nullptr;
    width = picture.width;
    height = picture.height;
  } else {
    std::string bytes;
    if (ReadFileText(files_, path, &bytes) != platform::OpenResult::kOk) return nullptr;
    if (!measure_(bytes, &width, &height)) return nullptr;
  }
  return std::make_shared<FilePicture>(path, width, height);
}

}  // namespace cdmenu::headless

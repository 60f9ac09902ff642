// Pictures of a headless machine: a file loads as a picture when its bytes
// measure as one; the picture keeps its path and size. Files of a mounted
// host folder are measured once (see host_folder.h).
#pragma once

#include <memory>
#include <string>

#include "headless/file_system.h"
#include "headless/host_folder.h"
#include "platform/pictures.h"

namespace cdmenu::headless {

class FilePicture : public platform::Picture {
 public:
  FilePicture(std::string path, int width, int height)
      : path_(std::move(path)), width_(width), height_(height) {}
  const std::string& path() const { return path_; }
  int width_pixels() const override { return width_; }
  int height_pixels() const override { return height_; }

 private:
  std::string path_;
  int width_, height_;
};

// The size of an image in `bytes` (BMP, GIF, PNG, JPEG or ICO, by content,
// as the program shows it); false when it does not load.
bool ImageSize(const std::string& bytes, int* width, int* height);

// The path a picture was loaded from; empty for none.
std::string PicturePath(const std::shared_ptr<platform::Picture>& picture);

class PictureLoader : public platform::PictureLoader {
 public:
  explicit PictureLoader(FileSystem& files, MeasurePicture measure = ImageSize)
      : files_(files), measure_(measure) {}
  // nullptr when the file is missing, unreadable or does not measure.
  std::shared_ptr<platform::Picture> Load(const std::string& path) override;

 private:
  FileSystem& files_;
  MeasurePicture measure_;
};

}  // namespace cdmenu::headless

// Pictures for native tests: files whose content starts with "IMAGE WxH"
// load as pictures of that size; anything else is not an image.
#pragma once

#include <cstdio>
#include <memory>
#include <string>

#include "common/file_text.h"
#include "platform/pictures.h"

namespace cdmenu::testing {

class FakePicture : public platform::Picture {
 public:
  FakePicture(std::string path, int width, int height)
      : path_(std::move(path)), width_(width), height_(height) {}
  int width_pixels() const override { return width_; }
  int height_pixels() const override { return height_; }
  const std::string& path() const { return path_; }

 private:
  std::string path_;
  int width_, height_;
};

class FakePictureLoader : public platform::PictureLoader {
 public:
  explicit FakePictureLoader(platform::FileSystem& files) : files_(files) {}
  std::shared_ptr<platform::Picture> Load(const std::string& path) override {
    std::string content;
    if (ReadFileText(files_, path, &content) != platform::OpenResult::kOk) return nullptr;
    int width = 0, height = 0;
    if (std::sscanf(content.c_str(), "IMAGE %dx%d", &width, &height) != 2) return nullptr;
    return std::make_shared<FakePicture>(path, width, height);
  }

 private:
  platform::FileSystem& files_;
};

// The path a picture was loaded from; empty for none.
inline std::string PicturePath(const std::shared_ptr<platform::Picture>& picture) {
  auto* fake = dynamic_cast<FakePicture*>(picture.get());
  return fake ? fake->path() : std::string();
}

}  // namespace cdmenu::testing

// Loading pictures from image files (BMP, GIF, JPEG, PNG, ICO).
#pragma once

#include <memory>
#include <string>

#include "platform/window_model.h"

namespace cdmenu::platform {

class PictureLoader {
 public:
  virtual ~PictureLoader() = default;
  // The picture in the file; nullptr when the file is missing, unreadable or
  // not an image.
  virtual std::shared_ptr<Picture> Load(const std::string& path) = 0;
};

}  // namespace cdmenu::platform

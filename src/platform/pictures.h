// Loading pictures from image files (BMP, GIF, JPEG, PNG, ICO).
#pragma once

#include <memory>
#include <string>

namespace cdmenu::platform {

// A loaded image; the platform owns what it holds.
class Picture {
 public:
  virtual ~Picture() = default;
  virtual int width_pixels() const = 0;
  virtual int height_pixels() const = 0;
};

class PictureLoader {
 public:
  virtual ~PictureLoader() = default;
  // The picture in the file; nullptr when the file is missing, unreadable or
  // not an image.
  virtual std::shared_ptr<Picture> Load(const std::string& path) = 0;
};

}  // namespace cdmenu::platform

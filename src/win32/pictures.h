// Pictures through GDI+: BMP, GIF, JPEG, PNG and ICO files.
#pragma once

#include <windows.h>

#include <memory>

#include "platform/pictures.h"

namespace Gdiplus {
class Bitmap;
}

namespace cdmenu::win32 {

class Win32Picture : public platform::Picture {
 public:
  explicit Win32Picture(std::unique_ptr<Gdiplus::Bitmap> bitmap);
  ~Win32Picture() override;
  int width_pixels() const override;
  int height_pixels() const override;
  Gdiplus::Bitmap& bitmap() const { return *bitmap_; }

 private:
  std::unique_ptr<Gdiplus::Bitmap> bitmap_;
};

// Starts GDI+ for the lifetime of the object (one per program).
class Win32PictureLoader : public platform::PictureLoader {
 public:
  Win32PictureLoader();
  ~Win32PictureLoader() override;
  Win32PictureLoader(const Win32PictureLoader&) = delete;
  Win32PictureLoader& operator=(const Win32PictureLoader&) = delete;
  std::shared_ptr<platform::Picture> Load(const std::string& path) override;

 private:
  ULONG_PTR token_ = 0;
};

}  // namespace cdmenu::win32

// Pictures from image files: BMP, GIF, JPEG, PNG and ICO through GDI+ when
// the system has it, and without GDI+, BMP and ICO through the system's own
// image loading and nothing else. With GDI+, everyday PNG files are decoded
// by the program itself and BMP and ICO files loaded by the system, and GDI+
// draws their pixels: its own codecs take far longer to start.
#pragma once

#include <windows.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/pictures.h"

namespace Gdiplus {
class Bitmap;
}

namespace cdmenu::win32 {

class Win32Picture : public platform::Picture {
 public:
  explicit Win32Picture(std::unique_ptr<Gdiplus::Bitmap> bitmap);
  // A GDI+ bitmap drawn from `pixels`, which the picture keeps.
  Win32Picture(std::unique_ptr<Gdiplus::Bitmap> bitmap, std::vector<uint8_t> pixels);
  // A picture the system loaded, owned from now on: a bitmap or an icon.
  Win32Picture(HBITMAP bitmap, int width, int height);
  Win32Picture(HICON icon, int width, int height);
  ~Win32Picture() override;
  Win32Picture(const Win32Picture&) = delete;
  Win32Picture& operator=(const Win32Picture&) = delete;
  int width_pixels() const override { return width_; }
  int height_pixels() const override { return height_; }
  // Exactly one of these is set.
  Gdiplus::Bitmap* gdiplus_bitmap() const { return bitmap_.get(); }
  HBITMAP system_bitmap() const { return system_bitmap_; }
  HICON system_icon() const { return system_icon_; }

 private:
  std::vector<uint8_t> pixels_;  // outlives bitmap_, which reads them
  std::unique_ptr<Gdiplus::Bitmap> bitmap_;
  HBITMAP system_bitmap_ = nullptr;
  HICON system_icon_ = nullptr;
  int width_ = 0;
  int height_ = 0;
};

// GDI+ is started by the first picture that is loaded (or by StartGdiplus)
// and shut down with the loader (one per program).
class Win32PictureLoader : public platform::PictureLoader {
 public:
  // With `use_gdiplus` false the loader behaves as on a system without GDI+.
  explicit Win32PictureLoader(bool use_gdiplus = true) : use_gdiplus_(use_gdiplus) {}
  ~Win32PictureLoader() override;
  Win32PictureLoader(const Win32PictureLoader&) = delete;
  Win32PictureLoader& operator=(const Win32PictureLoader&) = delete;

  // Starts GDI+ unless tried before; true while it runs.
  bool StartGdiplus();
  // Told once, at the first picture loaded without GDI+, that only BMP and
  // ICO pictures load.
  void set_notice(std::function<void(const std::string&)> notice) { notice_ = std::move(notice); }

  std::shared_ptr<platform::Picture> Load(const std::string& path) override;

 private:
  bool use_gdiplus_;
  bool tried_ = false;
  bool noticed_ = false;
  ULONG_PTR token_ = 0;
  std::function<void(const std::string&)> notice_;
};

// The message of the notice.
inline constexpr char kNoGdiplusNotice[] =
    "GDI+ is not available: only BMP and ICO pictures are shown";

}  // namespace cdmenu::win32

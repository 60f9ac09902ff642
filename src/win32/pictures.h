// Pictures from image files: BMP, GIF, JPEG, PNG and ICO. Each file's header
// and size are checked first (common/picture_check.h). Everyday PNG files
// are decoded by the program itself and BMP and ICO files loaded by the
// system; GDI+ is started only for the rest (GIF, JPEG, the rarer kinds of
// PNG), as its start and its codecs take far longer. Without GDI+ those load
// nothing.
#pragma once

#include <windows.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/pictures.h"
#include "win32/handles.h"

namespace Gdiplus {
class Bitmap;
}

namespace cdmenu::win32 {

// A loaded picture: its premultiplied blue-green-red-alpha pixels, rows top
// first, however the file was decoded. Drawing (picture_drawing.h) scales
// and greys them itself and keeps what it made for the next paint.
class Win32Picture : public platform::Picture {
 public:
  // `pixels` holds width * height * 4 bytes.
  Win32Picture(int width, int height, std::vector<uint8_t> pixels);
  int width_pixels() const override { return width_; }
  int height_pixels() const override { return height_; }
  const std::vector<uint8_t>& pixels() const { return pixels_; }

  // The picture as last drawn in one look: a 32-bit bitmap of that size.
  struct Rendering {
    int width = 0;
    int height = 0;
    UniqueBitmap bitmap;
  };
  Rendering& rendering(bool greyed) const { return renderings_[greyed ? 1 : 0]; }

 private:
  int width_;
  int height_;
  std::vector<uint8_t> pixels_;
  mutable Rendering renderings_[2];
};

// A picture of the pixels of a GDI+ bitmap (converted to premultiplied
// pixels); nullptr when it is empty, over 32767 pixels wide or high, or
// cannot be read. GDI+ must be running.
std::shared_ptr<platform::Picture> PictureOfBitmap(Gdiplus::Bitmap& bitmap);

// GDI+ is started by the first picture that needs it (or by StartGdiplus)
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
  // Given one record for each picture file declined for its header or size
  // ("Picture declined: <path>: <why>") or that cannot be read through
  // ("Can not read <path> from the CD."), once per file; and once, at the
  // first picture that would need GDI+ where it is missing, which pictures
  // load.
  void set_log(std::function<void(const std::string&)> log) { log_ = std::move(log); }

  // The picture in the file; nullptr when it is missing, unreadable, no
  // picture, or declined for its header or size (with a log record).
  std::shared_ptr<platform::Picture> Load(const std::string& path) override;

 private:
  void Log(const std::string& text);
  // Logs why the picture file at `path` is not shown, once per file.
  void Decline(const std::string& path, const std::string& problem);
  void LogOnce(const std::string& path, const std::string& text);

  bool use_gdiplus_;
  bool tried_ = false;
  bool noticed_ = false;
  ULONG_PTR token_ = 0;
  std::function<void(const std::string&)> log_;
  std::vector<std::string> declined_;  // the paths declined so far (few)
};

// The message of the notice.
inline constexpr char kNoGdiplusNotice[] =
    "GDI+ is not available: only BMP, ICO and everyday PNG pictures are shown";

}  // namespace cdmenu::win32

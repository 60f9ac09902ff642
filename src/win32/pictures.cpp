#include "win32/pictures.h"

#include <algorithm>
#include <optional>
#include <string_view>
#include <vector>

#include "common/picture_check.h"
#include "common/png_decoder.h"
#include "win32/ansi_paths.h"
#include "win32/gdiplus_api.h"
#include "win32/gdiplus_runtime.h"
#include "win32/handles.h"
#include "win32/path_calls.h"
#include "win32/picture_pixels.h"

namespace cdmenu::win32 {
namespace {

// A picture file's bytes: all of them, or none when it cannot be read or is
// larger than kMaxPictureFileSize (*too_large then true).
std::optional<std::vector<uint8_t>> ReadPictureFile(const std::string& path, bool* too_large) {
  UniqueHandle file(
      CreateFileAt(path, GENERIC_READ, FILE_SHARE_READ, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL));
  if (!file) return std::nullopt;
  DWORD high = 0;
  const DWORD size = GetFileSize(file.get(), &high);
  if (size == INVALID_FILE_SIZE && GetLastError() != NO_ERROR) return std::nullopt;
  if (high != 0 || size > kMaxPictureFileSize) {
    *too_large = true;
    return std::nullopt;
  }
  std::vector<uint8_t> data(size);
  DWORD read = 0;
  if (size != 0 && (!ReadFile(file.get(), data.data(), size, &read, nullptr) || read != size)) {
    return std::nullopt;
  }
  return data;
}

// A bitmap file through the system's image loading; its size in *width and
// *height. nullptr when it is none.
UniqueBitmap LoadSystemBitmap(const std::string& path, int* width, int* height) {
  UniqueBitmap bitmap(
      static_cast<HBITMAP>(LoadImageFileAt(path, IMAGE_BITMAP, LR_CREATEDIBSECTION)));
  BITMAP info{};
  if (!bitmap || !GetObjectA(bitmap.get(), sizeof info, &info) || info.bmWidth <= 0 ||
      info.bmHeight == 0) {
    return UniqueBitmap();
  }
  *width = info.bmWidth;
  *height = info.bmHeight < 0 ? -info.bmHeight : info.bmHeight;
  return bitmap;
}

// An icon file through the system's image loading; its size in *width and
// *height. nullptr when it is none.
HICON LoadSystemIcon(const std::string& path, int* width, int* height) {
  auto* icon = static_cast<HICON>(LoadImageFileAt(path, IMAGE_ICON, 0));
  if (!icon) return nullptr;
  ICONINFO parts{};
  BITMAP info{};
  bool sized = false;
  if (GetIconInfo(icon, &parts)) {
    if (parts.hbmColor && GetObjectA(parts.hbmColor, sizeof info, &info)) {
      sized = true;
    } else if (parts.hbmMask && GetObjectA(parts.hbmMask, sizeof info, &info)) {
      info.bmHeight /= 2;  // the mask holds AND and XOR halves
      sized = true;
    }
    if (parts.hbmColor) DeleteObject(parts.hbmColor);
    if (parts.hbmMask) DeleteObject(parts.hbmMask);
  }
  if (!sized || info.bmWidth <= 0 || info.bmHeight <= 0) {
    DestroyIcon(icon);
    return nullptr;
  }
  *width = info.bmWidth;
  *height = info.bmHeight;
  return icon;
}

// A picture of premultiplied pixels; nullptr when they are not width x height.
std::shared_ptr<platform::Picture> PictureOfPixels(int width, int height,
                                                   std::vector<uint8_t> pixels) {
  if (width <= 0 || height <= 0 ||
      pixels.size() != static_cast<size_t>(width) * static_cast<size_t>(height) * 4) {
    return nullptr;
  }
  return std::make_shared<Win32Picture>(width, height, std::move(pixels));
}

// PNG files the program decodes itself, and BMP and ICO files the system
// loads, once `check` found them sound. nullptr for any other kind, and for
// one of these that the decoder declines or the system cannot load (GDI+ may
// read it); *damage says what is wrong with a PNG file the decoder finds
// damaged (and is left unchanged otherwise).
std::shared_ptr<platform::Picture> LoadWithoutGdiplus(const std::string& path,
                                                      const std::vector<uint8_t>& file,
                                                      const PictureCheck& check,
                                                      std::string* damage) {
  int width = 0, height = 0;
  if (check.format == "PNG") {
    PngPixels png;
    if (!DecodePng(file.data(), file.size(), &png, damage)) return nullptr;
    return PictureOfPixels(png.width, png.height, std::move(png.bgra));
  }
  if (check.format == "BMP") {
    UniqueBitmap bitmap = LoadSystemBitmap(path, &width, &height);
    if (!bitmap) return nullptr;
    return PictureOfPixels(width, height, OpaquePixelsOf(bitmap.get(), width, height));
  }
  if (check.format == "ICO") {
    HICON icon = LoadSystemIcon(path, &width, &height);
    if (!icon) return nullptr;
    std::vector<uint8_t> pixels = PixelsOfIcon(icon, width, height);
    DestroyIcon(icon);
    return PictureOfPixels(width, height, std::move(pixels));
  }
  return nullptr;
}

// Any picture file GDI+ reads, as premultiplied pixels; nullptr when it
// reads none.
std::shared_ptr<platform::Picture> LoadThroughGdiplus(const std::string& path) {
  std::unique_ptr<Gdiplus::Bitmap> bitmap(
      Gdiplus::Bitmap::FromFile(WideTextOf(path).data(), FALSE));
  if (!bitmap || bitmap->GetLastStatus() != Gdiplus::Ok) return nullptr;
  return PictureOfBitmap(*bitmap);
}

}  // namespace

std::shared_ptr<platform::Picture> PictureOfBitmap(Gdiplus::Bitmap& bitmap) {
  const UINT width = bitmap.GetWidth(), height = bitmap.GetHeight();
  if (width == 0 || height == 0 || width > 0x7fff || height > 0x7fff) return nullptr;
  std::vector<uint8_t> pixels(static_cast<size_t>(width) * height * 4);
  Gdiplus::BitmapData data{};
  data.Width = width;
  data.Height = height;
  data.Stride = static_cast<INT>(width * 4);
  data.PixelFormat = PixelFormat32bppPARGB;
  data.Scan0 = pixels.data();
  Gdiplus::Rect all(0, 0, static_cast<INT>(width), static_cast<INT>(height));
  // The pixels are converted straight into `pixels` (ImageLockModeUserInputBuf).
  if (bitmap.LockBits(&all, Gdiplus::ImageLockModeRead | Gdiplus::ImageLockModeUserInputBuf,
                      PixelFormat32bppPARGB, &data) != Gdiplus::Ok) {
    return nullptr;
  }
  bitmap.UnlockBits(&data);
  return PictureOfPixels(static_cast<int>(width), static_cast<int>(height), std::move(pixels));
}

Win32Picture::Win32Picture(int width, int height, std::vector<uint8_t> pixels)
    : width_(width), height_(height), pixels_(std::move(pixels)) {}

Win32PictureLoader::~Win32PictureLoader() {
  if (token_) Gdiplus::GdiplusShutdown(token_);
}

bool Win32PictureLoader::StartGdiplus() {
  if (!tried_) {
    tried_ = true;
    if (use_gdiplus_ && GdiplusPresent()) {
      Gdiplus::GdiplusStartupInput input;
      if (Gdiplus::GdiplusStartup(&token_, &input, nullptr) != Gdiplus::Ok) token_ = 0;
    }
  }
  return token_ != 0;
}

std::shared_ptr<platform::Picture> Win32PictureLoader::Load(const std::string& path) {
  if (path.empty()) return nullptr;
  DWORD attributes = FileAttributesAt(path);
  if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY)) {
    return nullptr;
  }
  // Nothing reaches the decoder, the system or GDI+ before its header is
  // checked: a cut-short or huge picture declined here cannot end the run.
  bool too_large = false;
  std::optional<std::vector<uint8_t>> file = ReadPictureFile(path, &too_large);
  if (!file) {
    // A file that is there but does not read through (a scratched disc) is
    // named; the system's image loading would only say it found no picture.
    if (too_large) {
      Decline(path, "the file is larger than any picture of 16 megapixels (over 64 MB)");
    } else {
      LogOnce(path, "Can not read " + path + " from the CD.");
    }
    return nullptr;
  }
  PictureCheck check =
      CheckPicture(std::string_view(reinterpret_cast<const char*>(file->data()), file->size()));
  if (!check.ok) {
    Decline(path, check.problem);
    return nullptr;
  }
  std::string damage;
  if (auto own = LoadWithoutGdiplus(path, *file, check, &damage)) return own;
  if (!damage.empty()) {
    Decline(path, damage);
    return nullptr;
  }
  if (StartGdiplus()) return LoadThroughGdiplus(path);
  if (!noticed_) {
    noticed_ = true;
    Log(kNoGdiplusNotice);
  }
  return nullptr;
}

void Win32PictureLoader::Log(const std::string& text) {
  if (log_) log_(text);
}

void Win32PictureLoader::Decline(const std::string& path, const std::string& problem) {
  LogOnce(path, "Picture declined: " + path + ": " + problem);
}

void Win32PictureLoader::LogOnce(const std::string& path, const std::string& text) {
  // A button's pictures are loaded again at each change of its look.
  if (std::find(declined_.begin(), declined_.end(), path) != declined_.end()) return;
  declined_.push_back(path);
  Log(text);
}

}  // namespace cdmenu::win32

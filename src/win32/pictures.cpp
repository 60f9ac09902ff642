#include "win32/pictures.h"

#include <vector>

#include "win32/gdiplus_api.h"
#include "win32/gdiplus_runtime.h"

namespace cdmenu::win32 {
namespace {

// The path in UTF-16, zero-terminated.
std::vector<wchar_t> Wide(const std::string& text) {
  int length = MultiByteToWideChar(CP_ACP, 0, text.c_str(), -1, nullptr, 0);
  std::vector<wchar_t> wide(length > 0 ? length : 1, L'\0');
  MultiByteToWideChar(CP_ACP, 0, text.c_str(), -1, wide.data(), length);
  return wide;
}

std::shared_ptr<platform::Picture> LoadThroughGdiplus(const std::string& path) {
  std::unique_ptr<Gdiplus::Bitmap> bitmap(Gdiplus::Bitmap::FromFile(Wide(path).data(), FALSE));
  if (!bitmap || bitmap->GetLastStatus() != Gdiplus::Ok || bitmap->GetWidth() == 0) {
    return nullptr;
  }
  return std::make_shared<Win32Picture>(std::move(bitmap));
}

// A BMP file, then an ICO file, through the system's image loading.
std::shared_ptr<platform::Picture> LoadThroughSystem(const std::string& path) {
  auto* bitmap = static_cast<HBITMAP>(
      LoadImageA(nullptr, path.c_str(), IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE | LR_CREATEDIBSECTION));
  if (bitmap) {
    BITMAP info{};
    if (GetObjectA(bitmap, sizeof info, &info) && info.bmWidth > 0 && info.bmHeight != 0) {
      return std::make_shared<Win32Picture>(bitmap, info.bmWidth,
                                            info.bmHeight < 0 ? -info.bmHeight : info.bmHeight);
    }
    DeleteObject(bitmap);
    return nullptr;
  }
  auto* icon =
      static_cast<HICON>(LoadImageA(nullptr, path.c_str(), IMAGE_ICON, 0, 0, LR_LOADFROMFILE));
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
  return std::make_shared<Win32Picture>(icon, info.bmWidth, info.bmHeight);
}

}  // namespace

Win32Picture::Win32Picture(std::unique_ptr<Gdiplus::Bitmap> bitmap)
    : bitmap_(std::move(bitmap)),
      width_(static_cast<int>(bitmap_->GetWidth())),
      height_(static_cast<int>(bitmap_->GetHeight())) {}
Win32Picture::Win32Picture(HBITMAP bitmap, int width, int height)
    : system_bitmap_(bitmap), width_(width), height_(height) {}
Win32Picture::Win32Picture(HICON icon, int width, int height)
    : system_icon_(icon), width_(width), height_(height) {}

Win32Picture::~Win32Picture() {
  if (system_bitmap_) DeleteObject(system_bitmap_);
  if (system_icon_) DestroyIcon(system_icon_);
}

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
  DWORD attributes = GetFileAttributesA(path.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY)) {
    return nullptr;
  }
  if (StartGdiplus()) return LoadThroughGdiplus(path);
  if (!noticed_) {
    noticed_ = true;
    if (notice_) notice_(kNoGdiplusNotice);
  }
  return LoadThroughSystem(path);
}

}  // namespace cdmenu::win32

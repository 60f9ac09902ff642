#include "win32/pictures.h"

// GDI+ wants PROPID and min/max, which the lean headers and NOMINMAX leave out.
#include <objidl.h>

#include <algorithm>
namespace Gdiplus {
using std::max;
using std::min;
}  // namespace Gdiplus
#include <gdiplus.h>

#include <vector>

namespace cdmenu::win32 {
namespace {

std::wstring Wide(const std::string& text) {
  int length = MultiByteToWideChar(CP_ACP, 0, text.c_str(), -1, nullptr, 0);
  std::vector<wchar_t> wide(length > 0 ? length : 1, L'\0');
  MultiByteToWideChar(CP_ACP, 0, text.c_str(), -1, wide.data(), length);
  return std::wstring(wide.data());
}

}  // namespace

Win32Picture::Win32Picture(std::unique_ptr<Gdiplus::Bitmap> bitmap) : bitmap_(std::move(bitmap)) {}
Win32Picture::~Win32Picture() = default;
int Win32Picture::width_pixels() const { return static_cast<int>(bitmap_->GetWidth()); }
int Win32Picture::height_pixels() const { return static_cast<int>(bitmap_->GetHeight()); }

Win32PictureLoader::Win32PictureLoader() {
  Gdiplus::GdiplusStartupInput input;
  Gdiplus::GdiplusStartup(&token_, &input, nullptr);
}

Win32PictureLoader::~Win32PictureLoader() {
  if (token_) Gdiplus::GdiplusShutdown(token_);
}

std::shared_ptr<platform::Picture> Win32PictureLoader::Load(const std::string& path) {
  if (!token_ || path.empty()) return nullptr;
  DWORD attributes = GetFileAttributesA(path.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY)) {
    return nullptr;
  }
  std::unique_ptr<Gdiplus::Bitmap> bitmap(Gdiplus::Bitmap::FromFile(Wide(path).c_str(), FALSE));
  if (!bitmap || bitmap->GetLastStatus() != Gdiplus::Ok || bitmap->GetWidth() == 0) {
    return nullptr;
  }
  return std::make_shared<Win32Picture>(std::move(bitmap));
}

}  // namespace cdmenu::win32

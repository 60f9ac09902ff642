// Picture files of every kind the menu shows: decoded here, by the system or by GDI+.
#include "win32/pictures.h"

#include <windows.h>

#include <string>
#include <vector>

#include "win32/picture_drawing.h"
#include "wintest.h"

namespace {

std::string DataFile(const char* name) { return std::string(CDMENU_WIN_TEST_DATA) + "\\" + name; }

WT_TEST(PictureFilesOfEveryKindLoadWithTheirSize) {
  cdmenu::win32::Win32PictureLoader loader;
  struct Case {
    const char* file;
    int width, height;
  };
  for (const Case& c : {Case{"pic.bmp", 24, 16}, Case{"pic.gif", 24, 16}, Case{"pic.jpg", 24, 16},
                        Case{"pic.png", 24, 16}, Case{"pic.ico", 32, 32}}) {
    auto picture = loader.Load(DataFile(c.file));
    WT_CHECK(picture != nullptr);
    if (!picture) continue;
    WT_CHECK_EQ(picture->width_pixels(), c.width);
    WT_CHECK_EQ(picture->height_pixels(), c.height);
  }
}

WT_TEST(FilesThatAreNoPicturesLoadNothing) {
  cdmenu::win32::Win32PictureLoader loader;
  WT_CHECK(loader.Load(DataFile("not_a_picture.bmp")) == nullptr);
  WT_CHECK(loader.Load(DataFile("missing.png")) == nullptr);
  WT_CHECK(loader.Load(CDMENU_WIN_TEST_DATA) == nullptr);  // a folder
  WT_CHECK(loader.Load("") == nullptr);
}

}  // namespace

namespace {

// Where GDI+ is missing, BMP and ICO files (loaded by the system) and
// everyday PNG files (decoded here) still load with their size, files only
// GDI+ reads load nothing, and the notice comes once.
WT_TEST(WithoutGdiplusBmpIcoAndPngLoadAndTheNoticeComesOnce) {
  cdmenu::win32::Win32PictureLoader loader(false);
  std::vector<std::string> notices;
  loader.set_log([&](const std::string& text) { notices.push_back(text); });
  struct Case {
    const char* file;
    bool loads;
    int width, height;
  };
  for (const Case& c :
       {Case{"pic.bmp", true, 24, 16}, Case{"pic.ico", true, 32, 32}, Case{"pic.png", true, 24, 16},
        Case{"pic.gif", false, 0, 0}, Case{"pic.jpg", false, 0, 0}, Case{"deep.png", false, 0, 0},
        Case{"not_a_picture.bmp", false, 0, 0}}) {
    auto picture = loader.Load(DataFile(c.file));
    WT_CHECK_EQ(picture != nullptr, c.loads);
    if (!picture) continue;
    WT_CHECK_EQ(picture->width_pixels(), c.width);
    WT_CHECK_EQ(picture->height_pixels(), c.height);
  }
  WT_CHECK_EQ(notices.size(), size_t{1});
  WT_CHECK(!loader.StartGdiplus());
}

}  // namespace

namespace {

// The colours of what `draw` paints on a white width x height canvas, row
// by row.
template <typename Draw>
std::vector<COLORREF> OverWhite(int width, int height, Draw draw) {
  BITMAPINFO info{};
  info.bmiHeader = {sizeof(BITMAPINFOHEADER), width, -height, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
  void* bits = nullptr;
  HDC dc = CreateCompatibleDC(nullptr);
  HBITMAP bitmap = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  HGDIOBJ old = SelectObject(dc, bitmap);
  RECT all{0, 0, width, height};
  FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  draw(dc, all);
  GdiFlush();
  std::vector<COLORREF> colours;
  const auto* pixels = static_cast<const uint8_t*>(bits);
  for (int i = 0; i < width * height; ++i) {
    colours.push_back(RGB(pixels[4 * i + 2], pixels[4 * i + 1], pixels[4 * i]));
  }
  SelectObject(dc, old);
  DeleteObject(bitmap);
  DeleteDC(dc);
  return colours;
}

// `picture` drawn at its own size over white.
std::vector<COLORREF> DrawnOverWhite(const cdmenu::platform::Picture& picture) {
  return OverWhite(picture.width_pixels(), picture.height_pixels(), [&](HDC dc, const RECT& all) {
    cdmenu::win32::DrawPicture(dc, picture, all, cdmenu::win32::PictureLook::kNormal, all);
  });
}

// A BMP or ICO file as the system itself draws it over white.
std::vector<COLORREF> SystemDrawnOverWhite(const std::string& path, int width, int height) {
  return OverWhite(width, height, [&](HDC dc, const RECT&) {
    if (HANDLE icon =
            LoadImageA(nullptr, path.c_str(), IMAGE_ICON, width, height, LR_LOADFROMFILE)) {
      DrawIconEx(dc, 0, 0, static_cast<HICON>(icon), width, height, 0, nullptr, DI_NORMAL);
      DestroyIcon(static_cast<HICON>(icon));
    } else if (HANDLE bitmap =
                   LoadImageA(nullptr, path.c_str(), IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE)) {
      HDC source = CreateCompatibleDC(dc);
      HGDIOBJ old = SelectObject(source, bitmap);
      BitBlt(dc, 0, 0, width, height, source, 0, 0, SRCCOPY);
      SelectObject(source, old);
      DeleteDC(source);
      DeleteObject(bitmap);
    }
  });
}

bool Near(COLORREF a, COLORREF b) {
  auto close = [](int x, int y) { return x - y <= 2 && y - x <= 2; };
  return close(GetRValue(a), GetRValue(b)) && close(GetGValue(a), GetGValue(b)) &&
         close(GetBValue(a), GetBValue(b));
}

// Pictures decoded here (PNG, here with partly clear pixels), by GDI+
// (16-bit PNG) and by the system (BMP, ICO) all draw their own colours: as
// given, or as the system itself draws the same file.
WT_TEST(PicturesDrawTheirColoursWhicheverWayTheyAreDecoded) {
  cdmenu::win32::Win32PictureLoader loader;
  struct Case {
    const char* file;
    std::vector<COLORREF> colours;  // empty: as the system draws it
  };
  const Case cases[] = {
      {"alpha.png", {RGB(255, 0, 0), RGB(227, 177, 127), RGB(255, 255, 255), RGB(128, 128, 128)}},
      {"deep.png", {RGB(255, 0, 0), RGB(0, 0, 255)}},
      {"pic.bmp", {}},
      {"pic.ico", {}},
      {"clear.ico", {}},
  };
  for (const Case& c : cases) {
    auto picture = loader.Load(DataFile(c.file));
    WT_CHECK(picture != nullptr);
    if (!picture) continue;
    std::vector<COLORREF> expected = c.colours;
    if (expected.empty()) {
      expected =
          SystemDrawnOverWhite(DataFile(c.file), picture->width_pixels(), picture->height_pixels());
    }
    std::vector<COLORREF> drawn = DrawnOverWhite(*picture);
    WT_CHECK_EQ(drawn.size(), expected.size());
    size_t differing = 0;
    for (size_t i = 0; i < drawn.size() && i < expected.size(); ++i) {
      if (!Near(drawn[i], expected[i])) ++differing;
    }
    WT_CHECK_EQ(differing, size_t{0});
  }
}

}  // namespace

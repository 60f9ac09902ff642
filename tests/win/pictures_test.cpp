// Picture files of every kind the menu shows, loaded through GDI+.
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

// Where GDI+ is missing, BMP and ICO files still load (through the system)
// with their size, other kinds load nothing, and the notice comes once.
WT_TEST(WithoutGdiplusBmpAndIcoLoadAndTheNoticeComesOnce) {
  cdmenu::win32::Win32PictureLoader loader(false);
  std::vector<std::string> notices;
  loader.set_notice([&](const std::string& text) { notices.push_back(text); });
  struct Case {
    const char* file;
    bool loads;
    int width, height;
  };
  for (const Case& c : {Case{"pic.bmp", true, 24, 16}, Case{"pic.ico", true, 32, 32},
                        Case{"pic.gif", false, 0, 0}, Case{"pic.jpg", false, 0, 0},
                        Case{"pic.png", false, 0, 0}, Case{"not_a_picture.bmp", false, 0, 0}}) {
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

// The colour at (x, y) of `picture` drawn at its own size over white.
std::vector<COLORREF> DrawnOverWhite(const cdmenu::platform::Picture& picture) {
  const int width = picture.width_pixels(), height = picture.height_pixels();
  BITMAPINFO info{};
  info.bmiHeader = {sizeof(BITMAPINFOHEADER), width, -height, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
  void* bits = nullptr;
  HDC dc = CreateCompatibleDC(nullptr);
  HBITMAP bitmap = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  HGDIOBJ old = SelectObject(dc, bitmap);
  RECT all{0, 0, width, height};
  FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  cdmenu::win32::DrawPicture(dc, picture, all, cdmenu::win32::PictureLook::kNormal, all);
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

bool Near(COLORREF a, COLORREF b) {
  auto close = [](int x, int y) { return x - y <= 2 && y - x <= 2; };
  return close(GetRValue(a), GetRValue(b)) && close(GetGValue(a), GetGValue(b)) &&
         close(GetBValue(a), GetBValue(b));
}

// Pictures GDI+ draws from pixels the program made (PNG decoded here, here
// with partly clear pixels; BMP and ICO loaded by the system) and those it
// decodes itself (16-bit PNG) all draw their own colours: as given, or as
// the system draws the same file.
WT_TEST(PicturesDrawTheirColoursWhicheverWayTheyAreDecoded) {
  cdmenu::win32::Win32PictureLoader loader;
  cdmenu::win32::Win32PictureLoader system_loader(false);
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
      auto by_system = system_loader.Load(DataFile(c.file));
      WT_CHECK(by_system != nullptr);
      if (!by_system) continue;
      expected = DrawnOverWhite(*by_system);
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

// Picture files of every kind the menu shows: decoded here, by the system or by GDI+.
#include "win32/pictures.h"

#include <windows.h>

#include <algorithm>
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

// A file of these bytes in the temporary folder; its path.
std::string TempFile(const char* name, const std::string& bytes) {
  char folder[MAX_PATH];
  GetTempPathA(MAX_PATH, folder);
  std::string path = std::string(folder) + name;
  HANDLE file = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  DWORD written = 0;
  WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
  CloseHandle(file);
  return path;
}

// A BMP file whose header is cut short and an icon holding a PNG of 65535 x
// 65535 pixels (each once ended the program inside the system's loading)
// load nothing, and each is logged once however often it is asked for.
WT_TEST(PicturesWithBadHeadersAreDeclinedAndLoggedOnce) {
  cdmenu::win32::Win32PictureLoader loader;
  std::vector<std::string> records;
  loader.set_log([&](const std::string& text) { records.push_back(text); });
  const std::string bmp = std::string("BM\x46\0\0\0\0\0\0\0\x36\0\0\0\x28\0\0\0", 18) +
                          std::string(12, '\x10');  // 40-byte header, 30 bytes in all
  const std::string png = std::string(
      "\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR\0\0\xff\xff\0\0\xff\xff"
      "\x08\x02\0\0\0\x39\x67\x4e\x07",
      33);
  const std::string ico =
      std::string("\0\0\1\0\1\0\0\0\0\0\1\0\x20\0\x21\0\0\0\x16\0\0\0", 22) + png;
  const std::string cut = TempFile("cdmenu_cut.bmp", bmp);
  const std::string huge = TempFile("cdmenu_huge.ico", ico);
  for (int i = 0; i < 2; ++i) {
    WT_CHECK(loader.Load(cut) == nullptr);
    WT_CHECK(loader.Load(huge) == nullptr);
  }
  WT_CHECK_EQ(records.size(), size_t{2});
  if (records.size() == 2) {
    WT_CHECK_EQ(records[0], "Picture declined: " + cut + ": the file ends inside its header");
    WT_CHECK_EQ(records[1].rfind("Picture declined: " + huge +
                                     ": image 1 (PNG): its header gives "
                                     "65535 x 65535 pixels",
                                 0),
                size_t{0});
  }
  DeleteFileA(cut.c_str());
  DeleteFileA(huge.c_str());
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
  // The notice once, and the file that is no picture declined before GDI+ is
  // asked for it.
  WT_CHECK_EQ(notices.size(), size_t{2});
  WT_CHECK_EQ(std::count(notices.begin(), notices.end(), cdmenu::win32::kNoGdiplusNotice), 1);
  WT_CHECK_EQ(std::count_if(notices.begin(), notices.end(),
                            [](const std::string& text) {
                              return text.rfind("Picture declined: ", 0) == 0 &&
                                     text.find("not_a_picture.bmp: it is not a BMP") !=
                                         std::string::npos;
                            }),
              1);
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

namespace {

// A picture file that cannot be read (here: held by another program without
// sharing; on a scratched disc: a read error) loads nothing and is named to
// the log as unreadable; a readable file that is no picture is declined as
// such.
WT_TEST(UnreadablePictureFileIsNamed) {
  wintest::ScratchFolder dir;
  const std::string path = dir.path() + "\\logo.bmp";
  wintest::Spit(path, wintest::Slurp(DataFile("pic.bmp")));
  cdmenu::win32::Win32PictureLoader loader;
  std::vector<std::string> notices;
  loader.set_log([&](const std::string& text) { notices.push_back(text); });
  HANDLE holder = CreateFileA(path.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
  WT_CHECK(holder != INVALID_HANDLE_VALUE);
  WT_CHECK(loader.Load(path) == nullptr);
  CloseHandle(holder);
  WT_CHECK(loader.Load(DataFile("not_a_picture.bmp")) == nullptr);
  WT_CHECK(notices.size() == 2);
  WT_CHECK(notices[0] == "Can not read " + path + " from the CD.");
  WT_CHECK(notices[1].rfind("Picture declined: " + DataFile("not_a_picture.bmp") + ": ", 0) == 0);
  WT_CHECK(loader.Load(path) != nullptr);  // readable again
}

}  // namespace

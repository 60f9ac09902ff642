// Picture files of every kind the menu shows, loaded through GDI+.
#include "win32/pictures.h"

#include <windows.h>

#include <string>
#include <vector>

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

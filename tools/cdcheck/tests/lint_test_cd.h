// Small test CDs written into a fresh temporary folder: a clean CD that
// lints without a finding, and the bytes of small images of every format.
#pragma once

#include <cstdint>
#include <map>
#include <string>

namespace cdcheck::test {

// Image files of each format the menu shows, a few pixels large.
std::string PngImage(int width, int height);
// A PNG file of 8-bit samples of this colour type whose image data (filter
// bytes and rows) are `raw`, whether or not they fit its size.
std::string PngOf(uint32_t width, uint32_t height, int colour, const std::string& raw);
// A sound RGB PNG file that only GDI+ loads, of `kind`: "16-bit",
// "interlaced" (its rows are not in interlaced order: no decoder gets that
// far), "iCCP" (a colour profile) or "gAMA" (a gamma of 1.0).
std::string PngForGdiplus(int width, int height, const std::string& kind);
std::string BmpImage(int width, int height);
std::string GifImage();
std::string JpegImage(int width, int height);
std::string IcoImage();

// Text with CR LF line ends from lines joined by "\n".
std::string CrLf(const std::string& lines);

// A folder that is removed with everything in it when the object goes.
class TempCd {
 public:
  TempCd();
  ~TempCd();
  TempCd(const TempCd&) = delete;
  TempCd& operator=(const TempCd&) = delete;

  const std::string& root() const { return root_; }
  // Writes a file ("/" between folders), creating its folders.
  void Write(const std::string& relative, const std::string& bytes);
  void Remove(const std::string& relative);
  std::string Read(const std::string& relative) const;

 private:
  std::string root_;
};

// The files of a clean CD by name: a master file, one menu file with a
// dialog, buttons (a program, an archive on the CD, a download, a folder),
// a label, a picture, a checkbox and a background, and every file they name.
std::map<std::string, std::string> CleanCdFiles();

}  // namespace cdcheck::test

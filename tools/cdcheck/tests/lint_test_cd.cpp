/*
 * Builds the small CD the lint tests work on, and the pictures on it, byte by byte, so the tests
 * need no data files. CleanCdFiles returns the whole set as a map from relative path to content,
 * and TempCd puts such files into a temporary folder that goes away with the object. The picture
 * builders join little-endian or big-endian fields with made-up pixels, and PngOf also takes image
 * data that do not fit the header. Text goes through CrLf, because the menu and master files need
 * CR LF line ends.
 */
#include "lint_test_cd.h"

#include <zlib.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "cd_platform.h"

namespace cdcheck::test {
namespace {

// The casts keep the low 8 bits, so 0x1234 gives the bytes 34 12. The braces build the string from
// a list of characters, which lets zero bytes be part of it.
std::string Le16(uint32_t v) { return {static_cast<char>(v), static_cast<char>(v >> 8)}; }
// Low half first. Le16 drops the upper bits it is given, so no mask is needed.
std::string Le32(uint32_t v) { return Le16(v) + Le16(v >> 16); }
// PNG stores its numbers with the high byte first: 41 becomes 00 00 00 29.
std::string Be32(uint32_t v) {
  return {static_cast<char>(v >> 24), static_cast<char>(v >> 16), static_cast<char>(v >> 8),
          static_cast<char>(v)};
}

// Wraps data as a PNG chunk. The length counts the data alone, while the CRC covers the type and
// the data, so the two are joined before crc32 runs. An empty chunk such as IEND comes to 12
// bytes.
std::string Chunk(const std::string& type, const std::string& data) {
  std::string body = type + data;
  uint32_t crc = crc32(0, reinterpret_cast<const Bytef*>(body.data()), body.size());
  return Be32(data.size()) + body + Be32(crc);
}

}  // namespace

// An evenly grey RGB picture that is complete: its rows fill the size in the header exactly.
std::string PngImage(int width, int height) {
  std::string raw;
  // A row is a filter byte of 0, meaning unfiltered, and three bytes for each pixel. At 41 pixels
  // that is 124 bytes.
  for (int y = 0; y < height; ++y) raw += std::string(1, '\0') + std::string(3 * width, '\x80');
  return PngOf(static_cast<uint32_t>(width), static_cast<uint32_t>(height), 2, raw);
}

// Packs `raw` as it is, without holding it against the width, height or colour type, so tests can
// make pictures whose data do not fit. With 65535 x 65535 and an empty `raw`, a tiny file claims
// 4294836225 pixels.
std::string PngOf(uint32_t width, uint32_t height, int colour, const std::string& raw) {
  // IHDR has 13 bytes: two sizes, the depth of 8 bits, the colour type, and zeros for compression,
  // filter and interlace. The explicit length 3 keeps those zeros, at which a plain literal would
  // end.
  std::string header = Be32(width) + Be32(height) + '\x08' + static_cast<char>(colour) +
                       std::string("\x00\x00\x00", 3);
  // Room for the worst case. compress takes `size` as the space there is and sets it to the number
  // of bytes written.
  uLongf size = compressBound(raw.size());
  std::string packed(size, '\0');
  compress(reinterpret_cast<Bytef*>(&packed[0]), &size, reinterpret_cast<const Bytef*>(raw.data()),
           raw.size());
  // Cuts off the unused rest, which would otherwise become part of IDAT.
  packed.resize(size);
  return std::string("\x89PNG\r\n\x1a\n", 8) + Chunk("IHDR", header) + Chunk("IDAT", packed) +
         Chunk("IEND", "");
}

// Makes a PNG with one trait named by `kind`: "16-bit", "interlaced", "iCCP" or "gAMA". A word
// other than these gives a plain 8-bit picture without complaint.
std::string PngForGdiplus(int width, int height, const std::string& kind) {
  const int depth = kind == "16-bit" ? 16 : 8;
  std::string raw;
  for (int y = 0; y < height; ++y) {
    // The row grows with the depth: 41 pixels take 123 sample bytes at 8 bits and 246 at 16.
    raw += std::string(1, '\0') + std::string(3 * width * depth / 8, '\x80');
  }
  std::string header = Be32(static_cast<uint32_t>(width)) + Be32(static_cast<uint32_t>(height)) +
                       static_cast<char>(depth) + '\x02' + std::string("\x00\x00", 2) +
                       (kind == "interlaced" ? '\x01' : '\x00');
  // Stays empty for the kinds that differ in the header alone. It goes between IHDR and IDAT,
  // where PNG wants both of these chunks.
  std::string extra;
  if (kind == "iCCP") extra = Chunk("iCCP", std::string("ICC\0\0\x78\x9c\x03\0\0\0\0\x01", 13));
  // PNG stores gamma times 100000, so this is 1.0, whereas 1/2.2 would be 45455.
  if (kind == "gAMA") extra = Chunk("gAMA", Be32(100000));
  uLongf size = compressBound(raw.size());
  std::string packed(size, '\0');
  compress(reinterpret_cast<Bytef*>(&packed[0]), &size, reinterpret_cast<const Bytef*>(raw.data()),
           raw.size());
  packed.resize(size);
  return std::string("\x89PNG\r\n\x1a\n", 8) + Chunk("IHDR", header) + extra +
         Chunk("IDAT", packed) + Chunk("IEND", "");
}

// An uncompressed BMP of 24 bits per pixel with a single colour throughout.
std::string BmpImage(int width, int height) {
  // BMP rows are padded to a multiple of 4 bytes: 10 pixels need 30 bytes and take 32.
  int row = (width * 3 + 3) / 4 * 4;
  std::string pixels(row * height, '\x40');
  std::string info = Le32(40) + Le32(width) + Le32(height) + Le16(1) + Le16(24) + Le32(0) +
                     Le32(pixels.size()) + Le32(2835) + Le32(2835) + Le32(0) + Le32(0);
  // The pixels start at 54, behind the 14 byte file header and the 40 byte info header. The 10 x
  // 10 logo has 320 bytes of pixels and is 374 bytes long.
  return "BM" + Le32(14 + 40 + pixels.size()) + Le32(0) + Le32(14 + 40) + info + pixels;
}

// The three lengths must equal the bytes in their literals, since the zeros inside would otherwise
// end the strings early.
std::string GifImage() {
  // 1 x 1 pixel, a global table of two colours, one image.
  return std::string("GIF89a\x01\x00\x01\x00\x80\x00\x00", 13) +
         std::string("\0\0\0\xff\xff\xff", 6) +
         std::string("\x2c\0\0\0\0\x01\x00\x01\x00\x00\x02\x02\x44\x01\x00\x3b", 16);
}

// A skeleton of JPEG markers with a frame, a scan and two bytes of scan data, but no quantisation
// or Huffman tables. The clean CD test expects no finding for it.
std::string JpegImage(int width, int height) {
  // The height comes before the width here, high byte first. The length 00 0b counts its own two
  // bytes: 2 + 1 + 4 + 4 = 11.
  std::string frame = std::string("\xff\xc0\x00\x0b\x08", 5) +
                      std::string{static_cast<char>(height >> 8), static_cast<char>(height),
                                  static_cast<char>(width >> 8), static_cast<char>(width)} +
                      std::string("\x01\x01\x11\x00", 4);
  std::string scan = std::string("\xff\xda\x00\x08\x01\x01\x00\x00\x3f\x00", 10);
  return std::string("\xff\xd8", 2) + std::string("\xff\xe0\x00\x04\x00\x00", 6) + frame + scan +
         std::string("\x12\x34\xff\xd9", 4);
}

// One 16 x 16 image of 32 bits per pixel, all zero, as an icon file.
std::string IcoImage() {
  // An icon's info header gives twice the height, 32 for 16 rows, because the mask follows the
  // colours as a second bitmap.
  std::string info = Le32(40) + Le32(16) + Le32(32) + Le16(1) + Le16(32) + Le32(0) +
                     Le32(16 * 16 * 4) + Le32(0) + Le32(0) + Le32(0) + Le32(0);
  // The colours take 1024 bytes. A mask row has 16 bits, padded to 4 bytes, so 16 rows add 64, and
  // the image comes to 1128 bytes with its header.
  std::string image = info + std::string(16 * 16 * 4 + 16 * 4, '\0');
  // The entry ends with the image's size and its offset, 6 + 16 = 22: the file header and this one
  // entry stand before it.
  std::string entry =
      std::string("\x10\x10\x00\x00", 4) + Le16(1) + Le16(32) + Le32(image.size()) + Le32(6 + 16);
  return Le16(0) + Le16(1) + Le16(1) + entry + image;
}

// Expects text with LF alone. A CR LF already there would come out as CR CR LF, so text read back
// from a CD must not pass through it again.
std::string CrLf(const std::string& lines) {
  std::string text;
  for (char ch : lines) text += ch == '\n' ? std::string("\r\n") : std::string(1, ch);
  return text;
}

TempCd::TempCd() {
  // mkdtemp writes the unique name over the six X in place, so the path has to be a string of its
  // own that can be changed.
  std::string pattern = (std::filesystem::temp_directory_path() / "cdcheck-lint-XXXXXX").string();
  if (!mkdtemp(&pattern[0])) throw std::runtime_error("mkdtemp failed");
  root_ = pattern;
}

TempCd::~TempCd() {
  // The overload with an error code does not throw, which matters in a destructor. A folder that
  // cannot be removed is left behind.
  std::error_code ignored;
  std::filesystem::remove_all(root_, ignored);
}

// Writes or overwrites a file, with the path relative to the CD's root.
void TempCd::Write(const std::string& relative, const std::string& bytes) {
  headless::ForgetHostFiles();  // the engine's runs read the CD afresh
  std::filesystem::path path = std::filesystem::path(root_) / relative;
  // Makes the folders on the way, so callers can name a file in a new folder directly.
  std::filesystem::create_directories(path.parent_path());
  // The unnamed stream closes at the end of the statement, so the bytes are in the file before the
  // function returns. Binary mode keeps the line ends as given.
  std::ofstream(path, std::ios::binary) << bytes;
}

// A name that does not exist is no error here, so a mistyped one shows up later, as a finding that
// fails to appear.
void TempCd::Remove(const std::string& relative) {
  std::filesystem::remove(std::filesystem::path(root_) / relative);
}

// A file that cannot be opened reads as an empty string. Replace then fails its ASSERT, and LineOf
// returns 0.
std::string TempCd::Read(const std::string& relative) const {
  std::ifstream in(std::filesystem::path(root_) / relative, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// The files depend on one another: paths in the menu must name entries of this map, and the pin in
// [Button_2] must fit the bytes of lan.zip. The buttons are 615 twips wide for pictures of 41
// pixels, at 15 twips a pixel. Tests also search for pieces of this text, so a changed line may
// need a change there.
std::map<std::string, std::string> CleanCdFiles() {
  // Shared by the chipset and the menu sections other than [BKImage], so they all apply to the
  // same systems. Some tests repeat the line in their search text.
  const std::string os = "SupportOS=WINXP,WIN7,WIN10\n";
  return {
      {"autorun_64.ini", CrLf("; master file\n"
                              "[Quentarbix motherboards Setup CD autorun utility ini file]\n"
                              "[Chipset_1]\n"
                              "Chipset=Test chipset\n" +
                              os +
                              "SupportMBModel=K4TM6\n"
                              "RUN=menu_64.ini\n"
                              "README=[WIN7]readme.txt\n"
                              "RegAndOr=OR\n"
                              "RegKey=SYSTEM\\CurrentControlSet\\Enum\\PCI\n"
                              "RegSubkey=VEN_102B\n")},
      {"drivers/lan/lan.inf", CrLf("[Version]\nDriverVer=06/21/2024,12.19.1.37\n"
                                   "[Manufacturer]\nQ=Lan,NTx86,NTamd64\n"
                                   "[Lan.NTx86]\nNic=Inst,PCI\\VEN_8086&DEV_1533\n"
                                   "[Lan.NTamd64]\nNic=Inst,PCI\\VEN_8086&DEV_1533\n")},
      {"menu_64.ini", CrLf("[Dialog_1]\n"
                           "Caption=[WIN7]Drivers for Windows 7\n" +
                           os +
                           "SupportMBModel=K4TM6\n"
                           "Icon=res\\menu.ico\n"
                           "ScaleMode=1\n"
                           "Width=8520\n"
                           "Height=6480\n"
                           "RegAndOr=OR\n"
                           "RegHkey=&H80000002\n"
                           "RegKey=SYSTEM\\CurrentControlSet\\Enum\\PCI\n"
                           "RegSubkey=VEN_102B\n"
                           "[Button_1]\n"
                           "Enabled=1\n"
                           "Visible=True\n" +
                           os +
                           "ActionType=EXE\n"
                           "ActionFile=drivers\\setup.exe -s\n"
                           "QuietArgs=/s /v\"/qn\"\n"
                           "Pic_Enabled=res\\button.png\n"
                           "Pic_MouseOver=res\\hover.jpg\n"
                           "Left=2880\n"
                           "Top=780\n"
                           "Width=615\n"
                           "Height=615\n"
                           "[Button_2]\n"
                           "Enabled=1\n"
                           "Visible=1\n" +
                           os +
                           "ActionType=EXE\n"
                           "ActionFile=drivers\\lan\\{ZIP}/lan.zip\n"
                           "ActionZipExecuName=setup.exe\n"
                           "QuietArgs=/S\n"
                           "DetectInf=drivers\\lan\\lan.inf\n"
                           "ActionSha256="
                           "FCAB7FCC2B4CFFD9BB45003BFC2E468A04EF6F77CA8200A7341F027631584D25\n"
                           "Left=2880\n"
                           "Top=1560\n"
                           "Width=615\n"
                           "Height=615\n"
                           "[Button_3]\n"
                           "Enabled=1\n"
                           "Visible=1\n" +
                           os +
                           "ActionType=EXE\n"
                           "ActionFile=ftp.quentarbix.com/driver/raid.zip\n"
                           "QuietArgs=[WIN10]/quiet\n"
                           "ActionSha256="
                           "0b3a8c4e1d7f9a2b5c6e8d0f1a3b5c7d9e1f3a5b7c9d1e3f5a7b9c1d3e5f7a9b\n"
                           "State1_RegHkey=&H80000001\n"
                           "State1_RegKey=SOFTWARE\\QUENTARBIX\\Installed\n"
                           "State1_RegSubkey=Raid\n"
                           "Left=2880\n"
                           "Top=2340\n"
                           "Width=615\n"
                           "Height=615\n"
                           "[Button_4]\n"
                           "Enabled=1\n"
                           "Visible=1\n" +
                           os +
                           "ActionType=EXE\n"
                           "ActionFile=explorer drivers\n"
                           "Left=2880\n"
                           "Top=3120\n"
                           "Width=615\n"
                           "Height=615\n"
                           "[Label_1]\n"
                           "Caption=Drivers\n" +
                           os +
                           "Enabled=1\n"
                           "Visible=1\n"
                           "FontBold=1\n"
                           "Left=3600\n"
                           "Top=780\n"
                           "Width=4000\n"
                           "Height=270\n"
                           "[Picture_1]\n"
                           "Enabled=1\n"
                           "Visible=1\n" +
                           os +
                           "PicFile=res\\logo.bmp\n"
                           "ActionType=HTM\n"
                           "ActionFile=docs\\index.htm\n"
                           "[Checkbox_1]\n"
                           "Caption=Start at logon\n" +
                           os +
                           "Enabled=1\n"
                           "Visible=1\n"
                           "Left=3600\n"
                           "Top=5000\n"
                           "Width=3000\n"
                           "Height=285\n"
                           "State1_RegKey=SOFTWARE\\QUENTARBIX\\Options\n"
                           "State1_RegSubkey=StartAtLogon\n"
                           "[BKImage]\n"
                           "Enabled=1\n"
                           "ImageFile=res\\back.gif\n"
                           "Stretch=1\n")},
      {"licence.txt", CrLf("Licence\n")},
      {"readme.txt", CrLf("Read me\n")},
      {"drivers/setup.exe", "MZ"},
      {"drivers/lan/lan.zip", "PK"},
      {"docs/index.htm", "<html></html>"},
      {"res/menu.ico", IcoImage()},
      {"res/button.png", PngImage(41, 41)},
      {"res/hover.jpg", JpegImage(41, 41)},
      {"res/logo.bmp", BmpImage(10, 10)},
      {"res/back.gif", GifImage()},
  };
}

}  // namespace cdcheck::test

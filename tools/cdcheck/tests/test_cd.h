// A small CD in a fresh host folder, removed again with the object.
#pragma once

#include <filesystem>
#include <fstream>
#include <random>
#include <string>

namespace cdcheck::testing {

class TestCd {
 public:
  TestCd() {
    std::random_device random;
    folder_ = std::filesystem::temp_directory_path() /
              ("cdcheck-test-" + std::to_string(random()) + std::to_string(random()));
    std::filesystem::create_directories(folder_);
  }
  ~TestCd() {
    std::error_code error;
    std::filesystem::remove_all(folder_, error);
  }
  TestCd(const TestCd&) = delete;
  TestCd& operator=(const TestCd&) = delete;

  // Writes `text` with its LF line ends as CR LF, as the CD's files have.
  void Add(const std::string& name, const std::string& text) {
    std::string crlf;
    for (char c : text) {
      if (c == '\n') crlf += '\r';
      crlf += c;
    }
    AddBytes(name, crlf);
  }
  void AddBytes(const std::string& name, const std::string& bytes) {
    std::filesystem::path path = folder_ / name;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
  }
  std::string folder() const { return folder_.string(); }

 private:
  std::filesystem::path folder_;
};

// A 2 x 3 PNG: its header is all the size reader looks at.
inline std::string TinyPng(int width, int height) {
  std::string png = "\x89PNG\r\n\x1a\n";
  png += std::string("\0\0\0\x0d", 4) + "IHDR";
  for (int value : {width, height}) {
    for (int shift = 24; shift >= 0; shift -= 8) png += static_cast<char>((value >> shift) & 0xFF);
  }
  png += std::string("\x08\x06\0\0\0", 5) + std::string(4, '\0');
  return png;
}

// The master file's first line.
inline constexpr char kMasterHeader[] =
    "[Quentarbix motherboards Setup CD autorun utility ini file]\n";

}  // namespace cdcheck::testing

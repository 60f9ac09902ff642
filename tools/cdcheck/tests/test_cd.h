// A small CD in a fresh host folder, removed again with the object. Adding a
// file makes the runs read the CD afresh.
#pragma once

#include <zlib.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "cd_platform.h"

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
    headless::ForgetHostFiles();
    std::filesystem::path path = folder_ / name;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
  }
  std::string folder() const { return folder_.string(); }

 private:
  std::filesystem::path folder_;
};

// A whole PNG of width x height pixels (one grey), as a picture loader takes it.
inline std::string TinyPng(int width, int height) {
  auto be32 = [](uint32_t v) {
    std::string bytes;
    for (int shift = 24; shift >= 0; shift -= 8) bytes += static_cast<char>((v >> shift) & 0xFF);
    return bytes;
  };
  auto chunk = [&](const std::string& type, const std::string& data) {
    std::string body = type + data;
    uint32_t crc = crc32(0, reinterpret_cast<const Bytef*>(body.data()), body.size());
    return be32(data.size()) + body + be32(crc);
  };
  std::string rows;
  for (int y = 0; y < height; ++y) rows += std::string(1, '\0') + std::string(width, '\x80');
  uLongf size = compressBound(rows.size());
  std::string packed(size, '\0');
  compress(reinterpret_cast<Bytef*>(&packed[0]), &size, reinterpret_cast<const Bytef*>(rows.data()),
           rows.size());
  packed.resize(size);
  return std::string("\x89PNG\r\n\x1a\n", 8) +
         chunk("IHDR", be32(width) + be32(height) + std::string("\x08\x00\0\0\0", 5)) +
         chunk("IDAT", packed) + chunk("IEND", "");
}

// The master file's first line.
inline constexpr char kMasterHeader[] =
    "[Quentarbix motherboards Setup CD autorun utility ini file]\n";

}  // namespace cdcheck::testing

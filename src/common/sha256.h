// SHA-256 (FIPS 180-4), fed piece by piece, so that a file's digest comes
// from the same pass that writes or reads it. The program's own code: the
// system offers SHA-256 only from Windows XP SP3 on.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

namespace cdmenu {

class Sha256 {
 public:
  Sha256();
  // Adds data[0, size) to the message.
  void Update(const void* data, size_t size);
  // The digest of everything added, as 64 lowercase hex digits. The object
  // is spent afterwards: Reset before feeding it again.
  std::string HexDigest();
  void Reset();

 private:
  void Block(const uint8_t* block);

  std::array<uint32_t, 8> state_;
  std::array<uint8_t, 64> buffer_;
  size_t buffered_ = 0;
  uint64_t length_ = 0;  // bytes added
};

// The SHA-256 of `data`, as 64 lowercase hex digits.
std::string Sha256Hex(const std::string& data);

}  // namespace cdmenu

// A block of bytes from the process heap, freed when it goes out of scope
// (Windows only). The probe uses it in place of the standard containers so
// that it links none of the C++ run time's exception machinery.
#pragma once

#include <windows.h>

#include <cstddef>
#include <cstdint>

namespace smbiosinfo {

class HeapBuffer {
 public:
  HeapBuffer() = default;
  // `size` bytes; empty (data() null, size() 0) when the heap refuses them.
  explicit HeapBuffer(size_t size)
      : data_(size ? static_cast<uint8_t*>(HeapAlloc(GetProcessHeap(), 0, size)) : nullptr),
        size_(data_ ? size : 0) {}
  HeapBuffer(HeapBuffer&& other) noexcept : data_(other.data_), size_(other.size_) {
    other.data_ = nullptr;
    other.size_ = 0;
  }
  HeapBuffer& operator=(HeapBuffer&& other) noexcept {
    if (this != &other) {
      Free();
      data_ = other.data_;
      size_ = other.size_;
      other.data_ = nullptr;
      other.size_ = 0;
    }
    return *this;
  }
  HeapBuffer(const HeapBuffer&) = delete;
  HeapBuffer& operator=(const HeapBuffer&) = delete;
  ~HeapBuffer() { Free(); }

  uint8_t* data() { return data_; }
  const uint8_t* data() const { return data_; }
  size_t size() const { return size_; }
  // Keeps the first `size` bytes only (never grows).
  void Shrink(size_t size) {
    if (size < size_) size_ = size;
  }

 private:
  void Free() {
    if (data_) HeapFree(GetProcessHeap(), 0, data_);
  }
  uint8_t* data_ = nullptr;
  size_t size_ = 0;
};

}  // namespace smbiosinfo

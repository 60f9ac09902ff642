#include "actions/zip_end_signature.h"

#include <algorithm>
#include <vector>

#include "actions/zip_failures.h"

namespace cdmenu::zip {
namespace {

constexpr size_t kSignatureSize = 4;
constexpr uint8_t kSignature[kSignatureSize] = {0x50, 0x4B, 0x05, 0x06};

// Reads `size` bytes at `offset`, fewer only when the file ends first.
size_t ReadAt(platform::InputFile& file, uint64_t offset, uint8_t* out, size_t size) {
  if (!file.Seek(offset)) ThrowReadFailure();
  size_t done = 0;
  while (done < size) {
    long long count = file.Read(out + done, size - done);
    if (count < 0) ThrowReadFailure();
    if (count == 0) break;
    done += static_cast<size_t>(count);
  }
  return done;
}

}  // namespace

bool FindEndSignature(platform::InputFile& file, uint64_t* offset, size_t block_size) {
  uint64_t size = file.Size();
  if (size < kSignatureSize) return false;
  block_size = static_cast<size_t>(std::max<uint64_t>(std::min<uint64_t>(block_size, size), 1));
  // Candidates are the offsets below `next`; a block holds its candidates
  // and the three bytes after the last of them.
  std::vector<uint8_t> block(block_size + kSignatureSize - 1);
  uint64_t next = size - kSignatureSize + 1;
  while (next > 0) {
    uint64_t start = next > block_size ? next - block_size : 0;
    size_t length = static_cast<size_t>(next - start) + kSignatureSize - 1;
    size_t got = ReadAt(file, start, block.data(), length);
    for (size_t i = static_cast<size_t>(next - start); i-- > 0;) {
      if (i + kSignatureSize <= got && std::equal(kSignature, kSignature + kSignatureSize,
                                                  block.begin() + static_cast<ptrdiff_t>(i))) {
        *offset = start + i;
        return true;
      }
    }
    next = start;
  }
  return false;
}

}  // namespace cdmenu::zip

#include "actions/transfer_text.h"

#include <cstdio>

namespace cdmenu {
namespace {

constexpr uint64_t kMiB = 1024 * 1024;

std::string Amount(uint64_t bytes, bool megabytes) {
  char text[32];
  if (megabytes) {
    std::snprintf(text, sizeof text, "%.1f MB", static_cast<double>(bytes) / kMiB);
  } else {
    std::snprintf(text, sizeof text, "%llu KB",
                  static_cast<unsigned long long>((bytes + 1023) / 1024));
  }
  return text;
}

}  // namespace

std::string TransferText(uint64_t received, uint64_t total) {
  const bool megabytes = (total ? total : received) >= kMiB;
  if (total == 0) return Amount(received, megabytes);
  return Amount(received, megabytes) + " of " + Amount(total, megabytes);
}

int Permille(uint64_t done, uint64_t total) {
  if (total == 0) return 0;
  if (done >= total) return 1000;
  return static_cast<int>(static_cast<double>(done) / static_cast<double>(total) * 1000);
}

}  // namespace cdmenu

/*
 * Turns byte counts into progress texts and bar positions, taking a total of 0 as unknown.
 */
#include "actions/transfer_text.h"

#include "common/number_text.h"

namespace cdmenu {
namespace {

constexpr uint64_t kMiB = 1024 * 1024;

std::string Amount(uint64_t bytes, bool megabytes) {
  if (megabytes) return FixedText(static_cast<double>(bytes) / kMiB, 1) + " MB";
  // Rounds up, so 1 byte shows as 1 KB and 1025 bytes as 2 KB.
  return std::to_string((bytes + 1023) / 1024) + " KB";
}

}  // namespace

std::string TransferText(uint64_t received, uint64_t total) {
  // The total picks the unit for both amounts, so the unit does not change midway.
  const bool megabytes = (total ? total : received) >= kMiB;
  if (total == 0) return Amount(received, megabytes);
  return Amount(received, megabytes) + " of " + Amount(total, megabytes);
}

int Permille(uint64_t done, uint64_t total) {
  if (total == 0) return 0;
  // Holds the bar at its end when more arrives than announced.
  if (done >= total) return 1000;
  return static_cast<int>(static_cast<double>(done) / static_cast<double>(total) * 1000);
}

}  // namespace cdmenu

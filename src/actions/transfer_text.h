// Byte counts as the progress strip shows them.
#pragma once

#include <cstdint>
#include <string>

namespace cdmenu {

// "received of total" in KB below 1 MB of total, else in MB with one
// decimal ("512 KB of 900 KB", "1.5 MB of 20.0 MB"); the received count
// alone when the total is unknown (0).
std::string TransferText(uint64_t received, uint64_t total);

// Thousandths of the total (0..1000); 0 when the total is unknown.
int Permille(uint64_t done, uint64_t total);

}  // namespace cdmenu

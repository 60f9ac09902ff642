// Finding and checking the central directory of an archive before anything
// is written: the end record, the Zip64 end record and its locator, data in
// front of the archive, and a directory that fits its stated size and count.
#pragma once

#include <cstdint>
#include <string>

#include "actions/zip_block_reader.h"

namespace cdmenu::zip {

struct DirectoryLayout {
  uint64_t start = 0;    // the first directory record's position in the file
  uint64_t end = 0;      // the position after the last record
  uint64_t entries = 0;  // the records between them
  // Bytes in front of the archive (a self-extractor's program, padding): the
  // distance between where the directory is and where the end record says
  // it is, added to every offset the archive stores.
  uint64_t shift = 0;
};

enum class DirectoryCheck {
  kOk,
  kMultiDisk,  // the archive spans several disks
  kDamaged,    // *problem says what does not fit
};

// Reads the end record at `end_offset` (and the Zip64 records before it when
// its locator is there), finds the directory and walks its records once:
// each must start with its signature and hold its name, extra field and
// comment inside the directory, and their number must be the one the end
// record gives (or, without Zip64, equal to it modulo 65,536: the 16-bit
// count of writers that let it wrap). kOk fills *layout; kDamaged sets
// *problem to a text such as "entry 2 has no directory signature".
// Leaves *layout alone unless kOk. Throws RunError when the file cannot be
// read.
DirectoryCheck CheckDirectory(BlockReader& in, uint64_t end_offset, DirectoryLayout* layout,
                              std::string* problem);

}  // namespace cdmenu::zip

// What a checked central directory declares as a whole, found before any
// entry is written: the bytes its entries will take, and entries whose
// data overlaps another entry or the directory itself (the trick of archives
// that use the same compressed data many times over to explode on
// extraction).
#pragma once

#include <cstdint>

#include "actions/zip_block_reader.h"
#include "actions/zip_directory.h"

namespace cdmenu::zip {

struct DirectorySurvey {
  // The sum of the uncompressed sizes (widened by their Zip64 fields) of
  // the entries that lie inside the file, held at the largest value instead
  // of wrapping.
  uint64_t declared_size = 0;
  // The numbers (from 1) of two entries whose data overlap, `first` below
  // `second`; `second` is 0 when `first` overlaps the directory. Both 0
  // when nothing overlaps.
  uint64_t first = 0;
  uint64_t second = 0;
  bool overlapped() const { return first != 0; }
};

// Walks the records `layout` found (each entry's place counted from its
// local header over at least the header's fixed part and its compressed
// size). Entries that lie partly outside the file, or whose Zip64 field
// lacks a value, are left to the extraction to report as damaged. Keeps
// three numbers per entry while it runs. Throws RunError when the file
// cannot be read.
DirectorySurvey SurveyDirectory(BlockReader& in, const DirectoryLayout& layout,
                                uint64_t archive_size);

}  // namespace cdmenu::zip

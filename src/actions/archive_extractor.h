// The main window's archive extractor: the zip reader with the file system
// it writes through, which counts the bytes written for the progress strip.
#pragma once

#include "actions/counting_files.h"
#include "actions/zip_extraction.h"

namespace cdmenu {

struct ArchiveExtractor {
  explicit ArchiveExtractor(platform::FileSystem& files) : counting(files), zip(counting) {}
  CountingFileSystem counting;
  ZipExtractionClass zip;
};

}  // namespace cdmenu

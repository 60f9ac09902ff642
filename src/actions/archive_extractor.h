// The main window's archive extractor: the zip reader with the file system
// it writes through, which counts the bytes written for the progress strip.
// Given unicode files (the wide-character calls of Windows NT), the entries
// are written through them, so that names from outside the ANSI code page
// survive; otherwise through the ANSI file system.
#pragma once

#include <optional>

#include "actions/counting_files.h"
#include "actions/counting_unicode_files.h"
#include "actions/zip_extraction.h"
#include "platform/unicode_files.h"

namespace cdmenu {

struct ArchiveExtractor {
  // `files` opens the archive and makes the target folder; `unicode`, when
  // given, must outlive the extractor.
  explicit ArchiveExtractor(platform::FileSystem& files, platform::UnicodeFiles* unicode = nullptr)
      : wide(unicode ? std::optional<CountingUnicodeFiles>(std::in_place, *unicode) : std::nullopt),
        ansi(files),
        counting(wide ? wide->counting() : ansi),
        zip(wide ? files : static_cast<platform::FileSystem&>(ansi),
            &ZipExtractionClass::LinkedZlibVersion, wide ? &*wide : nullptr) {}

  std::optional<CountingUnicodeFiles> wide;
  CountingFileSystem ansi;
  // The count of the bytes written for the entries, whichever way they went.
  CountingFileSystem& counting;
  ZipExtractionClass zip;
};

}  // namespace cdmenu

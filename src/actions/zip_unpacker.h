// The click's unpacker over the system's zip reader (ArchiveExtractor).
#pragma once

#include <memory>

#include "actions/archive_extractor.h"
#include "actions/archive_unpacker.h"

namespace cdmenu {

class ZipUnpacker : public ArchiveUnpacker {
 public:
  // `unicode`, when given, writes the entries (see ArchiveExtractor).
  ZipUnpacker(platform::FileSystem& files, platform::UnicodeFiles* unicode)
      : files_(files), unicode_(unicode) {}

  UnpackOutcome Unpack(const std::string& archive, const std::string& folder,
                       UnpackProgress* progress) override;

  // The extractor of the last unpacking; null before the first.
  const ArchiveExtractor* last() const { return last_.get(); }

 private:
  platform::FileSystem& files_;
  platform::UnicodeFiles* unicode_;
  // The extractor of the last unpacking, kept until the next one replaces it.
  std::shared_ptr<ArchiveExtractor> last_;
};

}  // namespace cdmenu

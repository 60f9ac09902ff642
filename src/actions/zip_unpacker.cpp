#include "actions/zip_unpacker.h"

#include "common/run_step.h"

namespace cdmenu {
namespace {

constexpr uint64_t kProgressStep = 1024 * 1024;  // bytes between updates while unpacking

}  // namespace

UnpackOutcome ZipUnpacker::Unpack(const std::string& archive, const std::string& folder,
                                  UnpackProgress* progress) {
  last_ = std::make_shared<ArchiveExtractor>(files_, unicode_);
  ArchiveExtractor& extractor = *last_;
  ZipExtractionClass& zip = extractor.zip;
  CountingFileSystem& counting = extractor.counting;
  int permille = 0;
  uint64_t shown = 0;
  if (progress) {
    zip.events.DoEvents = [progress] { progress->DoEvents(); };
    auto update = [progress, &permille, &counting] {
      progress->Unpacking(permille, counting.written());
    };
    update();
    zip.events.Progress = [&permille, update](int32_t percent, bool&) {
      permille = percent * 10;
      update();
    };
    counting.on_write = [&shown, update](uint64_t written) {
      if (written - shown < kProgressStep) return;
      shown = written;
      update();
    };
  }
  // The listeners go before this call returns: they hold its locals.
  struct Unhook {
    ArchiveExtractor& extractor;
    ~Unhook() {
      extractor.zip.events = ZipExtractionEvents{};
      extractor.counting.on_write = nullptr;
    }
  } unhook{extractor};

  UnpackOutcome outcome;
  bool opened = false;
  RunStep([&] { opened = zip.OpenZip(archive); },
          [](const RunError& error) {
            if (error.number() == kErrFileNotFound) throw;
          });
  if (!opened) {
    outcome.result = UnpackOutcome::Result::kCannotOpen;
    zip.CloseZip();
    return outcome;
  }
  bool ok = false;
  bool disk_full = false;
  RunStep([&] { ok = zip.Extract(folder, true, true); },
          [&](const RunError& error) {
            if (error.number() == kErrFileNotFound) throw;
            disk_full = error.number() == kErrDiskFull;
          });
  if (!ok) {
    const ExtractRefusal& refusal = zip.refusal();
    if (disk_full) {
      outcome.result = UnpackOutcome::Result::kDiskFull;
    } else if (refusal.reason == ExtractRefusal::Reason::kNoSpace) {
      outcome.result = UnpackOutcome::Result::kNoSpace;
      outcome.needed = refusal.needed;
      outcome.free = refusal.free;
    } else if (refusal.reason == ExtractRefusal::Reason::kOverlapped) {
      outcome.result = UnpackOutcome::Result::kOverlapped;
    } else {
      outcome.result = UnpackOutcome::Result::kFailed;
    }
  }
  zip.CloseZip();
  return outcome;
}

}  // namespace cdmenu

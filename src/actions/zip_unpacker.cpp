/*
 * Runs one archive through a fresh ArchiveExtractor and condenses its events, errors and refusal
 * into an UnpackOutcome. Listeners are hooked up first, then the archive is opened, extracted and
 * closed. RunErrors from opening or extracting become part of the outcome, except file-not-found,
 * which goes on to the caller.
 */
#include "actions/zip_unpacker.h"

#include "common/run_step.h"

namespace cdmenu {
namespace {

constexpr uint64_t kProgressStep = 1024 * 1024;  // bytes between updates while unpacking

}  // namespace

UnpackOutcome ZipUnpacker::Unpack(const std::string& archive, const std::string& folder,
                                  UnpackProgress* progress) {
  // Stored before any work starts, so last() gives this extractor even when the call throws.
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
      // `written` is taken as a running total. With reports at 600 KB and 1200 KB, the first is
      // below 1 MB and is skipped; the second updates the display and sets `shown`, so the next
      // update comes at 2224 KB or later.
      if (written - shown < kProgressStep) return;
      shown = written;
      update();
    };
  }
  // The first failure the extractor reports (an existing file it replaces is none).
  UnpackOutcome outcome;
  zip.events.ZipError = [&outcome](int32_t number, const std::string& description) {
    // A non-empty reason marks that a failure is already recorded, so later reports change neither
    // the reason nor `damaged`.
    if (number == kZipErrFileExists || !outcome.reason.empty()) return;
    outcome.reason = description;
    outcome.damaged = number == kZipErrDamaged || number == kZipErrChecksum;
  };
  // The listeners go before this call returns: they hold its locals.
  struct Unhook {
    ArchiveExtractor& extractor;
    ~Unhook() {
      extractor.zip.events = ZipExtractionEvents{};
      extractor.counting.on_write = nullptr;
    }
  } unhook{extractor};

  bool opened = false;
  RunStep([&] { opened = zip.OpenZip(archive); },
          [](const RunError& error) {
            if (error.number() == kErrFileNotFound) throw;
          });
  if (!opened) {
    outcome.result = UnpackOutcome::Result::kCannotOpen;
    outcome.reason.clear();
    zip.CloseZip();
    return outcome;
  }
  bool ok = false;
  bool disk_full = false;
  RunStep([&] { ok = zip.Extract(folder, true, true); },
          [&](const RunError& error) {
            if (error.number() == kErrFileNotFound) throw;
            disk_full = error.number() == kErrDiskFull;
            // The extractor's own report, if there was one, is kept over the text of the
            // exception.
            if (outcome.reason.empty()) outcome.reason = error.description();
          });
  if (!ok) {
    const ExtractRefusal& refusal = zip.refusal();
    // A full disk met while writing takes precedence over any refusal the extractor recorded.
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
    // The reason text is kept for kFailed alone; the other results speak for themselves through
    // their code and, for kNoSpace, the two sizes.
    if (outcome.result != UnpackOutcome::Result::kFailed) outcome.reason.clear();
  }
  outcome.written = ok;
  zip.CloseZip();
  return outcome;
}

}  // namespace cdmenu

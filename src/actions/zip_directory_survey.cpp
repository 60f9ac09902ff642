#include "actions/zip_directory_survey.h"

#include <algorithm>
#include <string>
#include <vector>

#include "actions/zip_extra_fields.h"
#include "actions/zip_records.h"

namespace cdmenu::zip {
namespace {

// Bytes of the archive that one component covers: [start, end).
struct Span {
  uint64_t start;
  uint64_t end;
  uint64_t number;  // the entry's number, 0 for the directory
};

uint64_t SaturatingAdd(uint64_t a, uint64_t b) { return a > UINT64_MAX - b ? UINT64_MAX : a + b; }

}  // namespace

DirectorySurvey SurveyDirectory(BlockReader& in, const DirectoryLayout& layout,
                                uint64_t archive_size) {
  DirectorySurvey survey;
  std::vector<Span> spans;
  spans.push_back({layout.start, layout.end, 0});
  in.Seek(layout.start);
  for (uint64_t number = 1; number <= layout.entries; ++number) {
    uint8_t bytes[kDirectoryEntrySize];
    in.ReadRecord(bytes, sizeof bytes);
    DirectoryEntry entry = DecodeDirectoryEntry(bytes);
    in.Skip(entry.name_length);
    std::string extra = in.ReadText(entry.extra_length);
    in.Skip(entry.comment_length);
    if (!ApplyZip64(extra, &entry)) continue;
    uint64_t start = SaturatingAdd(entry.local_header_offset, layout.shift);
    uint64_t end = SaturatingAdd(SaturatingAdd(start, kLocalHeaderSize), entry.compressed_size);
    // An entry whose data lies outside the file is damaged, and nothing of
    // it is written: its size does not count.
    if (end > archive_size) continue;
    spans.push_back({start, end, number});
    survey.declared_size = SaturatingAdd(survey.declared_size, entry.uncompressed_size);
  }
  std::sort(spans.begin(), spans.end(), [](const Span& a, const Span& b) {
    return a.start != b.start ? a.start < b.start : a.number < b.number;
  });
  // Each span must start at or after the furthest end of those before it.
  const Span* furthest = nullptr;
  for (const Span& span : spans) {
    if (furthest && span.start < furthest->end) {
      survey.first = std::min(furthest->number, span.number);
      survey.second = std::max(furthest->number, span.number);
      if (survey.first == 0) std::swap(survey.first, survey.second);
      return survey;
    }
    if (!furthest || span.end > furthest->end) furthest = &span;
  }
  return survey;
}

}  // namespace cdmenu::zip

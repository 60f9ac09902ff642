/*
 * Gives bounds-checked access to element records and loads pictures into controls, so callers may
 * pass an index or control that does not exist.
 */
#include "app/menu_elements.h"

#include "common/run_step.h"

namespace cdmenu {

const ButtonRecord& ButtonRecordOf(const MenuRecords& records, int16_t index) {
  // Static, so the returned reference outlives the call.
  static const ButtonRecord kEmpty;
  if (index <= 0 || static_cast<size_t>(index) >= records.g_ButtonRecords.size()) return kEmpty;
  return records.g_ButtonRecords[index];
}

const DetectKeys* DetectKeysOf(const MenuRecords& records, bool picture, int index) {
  // Slot 0 is no element: with three records, 1 and 2 are valid.
  if (index <= 0) return nullptr;
  const size_t n = static_cast<size_t>(index);
  if (picture) {
    return n < records.g_PictureRecords.size() ? &records.g_PictureRecords[n].Detect : nullptr;
  }
  return n < records.g_ButtonRecords.size() ? &records.g_ButtonRecords[n].Detect : nullptr;
}

void ShowPicture(platform::PictureLoader& pictures, forms::Control* control,
                 const std::string& path) {
  if (!control) return;
  // A control without pictures keeps what it shows.
  RunStep([&] {
    if (path.empty()) {
      control->SetPicture(nullptr);
    } else if (auto picture = pictures.Load(path)) {
      // Reached only with a loaded picture, since passing null would clear the old one.
      control->SetPicture(std::move(picture));
    }
  });
}

}  // namespace cdmenu

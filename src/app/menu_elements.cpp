#include "app/menu_elements.h"

#include "common/run_step.h"

namespace cdmenu {

const ButtonRecord& ButtonRecordOf(const MainForm& main, int16_t index) {
  static const ButtonRecord kEmpty;
  if (index <= 0 || static_cast<size_t>(index) >= main.g_ButtonRecords.size()) return kEmpty;
  return main.g_ButtonRecords[index];
}

void ShowPicture(MainForm& main, forms::Control* control, const std::string& path) {
  if (!control) return;
  // A control without pictures keeps what it shows.
  RunStep([&] {
    if (path.empty()) {
      control->SetPicture(nullptr);
    } else if (auto picture = main.platform.pictures.Load(path)) {
      control->SetPicture(std::move(picture));
    }
  });
}

}  // namespace cdmenu

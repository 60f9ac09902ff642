#include "config/section_rules.h"

#include <cmath>
#include <limits>

namespace cdmenu {

bool PlaceValue(const std::string& value, double* out) {
  double number = LeadingNumber(value);
  if (!(std::fabs(number) <= std::numeric_limits<float>::max())) return false;
  *out = static_cast<float>(number);
  return true;
}

bool RoundedLeadingNumber(const std::string& value, int16_t* out) {
  return RoundToInt16(LeadingNumber(value), out);
}

bool WholeNumber(const std::string& value, int16_t* out) {
  return IsNumeric(value) && RoundToInt16(LeadingNumber(value), out);
}

bool WholeNumber(const std::string& value, int32_t* out) {
  return IsNumeric(value) && RoundToInt32(LeadingNumber(value), out);
}

bool NumberSwitch(const std::string& value) { return LeadingNumber(value) != 0.0; }

std::string ExplorerOnProgramDrive(MainForm& main) {
  return "explorer " + main.platform.system.ProgramFolder().substr(0, 2);
}

void LoadElementPicture(MainForm& main, platform::Control* element, const std::string& value) {
  std::shared_ptr<platform::Picture> picture =
      main.platform.pictures.Load(main.g_strAppRoot + value);
  if (!picture) return;
  OnElement(element, [&](platform::Control& c) { c.SetPicture(picture); });
}

}  // namespace cdmenu

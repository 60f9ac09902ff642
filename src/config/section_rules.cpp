/*
 * Turns the text of menu file values into numbers, switches and pictures for the key rules.
 * WholeNumber tells two failures apart: text that is no number returns false, while a number too
 * large for its target throws; the leading-number conversions only throw.
 */
#include "config/section_rules.h"

#include <cmath>
#include <limits>

#include "common/run_error.h"

namespace cdmenu {
namespace {

[[noreturn]] void RefuseOutOfRange() { throw RunError(kErrOverflow, "Overflow"); }

}  // namespace

bool PlaceValue(const std::string& value, double* out) {
  double number = LeadingNumber(value);
  // Written as a negated comparison so that NaN is refused along with infinity and numbers too
  // large for a float.
  if (!(std::fabs(number) <= std::numeric_limits<float>::max())) RefuseOutOfRange();
  *out = static_cast<float>(number);
  return true;
}

bool RoundedLeadingNumber(const std::string& value, int16_t* out) {
  if (!RoundToInt16(LeadingNumber(value), out)) RefuseOutOfRange();
  return true;
}

bool WholeNumber(const std::string& value, int16_t* out) {
  if (!IsNumeric(value)) return false;
  if (!RoundToInt16(LeadingNumber(value), out)) RefuseOutOfRange();
  return true;
}

bool WholeNumber(const std::string& value, int32_t* out) {
  if (!IsNumeric(value)) return false;
  if (!RoundToInt32(LeadingNumber(value), out)) RefuseOutOfRange();
  return true;
}

bool NumberSwitch(const std::string& value) { return LeadingNumber(value) != 0.0; }

std::string ExplorerOnProgramDrive(const MenuRunContext& run) {
  return "explorer " + run.app_root.substr(0, 2);
}

void LoadElementPicture(MenuTarget& target, MenuElement* element, const std::string& value) {
  // Nothing is put between root and value, so a path separator has to come from one of them.
  std::shared_ptr<platform::Picture> picture = target.pictures.Load(target.run.app_root + value);
  if (!picture) return;
  OnElement(element, [&](MenuElement& c) { c.SetPicture(picture); });
}

}  // namespace cdmenu
